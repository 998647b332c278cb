// The kid picker on the product bench, with a fixed seed and the built title's speech:
// its spoken script on the game's clock, the kids chosen and confirmed, the hint key,
// the idle prompts, shaking and the quit question, as the child hears and sees them.

#include "ProductBench.h"
#include "SaveDump.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

// The tests reach into the picker's own members (phase, selectedKid, kidButtons, kidControllers),
// so renaming one there breaks this suite.
typedef KidPickerMenuState Picker;
// Each number indexes the picker's kid arrays and is also the kid mode that offers that kid alone.
// Mode 3, written as a bare number below, offers all three.
const int Zoz = 0, Rud = 1, Zad = 2;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
// The picker plays this as a line of speech between its real lines, so it counts as an entry in
// the expected lists.
const char* const Silence = "half_second_silence.ogg";

// The screen below the picker: the main menu's place.
class MenuScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MenuScreen)
};

// waitForState() is given the part after the dot, while topName() returns the whole name, so the
// tests depend on both halves.
const Rtti MenuScreen::RuntimeType("Vandrel.MenuScreen", &VozidevUdevGameState::RuntimeType);

// A path without a slash comes back whole: find_last_of gives npos, and npos + 1 wraps to 0.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// For lines where the picker may say one of several consecutive recordings. The name must end in
// four digits and ".ogg", the eight characters cut off here.
bool oneOf(const std::string& line, const std::string& first, int count)
{
    // "KVB_ZOZ_0387.ogg" and 3: one of 0387 to 0389.
    const std::string stem = first.substr(0, first.size() - 8);
    // stoi reads base ten, so "0387" becomes 387 and loses its leading zero, which the padding
    // below puts back.
    const int number = std::stoi(first.substr(first.size() - 8, 4));
    for (int n = number; n < number + count; ++n)
    {
        // The padding brings the number back to four digits: 387 gives one zero and "0387". The
        // subtraction is unsigned, so numbers must stay below 10000.
        const std::string digits = std::to_string(n);
        if (line == stem + std::string(4 - digits.size(), '0') + digits + ".ogg")
            return true;
    }
    return false;
}

// What start() sets up before the picker appears. The defaults are a tablet without accelerometer
// and a player who has heard no intro.
struct Visit
{
    bool tablet = true;
    bool accelerometer = false;
    // The kid modes whose first-visit intro has been heard.
    std::vector<int> heard;
};

// A test calls start() or startChoosing() before anything else, since until then there is no bench
// and the pointers are null. Sounds are read by taking them: each call of spoken() or effects()
// returns just what is new since the last, so a test drops earlier sounds by calling them and
// ignoring the result.
class KidPicker : public testing::Test
{
protected:
    // The counters are static and outlive the bench, so without this the prompts of one test would
    // shift the odd and even prompts of the next.
    void TearDown() override { Picker::resetRunCounters(); }

    // Can be called several times in one test, each time giving a new bench, a new run and a new
    // player.
    void start(int kidMode, const Visit& visit = Visit())
    {
        Picker::resetRunCounters();
        picker = nullptr;
        // The old bench goes before the next is built. Left to the reset below, the new one would
        // be constructed while the old one still lived.
        bench.reset();
        ProductBench::Options options = visit.tablet ? ProductBench::Options() : ProductBench::handheld();
        options.accelerometer = visit.accelerometer;
        bench.reset(new ProductBench(options));
        // Pushed first so that it lies under the picker, where leaving the picker must bring it
        // back to the top.
        menu = new MenuScreen();
        ASSERT_TRUE(bench->push(menu));
        // Each mode has its own flag, counted from 28: mode 0 uses 28 and mode 3 uses 31. They are
        // set before the picker is pushed, so it finds them from its first moment.
        for (int mode : visit.heard)
            bench->player()->setTutorialPlayed(Tutorials::Type(28 + mode), true);
        visitAgain(kidMode);
    }

    // A returning visit (the mode's intro heard before) that has reached choosing, the
    // sounds so far taken.
    void startChoosing(int kidMode, Visit visit = Visit())
    {
        // The visit is taken by value, so the added mode does not show in the caller's copy.
        visit.heard.push_back(kidMode);
        start(kidMode, visit);
        ASSERT_TRUE(waitForChoosing());
        // Called to move the marks, not for the result. start() leaves seenUpTo as it was, so
        // after an earlier bench these two calls also bring the marks to the new bench's list. A
        // failed ASSERT returns from this helper alone, which is why tests wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        spoken();
        effects();
    }

    // A new picker over the menu, in the same run.
    void visitAgain(int kidMode)
    {
        // The run counters are left alone here, unlike in start(), so prompts go on counting from
        // the earlier visit.
        picker = new Picker(kidMode);
        ASSERT_TRUE(bench->push(picker));
    }

    // The sounds of a priority started since the last call: speech 101, effects 80.
    std::vector<std::string> started(int priority)
    {
        std::vector<std::string> files;
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        // With the mark at 5 and 8 sounds in the list, entries 5 to 7 are looked at. A priority
        // not asked for before starts at 0, the value the map gives a new key.
        for (std::size_t i = seenUpTo[priority]; i < sounds.size(); ++i)
            if (sounds[i]["priority"].asInt() == priority)
                files.push_back(fileName(sounds[i]["sound"].asString()));
        // The mark passes sounds of other priorities too, but each priority has its own, so
        // spoken() never takes anything away from effects().
        seenUpTo[priority] = sounds.size();
        return files;
    }
    std::vector<std::string> spoken() { return started(101); }
    std::vector<std::string> effects() { return started(80); }

    bool quiet() const { return !picker->audio().isSpeechPlaying(); }

    // Frames until `done` holds with no line said for three frames running (a list's
    // next line starts in the frame after the last one ended).
    testing::AssertionResult waitQuietAnd(const std::function<bool()>& done, const std::string& what, int frameLimit)
    {
        int quietFrames = 0;
        return bench->waitUntil(
            [&]
            {
                // One frame with speech sets the count back to 0, so a gap of one or two frames
                // between lines does not pass for the end. done() is not asked before the third
                // quiet frame.
                quietFrames = quiet() ? quietFrames + 1 : 0;
                return quietFrames >= 3 && done();
            },
            what, frameLimit);
    }
    // The limit is higher than waitQuiet()'s because a first visit plays its whole intro and the
    // how-to-play before choosing begins.
    testing::AssertionResult waitForChoosing(int frameLimit = 4000)
    {
        return waitQuietAnd([&] { return picker->phase == Picker::Choosing; }, "choosing, quiet", frameLimit);
    }
    testing::AssertionResult waitQuiet(int frameLimit = 1500)
    {
        return waitQuietAnd([] { return true; }, "quiet", frameLimit);
    }

    // Button 0 is the kid, which selects, and button 1 is the kid's badge, which confirms.
    void touchKid(int kid) { bench->touchObject(*picker->kidButtons[kid][0]); }
    void touchBadge(int kid) { bench->touchObject(*picker->kidButtons[kid][1]); }
    // The badge button exists from the start and is merely hidden, so being shown is read from its
    // cull mode.
    bool badgeShown(int kid) const { return picker->kidButtons[kid][1]->cullMode != Spatial::CullHidden; }

    // The idle animations of the kid's name, popup, select and spotlight characters, as
    // "idleon,idleon,idleon,idleon" (the body has no lit idle).
    std::string idles(int kid) const
    {
        std::string names;
        // The loop relies on Name being the first of the four lit parts and KidPartCount following
        // the last. A new part in that range would lengthen every expected string.
        for (int part = Picker::Name; part < Picker::KidPartCount; ++part)
            names += (names.empty() ? "" : ",") + picker->kidControllers[kid][part]->getIdleAnimationName();
        return names;
    }

    // Counts over the bench's whole log and takes nothing away, so the number grows through a
    // test, unlike the sounds from spoken().
    int achievementRecords() const
    {
        int count = 0;
        // The comparison binds tighter than +=, so each record adds 1 or 0. The achievement field
        // is read just for records of the right kind.
        for (const Json::Value& record : bench->log())
            count += record["record"].asString() == "AchievementEarned" && record["achievement"].asInt() == 22;
        return count;
    }

    std::unique_ptr<ProductBench> bench;
    // Raw: the state stack owns them.
    MenuScreen* menu = nullptr;
    // visitAgain() points this at the newest picker, and start() clears it before the bench that
    // owned the old one is destroyed.
    Picker* picker = nullptr;
    // For each priority, how many entries of the bench's sound list have been looked at already.
    std::map<int, std::size_t> seenUpTo;
};

// The script.

TEST_F(KidPicker, AFirstVisitOfTheFirstKidSpeaksItsIntroAndHowToPlayThenTakesTouches)
{
    // Uses start() and not startChoosing(), which would mark the intro as heard and skip what is
    // tested here.
    start(Zoz);
    // A touch during the intro is not taken with one kid offered.
    bench->frames(30);
    touchKid(Zoz);
    // selectedKid is -1 while no kid is selected.
    EXPECT_EQ(-1, picker->selectedKid);
    ASSERT_TRUE(bench->waitUntil([&] { return picker->phase == Picker::HowToPlay; }, "the how-to-play", 4000));
    EXPECT_TRUE(bench->player()->getTutorialPlayed(Tutorials::Type(28)));
    // Eight lines with a silence before each and one after the last, seventeen sounds in all.
    // Reading them here also leaves just the how-to-play's lines for the next check.
    EXPECT_EQ(spoken(), (std::vector<std::string>{Silence, "KVB_ZOZ_0374.ogg", Silence, "KVB_ZOZ_0375.ogg", Silence,
                                                  "KVB_ZOZ_0376.ogg", Silence, "KVB_ZAD_0363.ogg", Silence,
                                                  "KVB_ZAD_0364.ogg", Silence, "KVB_RUD_0283.ogg", Silence,
                                                  "KVB_ZOZ_0378.ogg", Silence, "KVB_ZOZ_0379.ogg", Silence}));
    touchKid(Zoz);
    EXPECT_EQ(-1, picker->selectedKid) << "not during the how-to-play either";
    ASSERT_TRUE(waitForChoosing());
    EXPECT_EQ(spoken(), (std::vector<std::string>{"KVB_BN_0691.ogg", "KVB_BN_0004.ogg"}));
    EXPECT_EQ("idleoff,idleoff,idleoff,idleoff", idles(Zoz)) << "Zoz's name and select lit, then dark";

    touchKid(Zoz);
    EXPECT_EQ(Zoz, picker->selectedKid);
    ASSERT_TRUE(waitQuiet());
    // The badge appears some time after the touch, so it is looked for once the kid has finished
    // speaking.
    ASSERT_TRUE(badgeShown(Zoz));
    touchBadge(Zoz);
    ASSERT_TRUE(bench->waitForState("NISTestGameState"));
    EXPECT_EQ(4, bench->player()->playStage);
    EXPECT_EQ("NISTestGameState(\"data/NIS_4.6_zoz_intro.json\")", bench->topAs<StandInState>()->describe());
    // Read from the player's folder, so this checks what was written to disk and not the flag in
    // memory.
    const SaveDump dump = SaveDump::of(bench->playerFolder());
    EXPECT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(1, dump.file("data.bin")["fields"]["tutorialPlayed"][28].asInt()) << "saved as the picker left";
}

TEST_F(KidPicker, ASecondVisitSaysOneReturningLineOfTheKidsMode)
{
    Visit visit;
    visit.heard = {Zoz};
    start(Zoz, visit);
    ASSERT_TRUE(waitForChoosing());
    const std::vector<std::string> lines = spoken();
    // A fatal check, because the lines are indexed right after it. One silence and one returning
    // line make two.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ(Silence, lines[0]);
    EXPECT_TRUE(oneOf(lines[1], "KVB_ZOZ_0387.ogg", 3)) << lines[1];
    EXPECT_FALSE(picker->kidControllers[Zoz][Picker::Body]->isLipFlapPlaying());
}

TEST_F(KidPicker, AReturningVisitWithAllKidsLeadsWithTheNarrator)
{
    Visit visit;
    visit.heard = {3};
    start(3, visit);
    ASSERT_TRUE(waitForChoosing());
    const std::vector<std::string> lines = spoken();
    ASSERT_EQ(4u, lines.size());
    // The first three sounds are fixed and compared as a list. The fourth is left out, as it may
    // come from any of the three kids.
    EXPECT_EQ((std::vector<std::string>{Silence, "KVB_BN_0690.ogg", Silence}),
              std::vector<std::string>(lines.begin(), lines.begin() + 3));
    EXPECT_TRUE(oneOf(lines[3], "KVB_ZOZ_0387.ogg", 3) || oneOf(lines[3], "KVB_ZAD_0369.ogg", 3) ||
                oneOf(lines[3], "KVB_RUD_0288.ogg", 3))
        << lines[3];
}

TEST_F(KidPicker, ATouchDuringTheFirstIntroWithAllKidsStopsItWithoutMarkingItHeard)
{
    start(3);
    // By the second speech step the intro is under way but far from its end, so the touch really
    // interrupts it.
    ASSERT_TRUE(bench->waitUntil([&] { return picker->speechStep >= 2; }, "the intro's first line"));
    spoken();
    touchKid(Rud);
    EXPECT_EQ(Picker::Choosing, picker->phase);
    EXPECT_EQ(Rud, picker->selectedKid);
    ASSERT_TRUE(waitQuiet());
    const std::vector<std::string> lines = spoken();
    // The middle sound is not checked; the first and last show that the touched kid answers and
    // the intro does not go on.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("KVB_RUD_0292.ogg", lines[0]);
    EXPECT_TRUE(oneOf(lines[2], "KVB_RUD_0296.ogg", 3)) << lines[2];
    EXPECT_EQ(effects(), std::vector<std::string>{"h_SX_HighlightSfx_6.ogg"});
    // Flag 31 is 28 + 3, the intro of the mode with all kids. The first test sees its flag set
    // after an intro that played out; a cut one must leave it clear.
    EXPECT_FALSE(bench->player()->getTutorialPlayed(Tutorials::Type(31)));
}

// Choosing.

TEST_F(KidPicker, AKidNotOfferedSpeaksAndIsNotSelected)
{
    // Mode Rud offers Rud alone, so the other two stand there as grey characters and Zad can serve
    // as the kid not offered.
    ASSERT_NO_FATAL_FAILURE(startChoosing(Rud));
    for (const char* grey : {"zozgray", "zadgray"})
        EXPECT_TRUE(picker->scenes().characterInfos.count(grey)) << grey;
    spoken();
    effects();
    touchKid(Zad);
    EXPECT_EQ(-1, picker->selectedKid);
    EXPECT_EQ(effects(), std::vector<std::string>{"h_WIXL_LimitSfx_6.ogg"});
    ASSERT_TRUE(waitQuiet());
    EXPECT_EQ(spoken(), (std::vector<std::string>{"KVB_ZAD_0373.ogg", Silence, "KVB_ZAD_0375.ogg"}));
    EXPECT_FALSE(badgeShown(Zad));
}

TEST_F(KidPicker, MovingTheSelectionTurnsTheFirstKidOffAndShowsOnlyTheNewBadge)
{
    ASSERT_NO_FATAL_FAILURE(startChoosing(3));
    touchKid(Zoz);
    ASSERT_TRUE(waitQuiet());
    EXPECT_EQ("idleon,idleon,idleon,idleon", idles(Zoz));
    EXPECT_TRUE(badgeShown(Zoz));
    // Selecting swaps the two buttons: the kid's own is hidden and the badge shown. Selecting
    // another kid swaps them back.
    EXPECT_EQ(Spatial::CullHidden, picker->kidButtons[Zoz][0]->cullMode);

    effects();
    spoken();
    touchKid(Zoz);
    EXPECT_TRUE(effects().empty() && spoken().empty()) << "the selected kid again: nothing, not even a sound";

    touchKid(Zad);
    EXPECT_EQ(Zad, picker->selectedKid);
    EXPECT_EQ("idleoff,idleoff,idleoff,idleoff", idles(Zoz));
    // "off" is the animation that leads to the dark idle, so the name is caught still going out
    // although its idle has already changed.
    EXPECT_EQ("off", picker->kidControllers[Zoz][Picker::Name]->getCurrentAnimationName());
    EXPECT_EQ("idleon,idleon,idleon,idleon", idles(Zad));
    EXPECT_FALSE(badgeShown(Zoz));
    EXPECT_NE(Spatial::CullHidden, picker->kidButtons[Zoz][0]->cullMode);
    EXPECT_FALSE(badgeShown(Zad)) << "not before Zad's select character has played its \"on\"";
    ASSERT_TRUE(bench->waitUntil([&] { return badgeShown(Zad); }, "Zad's badge"));
}

TEST_F(KidPicker, ConfirmingAKidStartsThatKidsIntroCutscene)
{
    const struct
    {
        int kid;
        int stage;
        const char* line;
        const char* script;
    } kids[] = {
        {Zoz, 4, "KVB_ZOZ_0238.ogg", "zoz_intro.json"},
        {Rud, 26, "KVB_RUD_0130.ogg", "rud_intro.json"},
        {Zad, 15, "KVB_ZAD_0180.ogg", "zad_intro.json"},
    };
    for (const auto& c : kids)
    {
        // Every pass starts afresh, since confirming ends the picker and the next kid needs a new
        // one.
        ASSERT_NO_FATAL_FAILURE(startChoosing(3));
        touchKid(c.kid);
        ASSERT_TRUE(bench->waitUntil([&] { return badgeShown(c.kid); }, "the badge"));
        // The badge can show while the kid still speaks. Dropping the sounds so far leaves the
        // confirmation as the first line to be read.
        spoken();
        effects();
        touchBadge(c.kid);
        EXPECT_TRUE(picker->confirmed);
        EXPECT_EQ(effects(), std::vector<std::string>{"h_SX_SelectSfx_6.ogg"});

        // A second touch on the badge and the hint key are refused now.
        touchBadge(c.kid);
        bench->pressAndRelease(kButtonHint);
        // The two refused inputs together leave a single limit effect.
        EXPECT_EQ(effects(), std::vector<std::string>{"h_WIXL_LimitSfx_6.ogg"});
        EXPECT_EQ(spoken(), std::vector<std::string>{c.line}) << c.kid;
        // Long enough for the kid's line to end and the silence to start.
        bench->runFor(2000);
        EXPECT_EQ(spoken(), std::vector<std::string>{Silence}) << "the line, then the silence";

        ASSERT_TRUE(bench->waitForState("NISTestGameState"));
        EXPECT_EQ(c.stage, bench->player()->playStage) << c.kid;
        EXPECT_NE(std::string::npos, bench->topAs<StandInState>()->describe().find(c.script));
    }
}

// The confirmation line's mouth stops with the line, whether it plays out or is cut off.
TEST_F(KidPicker, TheConfirmedKidStopsTalkingWhenItsLineEndsOrIsStopped)
{
    for (const bool stopped : {false, true})
    {
        SCOPED_TRACE(stopped ? "stopped" : "played out");
        ASSERT_NO_FATAL_FAILURE(startChoosing(3));
        touchKid(Rud);
        ASSERT_TRUE(bench->waitUntil([&] { return badgeShown(Rud); }, "the badge"));
        ASSERT_TRUE(waitQuiet());
        spoken();
        touchBadge(Rud);
        // Held by its own pointer, so the checks keep to the body that was talking.
        const CharacterControllerPtr body = picker->kidControllers[Rud][Picker::Body];
        bench->runFor(100);
        EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_RUD_0130.ogg"});
        EXPECT_TRUE(body->isLipFlapPlaying());
        if (stopped)
        {
            // The mouth is checked some frames later, which gives the picker time to notice that
            // its line is gone.
            picker->audio().stopSpeech();
            bench->runFor(100);
        }
        else
            ASSERT_TRUE(bench->waitUntil([&] { return !spoken().empty(); }, "the silence after the line"));
        EXPECT_FALSE(body->isLipFlapPlaying());
        // -1 means that no kid's mouth is moving to speech.
        EXPECT_EQ(picker->lipFlapKid, -1);
    }
}

TEST_F(KidPicker, InSingleStageModeConfirmingGoesBackToTheDeveloperMenu)
{
    ASSERT_NO_FATAL_FAILURE(startChoosing(Zad));
    bench->player()->singleStage = true;
    // Any stage but Zad's own would do. Confirming Zad normally sets 15, so finding 3 afterwards
    // shows the stage was not touched.
    bench->player()->playStage = 3;
    touchKid(Zad);
    ASSERT_TRUE(bench->waitUntil([&] { return badgeShown(Zad); }, "the badge"));
    touchBadge(Zad);
    ASSERT_TRUE(bench->waitForState("MenuScreen"));
    // Compares the object and not just its name: it is the same screen that was under the picker,
    // not a new one.
    EXPECT_EQ(menu, bench->top());
    EXPECT_FALSE(bench->player()->singleStage);
    EXPECT_EQ(3, bench->player()->playStage);
}

// Keys.

TEST_F(KidPicker, TheHintKeyAlternatesBetweenTheHintAndTheHowToPlay)
{
    Visit visit;
    visit.heard = {Zad};
    start(Zad, visit);
    // During the intro only the limit effect.
    bench->frames(5);
    effects();
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(effects(), std::vector<std::string>{"h_WIXL_LimitSfx_6.ogg"});
    // A refused press earns no record; the count at the end relies on that.
    EXPECT_EQ(0, achievementRecords());

    ASSERT_TRUE(waitForChoosing());
    spoken();
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(effects(), std::vector<std::string>{"h_WIXL_HintButtonSfx_6.ogg"});
    // The hint lights the spotlight of the kid on offer and leaves the others dark until its lines
    // are over.
    EXPECT_EQ("idleon", picker->kidControllers[Zad][Picker::Spotlight]->getIdleAnimationName());
    EXPECT_EQ("idleoff", picker->kidControllers[Zoz][Picker::Spotlight]->getIdleAnimationName());
    ASSERT_TRUE(waitQuiet());
    EXPECT_EQ(spoken(), (std::vector<std::string>{"KVB_BN_0695.ogg", "KVB_BN_0004.ogg"}));
    EXPECT_EQ("idleoff", picker->kidControllers[Zad][Picker::Spotlight]->getIdleAnimationName());

    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(Picker::HowToPlay, picker->phase);
    // The how-to-play refuses the hint key until it is over.
    bench->frames(5);
    bench->pressAndRelease(kButtonHint);
    // Both presses are read at once: the accepted one that began the how-to-play, then the refused
    // one during it.
    EXPECT_EQ(effects(), (std::vector<std::string>{"h_WIXL_HintButtonSfx_6.ogg", "h_WIXL_LimitSfx_6.ogg"}));
    ASSERT_TRUE(waitForChoosing());
    EXPECT_EQ(spoken(), (std::vector<std::string>{Silence, "KVB_BN_0692.ogg", "KVB_BN_0004.ogg"}));

    bench->pressAndRelease(kButtonHint);
    ASSERT_TRUE(waitQuiet());
    EXPECT_EQ(spoken(), (std::vector<std::string>{"KVB_BN_0695.ogg", "KVB_BN_0004.ogg"}));
    // Five presses were made; the one in the intro and the one in the how-to-play were refused,
    // which leaves three.
    EXPECT_EQ(3, achievementRecords()) << "logged on every accepted press";
}

TEST_F(KidPicker, WrongKeysGiveTheLimitEffectAndOnTheHandheldTheLine)
{
    for (bool tablet : {true, false})
    {
        Visit visit;
        visit.tablet = tablet;
        ASSERT_NO_FATAL_FAILURE(startChoosing(Zoz, visit));
        bench->pressAndRelease(0x10);
        EXPECT_EQ(effects(), std::vector<std::string>{"h_WIXL_LimitSfx_6.ogg"});
        // On the tablet a wrong key gives the effect and no speech, hence the empty list.
        EXPECT_EQ(spoken(), tablet ? std::vector<std::string>{} : std::vector<std::string>{"VRO_BN_0008.ogg"});
    }
}

TEST_F(KidPicker, HomeAsksTheQuitQuestionNoGoesOnChoosingYesLeaves)
{
    ASSERT_NO_FATAL_FAILURE(startChoosing(Zoz));
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(picker->quitDialog.isShown());
    bench->frames(3);
    bench->touchObject(*picker->quitDialog.dialogBox()->noButton);
    EXPECT_FALSE(picker->quitDialog.isShown());
    // The dialog is already hidden but its answer is still being spoken, so the test waits for
    // that before touching a kid.
    ASSERT_TRUE(bench->waitUntil([&] { return !picker->quitDialog.isAnswering(); }, "the no line"));
    touchKid(Zoz);
    EXPECT_EQ(Zoz, picker->selectedKid) << "choosing goes on";

    bench->frames(2);
    bench->touchObject(*picker->backButton);
    ASSERT_TRUE(picker->quitDialog.isShown()) << "the on-screen back key asks too";
    bench->frames(3);
    bench->touchObject(*picker->quitDialog.dialogBox()->yesButton);
    ASSERT_TRUE(bench->waitForState("MenuScreen"));
    EXPECT_EQ(menu, bench->top());
}

// Home as a confirmed kid's line is ending, then yes: the dialog's close resumes the
// line, which now ends before the yes is said, and must not start the kid's cutscene.
TEST_F(KidPicker, AYesWhileTheConfirmationIsSaidLeavesForTheScreenBelow)
{
    for (const bool tablet : {true, false})
    {
        SCOPED_TRACE(tablet ? "tablet" : "handheld");
        Visit visit;
        visit.tablet = tablet;
        ASSERT_NO_FATAL_FAILURE(startChoosing(3, visit));
        // Confirming Rud would set stage 26, so a 3 at the end proves that the cutscene was not
        // prepared.
        bench->player()->playStage = 3;
        touchKid(Rud);
        ASSERT_TRUE(bench->waitUntil([&] { return badgeShown(Rud); }, "the badge"));
        ASSERT_TRUE(waitQuiet());
        spoken();
        touchBadge(Rud);
        // Each call takes the new sounds, so the kid's line is taken in an earlier frame and does
        // not match. The condition holds in the frame where the silence alone has started, just
        // before the confirmation is over.
        ASSERT_TRUE(bench->waitUntil([&] { return spoken() == std::vector<std::string>{Silence}; },
                                     "the silence after the kid's line"));
        bench->pressAndRelease(kButtonHome);
        ASSERT_TRUE(picker->quitDialog.isShown());
        bench->frames(3);
        bench->touchObject(*picker->quitDialog.dialogBox()->yesButton);

        std::vector<std::string> tops;
        const auto onTop = [&]
        {
            // Notes a name when it changes, so hundreds of frames shrink to the order in which
            // states came to the top. A cutscene seen for even one frame would appear in the list.
            if (tops.empty() || tops.back() != bench->topName())
                tops.push_back(bench->topName());
        };
        // Played on past the confirmation's end and the yes line's.
        for (int frame = 0; frame < 300; ++frame)
        {
            bench->frame();
            onTop();
        }
        EXPECT_EQ((std::vector<std::string>{"Vandrel.KidPickerMenuState", "Vandrel.MenuScreen"}), tops);
        EXPECT_EQ(3, bench->player()->playStage);
    }
}

// Idle prompts and shaking.

TEST_F(KidPicker, NoPromptTalksOverTheQuitQuestionOrItsAnswer)
{
    ASSERT_NO_FATAL_FAILURE(startChoosing(Zoz));
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(picker->quitDialog.isShown());
    bench->frames(900); // the question is long over, the child still thinking
    bench->touchObject(*picker->quitDialog.dialogBox()->noButton);
    ASSERT_TRUE(bench->waitUntil([&] { return !picker->quitDialog.isAnswering(); }, "the no line"));
    // The dialog's own lines are not among those spoken() returns, so an empty list means that no
    // idle prompt was started.
    EXPECT_EQ(spoken(), std::vector<std::string>{}) << "no prompt over the answer";

    // The quiet spell starts again once the answer has been heard.
    const std::uint32_t idleSince = picker->idleHint.quietSince();
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the prompt", 1000));
    // The prompt itself moves quietSince(), so the difference is the time the picker waited,
    // counted from the end of the answer.
    EXPECT_GT(picker->idleHint.quietSince() - idleSince, 10000u);
    EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_BN_0690.ogg"});
}

TEST_F(KidPicker, AnIdleChildIsPromptedAfterTenSecondsAndInvitedToShakeOnce)
{
    for (bool tablet : {true, false})
    {
        Visit visit;
        visit.tablet = tablet;
        // The invitation to shake needs a device that can feel it.
        visit.accelerometer = true;
        ASSERT_NO_FATAL_FAILURE(startChoosing(Zoz, visit));
        // The idle timer started when the intro ended; the prompt restarts it.
        const std::uint32_t idleSince = picker->idleHint.quietSince();
        ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the first prompt", 1000));
        const std::uint32_t waited = picker->idleHint.quietSince() - idleSince;
        EXPECT_GT(waited, 10000u);
        // More than 10000 ms but no more than one 16 ms frame beyond it.
        EXPECT_LE(waited, 10016u) << "in the first frame after ten seconds";
        ASSERT_TRUE(waitQuiet());
        EXPECT_EQ(spoken(), (std::vector<std::string>{"KVB_BN_0690.ogg", Silence,
                                                      tablet ? "KVB_BN_0694.ogg" : "KVB_BN_4007.ogg"}));
        ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the second prompt", 1000));
        EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_BN_0690.ogg"});
    }
}

TEST_F(KidPicker, WithAllKidsOddPromptsOfTheRunAreBegLinesAcrossVisits)
{
    ASSERT_NO_FATAL_FAILURE(startChoosing(3));
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the first prompt", 1000));
    const std::vector<std::string> first = spoken();
    ASSERT_EQ(1u, first.size());
    // The beg lines have gaps in their numbers: for Zoz 0400, 0402 and 0403, for Rud 0302 to 0304,
    // for Zad 0381 to 0383.
    EXPECT_TRUE(oneOf(first[0], "KVB_ZOZ_0402.ogg", 2) || first[0] == "KVB_ZOZ_0400.ogg" ||
                oneOf(first[0], "KVB_RUD_0302.ogg", 3) || oneOf(first[0], "KVB_ZAD_0381.ogg", 3))
        << first[0];
    EXPECT_NE(-1, picker->lipFlapKid) << "a kid begs";

    // The next visit's first prompt is the run's second: no kid is selected, so the narrator.
    bench->pressAndRelease(kButtonHome);
    bench->frames(3);
    bench->touchObject(*picker->quitDialog.dialogBox()->yesButton);
    ASSERT_TRUE(bench->waitForState("MenuScreen"));
    // start() would reset the run's prompt count. This keeps it at 1, so the next prompt is number
    // two.
    visitAgain(3);
    ASSERT_TRUE(waitForChoosing());
    spoken();
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the run's second prompt", 1000));
    EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_BN_0690.ogg"});
    EXPECT_EQ(2, Picker::ip_count);

    // With a kid selected, the even prompts are that kid's.
    touchKid(Rud);
    ASSERT_TRUE(waitQuiet());
    spoken();
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the third prompt", 1000));
    // The third prompt is odd and so a beg line again; it is dropped here to leave the fourth to
    // be read alone.
    spoken();
    ASSERT_TRUE(waitQuiet());
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the fourth prompt", 1000));
    EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_RUD_0291.ogg"});
}

TEST_F(KidPicker, AShakeMakesAKidSpeakNeverTheSameKidTwiceRunningNorItsLastLine)
{
    Visit visit;
    visit.accelerometer = true;
    ASSERT_NO_FATAL_FAILURE(startChoosing(Zoz, visit));
    const struct
    {
        // Both conditions must hold. 30, 0, 0 gives 900 but moves one axis, 8, 8, 0 moves two but
        // gives 128, and 30, 30, 30 gives 2700 on all three.
        int x, y, z;
        bool speaks;
        const char* why;
    } samples[] = {
        {0, 0, 0, false, "the first sample only primes"},
        {30, 0, 0, false, "one axis"},
        {8, 8, 0, false, "two axes, but x² + y² + z² is 128"},
        {30, 30, 30, true, "two axes and strong"},
    };
    for (const auto& s : samples)
    {
        bench->accelerometer(s.x, s.y, s.z);
        bench->frame();
        // Checked after a single frame, so a shake must start its line at once.
        EXPECT_EQ(s.speaks, !quiet()) << s.why;
    }
    ASSERT_TRUE(waitQuiet());

    std::vector<std::string> lines = spoken();
    for (int shake = 0; shake < 8; ++shake)
    {
        // The sign changes with every shake, so x and y jump by 80 between samples. 40² + 40² is
        // 3200, well over the weak sample's 128.
        bench->accelerometer(shake % 2 ? 40 : -40, shake % 2 ? 40 : -40, 0);
        bench->frame();
        // Waiting for the line to end keeps each shake from landing on the speech of the one
        // before.
        ASSERT_TRUE(waitQuiet());
        const std::vector<std::string> said = spoken();
        ASSERT_EQ(1u, said.size());
        lines.push_back(said[0]);
    }
    std::string lastOf[3];
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        // The kid's name stands at characters 4 to 6: "KVB_RUD_0432.ogg" gives "RUD".
        const std::string kid = lines[i].substr(4, 3);
        if (i > 0)
        {
            EXPECT_NE(lines[i - 1].substr(4, 3), kid) << "shake " << i;
        }
        const int k = kid == "ZOZ" ? 0 : kid == "RUD" ? 1 : 2;
        // Compared with the last line of the same kid, which may lie several shakes back, as other
        // kids speak in between.
        EXPECT_NE(lastOf[k], lines[i]) << "shake " << i;
        lastOf[k] = lines[i];
        EXPECT_TRUE(oneOf(lines[i], "KVB_ZOZ_0532.ogg", 4) || oneOf(lines[i], "KVB_RUD_0432.ogg", 4) ||
                    oneOf(lines[i], "KVB_ZAD_0509.ogg", 4))
            << lines[i];
    }

    // Once shaken, the idle prompt no longer invites a shake.
    ASSERT_TRUE(bench->waitUntil([&] { return !quiet(); }, "the prompt", 1000));
    EXPECT_EQ(spoken(), std::vector<std::string>{"KVB_BN_0690.ogg"});
}

} // namespace
