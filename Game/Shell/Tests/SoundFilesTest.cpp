// A sound the title lacks ends the game when a screen plays it, so every sound the shell
// names must be in the built title folder: each file name its sources spell out, and each
// recording the spoken-number rule can choose, in every country.

#include "Vandrel/Framework/Player.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
// Sounds that are not the title's: the advert the player records lives in the player's folder.
const std::set<std::string> kNotInTitle = {"posterAudio.wav"};

// The quoted file names ending in ".ogg" or ".wav" in the C++ files under `folder` (not
// patterns such as "V9BN_OT_<n>_<take>.ogg": the number rule is checked by calling it).
std::set<std::string> soundsNamedIn(const std::string& folder)
{
    static const std::regex literal("\"([A-Za-z0-9_./-]+\\.(ogg|wav))\"");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        const std::string text = TempFolder::read(entry.path().string());
        for (std::sregex_iterator match(text.begin(), text.end(), literal), end; match != end; ++match)
            if (!kNotInTitle.count((*match)[1].str()))
                names.insert((*match)[1].str());
    }
    return names;
}

std::set<std::string> numberRecordings()
{
    std::set<std::string> names;
    const int saved = Vandrel::Player::country;
    for (int country = 0; country <= 4; ++country)
    {
        Vandrel::Player::country = country;
        std::vector<std::string> list;
        for (int n = 0; n < 2000; ++n)
            Vandrel::VozidevUdevGameState::fillNumberAudioList(n, list, false);
        for (int n = 0; n <= 60; ++n)
            Vandrel::VozidevUdevGameState::fillNumberAudioList(n, list, true);
        names.insert(list.begin(), list.end());
    }
    Vandrel::Player::country = saved;
    return names;
}

std::vector<std::string> missingFromTitle(const std::set<std::string>& names)
{
    std::vector<std::string> missing;
    // A name beginning with a separator is a film with its soundtrack, at the title's root.
    for (const std::string& name : names)
        if (!std::filesystem::is_regular_file(std::string(VANDREL_TEST_TITLE_DIR) +
                                              (name[0] == '/' ? name.substr(1) : "audio/" + name)))
            missing.push_back(name);
    return missing;
}
} // namespace

TEST(ShellSounds, EverySoundTheShellNamesIsInTheTitle)
{
    std::set<std::string> names;
    for (const char* folder : {"Src", "Include"})
    {
        const std::set<std::string> found = soundsNamedIn(std::string(VOZIDEVUDEV_SHELL_DIR) + folder);
        names.insert(found.begin(), found.end());
    }
    EXPECT_EQ(missingFromTitle(names), std::vector<std::string>{}) << "of " << names.size() << " named";
}

TEST(ShellSounds, EveryNumberRecordingIsInTheTitle)
{
    const std::set<std::string> names = numberRecordings();
    // Zero, one to ninety-nine in both inflections, the hundreds and one thousand, at least.
    EXPECT_GE(names.size(), 170u);
    EXPECT_EQ(missingFromTitle(names), std::vector<std::string>{});
}

TEST(ShellSounds, EverySoundTheFillGamesNameIsInTheTitle)
{
    std::set<std::string> names;
    for (const char* folder : {"../Games/Fill/Src", "../Games/Fill/Include", "../Games/Fill/Tests"})
    {
        const std::set<std::string> found = soundsNamedIn(std::string(VOZIDEVUDEV_SHELL_DIR) + folder);
        names.insert(found.begin(), found.end());
    }
    EXPECT_GE(names.size(), 20u);
    EXPECT_EQ(missingFromTitle(names), std::vector<std::string>{}) << "of " << names.size() << " named";
}

TEST(ShellSounds, EverySoundTheMultipleChoiceGamesNameIsInTheTitle)
{
    std::set<std::string> names;
    for (const char* folder : {"../Games/MultipleChoice/Src", "../Games/MultipleChoice/Include"})
    {
        const std::set<std::string> found = soundsNamedIn(std::string(VOZIDEVUDEV_SHELL_DIR) + folder);
        names.insert(found.begin(), found.end());
    }
    // Zad's anim station alone names over fifty.
    EXPECT_GE(names.size(), 50u);
    EXPECT_EQ(missingFromTitle(names), std::vector<std::string>{}) << "of " << names.size() << " named";
}
