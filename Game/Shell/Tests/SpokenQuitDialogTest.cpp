// The spoken yes/no quit question every story screen shares, on the product bench with
// a small screen of its own: the question's lines and blinkers on the game's clock, the
// two answers and a stopped line; and the shake rule, sample by sample.

#include "ProductBench.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/ShakeDetector.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CAudioMPI.h"

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

using Tovarin::Quenta::kButtonHome;

// A story screen with nothing but the quit question, opened by the home key.
class QuitScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(QuitScreen)

public:
    // Sets the dialog's three hooks to write down what they are told, so a test can compare the
    // order of events. "closing" is recorded at the touch itself and "answered" only when the
    // answer's line is over, or at once if that line found no channel.
    explicit QuitScreen(SpokenQuitDialog::Closing closing = SpokenQuitDialog::Story) : quit(*this), closing(closing)
    {
        quit.closing = [this](bool yes) { events.push_back(yes ? "closing yes" : "closing no"); };
        quit.answered = [this](bool yes) { events.push_back(yes ? "answered yes" : "answered no"); };
        quit.activity = [this] { ++activities; };
    }
    void load() override
    {
        sceneManager.addSceneInfo("shared");
        // Something of the screen's own to touch: the dialog's parent, or beside it.
        if ((own = sceneButton("shared/check", false)))
        {
            own->movePosition(tFixed(100), tFixed(-90), tFixed(1)); // low on the left, clear of the dialog
            own->releaseEvent += UIBase::UIEvent::fromMethod(this, &QuitScreen::ownTouched);
            orthographicRoot->addChild(own);
        }
        parent.reset(new Node());
        // The placement test reads the dialog's local translation, so this offset does not enter
        // its expected numbers.
        parent->setPosition(tFixed(7), tFixed(9), tFixed(1));
        orthographicRoot->addChild(parent);
        // Only the Story closing hangs the dialog in the 2-D root; the other closings get the
        // screen's own node, which therefore has to exist by now.
        quit.load(closing == SpokenQuitDialog::Story ? orthographicRoot : parent, closing);
        VozidevUdevGameState::load();
    }
    void ownTouched(UIEventArgs const&) { ++ownTouches; }
    // One of the screen's own lines ends and turns touches back on, as screens' lines do.
    void ownLineEnds() { uiManager.touchEnabled = true; }
    void begin() override
    {
        uiManager.setActiveUIScene(orthographicRoot, false);
        VozidevUdevGameState::begin();
    }
    void exit() override
    {
        // The loader is joined before anything that load() made is given up, and the dialog is
        // unloaded while the node it may hang from is still held.
        joinLoader();
        quit.unload();
        own.reset();
        parent.reset();
        VozidevUdevGameState::exit();
    }
    // Counts only the home presses that really opened the question. open() returns false while the
    // question is up or may not be asked again, so a refused press leaves `opened` as it was.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override
    {
        VozidevUdevGameState::processButtonEvent(button);
        if (button.buttonState & kButtonHome)
            opened += quit.open(afterNo) ? 1 : 0;
    }

    SpokenQuitDialog quit;
    SpokenQuitDialog::Closing closing;
    // Handed to open() at each home press, so a test can change it between questions. OnceSaid
    // refuses the key while a no is still being spoken; AtOnce cuts the no short and asks again.
    SpokenQuitDialog::AfterNo afterNo = SpokenQuitDialog::OnceSaid;
    ButtonPtr own;
    NodePtr parent;
    std::vector<std::string> events;
    int activities = 0;
    int opened = 0;
    int ownTouches = 0;
};

const Rtti QuitScreen::RuntimeType("Vandrel.QuitScreen", &VozidevUdevGameState::RuntimeType);

// The screen below, where a yes returns.
class HomeScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(HomeScreen)
};

const Rtti HomeScreen::RuntimeType("Vandrel.HomeScreen", &VozidevUdevGameState::RuntimeType);

// A path without a slash comes back whole: find_last_of gives npos, and npos + 1 wraps round to 0.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class QuitDialog : public testing::Test
{
protected:
    // Home goes on the stack first, so that the pop after a yes has a screen to return to. A
    // failed ASSERT here also keeps the test body from running with null pointers.
    void SetUp() override
    {
        home = new HomeScreen();
        ASSERT_TRUE(bench.push(home));
        screen = new QuitScreen();
        ASSERT_TRUE(bench.push(screen));
    }

    // The wav lines started since the last call.
    std::vector<std::string> newWavs()
    {
        std::vector<std::string> started;
        // The insert stands first in the condition, so sounds that are not wavs are marked as seen
        // too. Each id is reported at most once per test, which lets a call with its result
        // ignored serve to discard everything started so far.
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
            if (seen.insert(sound.id).second && fileName(sound.path).find(".wav") != std::string::npos)
                started.push_back(fileName(sound.path));
        return started;
    }

    // "step 3 no": the step and which blinkers play.
    std::string blinkState() const
    {
        const SpokenQuitDialog& quit = screen->quit;
        return "step " + std::to_string(quit.speechStep()) + (quit.yesBlinking() ? " yes" : "") +
               (quit.noBlinking() ? " no" : "");
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test carries on
    // with the question closed.
    void openQuestion()
    {
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(screen->quit.isShown());
    }

    ProductBench bench;
    // Raw: the state stack owns them.
    HomeScreen* home = nullptr;
    // Dangles once a yes has popped the screen. After waitForState("HomeScreen") only `home` and
    // the bench may be read.
    QuitScreen* screen = nullptr;
    std::set<unsigned> seen;
};

TEST_F(QuitDialog, TheQuestionStepsThroughItsLinesWithTheBlinkersAndStandsStillAfter)
{
    openQuestion();
    EXPECT_TRUE(screen->isPaused()) << "the dialog is modal";
    // Starts with the state right after opening and grows only when the state changes, so the list
    // holds the sequence of steps and not one entry per frame.
    std::vector<std::string> states = {blinkState()};
    std::vector<std::string> lines;
    bool yesHighlightShown = false;
    ASSERT_TRUE(bench.waitUntil(
        [&]
        {
            for (const std::string& line : newWavs())
                lines.push_back(line);
            if (states.back() != blinkState())
                states.push_back(blinkState());
            // Gathered over the whole wait, because the highlight goes on and off while it blinks
            // and is hidden again by the time the question ends.
            yesHighlightShown |= screen->quit.dialogBox()->yesHighlight->cullMode != Spatial::CullHidden;
            return screen->quit.speechStep() == SpokenQuitDialog::END_QUIT_CONFIRMATION;
        },
        "the question spoken", 1200));
    // Yes blinks through steps 1 and 2, no through steps 3 to 5, and neither at step 6, the value
    // of END_QUIT_CONFIRMATION at which the wait stops.
    EXPECT_EQ(states, (std::vector<std::string>{"step 0", "step 1 yes", "step 2 yes", "step 3 no", "step 4 no",
                                                "step 5 no", "step 6"}));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"h_WIXL_HomeSfx_6.wav", "VRE_NA_0035.wav", "VRE_NA_0036.wav",
                                        "half_second_silence.wav", "VRE_NA_0037.wav", "half_second_silence.wav"}));
    EXPECT_TRUE(yesHighlightShown) << "the yes highlight blinked";
    EXPECT_EQ(Spatial::CullHidden, screen->quit.dialogBox()->yesHighlight->cullMode);
    EXPECT_EQ(Spatial::CullHidden, screen->quit.dialogBox()->noHighlight->cullMode);

    // Still open and waiting; a second home key opens nothing.
    bench.runFor(2000);
    EXPECT_TRUE(screen->quit.isShown());
    EXPECT_TRUE(newWavs().empty());
    bench.pressAndRelease(kButtonHome);
    // The count is still the one from openQuestion(): open() refused the second press because the
    // question was already up.
    EXPECT_EQ(1, screen->opened);
}

TEST_F(QuitDialog, NoStopsTheQuestionSaysItsLineAndGivesTheScreenBack)
{
    openQuestion();
    ASSERT_TRUE(bench.waitUntil([&] { return screen->quit.speechStep() == 2; }, "the yes line"));
    // Discards the lines the question has started so far, so the next call returns only what the
    // answer starts.
    newWavs();
    const int activitiesBefore = screen->activities;
    bench.touchObject(*screen->quit.dialogBox()->noButton);
    EXPECT_FALSE(screen->quit.isShown());
    EXPECT_FALSE(screen->isPaused());
    EXPECT_EQ("step 6", blinkState());
    EXPECT_EQ(Spatial::CullHidden, screen->quit.dialogBox()->yesHighlight->cullMode);
    // The question has this same file among its own lines, but after step 2. Stopped here it had
    // not reached it, so the file can only come from the answer.
    EXPECT_EQ(newWavs(), std::vector<std::string>{"VRE_NA_0037.wav"});
    EXPECT_TRUE(screen->quit.isAnswering());
    EXPECT_GT(screen->activities, activitiesBefore);

    // While the answer is spoken the home key opens nothing; once it is over, it does.
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(screen->quit.isShown());
    ASSERT_TRUE(bench.waitUntil([&] { return !screen->quit.isAnswering(); }, "the answer spoken"));
    // Compared only once the line has ended: "answered no" is not recorded before that, while
    // "closing no" dates from the touch.
    EXPECT_EQ(screen->events, (std::vector<std::string>{"closing no", "answered no"}));
    EXPECT_EQ(screen, bench.top());
    openQuestion();
    EXPECT_EQ(2, screen->opened);
    // A question opened again starts from its first step, not from where the no stopped it.
    EXPECT_EQ(0, screen->quit.speechStep());
}

TEST_F(QuitDialog, YesSaysItsLineThenClearsTheSingleStageAndLeaves)
{
    // Set by hand so that its clearing can be watched: it must outlast the touch and the spoken
    // line, and be false once the home screen is back.
    bench.player()->singleStage = true;
    openQuestion();
    bench.frames(3);
    newWavs();
    bench.touchObject(*screen->quit.dialogBox()->yesButton);
    EXPECT_EQ(newWavs(), std::vector<std::string>{"VRE_NA_0036.wav"});
    EXPECT_EQ(screen->events, std::vector<std::string>{"closing yes"});
    EXPECT_TRUE(bench.player()->singleStage) << "not before the line is over";
    const std::vector<std::string> events = screen->events; // the screen goes with the pop
    ASSERT_TRUE(bench.waitForState("HomeScreen"));
    EXPECT_EQ(home, bench.top());
    EXPECT_FALSE(bench.player()->singleStage);
}

TEST_F(QuitDialog, AStoppedLineEndsTheQuestionAndBothBlinkers)
{
    openQuestion();
    ASSERT_TRUE(bench.waitUntil([&] { return screen->quit.speechStep() == 4; }, "the no line"));
    EXPECT_EQ("step 4 no", blinkState());
    // Stops whatever is playing from outside the dialog, as another part of the game might. The
    // dialog has to notice through the end of its own line that it was stopped and not finished.
    for (int channel = 0; channel < AudioPlayer::kWavChannels; ++channel)
        if (screen->audio().isWavChannelActive(channel))
            screen->audio().stopWavChannel(channel);
    bench.frames(2);
    // Straight from step 4 to step 6: a stopped line ends the question and does not lead on to
    // step 5.
    EXPECT_EQ("step 6", blinkState());
    EXPECT_EQ(Spatial::CullHidden, screen->quit.dialogBox()->noHighlight->cullMode);
    EXPECT_TRUE(screen->quit.isShown()) << "still waiting for an answer";
}

// A finger was down on "no" when the game lost the device; its release went with the
// pause. Back in the game, one tap on "yes" answers.
TEST(QuitDialogPause, TheFirstTapAfterAPauseAnswers)
{
    // Run at the default screen size and the handheld one, each with a bench of its own because
    // the options are fixed when the bench is made.
    for (const ProductBench::Options& options : {ProductBench::Options(), ProductBench::handheld()})
    {
        SCOPED_TRACE(options.screenWidth);
        ProductBench bench(options);
        ASSERT_TRUE(bench.push(new HomeScreen()));
        QuitScreen* screen = new QuitScreen();
        ASSERT_TRUE(bench.push(screen));
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(screen->quit.isShown());
        bench.frames(3);
        const ProductBench::Point no = bench.screenPointOf(*screen->quit.dialogBox()->noButton);
        // Pressed by screen point and not with touchObject(), which would release it again. No
        // touch up follows, so the button is still held when the focus goes.
        bench.touchDown(no.x, no.y);
        bench.frame();
        bench.focusLost();
        bench.frames(3);
        bench.focusGained();
        bench.frames(2);
        EXPECT_EQ(screen->quit.dialogBox()->noButton->pressedGeo->cullMode, Spatial::CullHidden)
            << "the lost touch leaves no pressed look";
        bench.touchObject(*screen->quit.dialogBox()->yesButton);
        // Exactly one event: the touch lost on "no" did not count as an answer, and the tap on
        // "yes" was not spent on ending it.
        EXPECT_EQ(screen->events, std::vector<std::string>{"closing yes"});
        ASSERT_TRUE(bench.waitForState("HomeScreen"));
    }
}

// The four closing screens: where each puts the dialog and which keys it shows, and how
// the home key comes back after an answer as its key path asks.

struct ClosingCase
{
    SpokenQuitDialog::Closing closing;
    const char* name;
    bool inRoot;       // the dialog in the 2-D root, else in the screen's own node
    bool handheldSpot; // at the handheld offset, else at the parent's origin
    double z;
    // The tags of the visible keys joined as bits: 13 is 8 + 4 + 1, 15 is all four of 8, 4, 2 and
    // 1, and 0 means no key is shown.
    unsigned keys; // on-screen keys shown on the tablet
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ClosingCase.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingQuit : public QuitDialog, public testing::WithParamInterface<ClosingCase>
{
protected:
    // Does not call QuitDialog::SetUp(), which would push a second pair of screens with the Story
    // closing.
    void SetUp() override
    {
        home = new HomeScreen();
        ASSERT_TRUE(bench.push(home));
        screen = new QuitScreen(GetParam().closing);
        ASSERT_TRUE(bench.push(screen));
    }

    // Every free wav channel taken by a looping silence.
    void fillWavChannels()
    {
        // playWav() returns a negative number when no channel is free, and that ends the loop. The
        // lines must loop: a silence played once would end and free its channel in the middle of a
        // test.
        while (screen->audio().playWav("half_second_silence.wav", true) >= 0)
            ;
    }

    void answer(bool yes)
    {
        bench.touchObject(yes ? *screen->quit.dialogBox()->yesButton : *screen->quit.dialogBox()->noButton);
    }
};

TEST_P(ClosingQuit, PlacesTheDialogAndShowsItsKeys)
{
    const ClosingCase& c = GetParam();
    const SpokenQuitDialog& quit = screen->quit;
    EXPECT_EQ(quit.dialogBox()->getParent(), c.inRoot ? screen->screenRoot().get() : screen->parent.get());
    // Relative to the parent, which is checked separately above. Reward, for example, must sit in
    // the screen's node at the handheld offset with z 2.
    const Vector3<tFixed> spot = quit.dialogBox()->localTransform.getTranslation();
    EXPECT_EQ(spot.x, c.handheldSpot ? screen->handheldX() : tFixed());
    EXPECT_EQ(spot.y, c.handheldSpot ? screen->handheldY() : tFixed());
    EXPECT_EQ(spot.z, tFixed(c.z));
    unsigned shown = 0;
    // Hidden keys are still in the list, so it is the cull mode that decides which tags are joined
    // into the mask.
    for (const ButtonPtr& key : screen->onScreenKeys())
        if (key->cullMode != Spatial::CullHidden)
            shown |= unsigned(key->tag);
    EXPECT_EQ(shown, c.keys);
}

TEST_P(ClosingQuit, AnAnswerInTheFirstStepStopsTheQuestionAndHomeComesBackAsThePolicySays)
{
    openQuestion();
    ASSERT_TRUE(bench.waitUntil([&] { return screen->quit.speechStep() == 1; }, "the first line"));
    newWavs();
    answer(false);
    EXPECT_EQ("step 6", blinkState());
    EXPECT_EQ(Spatial::CullHidden, screen->quit.dialogBox()->yesHighlight->cullMode);
    EXPECT_EQ(newWavs(), std::vector<std::string>{"VRE_NA_0037.wav"});
    bench.runFor(3000);
    EXPECT_EQ(newWavs(), std::vector<std::string>{}) << "no further step of the question";

    // Home right after a no: once the no is said, or at once cutting it short.
    int opened = 1;
    // Both rounds use the same screen, so each must end with its last no fully said; otherwise the
    // next openQuestion() could be refused.
    for (SpokenQuitDialog::AfterNo afterNo : {SpokenQuitDialog::OnceSaid, SpokenQuitDialog::AtOnce})
    {
        SCOPED_TRACE(afterNo == SpokenQuitDialog::AtOnce ? "at once" : "once said");
        screen->afterNo = afterNo;
        openQuestion();
        bench.frames(3);
        newWavs();
        answer(false);
        bench.pressAndRelease(kButtonHome);
        // The one press that tells the two policies apart: AtOnce has a new question up already,
        // OnceSaid has ignored the key because the no is still being spoken.
        EXPECT_EQ(screen->quit.isShown(), afterNo == SpokenQuitDialog::AtOnce);
        if (afterNo == SpokenQuitDialog::OnceSaid)
        {
            ASSERT_TRUE(bench.waitUntil([&] { return !screen->quit.isAnswering(); }, "the no said"));
            openQuestion();
        }
        // Each round opens the question twice. OnceSaid opens it at the start and again after the
        // wait, AtOnce at the start and by the press during the no. From 1 the count goes to 3 and
        // then 5.
        opened += 2;
        EXPECT_EQ(opened, screen->opened);
        // The no's end, said or cut short, leaves the new question be.
        bench.runFor(1000);
        EXPECT_TRUE(screen->quit.isShown());
        EXPECT_GE(screen->quit.speechStep(), 1);
        answer(false);
        ASSERT_TRUE(bench.waitUntil([&] { return !screen->quit.isAnswering(); }, "the no said"));
    }

    // After a yes nothing asks again, whatever the key path.
    screen->afterNo = SpokenQuitDialog::AtOnce;
    // Asked under AtOnce, the policy that lets the home key through after a no, so the refusal
    // below can only come from the yes.
    openQuestion();
    answer(true);
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(screen->quit.isShown());
}

TEST_P(ClosingQuit, YesLeavesOnlyAfterItsLineAndTakesNoTouchMeanwhile)
{
    bench.player()->singleStage = true;
    openQuestion();
    bench.frames(3);
    answer(true);
    // load() leaves this null when the scene has no such button, and the touches below dereference
    // it.
    ASSERT_TRUE(screen->own);
    bench.touchObject(*screen->own);
    EXPECT_EQ(0, screen->ownTouches) << "touches are off once yes is chosen";
    // One of the screen's own lines ends meanwhile and turns touches back on.
    screen->ownLineEnds();
    // A frame passes with touches turned back on, so the second touch shows that the screen stays
    // closed to them even then.
    bench.frame();
    bench.touchObject(*screen->own);
    EXPECT_EQ(0, screen->ownTouches) << "the screen is leaving";
    // Still on top with the flag still set: neither the pop nor the clearing has run before the
    // line is over.
    EXPECT_EQ(screen, bench.top());
    EXPECT_TRUE(bench.player()->singleStage);
    ASSERT_TRUE(bench.waitForState("HomeScreen"));
    EXPECT_FALSE(bench.player()->singleStage);
}

TEST_P(ClosingQuit, AnAnswerWithoutAChannelTakesEffectAtOnce)
{
    // The question over, every channel taken: the answers have none.
    openQuestion();
    // The question has to be finished first. An answer stops a question still speaking, and the
    // channel freed that way could carry the answer's line.
    ASSERT_TRUE(bench.waitUntil([&] { return screen->quit.speechStep() == SpokenQuitDialog::END_QUIT_CONFIRMATION; },
                                "the question said", 1200));
    fillWavChannels();
    answer(false);
    EXPECT_FALSE(screen->quit.isAnswering()) << "no line to wait for";
    EXPECT_EQ(screen->events, (std::vector<std::string>{"closing no", "answered no"}));
    // The channels are still full. The question opens all the same, only without its voice, and
    // the yes below must work in that state too.
    openQuestion();

    bench.player()->singleStage = true;
    answer(true);
    // A short limit: with no line to wait for, the screen has to leave almost at once.
    ASSERT_TRUE(bench.waitForState("HomeScreen", 3));
    EXPECT_FALSE(bench.player()->singleStage);
}

TEST_P(ClosingQuit, AQuestionLineWithoutAChannelStopsTheQuestionButTheAnswerIsTaken)
{
    openQuestion();
    fillWavChannels();
    bench.runFor(2000);
    EXPECT_EQ(1, screen->quit.speechStep()) << "the question stands at the line it could not start";
    // Ends the looping silences, so that the answer has a channel for its line again.
    for (int channel = 0; channel < AudioPlayer::kWavChannels; ++channel)
        screen->audio().stopWavChannel(channel);
    answer(false);
    // Only the first event is compared, because "answered no" follows when the answer's line ends,
    // which this test does not wait for.
    EXPECT_EQ(screen->events.front(), "closing no");
    EXPECT_FALSE(screen->quit.isShown());
}

// The lambda at the end names each test after its case, so a failure reads PosterGame or Store and
// not a number. GoogleTest needs these names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(ClosingScreens, ClosingQuit,
                         testing::Values(ClosingCase{SpokenQuitDialog::PosterGame, "PosterGame", false, false, 10.0,
                                                     13},
                                         ClosingCase{SpokenQuitDialog::Reward, "Reward", false, true, 2.0, 8},
                                         ClosingCase{SpokenQuitDialog::Store, "Store", false, false, 5.0, 0},
                                         ClosingCase{SpokenQuitDialog::MathTest, "MathTest", false, true, 0.0, 15}),
                         [](const testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

// The shake rule.

Tovarin::Quenta::tAccelerometerData sample(std::int32_t x, std::int32_t y, std::int32_t z)
{
    // Value-initialised, so whatever else the struct holds is zero and only the three axes differ
    // between samples.
    Tovarin::Quenta::tAccelerometerData data = Tovarin::Quenta::tAccelerometerData();
    data.accelX = x;
    data.accelY = y;
    data.accelZ = z;
    return data;
}

// A screen that drops its quit question in its own exit, before the base's, as the
// chapter pickers do: leaving it must not reach the question that is gone.
class DroppingQuitScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(DroppingQuitScreen)

public:
    DroppingQuitScreen() : quit(new SpokenQuitDialog(*this)) {}
    void exit() override
    {
        quit.reset();
        VozidevUdevGameState::exit();
    }

    // Held by pointer so that exit() can destroy it early; a plain member, as in QuitScreen, would
    // live as long as the screen.
    std::unique_ptr<SpokenQuitDialog> quit;
};

const Rtti DroppingQuitScreen::RuntimeType("Vandrel.DroppingQuitScreen", &VozidevUdevGameState::RuntimeType);

TEST(QuitDialogOwner, AScreenThatDropsItsQuestionFirstIsLeftWithoutReachingIt)
{
    ProductBench bench;
    ASSERT_TRUE(bench.push(new HomeScreen()));
    DroppingQuitScreen* screen = new DroppingQuitScreen();
    ASSERT_TRUE(bench.push(screen));
    screen->popGameState();
    EXPECT_TRUE(bench.waitForState("HomeScreen"));
}

TEST(ShakeDetector, AShakeIsTwoAxesMovedByMoreThanFourAfterTheFirstSample)
{
    // The order of the rows matters, as each is measured against the one before. From (200, 100)
    // to (204, 105) the axes move by 4 and 5, and only the 5 is more than 4. From there to (211,
    // 110) they move by 7 and 5, so both count.
    const struct
    {
        std::int32_t x, y, z;
        bool shaken;
        const char* why;
    } samples[] = {
        {100, 100, 100, false, "the first sample only primes"},
        {100, 100, 100, false, "no change"},
        {200, 100, 100, false, "one axis"},
        {204, 105, 100, false, "two axes by exactly 4 and 5: only one counts"},
        {211, 110, 100, true, "two axes by more than 4"},
        {216, 115, 105, true, "three axes"},
        {INT32_MIN, INT32_MAX, 0, true, "the extremes do not overflow"},
        {INT32_MAX, INT32_MIN, 0, true, "nor the other way"},
        {INT32_MAX, INT32_MIN, 0, false, "and stay still"},
    };
    // One detector for all rows, since it carries the previous sample. The last row repeats the
    // one before it and must be still, which shows that a sample is remembered even when it was a
    // shake.
    ShakeDetector detector;
    for (const auto& s : samples)
        EXPECT_EQ(s.shaken, detector.isAccelerationDetected(sample(s.x, s.y, s.z))) << s.why;
}

TEST(ShakeDetector, AStrongShakeHasASquaredMagnitudeAbove400)
{
    EXPECT_FALSE(ShakeDetector::isStrong(sample(0, 0, 0)));
    EXPECT_FALSE(ShakeDetector::isStrong(sample(20, 0, 0)));
    // 144 + 256 is exactly 400 and not above it; the 1 on the third axis in the next row makes
    // 401.
    EXPECT_FALSE(ShakeDetector::isStrong(sample(-12, 16, 0)));
    EXPECT_TRUE(ShakeDetector::isStrong(sample(-12, 16, 1)));
    EXPECT_TRUE(ShakeDetector::isStrong(sample(0, 0, 21)));
    // Each square is 2 to the 62nd, and three of them are more than a signed 64-bit sum can hold,
    // so this row checks the width of the arithmetic as well as the rule.
    EXPECT_TRUE(ShakeDetector::isStrong(sample(INT32_MIN, INT32_MIN, INT32_MIN)));
    EXPECT_TRUE(ShakeDetector::isStrong(sample(INT32_MAX, 0, 0)));
}

// The bench sends samples through the device's queue to the screen on top.
class SampleScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(SampleScreen)

public:
    void processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& data) override
    {
        // The detector is asked first on purpose: && would skip it after a weak sample, and the
        // next one would then be compared with an older sample.
        shakes += shake.isAccelerationDetected(data) && ShakeDetector::isStrong(data) ? 1 : 0;
        ++samples;
    }
    ShakeDetector shake;
    int samples = 0;
    int shakes = 0;
};

const Rtti SampleScreen::RuntimeType("Vandrel.SampleScreen", &VozidevUdevGameState::RuntimeType);

TEST(ShakeDetector, TheBenchShakesADeviceWithAnAccelerometer)
{
    ProductBench::Options options;
    // Must be set before the bench is built from the options.
    options.accelerometer = true;
    ProductBench bench(options);
    SampleScreen* screen = new SampleScreen();
    ASSERT_TRUE(bench.push(screen));
    bench.accelerometer(0, 0, 0);
    bench.frame();
    // Two axes move by 30 from the first sample, and the squared magnitude is 900 + 900 = 1800, so
    // both halves of the rule hold. The first sample only primed the detector, hence two samples
    // and one shake.
    bench.accelerometer(30, -30, 0);
    bench.frame();
    EXPECT_EQ(2, screen->samples);
    EXPECT_EQ(1, screen->shakes);
}

} // namespace
