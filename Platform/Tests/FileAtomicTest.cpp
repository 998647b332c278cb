#include "FileAtomic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace
{
struct TempDir
{
    std::string path;
    TempDir()
    {
        char name[] = "/tmp/fileatomicXXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() { std::system(("rm -rf " + path).c_str()); }

    int entries() const
    {
        int n = 0;
        DIR* d = opendir(path.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                ++n;
        closedir(d);
        return n;
    }
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
} // namespace

TEST(FileAtomic, CloseReplacesTheTargetWholly)
{
    TempDir dir;
    std::string target = dir.path + "/data.bin";
    writeFile(target, "old contents");

    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    EXPECT_EQ(readAll(target), "old contents"); // untouched until closed
    EXPECT_EQ(fcloseAtomic(f), 0);
    EXPECT_EQ(readAll(target), "new");
    EXPECT_EQ(dir.entries(), 1); // no temporary file left behind
}

TEST(FileAtomic, ReplacementKeepsTheTargetsModeAndNewFilesAreReadable)
{
    TempDir dir;
    std::string kept = dir.path + "/kept.bin";
    writeFile(kept, "old");
    chmod(kept.c_str(), 0640);
    FILE* f = fopenAtomic(kept.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fcloseAtomic(f), 0);
    struct stat info;
    ASSERT_EQ(stat(kept.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    std::string fresh = dir.path + "/fresh.png";
    f = fopenAtomic(fresh.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fcloseAtomic(f), 0);
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(FileAtomic, AbandonKeepsTheOldFile)
{
    TempDir dir;
    std::string target = dir.path + "/data.bin";
    writeFile(target, "old contents");

    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("half written", f);
    fabandonAtomic(f);
    EXPECT_EQ(readAll(target), "old contents");
    EXPECT_EQ(dir.entries(), 1);
}

TEST(FileAtomic, OpenFailsInAMissingFolder) { EXPECT_EQ(fopenAtomic("/nonexistent-folder/x.bin", "wb"), nullptr); }

TEST(FileAtomic, FailedRenameRemovesTheTemporaryFile)
{
    TempDir dir;
    std::string target = dir.path + "/sub";
    FILE* f = fopenAtomic(target.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // A non-empty folder in the target's place makes the rename fail.
    std::system(("mkdir -p " + target + "/inner").c_str());
    fputs("data", f);
    EXPECT_EQ(fcloseAtomic(f), EOF);
    EXPECT_EQ(dir.entries(), 1);
}
