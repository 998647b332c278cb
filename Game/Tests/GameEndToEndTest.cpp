// The game module run by the launcher from the game's start, on both screen models, as a
// child and a parent would see it: the frames, the usage log and the save files.

#include "LauncherRun.h"
#include "SaveDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
struct ScreenModel
{
    const char* name;
    int width;
    int height;
    std::vector<std::string> options;
};

// Test names and messages show the model's name.
void PrintTo(const ScreenModel& model, std::ostream* out) { *out << model.name; }

const ScreenModel kTablet{"tablet", 480, 272, {}};
const ScreenModel kHandheld{"handheld", 320, 240, {"--screen", "320x240"}};

// Input reaches a screen from the frame after it has begun.
const std::string kMenuShown = "wait state MainMenuState\n"
                               "wait frames 1\n";
// The game opens with the film; a touch anywhere skips it.
const std::string kFilmShown = "wait state IntroMovieState\n"
                               "wait frames 1\n";
const std::string kFilmSkipped = kFilmShown + "touch down 100 100\ntouch up 100 100\n" + kMenuShown;

std::string press(const std::string& key)
{
    return "button down " + key + "\nwait frames 1\nbutton up " + key + "\nwait frames 1\n";
}

std::string tap(int x, int y)
{
    const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch down " + at + "wait frames 1\ntouch up " + at + "wait frames 1\n";
}

// The records a test looks at: type, then the fields named, in the log's order.
std::vector<std::string> records(const LauncherRun& run, const std::vector<std::string>& types)
{
    std::vector<std::string> found;
    for (const Json::Value& record : run.log())
    {
        const std::string type = record["record"].asString();
        if (std::find(types.begin(), types.end(), type) == types.end())
            continue;
        std::string line = type;
        for (const char* key : {"achievement", "reason"})
            if (record.isMember(key))
                line += std::string(" ") + key + "=" + record[key].asString();
        found.push_back(line);
    }
    return found;
}

class GameEndToEnd : public testing::TestWithParam<ScreenModel>
{
protected:
    const ScreenModel& model() const { return GetParam(); }
    bool tablet() const { return model().height == 272; }

    // Runs the module from its start with the built title on this screen model, and the
    // launcher options `extra`.
    void play(const std::string& script, const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5"};
        options.insert(options.end(), model().options.begin(), model().options.end());
        options.insert(options.end(), extra.begin(), extra.end());
        run.run(GAME_MODULE, script, options);
    }

    // A screenshot of the run, of this model's size, matched with "<name>-<model>.png".
    testing::AssertionResult looksLikeReference(const std::string& shot, const std::string& name) const
    {
        const PngImage image = run.screenshot(shot);
        if (image.width != model().width || image.height != model().height)
            return testing::AssertionFailure()
                   << shot << " is " << image.width << "x" << image.height << ", not the screen's size";
        return image.matches(std::string(VANDREL_E2E_REFERENCES) + "/" + name + "-" + model().name + ".png", 3,
                             VANDREL_E2E_OUTPUT);
    }

    LauncherRun run;
};

// The film plays from the game's start, framed by the curtain on the tablet and over the
// whole screen on the handheld, and leads to the main menu when it ends. Home on the menu
// ends the game: the film below it is not shown again, so the module closes and the
// screenshot after is never taken.
TEST_P(GameEndToEnd, TheFilmPlaysToItsEndThenTheMenuFollows)
{
    play(kFilmShown + "wait ms 800\nscreenshot film.png\nwait state MainMenuState 200\nwait frames 1\n" +
         press("home") + "wait ms 3000\nscreenshot after-home.png\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("film.png", "film"));
    EXPECT_EQ(records(run, {"TitleStart", "TitleExit"}),
              (std::vector<std::string>{"TitleStart", "TitleExit reason=1"}));
    EXPECT_TRUE(run.screenshot("after-home.png").empty());
}

// A touch early in the film reaches the menu within a few frames; untouched, the film
// is still playing later on (the test above).
TEST_P(GameEndToEnd, ATouchDuringTheFilmReachesTheMenuSooner)
{
    play(kFilmShown + "wait ms 500\n" + tap(50, 50) + "wait state MainMenuState 10\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
}

TEST_P(GameEndToEnd, TheFilmSkippedLeadsToTheMainMenu)
{
    // The kids idle in step with the game's clock: this frame shows them as the reference does.
    play(kFilmSkipped + "wait frames 28\nscreenshot menu.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("menu.png", "main-menu"));
    EXPECT_EQ(records(run, {"TitleStart"}), std::vector<std::string>{"TitleStart"});
}

TEST_P(GameEndToEnd, TheHintKeyRunsTheTourOfTheIcons)
{
    // The tour lights each icon in turn, blinking; here the second, micromods, is lit.
    play(kFilmSkipped + press("hint") + "wait ms 1300\nscreenshot tour.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("tour.png", "tour"));
    EXPECT_EQ(records(run, {"AchievementEarned"}), std::vector<std::string>{"AchievementEarned achievement=22"});
}

// The pause key freezes the game until the application manager resumes it; the tablet
// shows its pause picture meanwhile. Resumed, the game answers its keys again.
TEST_P(GameEndToEnd, ThePauseKeyFreezesTheGameUntilItIsResumed)
{
    // The tablet has no pause key of its own: the child touches the one on the screen.
    play(kFilmSkipped + (tablet() ? tap(455, 127) : press("pause")) +
         "screenshot paused.png\nwait frames 60\nscreenshot still-paused.png\n" +
         "focus lost\nfocus gained\nwait frames 2\n" + press("home") + "wait ms 3000\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(run.screenshotBytes("paused.png") == run.screenshotBytes("still-paused.png"));
    if (tablet())
    {
        EXPECT_TRUE(looksLikeReference("paused.png", "paused"));
        const std::vector<std::string> pauses = records(run, {"ActivityPause", "ActivityUnpause"});
        ASSERT_FALSE(pauses.empty());
        EXPECT_EQ(pauses.front(), "ActivityPause");
        EXPECT_EQ(pauses.back(), "ActivityUnpause");
    }
    EXPECT_EQ(records(run, {"TitleExit"}), std::vector<std::string>{"TitleExit reason=1"});
}

TEST_P(GameEndToEnd, PlayReachesTheChapterPickerAndHomeComesBack)
{
    // The play icon's centre: the menu is laid out on the handheld's screen and moved by
    // (80, 16) on the tablet's.
    const int x = tablet() ? 168 : 88, y = tablet() ? 47 : 31;
    play(kFilmSkipped + tap(x, y) + "wait state SubchapterPickerMenuState\nwait frames 1\n" +
         "screenshot chapter-picker.png\n" + tap(model().width / 2, model().height / 2) +
         "wait state KidPickerMenuState\nwait frames 1\n" + press("home") + kMenuShown + "screenshot menu.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("chapter-picker.png", "chapter-picker"));
    EXPECT_FALSE(run.screenshot("menu.png").empty());
}

TEST_P(GameEndToEnd, HomeQuitsTheGameAndItsRecordIsSaved)
{
    play(kFilmSkipped + press("home") + "wait ms 3000\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(records(run, {"TitleStart", "TitleExit"}),
              (std::vector<std::string>{"TitleStart", "TitleExit reason=1"}));

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    EXPECT_TRUE(dump.allGood()) << dump.err;
    for (const char* file : {"data.bin", "micromods.bin", "achievements.bin"})
        EXPECT_EQ(dump.status(file), "good") << file;
}

// The developer jump menu's buttons on the screen, from the top-left corner: the menu is
// laid out on the handheld's screen and moved by (80, 16) on the tablet's.
struct JumpMenuButtons
{
    std::string levelUp, play, reset, back;
};

JumpMenuButtons jumpMenuButtons(bool tablet)
{
    if (tablet)
        return {tap(365, 86), tap(210, 37), tap(240, 237), tap(30, 25)};
    return {tap(285, 70), tap(130, 21), tap(160, 221), tap(30, 25)};
}

const std::string kJumpMenuShown = press("0x1") + "wait state CheatMenuState\nwait frames 1\n";
const std::vector<std::string> kCheats = {"--cheats"};

TEST_P(GameEndToEnd, WithCheatsKey0x1OpensTheJumpMenu)
{
    play(kFilmSkipped + kJumpMenuShown + "screenshot jump-menu.png\nquit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("jump-menu.png", "jump-menu"));
}

TEST_P(GameEndToEnd, WithoutCheatsKey0x1OpensNothing)
{
    play(kFilmSkipped + press("0x1") + "wait state CheatMenuState 30\n");
    EXPECT_EQ(run.code, 2) << run.err;
    EXPECT_NE(run.err.find("top state: 'Vandrel.MainMenuState'"), std::string::npos) << run.err;
}

// A level raised in the menu, then Play: after the half-second silence the stage-5
// screen (Zoz's fill picker) comes; its end brings the menu back, and Back the main menu.
// The new level is in data.bin: a fresh player's grade starts the fill games at level 1.
TEST_P(GameEndToEnd, TheJumpMenuPlaysOneScreenAndSavesTheLevel)
{
    const JumpMenuButtons at = jumpMenuButtons(tablet());
    play(kFilmSkipped + kJumpMenuShown + at.levelUp + at.play + "wait quiet\n" +
             "wait state PickerMenuState 10\nwait frames 1\n" + tap(model().width / 2, model().height / 2) +
             "wait state CheatMenuState 10\nwait frames 1\n" + at.back + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(2, dump.file("data.bin")["fields"]["gameLevel"][0][0].asInt());

    // The silence that paces Play is in the sound record, 500 ms before the picker.
    std::vector<std::string> sounds;
    for (const Json::Value& sound : run.sounds())
        sounds.push_back(sound["sound"].asString());
    EXPECT_NE(std::find_if(sounds.begin(), sounds.end(),
                           [](const std::string& path)
                           { return path.find("/half_second_silence.ogg") != std::string::npos; }),
              sounds.end());
}

// Key 0x2 beats every subchapter; Reset Player, in a later run, restores the defaults.
TEST_P(GameEndToEnd, TheJumpMenuKeysAndResetReachTheSaveFiles)
{
    const JumpMenuButtons at = jumpMenuButtons(tablet());
    play(kFilmSkipped + kJumpMenuShown + press("0x2") + at.back + kMenuShown + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string folder = run.dataRoot() + "players/0/VozidevUdev";
    SaveDump dump = SaveDump::of(folder);
    ASSERT_TRUE(dump.allGood()) << dump.err;
    for (const Json::Value& chapter : dump.file("data.bin")["fields"]["highScore"])
        for (const Json::Value& score : chapter)
            EXPECT_EQ(1, score.asInt());

    LauncherRun reset;
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5", "--cheats",
                                        "--data",  run.dataRoot()};
    options.insert(options.end(), model().options.begin(), model().options.end());
    reset.run(GAME_MODULE, kFilmSkipped + kJumpMenuShown + at.reset + at.back + kMenuShown + "quit\n", options);
    ASSERT_EQ(reset.code, 0) << reset.err;
    dump = SaveDump::of(folder);
    ASSERT_TRUE(dump.allGood()) << dump.err;
    for (const Json::Value& chapter : dump.file("data.bin")["fields"]["highScore"])
        for (const Json::Value& score : chapter)
            EXPECT_EQ(0, score.asInt());
}

// With cheats on: the chapter picker, the kid picker, then Zoz's intro cutscene, whose
// developer request line a direction key opens; the cutscene is skipped by a touch on the
// tablet and by key A on the handheld, and the story goes on to Zoz's first picker.
TEST_P(GameEndToEnd, ZozsIntroShowsTheRequestLineAndIsSkipped)
{
    const int x = tablet() ? 168 : 88, y = tablet() ? 47 : 31;
    const std::string centre = tap(model().width / 2, model().height / 2);
    const std::string toIntro = kFilmSkipped + tap(x, y) + "wait state SubchapterPickerMenuState\nwait frames 1\n" +
                                centre + "wait state KidPickerMenuState\nwait frames 1\n" + centre +
                                "wait state NISTestGameState\nwait frames 2\n";
    play(toIntro + press("1") + "wait frames 1\nscreenshot overlay.png\n" + (tablet() ? centre : press("a")) +
             "wait state PickerMenuState\nwait frames 1\nscreenshot picker.png\n" + press("home") + kMenuShown +
             "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("overlay.png", "cutscene-overlay"));
    EXPECT_FALSE(run.screenshot("picker.png").empty());
}

// Home in a cutscene asks whether to quit; yes goes back to the main menu.
TEST_P(GameEndToEnd, HomeInACutsceneAndYesReturnToTheMenu)
{
    const int x = tablet() ? 168 : 88, y = tablet() ? 47 : 31;
    const std::string centre = tap(model().width / 2, model().height / 2);
    // The dialog's yes button, laid out on the tablet's screen and moved by (-80, -16) on the handheld's.
    const std::string yes = tablet() ? tap(170, 178) : tap(90, 162);
    play(kFilmSkipped + tap(x, y) + "wait state SubchapterPickerMenuState\nwait frames 1\n" + centre +
         "wait state KidPickerMenuState\nwait frames 1\n" + centre + "wait state NISTestGameState\nwait frames 2\n" +
         press("home") + "wait ms 500\nscreenshot question.png\n" + yes + kMenuShown + "screenshot menu.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(run.screenshot("question.png").empty());
    EXPECT_FALSE(run.screenshot("menu.png").empty());
}

// The jump menu's "NIS out" row, Rud's column, labels "2" and "5": the volcano's last
// outro, which earns badge 17 with its pop-up; skipping it brings the menu back, and the
// badge is in achievements.bin.
TEST_P(GameEndToEnd, TheJumpMenusVolcanoOutroEarnsItsBadge)
{
    // Centres of the menu's arrows, laid out like its other buttons.
    const auto arrow = [&](int x, int y)
    { return tablet() ? tap(x + 80 + 29, 272 - (y + 16 + 29)) : tap(x + 29, 240 - (y + 29)); };
    std::string toCell = kFilmSkipped + kJumpMenuShown;
    for (int up = 0; up < 6; ++up)
        toCell += arrow(106, 141); // the rows, to "NIS out"
    toCell += arrow(106, 41);      // the column, to "rud"
    toCell += arrow(256, 141);     // the level, to "2"
    for (int up = 0; up < 4; ++up)
        toCell += arrow(256, 41); // the sublevel, to "5"
    const JumpMenuButtons at = jumpMenuButtons(tablet());
    play(toCell + at.play + "wait quiet\nwait state NISTestGameState 10\nwait ms 700\nscreenshot badge.png\n" +
             (tablet() ? tap(model().width / 2, model().height / 2) : press("a")) +
             "wait state CheatMenuState 400\nwait frames 1\n" + at.back + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("badge.png", "cutscene-badge"));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value& badges = dump.file("achievements.bin")["fields"]["badges"];
    for (int badge = 0; badge < 20; ++badge)
        EXPECT_EQ(badges[badge].asInt(), badge == 17 ? 1 : 0) << "badge " << badge;
}

INSTANTIATE_TEST_SUITE_P(ScreenModels, GameEndToEnd, testing::Values(kTablet, kHandheld),
                         [](const testing::TestParamInfo<ScreenModel>& info) { return std::string(info.param.name); });

// The demo a person gets from the run command without a display walks the built screens.
TEST(GameDemo, TheDemoScriptRunsToItsEnd)
{
    LauncherRun run;
    run.run(GAME_MODULE, TempFolder::read(DEMO_SCRIPT), {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "1", "--cheats"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(records(run, {"TitleExit"}), std::vector<std::string>{"TitleExit reason=1"});
    EXPECT_FALSE(run.screenshot("0-intro-film.png").empty());
    EXPECT_FALSE(run.screenshot("1-main-menu.png").empty());
    EXPECT_FALSE(run.screenshot("7-jump-menu.png").empty());
}
} // namespace
