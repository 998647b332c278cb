// Runs the launcher headless on the framework's test module: the two logos, then a
// screen with a button; reads the screenshot and the usage log as a person would.

#include "TestTitle.h"

#include "LogLines.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
struct Image
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

Image readPng(const std::string& path)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return image;
    png.format = PNG_FORMAT_RGBA;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        return Image();
    image.width = int(png.width);
    image.height = int(png.height);
    return image;
}

int run(const std::vector<std::string>& arguments, const std::string& output)
{
    const pid_t child = fork();
    if (child == 0)
    {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<std::string> args = arguments;
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

TEST(FrameworkEndToEnd, TheLogosLeadToAScreenWhoseButtonIsTappedAndLogged)
{
    TempFolder folder;
    std::filesystem::create_directories(folder / "title");
    ASSERT_TRUE(FrameworkTest::makeTitle(VANDREL_TEST_TITLE_DIR, folder / "title/"));
    // The loaders run in real time while frames run on the virtual clock: the waits allow
    // many frames, and the logos' times count from their first update, not from entry.
    std::ofstream(folder / "script.txt") << "wait state DorratLogoState 100000\n"
                                            "screenshot logo.png\n"
                                            "wait state ButtonTestState 100000\n"
                                            "wait frames 1\n" // input is on from the frame after
                                            "touch down 170 178\n"
                                            "wait frames 1\n"
                                            "touch up 170 178\n"
                                            "wait frames 2\n"
                                            "quit\n";
    const int code =
        run({LAUNCHER, "--module", TEST_MODULE, "--headless", "--title", folder / "title", "--data", folder / "data",
             "--script", folder / "script.txt", "--screenshots", folder.folder(), "--seed", "3"},
            folder / "out.txt");
    ASSERT_EQ(code, 0) << TempFolder::read(folder / "out.txt");

    // The studio logo as it first moves: compared with the reference within 3 a channel.
    const Image shot = readPng(folder / "logo.png");
    ASSERT_EQ(shot.width, 480);
    ASSERT_EQ(shot.height, 272);
    const std::string reference = std::string(VANDREL_E2E_REFERENCES) + "/studio-logo.png";
    const char* update = std::getenv("VANDREL_UPDATE_REFERENCES");
    if (update && std::strcmp(update, "1") == 0)
    {
        std::ifstream in(folder / "logo.png", std::ios::binary);
        std::ofstream(reference, std::ios::binary) << in.rdbuf();
    }
    const Image expected = readPng(reference);
    ASSERT_EQ(expected.rgba.size(), shot.rgba.size()) << "no reference " << reference;
    int worst = 0;
    for (size_t i = 0; i < shot.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(shot.rgba[i]) - int(expected.rgba[i])));
    EXPECT_LE(worst, 3) << "the screenshot differs from " << reference;

    std::vector<std::string> records;
    for (const Json::Value& record : parseLogLines(TempFolder::read(folder / "data/usage.jsonl")))
    {
        std::string line = record["record"].asString();
        for (const char* key : {"activity", "text2", "text1", "reason"})
            if (record.isMember(key))
                line += std::string(" ") + key + "=" + record[key].asString();
        records.push_back(line);
    }
    EXPECT_EQ(records, (std::vector<std::string>{"ActivityStart activity=TEST text2=1.1 text1=",
                                                 "CorrectAnswer text2=tapped text1=yes", "ActivityExit reason=5"}));
}
