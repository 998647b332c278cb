// The game module run by the launcher from the game's start, on both screen models, as a
// child and a parent would see it: the frames, the usage log and the save files.

#include "EndToEnd.h"

#include "Vandrel/Framework/Application.h"

#include "TitleJson.h"

#include <sstream>

// The game runs in the launcher, never in this program, which only writes player records
// with the game's own code: its application has no first state.
void Vandrel::Application::pushFirstState() {}

namespace
{
using namespace EndToEnd;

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

// A new player: play leads to the chapter picker, which teaches itself (the introduction
// and the how-to-play, in order) and, once quiet, shows the grid. A locked cell is
// refused, cell (0, 0) confirmed leads to the kid picker, and the how-to-play is saved
// as heard.
TEST_P(ChapterPickerEndToEnd, ANewPlayerIsTaughtThePickerAndChoosesTheFirstSubchapter)
{
    play(toPicker() + kPickerQuiet + "screenshot chapter-picker.png\n" + tapCell(1, 2) + "wait ms 5000\n" +
         tapCell(0, 0) + "wait ms 2500\n" + tapCheck() + "wait state KidPickerMenuState\nwait frames 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("chapter-picker.png", "chapter-picker"));

    const std::vector<std::string> expected = {
        "KVB_ZOZ_1001.ogg", "KVB_ZOZ_1002.ogg", "KVB_ZOZ_1003.ogg", "KVB_ZOZ_1004.ogg", "KVB_ZOZ_0368.ogg",
        "KVB_ZOZ_0369.ogg", "KVB_ZOZ_0370.ogg", "KVB_BN_0664.ogg", "KVB_BN_0665.ogg", "KVB_BN_0666.ogg",
        // The locked cell (1, 2), then cell (0, 0).
        "KVB_BN_0680.ogg", "KVB_BN_0672.ogg", "KVB_BN_0672B.ogg", "KVB_BN_0673.ogg"};
    EXPECT_EQ(expected, soundsStarting(run, "KVB_"));

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    EXPECT_EQ(1, dump.file("data.bin")["fields"]["tutorialPlayed"][27].asInt());
}

// A returning child: a greeting and the coin wave at once, a shake flips the coins again,
// and home with yes goes back to the main menu.
TEST_P(ChapterPickerEndToEnd, AReturningChildIsGreetedAndAShakeRunsTheWave)
{
    play(toPicker() + kPickerQuiet + "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed",
                                        "5",       "--capabilities",       "accelerometer"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    run.run(GAME_MODULE,
            toPicker() + "wait ms 3000\naccelerometer 0 0 0\nwait frames 1\naccelerometer 500 500 500\n" +
                "wait ms 1000\n" + tapBack() + "wait ms 500\n" + tapYes() + kMenuShown + "quit\n",
            options);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = soundsStarting(run, "KVB_");
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "KVB_ZOZ_1001.ogg") == lines.end()) << "no introduction";
    const std::vector<std::string> greetings = {"KVB_ZOZ_0371.ogg", "KVB_ZOZ_0372.ogg", "KVB_ZOZ_0373.ogg",
                                                "KVB_ZAD_0360.ogg", "KVB_ZAD_0361.ogg", "KVB_ZAD_0362.ogg",
                                                "KVB_RUD_0280.ogg", "KVB_RUD_0281.ogg", "KVB_RUD_0282.ogg"};
    ASSERT_EQ(1u, lines.size()) << "one greeting";
    EXPECT_NE(greetings.end(), std::find(greetings.begin(), greetings.end(), lines[0]));
    // One flip for the wave over the one open cell, one for the shake.
    EXPECT_EQ(2u, soundsStarting(run, "h_SX_IconFlipSfx_6").size());
    EXPECT_EQ(1u, soundsStarting(run, "VRE_NA_0036.wav").size()) << "answered yes before the question reached it";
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
// screen (Zoz's fill picker) comes, then its game, whose round the developer key ends;
// that brings the menu back, and Back the main menu.
// The new level is in data.bin: a fresh player's grade starts the fill games at level 1.
TEST_P(GameEndToEnd, TheJumpMenuPlaysOneScreenAndSavesTheLevel)
{
    const JumpMenuButtons at = jumpMenuButtons(tablet());
    play(kFilmSkipped + kJumpMenuShown + at.levelUp + at.play + "wait quiet\n" + "wait state PickerMenuState 10\n" +
             kPickerChoosing + pickerOption(tablet(), 0) + pickerConfirm(tablet()) +
             "wait state FillZozGameState 600\nwait frames 2\n" + press("0x1") +
             "wait state CheatMenuState 900\nwait frames 1\n" + at.back + kMenuShown + "quit\n",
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

// The jump menu's "NIS out" row, Rud's column, labels "2" and "5": the volcano's last
// outro, which earns badge 17 with its pop-up; skipping it brings the menu back, and the
// badge is in achievements.bin.
TEST_P(GameEndToEnd, TheJumpMenusVolcanoOutroEarnsItsBadge)
{
    const auto arrow = [&](int x, int y) { return jumpMenuArrow(tablet(), x, y); };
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

// The badges window opens on its first page, every badge grey for a new player; the
// model's right key pages on to the last page.
TEST_P(GameEndToEnd, TheBadgesWindowPagesToItsLastBadges)
{
    const std::string right = tablet() ? "1" : "4";
    std::string paging;
    for (int step = 0; step < 4; ++step)
        paging += press(right) + "wait ms 300\n";
    play(kFilmSkipped + tapAt(tablet(), kBadgesIcon[0], kBadgesIcon[1]) + "wait ms 2500\nscreenshot badges.png\n" +
         paging + "screenshot badges-last.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("badges.png", "badges"));
    EXPECT_TRUE(looksLikeReference("badges-last.png", "badges-last"));
}

// With two micromods installed in the player's folder, the window shows them owned and
// the others locked; a touch on the fancy booth's check box switches it off, earns its
// achievement (36 in the usage log) and the save made on quitting keeps it off.
TEST_P(GameEndToEnd, TheMicromodsWindowSwitchesAnOwnedMicromod)
{
    std::vector<std::string> install;
    for (const char* name : {"zad_pack", "fancy_booth"})
        install.insert(install.end(), {"--install-microdownload", std::string(MICRODOWNLOADS) + name});
    const std::string script = kFilmSkipped + tapAt(tablet(), kMicromodsIcon[0], kMicromodsIcon[1]) +
                               "wait ms 2500\nscreenshot micromods.png\n" + tapAt(tablet(), 158, 128) +
                               "wait frames 2\nscreenshot switched.png\n" + press("home") + "wait ms 500\n" +
                               press("home") + "wait ms 3000\n";
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    options.insert(options.end(), install.begin(), install.end());
    run.run(GAME_MODULE, script, options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("micromods.png", "micromods"));
    EXPECT_TRUE(run.screenshotBytes("micromods.png") != run.screenshotBytes("switched.png"));
    EXPECT_EQ(records(run, {"AchievementEarned"}), std::vector<std::string>{"AchievementEarned achievement=36"});

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_EQ(dump.status("micromods.bin"), "good") << dump.err;
    const Json::Value& states = dump.file("micromods.bin")["fields"]["storedMicromodState"];
    EXPECT_EQ(states[0], 1) << states;
    EXPECT_EQ(states[2], 0) << states;
    EXPECT_EQ(states[1], 2) << states;
}

// The options window: the credits scroll after their line; erasing asks first, and yes
// resets the progress and saves it at once. The fancy booth, switched off before, is on
// again in the save (as a new game has it) while the achievement earned by switching it
// stays.
TEST_P(GameEndToEnd, TheOptionsWindowRunsTheCreditsAndErasesOnYes)
{
    const std::string switchOff = tapAt(tablet(), kMicromodsIcon[0], kMicromodsIcon[1]) + "wait ms 2500\n" +
                                  tapAt(tablet(), 158, 128) + "wait frames 2\n" + press("home") + "wait ms 500\n";
    const std::string open = tapAt(tablet(), kOptionsIcon[0], kOptionsIcon[1]) + "wait ms 6000\n";
    std::vector<std::string> options = {
        "--title", VANDREL_TEST_TITLE_DIR,    "--seed",
        "5",       "--install-microdownload", std::string(MICRODOWNLOADS) + "fancy_booth"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    run.run(GAME_MODULE,
            kFilmSkipped + switchOff + open + tapAt(tablet(), 240, 178) + "wait ms 10000\nscreenshot credits.png\n" +
                press("home") + "wait ms 500\n" + tapAt(tablet(), 240, 126) + "wait ms 6000\nscreenshot erase.png\n" +
                "wait ms 6000\n" + tapAt(tablet(), 170, 178) + "wait ms 3000\nscreenshot erased.png\nquit\n",
            options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("credits.png", "credits"));
    EXPECT_TRUE(looksLikeReference("erase.png", "erase-question"));
    EXPECT_FALSE(run.screenshot("erased.png").empty());

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    EXPECT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(dump.file("micromods.bin")["fields"]["storedMicromodState"][0], 0) << dump.json;
    EXPECT_EQ(dump.file("achievements.bin")["fields"]["achievements"][15], 1) << dump.json;
}

// Once the jump menu's key 0x2 has beaten every subchapter, a returning child's picker
// shows a coin in every cell.
TEST_P(ChapterPickerEndToEnd, AfterTheJumpMenuBeatsEverySubchapterEveryCellShowsACoin)
{
    play(toPicker() + kPickerQuiet + "quit\n", kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5", "--cheats"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    run.run(GAME_MODULE,
            kFilmSkipped + kJumpMenuShown + press("0x2") + jumpMenuButtons(tablet()).back + kMenuShown +
                (tablet() ? tap(168, 47) : tap(88, 31)) + "wait state SubchapterPickerMenuState\n" + kPickerQuiet +
                "screenshot all-coins.png\nquit\n",
            options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("all-coins.png", "chapter-picker-all-coins"));
}

END_TO_END_ON_BOTH_MODELS(ChapterPickerEndToEnd);

END_TO_END_ON_BOTH_MODELS(GameEndToEnd);

// A first-time player meets Zoz alone: the intro, a touch on Zoz and on the badge that
// lights, and Zoz's intro cutscene follows with the intro marked heard.
TEST_P(KidPickerEndToEnd, PlayReachesTheKidPickerWhereZozIsChosen)
{
    play(toKidPicker() + "wait ms 3000\nscreenshot intro.png\nwait ms 30000\n" + tapKid(0, false) +
         "wait ms 3000\nscreenshot chosen.png\n" + tapKid(0, true) +
         "wait state NISTestGameState 600\nwait frames 1\nscreenshot cutscene.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("intro.png", "kid-picker-intro"));
    EXPECT_TRUE(looksLikeReference("chosen.png", "kid-picker-zoz-chosen"));
    EXPECT_TRUE(looksLikeReference("cutscene.png", "zoz-intro"));
    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    EXPECT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(1, dump.file("data.bin")["fields"]["tutorialPlayed"][28].asInt());
}

// Once the chapter's third subchapter has a score, all three kids are offered; with an
// accelerometer, a shake makes one of them speak.
TEST_P(KidPickerEndToEnd, AllThreeKidsAreOfferedOnceTheThirdSubchapterIsDoneAndAShakeMakesOneSpeak)
{
    writeRecord([](Vandrel::VozidevUdevPlayer& record) { record.highScore[0][2] = 1500; });
    std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed",
                                        "5",       "--capabilities",       "accelerometer"};
    options.insert(options.end(), model().options.begin(), model().options.end());
    run.run(GAME_MODULE,
            toKidPicker() + "wait ms 3000\nscreenshot all-kids.png\nwait ms 30000\n" +
                "accelerometer 0 0 0\nwait frames 1\naccelerometer 30 30 30\nwait frames 2\nquit\n",
            options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("all-kids.png", "kid-picker-all-kids"));
    const std::vector<std::string> lines = spoken();
    ASSERT_FALSE(lines.empty());
    const std::string& last = lines.back();
    EXPECT_TRUE(last.rfind("KVB_ZOZ_053", 0) == 0 || last.rfind("KVB_RUD_043", 0) == 0 ||
                last.rfind("KVB_ZAD_05", 0) == 0)
        << last;
}

// Home asks the spoken quit question; no goes on choosing, yes returns to the main menu.
TEST_P(KidPickerEndToEnd, HomeAsksWhetherToQuitNoStaysYesReturnsToTheMenu)
{
    play(toKidPicker() + press("home") + "wait ms 1500\nscreenshot quit.png\n" + tapAnswer(false) + "wait ms 2500\n" +
         press("home") + "wait ms 500\n" + tapAnswer(true) + kMenuShown + "quit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("quit.png", "kid-picker-quit"));
    const std::vector<std::string> lines = spoken();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "KVB_ZOZ_0374.ogg") != lines.end());
    std::vector<std::string> wavs;
    for (const Json::Value& sound : run.sounds())
    {
        const std::string path = sound["sound"].asString();
        if (path.size() > 4 && path.substr(path.size() - 4) == ".wav")
            wavs.push_back(path.substr(path.find_last_of('/') + 1));
    }
    ASSERT_GE(wavs.size(), 2u);
    EXPECT_EQ("h_WIXL_HomeSfx_6.wav", wavs.front());
    EXPECT_EQ("VRE_NA_0036.wav", wavs.back()) << "the yes answer";
}

// Confirming Zoz leads to Zoz's intro cutscene. With cheats on, a direction key opens its
// developer request line; the cutscene is skipped by a touch on the tablet and by key A
// on the handheld, and the story goes on to Zoz's first picker.
TEST_P(KidPickerEndToEnd, ZozsIntroShowsTheRequestLineAndIsSkipped)
{
    const std::string centre = tap(model().width / 2, model().height / 2);
    play(toZozsIntro() + press("1") + "wait frames 1\nscreenshot overlay.png\n" + (tablet() ? centre : press("a")) +
             "wait state PickerMenuState\nwait frames 1\nscreenshot picker.png\n" + press("home") + "wait frames 2\n" +
             tapAnswer(true) + kMenuShown + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("overlay.png", "cutscene-overlay"));
    EXPECT_FALSE(run.screenshot("picker.png").empty());
}

// Home in a cutscene asks whether to quit; yes goes back to the main menu.
TEST_P(KidPickerEndToEnd, HomeInACutsceneAndYesReturnToTheMenu)
{
    play(toZozsIntro() + press("home") + "wait ms 500\nscreenshot question.png\n" + tapAnswer(true) + kMenuShown +
         "screenshot menu.png\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_FALSE(run.screenshot("question.png").empty());
    EXPECT_FALSE(run.screenshot("menu.png").empty());
}

END_TO_END_ON_BOTH_MODELS(KidPickerEndToEnd);

// The demo a person gets from the run command without a display walks the built screens
// on either model with one script: its taps and drags are by name, and each screenshot
// follows a wait for its screen, so a run that ends well took every screenshot on the
// screen meant.
void expectTheDemoShowsEveryScreenItMeans(const LauncherRun& run, const std::string& script, const ScreenModel& model)
{
    SCOPED_TRACE(model.name);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(records(run, {"TitleExit"}), std::vector<std::string>{"TitleExit reason=1"});
    std::istringstream lines(script);
    int shots = 0;
    std::string before;
    for (std::string line; std::getline(lines, line);)
    {
        // Touches by name only: a place in pixels would touch nothing on the other model.
        EXPECT_NE(line.rfind("touch ", 0), 0u) << line;
        if (line.rfind("screenshot ", 0) != 0)
            continue;
        ++shots;
        // Named in the order taken, and each shows something the one before did not.
        const std::string file = line.substr(11);
        const std::string number = (shots < 10 ? "0" : "") + std::to_string(shots) + "_";
        EXPECT_EQ(file.rfind(number, 0), 0u) << line;
        const std::string bytes = run.screenshotBytes(file);
        EXPECT_FALSE(bytes == before) << line << " shows the same as the frame before";
        before = bytes;
        const PngImage shot = run.screenshot(file);
        EXPECT_EQ(shot.width, model.width) << line;
        EXPECT_EQ(shot.height, model.height) << line;
    }
    EXPECT_EQ(shots, 43);
}

const std::vector<std::string> kDemoOptions = {"--title",  VANDREL_TEST_TITLE_DIR, "--seed",    "1",
                                               "--cheats", "--capabilities",       "microphone"};

// The tablet's demo runs in the next case, which compares it with a run drawing every frame.
TEST(GameDemo, TheDemoShowsEveryScreenItMeansOnTheHandheld)
{
    const std::string script = TempFolder::read(DEMO_SCRIPT);
    std::vector<std::string> options = kDemoOptions;
    options.insert(options.end(), kHandheld.options.begin(), kHandheld.options.end());
    LauncherRun run;
    run.run(GAME_MODULE, script, options);
    expectTheDemoShowsEveryScreenItMeans(run, script, kHandheld);
}

// A headless run draws only the frames it writes. Drawing every frame as well changes
// nothing a run leaves behind: the same usage log after its first record (which names
// the options), the same sounds, and the same screenshots to the byte. The run drawing on
// demand is the tablet's demo, which shows every screen it means.
TEST(GameDemo, DrawingOnlyTheFramesItWritesChangesNothingElse)
{
    const std::string script = TempFolder::read(DEMO_SCRIPT);
    LauncherRun onDemand, everyFrame;
    onDemand.run(GAME_MODULE, script, kDemoOptions);
    expectTheDemoShowsEveryScreenItMeans(onDemand, script, kTablet);
    std::vector<std::string> drawingAll = kDemoOptions;
    drawingAll.push_back("--draw-every-frame");
    everyFrame.run(GAME_MODULE, script, drawingAll);
    ASSERT_EQ(onDemand.code, 0) << onDemand.err;
    ASSERT_EQ(everyFrame.code, 0) << everyFrame.err;

    std::vector<Json::Value> log = onDemand.log(), logDrawingAll = everyFrame.log();
    ASSERT_FALSE(log.empty());
    ASSERT_FALSE(logDrawingAll.empty());
    EXPECT_EQ(std::vector<Json::Value>(log.begin() + 1, log.end()),
              std::vector<Json::Value>(logDrawingAll.begin() + 1, logDrawingAll.end()));
    // The recorded advert plays from each run's own data folder.
    const auto sounds = [](const LauncherRun& run)
    {
        std::vector<Json::Value> started = run.sounds();
        for (Json::Value& sound : started)
            if (sound["sound"].asString().rfind(run.dataRoot(), 0) == 0)
                sound["sound"] = sound["sound"].asString().substr(run.dataRoot().size());
        return started;
    };
    EXPECT_EQ(sounds(onDemand), sounds(everyFrame));
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("screenshot ", 0) != 0)
            continue;
        EXPECT_TRUE(onDemand.screenshotBytes(line.substr(11)) == everyFrame.screenshotBytes(line.substr(11))) << line;
    }
}

// A player's profile, milestones and micro-download nested past the reader's limit are
// refused as malformed, the player files kept as ".bad", and the game starts as for a new
// player.
TEST(GameStart, PlayerFilesNestedTooDeepLeaveAGameThatStarts)
{
    // Each file one level deeper than the reader takes.
    const auto nested = [](unsigned levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const unsigned most = TitleJson::kMostLevels;
    const std::string files[][2] = {
        {"profile.json", R"({"name": "Bo", "badges": )" + nested(most) + "}"},
        {"milestones.json", nested(most + 1)},
        {"microdownloads/zad_pack/metadata/download.json",
         R"({"type": "Micromod", "index": 2, "notes": )" + nested(most) + "}"},
    };
    LauncherRun run;
    const std::string player = run.dataRoot() + "players/0/";
    for (const auto& file : files)
        ASSERT_TRUE(TempFolder::write(player + file[0], file[1])) << file[0];
    run.run(GAME_MODULE, kFilmSkipped + "quit\n", {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(records(run, {"TitleStart"}), std::vector<std::string>{"TitleStart"});
    for (const auto& file : files)
        EXPECT_NE(run.err.find(player + file[0] + ": not valid JSON: values nested more than 1000 levels deep"),
                  std::string::npos)
            << file[0] << "\n"
            << run.err;
    EXPECT_EQ(TempFolder::read(player + "profile.json.bad"), files[0][1]);
    EXPECT_EQ(TempFolder::read(player + "milestones.json.bad"), files[1][1]);
}

// A wait for a screen that does not come ends the run, naming the screen awaited and the
// one on top.
TEST(GameDemo, AWaitForTheWrongScreenEndsTheRunNamingBoth)
{
    LauncherRun run;
    run.run(GAME_MODULE, kFilmSkipped + "wait state FillZozGameState 5\nquit\n",
            {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "1"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("waiting for game state 'FillZozGameState' to be loaded (top state: "
                           "'Vandrel.MainMenuState', loaded)"),
              std::string::npos)
        << run.err;
}
} // namespace
