// The option picker on the product bench, with a fixed seed and the built title's data
// and speech: its narration chain on the game's clock, choosing and confirming, the
// unlocks and the kid's request, the hint key, idle reminders, the microphone and the
// quit question, as the child hears and sees them.

#include "ProductBench.h"
#include "SaveDump.h"
#include "TempFolder.h"

#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

// The program that links Application supplies this member. Left empty, it pushes nothing, and
// open() builds the state stack itself: the menu first, then the picker.
void Application::pushFirstState() {}

namespace
{

typedef PickerMenuState Picker;
typedef std::vector<std::string> Lines;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
// Silences are played as speech, so they appear in what spoken() returns and have to be part of
// the expected lists.
const char* const Half = "half_second_silence.ogg";
const char* const Quarter = "quarter_second_silence.ogg";

// The screen below the picker: the main menu's place.
class MenuScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MenuScreen)
};

const Rtti MenuScreen::RuntimeType("Vandrel.MenuScreen", &VozidevUdevGameState::RuntimeType);

// Without a slash the search gives npos, and adding 1 wraps it to 0, so a bare file name comes
// back whole.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// What the player record holds before the picker opens.
struct Record
{
    // Stage 5 is Zoz's fill picker. The stage has to match the kid and game given to open(),
    // because it also selects the intro flag that is set.
    int stage = 5;
    bool howToPlayHeard = false;
    bool introHeard = false;
    // Plays with the kid whose picker is opened; it decides which of the counted options are open.
    int playCount = 0;
    // A request of -1 means that the kid asks for nothing.
    int request = -1;
    int parameter = -1;
    // Runs after the other fields have been applied and before the picker is pushed, so it can add
    // to them or override them.
    std::function<void(VozidevUdevPlayer&)> more;
};

// A player who has heard the how-to-play and this picker's intro.
Record heard(int stage = 5)
{
    Record record;
    record.stage = stage;
    record.howToPlayHeard = record.introHeard = true;
    return record;
}

// Opens a picker over a menu screen and drives it by touches and keys. Tests read the outcome from
// three places: the picker's own members, the player record, and the sounds started since they
// last asked.
class PickerBench : public testing::Test
{
protected:
    // The picker keeps some values for the whole run, such as firstActivation. Without this reset
    // a later test would find the request's opening lines already used up.
    void TearDown() override { Picker::resetRunValues(); }

    // Starts over each time, so a test may call it in a loop. The player record is filled
    // completely before the picker is pushed, because the picker works from it as soon as it
    // opens. The function returns void because the ASSERT_ macros need that.
    void open(const std::string& kid, const std::string& game, const Record& record = Record(),
              ProductBench::Options options = ProductBench::Options())
    {
        Picker::resetRunValues();
        // The old picker belongs to the old bench's stack, so the pointer is cleared before that
        // bench goes.
        picker = nullptr;
        // Destroys the old bench first. The next line alone would build the new one while the old
        // one still existed.
        bench.reset();
        bench.reset(new ProductBench(options));
        ASSERT_TRUE(bench->push(new MenuScreen()));
        VozidevUdevPlayer& player = *bench->player();
        player.playStage = record.stage;
        player.scuttlebuttType = record.request;
        player.scuttlebuttParam = record.parameter;
        // Flag 0 stands for the how-to-play and is shared by all pickers, whereas the intro has
        // its own flag for each picker.
        player.setTutorialPlayed(Tutorials::Type(0), record.howToPlayHeard);
        player.kidPlayCount[kid == "zoz" ? 0 : kid == "zad" ? 1 : 2] = record.playCount;
        picker = new Picker(kid, game);
        // The intro flag is looked up by picker index, not by stage: stage 5 gives index 0, which
        // is flag 1.
        if (record.introHeard)
            player.setTutorialPlayed(Tutorials::Type(Picker::IntroFlags[stageIndex(record.stage)]), true);
        if (record.more)
            record.more(player);
        // A push that fails ends open() with a fatal failure.
        ASSERT_TRUE(bench->push(picker));
    }

    // Turns a picker's stage into its index from 0 to 8, in the order of "game_idx": 5 gives 0, 20
    // gives 5 and 31 gives 8. A stage not in the list gives 9, which is no picker, so records must
    // use the listed stages only.
    static int stageIndex(int stage)
    {
        const int stages[] = {5, 7, 9, 16, 18, 20, 27, 29, 31};
        return int(std::find(stages, stages + 9, stage) - stages);
    }

    // The sounds of a priority started since the last call: speech 101, effects 80.
    Lines started(int priority)
    {
        Lines files;
        // The bench returns the whole list since it started, so the loop begins where the last
        // call for this priority stopped.
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        for (std::size_t i = seenUpTo[priority]; i < sounds.size(); ++i)
            if (sounds[i]["priority"].asInt() == priority)
                files.push_back(fileName(sounds[i]["sound"].asString()));
        // The position is kept for each priority separately. Asking for effects therefore leaves
        // the speech unread, and the other way round.
        seenUpTo[priority] = sounds.size();
        return files;
    }
    Lines spoken() { return started(101); }
    Lines effects() { return started(80); }

    // Looks at speech alone; an effect still sounding does not count.
    bool quiet() const { return !picker->audio().isSpeechPlaying(); }

    // Waits until speech has been silent for three frames in a row and the condition holds as
    // well. The condition is asked only after the quiet frames, so a state that comes up in the
    // middle of a line does not end the wait.
    testing::AssertionResult waitQuietAnd(const std::function<bool()>& done, const std::string& what,
                                          int frameLimit = 6000)
    {
        int quietFrames = 0;
        return bench->waitUntil(
            [&]
            {
                // Speech in a frame sets the count back to 0, so a gap of one or two frames
                // between two lines of a chain is not taken for its end.
                quietFrames = quiet() ? quietFrames + 1 : 0;
                return quietFrames >= 3 && done();
            },
            what, frameLimit);
    }
    // Both parts are needed: a tap can switch to choosing at once while the option's name is still
    // being spoken.
    testing::AssertionResult waitForChoosing()
    {
        return waitQuietAnd([&] { return picker->pickerMode == Picker::ChoosingMode; }, "choosing, quiet");
    }
    // For speech whose end changes no mode, with a lower frame limit than the wait for choosing.
    testing::AssertionResult waitQuiet()
    {
        return waitQuietAnd([] { return true; }, "quiet", 2000);
    }

    void touchOption(int index) { bench->touchObject(*picker->optionButtons[index]); }
    void touchConfirm()
    {
        // There are two check buttons, one lit and one dark. This touches the lit one unless it is
        // hidden, so the same call serves for confirming and for being refused.
        const ButtonPtr& shown = picker->confirmOnButton->cullMode == Spatial::CullHidden ? picker->confirmOffButton
                                                                                          : picker->confirmOnButton;
        bench->touchObject(*shown);
    }
    // Gives -1 when no option is chosen.
    int active() const { return picker->optionGroup->getActiveRadioboxIndex(); }
    // Accepts a null pointer as not shown, so a test can ask about the stylus before it exists.
    bool shown(const SpatialPtr& thing) const { return thing && thing->cullMode != Spatial::CullHidden; }
    // Reads the saved state for this picker: 0 locked, 1 new, 2 unlocked.
    int unlock(int enumVal) const { return bench->player()->optionUnlocked[picker->gameIdx][enumVal]; }

    // The files of a script line list.
    static Lines files(const PickerData::Script& script)
    {
        Lines names;
        for (const PickerData::Line& line : script)
            names.push_back(line.file);
        return names;
    }
    static Lines join(std::initializer_list<Lines> parts)
    {
        Lines all;
        for (const Lines& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    // Owns the state stack and with it the picker, so a test must not use the picker once it has
    // left the stack.
    std::unique_ptr<ProductBench> bench;
    Picker* picker = nullptr; // raw: the state stack owns it
    // How far each priority has been read; a priority not asked for yet starts at 0.
    std::map<int, std::size_t> seenUpTo;
};

// Choosing.

TEST_F(PickerBench, ATappedOptionConfirmedGoesOnToTheGameWithItsValue)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    touchOption(2);
    EXPECT_EQ(2, active());
    // The pick is stored at the tap, before it is confirmed, under the picker's index 0.
    EXPECT_EQ(2, bench->player()->picks[0]);
    EXPECT_NE(Spatial::CullHidden, picker->confirmOnButton->cullMode);
    touchConfirm();
    EXPECT_TRUE(picker->confirmed);
    // Compares addresses only. The picker may be gone by the time this becomes true, so the checks
    // after it read the player and not the picker.
    ASSERT_TRUE(bench->waitUntil([&] { return bench->top() != picker; }, "the game", 3000));
    EXPECT_EQ(6, bench->player()->playStage);
    EXPECT_EQ(2, bench->player()->picks[0]);
}

// The narration chain.

TEST_F(PickerBench, AFirstVisitSpeaksTheIntroThenShowsHowToPlayAndOnlyThenTakesTaps)
{
    // The default record has heard nothing, so both the intro and the how-to-play must run in
    // full.
    open("zoz", "fill");
    const PickerData& data = picker->pickerData;
    bench->runFor(1000);
    touchOption(0);
    // Reading the effects also uses them up, so the same check later in the test sees only the
    // second refusal.
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects()) << "refused during the intro";
    EXPECT_EQ(-1, bench->player()->picks[0]);
    ASSERT_TRUE(bench->waitUntil([&] { return picker->pickerMode == Picker::HowToPlayMode; }, "how-to-play", 3000));
    // The flag is already set when the how-to-play begins, not only when the whole chain has
    // ended.
    EXPECT_TRUE(bench->player()->getTutorialPlayed(Tutorials::Type(1))) << "the intro flag of zoz_fill";
    ASSERT_TRUE(bench->waitUntil([&] { return shown(picker->stylusNode); }, "the stylus", 3000));
    // The how-to-play demonstrates on option 0, and its highlight must be gone again once choosing
    // starts.
    EXPECT_TRUE(shown(picker->optionHighlights[0]));
    touchOption(0);
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects()) << "refused during the how-to-play";
    ASSERT_TRUE(waitForChoosing());
    EXPECT_FALSE(shown(picker->stylusNode));
    EXPECT_FALSE(shown(picker->optionHighlights[0]));
    EXPECT_TRUE(bench->player()->getTutorialPlayed(Tutorials::Type(0)));
    // No new option (the free ones are unlocked at once) and no request: two short silences.
    EXPECT_EQ(join({{Half}, files(data.introScript), {Half}, data.howToPlay, {Half, Quarter, Quarter}}), spoken());
    // Option 0 has a lock count of 0 and goes straight to 2 without ever being new. Option 4 needs
    // a play and this player has none, so it stays at 0.
    EXPECT_EQ(2, unlock(0));
    EXPECT_EQ(0, unlock(4));

    touchOption(1);
    EXPECT_EQ(1, active());
    ASSERT_TRUE(waitQuiet());
    // The highlight sound is played as speech ahead of the option's name, which is why it is found
    // here and not among the effects.
    EXPECT_EQ(Lines({"h_SX_HighlightSfx_6.ogg", data.options[1].audio}), spoken());
}

TEST_F(PickerBench, ALaterVisitGreetsAndATapCutsTheChainShortLeavingNewOptionsUnannounced)
{
    Record record = heard();
    record.playCount = 1; // options 4 and 5 open now
    open("zoz", "fill", record);
    bench->runFor(700);
    // Makes sure that the greeting is still running; otherwise the tap would have nothing to cut
    // short.
    ASSERT_EQ(Picker::IntroMode, picker->pickerMode);
    touchOption(3);
    // The mode changes with the tap itself, without waiting for any speech to end.
    EXPECT_EQ(Picker::ChoosingMode, picker->pickerMode);
    EXPECT_EQ(3, bench->player()->picks[0]);
    ASSERT_TRUE(waitQuiet());
    const Lines heardLines = spoken();
    EXPECT_EQ(Half, heardLines.front());
    // There can be several greetings, so the expected one is looked up by the choice the picker
    // made. It comes after the opening half second, at index 1.
    const Lines greeting = files(picker->pickerData.subintroSpeech[picker->scriptChoice]);
    EXPECT_EQ(greeting.front(), heardLines.at(1));
    EXPECT_EQ(picker->pickerData.options[3].audio, heardLines.back());
    EXPECT_TRUE(picker->newOptionSparkles.empty());
    // The announcement is what turns 1 into 2, and the tap came before it. By the unlock rule the
    // next load gives 2 anyway, since the state is 1 and the plays suffice.
    EXPECT_EQ(1, unlock(4)) << "still new: unlocked at the next load";
    EXPECT_EQ(1, unlock(5));
}

TEST_F(PickerBench, NewOptionsSparkleTogetherWithOneAnnouncement)
{
    Record record = heard();
    record.playCount = 1;
    open("zoz", "fill", record);
    ASSERT_TRUE(waitForChoosing());
    // One play opens two options at once, 4 and 5, and each has its own sparkle.
    EXPECT_EQ(2u, picker->newOptionSparkles.size());
    EXPECT_EQ(2, unlock(4));
    EXPECT_EQ(2, unlock(5));
    const Lines heardLines = spoken();
    EXPECT_EQ(1, std::count(heardLines.begin(), heardLines.end(), picker->pickerData.newOption));
    // The chain ends with a place for new options and then one for the request. With no request
    // the last place is a quarter second of silence, so the announcement is the last line but one.
    EXPECT_EQ(picker->pickerData.newOption, heardLines.at(heardLines.size() - 2));
}

// The kid's request: announced with the kid's opening lines once a run, its sparkles on
// the unlocked options that satisfy it, six firework bursts; taps wait for its end.
TEST_F(PickerBench, TheRequestIsAnnouncedWithItsSparklesAndFireworks)
{
    Record record = heard();
    record.request = 0;   // Zoz's body colour
    record.parameter = 0; // blue: options 0, 5, 6 and 7, of which only 0 is open
    open("zoz", "fill", record);
    // The fireworks belong to the announcement, so a count above 0 means that it is under way when
    // the tap below arrives.
    ASSERT_TRUE(bench->waitUntil([&] { return picker->fireworkCount > 0; }, "the fireworks", 3000));
    EXPECT_EQ("idleon", picker->potdController->getIdleAnimationName());
    touchOption(0);
    // This player has heard everything, so the request alone is what refuses the tap.
    EXPECT_EQ(-1, bench->player()->picks[0]) << "refused while the request is announced";
    ASSERT_TRUE(waitForChoosing());
    const Lines first = {"KVB_ZOZ_0418.ogg", Half,   Quarter, Half, "KVB_ZOZ_0419.ogg", Half, "KVB_ZOZ_0420.ogg",
                         "KVB_ZOZ_0187.ogg", Quarter};
    const Lines heardLines = spoken();
    // Compares the tail only, because the greeting comes before it and is not the subject here.
    EXPECT_EQ(first, Lines(heardLines.end() - 9, heardLines.end()));
    // Four options satisfy the request, but a sparkle is placed only on the one that is unlocked.
    EXPECT_EQ(1u, picker->sparkleControllers.size());
    EXPECT_EQ(5, picker->fireworkCount) << "six bursts";
    EXPECT_EQ("idleoff", picker->potdController->getIdleAnimationName());
    // Belongs to the run and not to this picker, so the next picker finds it cleared.
    EXPECT_FALSE(Picker::firstActivation);

    // The next announcement of the run skips the opening lines.
    picker = new Picker("zoz", "fill");
    // Pushed straight onto the same bench. Calling open() would reset the run's values and bring
    // the opening lines back.
    ASSERT_TRUE(bench->push(picker));
    ASSERT_TRUE(waitForChoosing());
    const Lines again = spoken();
    EXPECT_EQ(Lines({"KVB_ZOZ_0420.ogg", "KVB_ZOZ_0187.ogg", Quarter}), Lines(again.end() - 3, again.end()));
    EXPECT_EQ(1u, picker->sparkleControllers.size());
}

TEST_F(PickerBench, ARequestOfAnotherPickerIsNotSpokenHere)
{
    // Everything is heard and a request is set, so the only thing that keeps it silent is that it
    // belongs to another stage.
    Record record = heard();
    record.request = 2; // Zoz's ears, served at stage 7
    open("zoz", "fill", record);
    ASSERT_TRUE(waitForChoosing());
    EXPECT_FALSE(picker->potdCharacter);
    const Lines heardLines = spoken();
    EXPECT_EQ(0, std::count(heardLines.begin(), heardLines.end(), "KVB_ZOZ_0422.ogg"));
}

// Choosing.

TEST(PickerRules, TapsAndTheHintKeyWaitForTheNarrationTheyNeed)
{
    // The four conditions and the mode go in, followed by the two expected answers: whether a tap
    // is taken and whether the hint key is.
    struct Case
    {
        bool howToPlayHeard, introHeard;
        int gameIdx;
        bool requestHere;
        int mode;
        bool tap, hint;
    };
    const int Intro = Picker::IntroMode, HowToPlay = Picker::HowToPlayMode, Choosing = Picker::ChoosingMode;
    // The two rules differ in the third row. With the intro unheard, a tap is taken in picker 4,
    // but the hint key is refused. The tap rule looks at the picker number, and the hint rule does
    // not take it at all. A request blocks both during the intro and neither while choosing.
    const Case cases[] = {
        {false, true, 3, false, Choosing, false, false}, // the how-to-play first, everywhere
        {true, false, 0, false, Choosing, false, false}, // Zoz's first picker: its intro too
        {true, false, 4, false, Intro, true, false},     // elsewhere a tap may cut the intro short
        {true, true, 0, false, Intro, true, true},       // a greeting can be cut short
        {true, true, 0, false, HowToPlay, true, true},   // so can a replayed how-to-play
        {true, true, 7, true, Intro, false, false},      // not while a request is being announced
        {true, true, 7, true, Choosing, true, true},     //
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.tap, Picker::optionTapTaken(c.howToPlayHeard, c.introHeard, c.gameIdx, c.requestHere, c.mode))
            << c.howToPlayHeard << c.introHeard << " " << c.gameIdx << " " << c.requestHere << " " << c.mode;
        EXPECT_EQ(c.hint, Picker::hintKeyTaken(c.howToPlayHeard, c.introHeard, c.requestHere, c.mode))
            << c.howToPlayHeard << c.introHeard << " " << c.gameIdx << " " << c.requestHere << " " << c.mode;
    }
}

TEST_F(PickerBench, ALockedOptionIsHeardButCannotBeConfirmed)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    // Uses up the opening narration and its effects, so the lists below hold only what the touches
    // cause.
    spoken();
    effects();
    touchConfirm();
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects()) << "nothing chosen yet";
    // With nothing chosen, the refused check also speaks the reminder to choose.
    EXPECT_EQ(Lines{picker->pickerData.idleHints[0]}, spoken());
    ASSERT_TRUE(waitQuiet());

    touchOption(4);
    // A locked option is chosen and stored like any other. What keeps it out of the game is the
    // check, which stays dark.
    EXPECT_EQ(4, bench->player()->picks[0]);
    EXPECT_TRUE(shown(picker->confirmOffButton));
    EXPECT_FALSE(shown(picker->confirmOnButton));
    touchConfirm();
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects());
    EXPECT_FALSE(picker->confirmed);
    ASSERT_TRUE(waitQuiet());
    // The refusal sound occurs twice here: once as an effect for the dark check, and once as
    // speech before the line about the locked option.
    EXPECT_EQ(Lines({"h_WIXL_LimitSfx_6.ogg", picker->pickerData.lockedOption}), spoken());
    EXPECT_EQ(-1, active()) << "let go once heard";

    touchOption(7); // only the kid's micro-download opens it
    ASSERT_TRUE(waitQuiet());
    // Playing more would not open this one, so it has its own line in place of the usual locked
    // one.
    EXPECT_EQ(Lines({"h_WIXL_LimitSfx_6.ogg", "KVB_BN_0017.ogg"}), spoken());
}

TEST_F(PickerBench, AfterConfirmingNothingChangesTheChoice)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    touchOption(1);
    touchConfirm();
    ASSERT_TRUE(picker->confirmed);
    // Uses up the sounds of the choice and its confirmation, so only refusals can be counted
    // below.
    effects();
    touchOption(2);
    bench->pressAndRelease(kButtonHint);
    bench->pressAndRelease(kButtonHome);
    EXPECT_EQ(1, active());
    EXPECT_EQ(1, bench->player()->picks[0]);
    EXPECT_FALSE(picker->quitDialog.isShown());
    const Lines heardEffects = effects();
    // Three inputs were given after confirming, yet exactly two refusal sounds are expected.
    EXPECT_EQ(2, std::count(heardEffects.begin(), heardEffects.end(), "h_WIXL_LimitSfx_6.ogg"));
}

// Rud's label picker counts confirmed labels: badge 4 at the first, 5 at the fifth, 19
// once every other badge is held.
TEST_F(PickerBench, ConfirmedLabelsEarnTheirBadges)
{
    struct Case
    {
        int countBefore;
        bool othersHeld;
        std::vector<int> earned;
    };
    // A count of 3 becomes 4 and still earns badge 4, so reaching the number is enough and the
    // count need not match it exactly. The last case goes from 9 to 10 and earns 4 and 5; these
    // were the only ones lacking, so 19 follows in the same confirmation.
    const Case cases[] = {{0, false, {4}}, {3, false, {4}}, {4, false, {4, 5}}, {9, true, {4, 5, 19}}};
    for (const Case& c : cases)
    {
        Record record = heard(31);
        // Holds the case by reference, which works because open() calls it within the same turn of
        // the loop.
        record.more = [&c](VozidevUdevPlayer& player)
        {
            player.labelPickCount = c.countBefore;
            if (c.othersHeld)
                for (int badge = 0; badge < 19; ++badge)
                    if (badge != 4 && badge != 5)
                        player.unlockBadge(BadgeName::Type(badge));
        };
        open("rud", "label", record);
        ASSERT_TRUE(waitForChoosing());
        touchOption(0);
        touchConfirm();
        EXPECT_EQ(c.countBefore + 1, bench->player()->labelPickCount);
        // Checks for absence as well: a badge that the case does not list must not be held.
        for (int badge : {4, 5, 19})
            EXPECT_EQ(std::count(c.earned.begin(), c.earned.end(), badge) > 0,
                      bench->player()->hasBadge(BadgeName::Type(badge)))
                << "badge " << badge << " after " << c.countBefore;
    }
}

// Keys and reminders.

TEST_F(PickerBench, TheHintKeyAlternatesTheReminderAndTheEndOfTheHowToPlay)
{
    open("zoz", "fill");
    bench->pressAndRelease(kButtonHint);
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects()) << "not before the intro and how-to-play are heard";
    ASSERT_TRUE(waitForChoosing());
    spoken();
    const Lines& howToPlay = picker->pickerData.howToPlay;
    // The demonstration is the last three files of the how-to-play. The reader reports a list with
    // fewer than three, so stepping back by three stays inside the shipped one.
    const Lines demonstration(howToPlay.end() - 3, howToPlay.end());
    // Presses 0 and 2 give the reminder and press 1 the demonstration, so the third press shows
    // that the order starts over.
    for (int press = 0; press < 3; ++press)
    {
        bench->pressAndRelease(kButtonHint);
        ASSERT_TRUE(waitForChoosing());
        if (press % 2 == 0)
            EXPECT_EQ(Lines{picker->pickerData.idleHints[0]}, spoken());
        else
            EXPECT_EQ(join({{Half}, demonstration, {Half, Quarter, Quarter}}), spoken());
    }
    EXPECT_TRUE(bench->player()->hasAchievement(AchievementName::Type(1)));
}

// The how-to-play the hint key replays takes back the choice made before it, and the check
// goes dark with it: a lit check always confirms.
TEST_F(PickerBench, TheHowToPlayReplayedTakesBackTheChoiceAndDarkensTheCheck)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    bench->pressAndRelease(kButtonHint); // the reminder
    ASSERT_TRUE(waitForChoosing());
    // The choice has to fall between the two presses: the first gives only a reminder, and it is
    // the second that replays the how-to-play and takes the choice back.
    touchOption(1);
    ASSERT_TRUE(shown(picker->confirmOnButton));
    bench->pressAndRelease(kButtonHint); // the end of the how-to-play
    ASSERT_TRUE(waitForChoosing());
    EXPECT_EQ(-1, active());
    EXPECT_FALSE(shown(picker->confirmOnButton));
    EXPECT_TRUE(shown(picker->confirmOffButton));
    // Choosing again must light the check and confirm as usual, so the replay leaves nothing
    // blocked behind it.
    touchOption(1);
    touchConfirm();
    EXPECT_TRUE(picker->confirmed);
}

// The reminder given while the replayed how-to-play runs cuts it short, and the picker is
// choosing again: its reminders come back and the storm's hand can choose.
TEST_F(PickerBench, TheReminderCuttingTheReplayedHowToPlayLeavesThePickerChoosing)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    bench->pressAndRelease(kButtonHint); // the reminder
    ASSERT_TRUE(waitForChoosing());
    bench->pressAndRelease(kButtonHint); // the end of the how-to-play
    // The third press only tests the interruption if the replay is running at this moment.
    ASSERT_EQ(Picker::HowToPlayMode, picker->pickerMode);
    bench->pressAndRelease(kButtonHint); // the reminder again, over it
    // Silence alone would not be enough. If the reminder stopped the speech but left the mode at
    // the how-to-play, this wait would run to its frame limit and fail.
    EXPECT_TRUE(waitForChoosing());
}

TEST_F(PickerBench, AnIdleChildIsRemindedWithTheMicrophoneHintOnce)
{
    ProductBench::Options options;
    options.microphone = true;
    open("zoz", "fill", heard(), options);
    ASSERT_TRUE(waitForChoosing());
    spoken();
    // Just long enough for the reminder to start. With nothing chosen it also highlights option 0,
    // and the highlight goes when the speech ends.
    bench->runFor(10100);
    EXPECT_TRUE(shown(picker->optionHighlights[0]));
    ASSERT_TRUE(waitQuiet());
    EXPECT_EQ(Lines({picker->pickerData.idleHints[0], Half, "KVB_BN_0397.ogg"}), spoken());
    EXPECT_FALSE(shown(picker->optionHighlights[0]));
    // A choice changes the reminder from idleHints[0] to idleHints[2] in the second round.
    touchOption(1);
    ASSERT_TRUE(waitQuiet());
    spoken();
    bench->runFor(10100);
    ASSERT_TRUE(waitQuiet());
    // The list must hold this one line only, which also proves that the microphone hint is not
    // repeated.
    EXPECT_EQ(Lines{picker->pickerData.idleHints[2]}, spoken()) << "an option chosen; the hint given";
}

// Zoz's pickers cluck when the child blows, never the same cluck twice running, and
// not over speech.
TEST_F(PickerBench, BlowingMakesTheChickenCluck)
{
    ProductBench::Options options;
    options.microphone = true;
    open("zoz", "fill", heard(), options);
    // Tells whether anything took the microphone's sound, so it checks that the picker listens as
    // well as making the blow.
    ASSERT_TRUE(bench->microphoneHeard()) << "Zoz's picker listens";
    bench->frames(2);
    // At this point only the opening silence and the first greeting line can have started; a third
    // entry would be a cluck over the greeting.
    EXPECT_TRUE(spoken().size() <= 2) << "not over the greeting";
    ASSERT_TRUE(waitForChoosing());
    spoken();
    std::string last;
    for (int blow = 0; blow < 6; ++blow)
    {
        ASSERT_TRUE(bench->microphoneHeard());
        bench->frames(2);
        const Lines cluck = spoken();
        ASSERT_EQ(1u, cluck.size());
        // A position of 0 means that the name begins with this prefix, so any of the clucks will
        // do.
        EXPECT_EQ(0u, cluck[0].find("KVB_CHK_000"));
        EXPECT_NE(last, cluck[0]);
        last = cluck[0];
        EXPECT_TRUE(shown(picker->lookCharacter));
        EXPECT_TRUE(picker->characterControllers[1]->isLipFlapPlaying());
        // The picker does not cluck over speech, and a cluck is speech itself, so each one must
        // end before the next blow.
        ASSERT_TRUE(waitQuiet());
    }
    // Blowing marks the microphone hint as given, even though it was never spoken in this test.
    EXPECT_TRUE(picker->micHintGiven);
}

// With the hen micromod on, the chicken of Zoz's pickers wears her costume, on both
// screens; the options not open yet show padlocks.
TEST_F(PickerBench, WithTheHenMicromodTheChickenWearsHerCostume)
{
    // One reference picture for each screen size, 480x272 and 320x240.
    for (bool tablet : {true, false})
    {
        Record record = heard();
        record.more = [](VozidevUdevPlayer& player)
        { player.micromodState[MicromodName::MrsClucksalot] = MicromodName::On; };
        open("zoz", "fill", record, tablet ? ProductBench::Options() : ProductBench::handheld());
        // The comparison is made once the narration is over, so no talking mouth or highlight is
        // caught halfway.
        ASSERT_TRUE(waitForChoosing());
        EXPECT_TRUE(bench->matches(std::string(PICKER_REFERENCES) +
                                       (tablet ? "/zoz-picker-hen-480x272.png" : "/zoz-picker-hen-320x240.png"),
                                   PICKER_OUTPUT));
    }
}

TEST_F(PickerBench, ZadsRobotSpeaksItsOwnLinesInTheConfirmation)
{
    Record record = heard(20);
    record.more = [](VozidevUdevPlayer& player) { player.micromodState[MicromodName::RoboZad] = MicromodName::On; };
    open("zad", "fill", record);
    // Checked right after opening: the robot takes the first character's place from the start, not
    // only once it speaks.
    EXPECT_FALSE(shown(picker->characters[0]));
    EXPECT_TRUE(shown(picker->characters[1]));
    ASSERT_TRUE(waitForChoosing());
    const Lines greeting = spoken();
    // Index 1 again skips the opening half second. The robot greets from its own list of scripts.
    EXPECT_EQ(files(picker->pickerData.subintroSpeechMod[0]).front(), greeting.at(1));
    touchOption(0);
    ASSERT_TRUE(waitQuiet());
    spoken();
    // Has to be a copy, since a reference into the picker's data would not outlive the picker.
    const Lines robot = picker->pickerData.confirmSpeechMod; // the picker goes with the confirmation
    touchConfirm();
    ASSERT_TRUE(bench->waitUntil([&] { return bench->top() != picker; }, "the game", 3000));
    const Lines confirmation = spoken();
    // No quarter second of silence may remain and exactly one robot line must be heard, so the
    // robot speaks where the plain confirmation is silent.
    EXPECT_EQ(0, std::count(confirmation.begin(), confirmation.end(), Quarter));
    EXPECT_EQ(1, std::count_if(confirmation.begin(), confirmation.end(),
                               [&](const std::string& line)
                               { return std::find(robot.begin(), robot.end(), line) != robot.end(); }));
    EXPECT_EQ(21, bench->player()->playStage);
}

TEST_F(PickerBench, HomeAsksAndYesLeavesTheStory)
{
    open("zoz", "fill", heard());
    // Set beforehand so that the last check can show that leaving the story clears it.
    bench->player()->singleStage = true;
    bench->pressAndRelease(kButtonHome);
    ASSERT_TRUE(picker->quitDialog.isShown());
    bench->touchObject(*picker->quitDialog.dialogBox()->yesButton);
    ASSERT_TRUE(bench->waitForState("MenuScreen", 1000));
    EXPECT_FALSE(bench->player()->singleStage);
}

// An entry the data lacks shows no option and refuses confirming; the child can still quit.
TEST_F(PickerBench, WithoutItsDataThePickerStillLetsTheChildLeave)
{
    // The key becomes "zoz_nothing", which the reader reports as no such entry, leaving the
    // options empty.
    open("zoz", "nothing", heard());
    // The narration chain must reach its end even with no scripts to speak, or the picker would
    // never take input.
    ASSERT_TRUE(waitForChoosing());
    EXPECT_TRUE(picker->optionButtons.empty());
    effects();
    // With no option to choose, the dark check is the one shown and touched.
    touchConfirm();
    EXPECT_EQ(Lines{"h_WIXL_LimitSfx_6.ogg"}, effects());
    EXPECT_FALSE(picker->confirmed);
    bench->pressAndRelease(kButtonHome);
    EXPECT_TRUE(picker->quitDialog.isShown());
}

// A line the title lacks is a quarter second of silence, not the end of the game.
TEST_F(PickerBench, AMissingLineIsSilence)
{
    namespace fs = std::filesystem;
    // Builds a title folder out of links to the real one, so a single file can be left out without
    // touching the built title.
    TempFolder title;
    const fs::path built = ProductBench::builtTitle();
    // The audio folder is not linked whole, because leaving a file out of a linked folder would
    // remove it from the built title too. It is made as a real folder, and its files are linked
    // one by one.
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "audio")
            fs::create_symlink(entry.path(), fs::path(title.folder()) / entry.path().filename());
    fs::create_directory(fs::path(title.folder()) / "audio");
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "audio"))
        if (entry.path().filename() != "KVB_ZOZ_0612.ogg") // the first line of Zoz's fill intro
            fs::create_symlink(entry.path(), fs::path(title.folder()) / "audio" / entry.path().filename());
    ProductBench::Options options;
    options.titleFolder = title.folder();
    // The intro is left unheard so that it plays, and the how-to-play is marked as heard because
    // the test does not need it.
    Record record;
    record.howToPlayHeard = true;
    open("zoz", "fill", record, options);
    ASSERT_TRUE(waitForChoosing());
    const Lines heardLines = spoken();
    // Guards the next line, which steps three entries into the list.
    ASSERT_GE(heardLines.size(), 3u);
    EXPECT_EQ(Lines({Half, Quarter, "KVB_ZOZ_0613.ogg"}), Lines(heardLines.begin(), heardLines.begin() + 3));
}

} // namespace
