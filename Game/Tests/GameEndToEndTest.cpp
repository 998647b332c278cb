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

    // Runs the module from its start with the built title on this screen model.
    void play(const std::string& script)
    {
        std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5"};
        options.insert(options.end(), model().options.begin(), model().options.end());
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
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5", "--cheats"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    run.run(GAME_MODULE,
            toIntro + press("1") + "wait frames 1\nscreenshot overlay.png\n" + (tablet() ? centre : press("a")) +
                "wait state PickerMenuState\nwait frames 1\nscreenshot picker.png\n" + press("home") + kMenuShown +
                "quit\n",
            options);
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

INSTANTIATE_TEST_SUITE_P(ScreenModels, GameEndToEnd, testing::Values(kTablet, kHandheld),
                         [](const testing::TestParamInfo<ScreenModel>& info) { return std::string(info.param.name); });

// The demo a person gets from the run command without a display walks the built screens.
TEST(GameDemo, TheDemoScriptRunsToItsEnd)
{
    LauncherRun run;
    run.run(GAME_MODULE, TempFolder::read(DEMO_SCRIPT), {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(records(run, {"TitleExit"}), std::vector<std::string>{"TitleExit reason=1"});
    EXPECT_FALSE(run.screenshot("0-intro-film.png").empty());
    EXPECT_FALSE(run.screenshot("1-main-menu.png").empty());
}
} // namespace
