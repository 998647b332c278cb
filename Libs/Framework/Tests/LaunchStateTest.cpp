// The splash screens that wait and move on, and the states that hand the device to
// another application for a while.

#include "GameStateFixture.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/CameraState.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Framework/TimedGameState.h"

#include "CAppManager.h"
#include "CSystemData.h"

using namespace Vandrel;
using namespace FrameworkTest;

namespace
{
// Checks when timed, flash and camera states move on, launch another application and give control
// back. The timed state is fed times and input records directly, and its pushGameState() is
// replaced by a counter. The other two run on the application fixture above a recording state:
// their first update does the launching, the next frame pops them, and the application manager's
// record shows what happened. That manager, the system data and the notice list outlive a test, so
// tests reset what they rely on.
class CountingTimedState : public TimedGameState
{
public:
    explicit CountingTimedState(bool skippable) : TimedGameState(2000, skippable) {}
    void pushGameState() override { ++pushes; }
    int pushes = 0;
};

Tovarin::Quenta::tTouchData touch(uint16_t state)
{
    // Value initialisation zeroes the other fields, so the touch state is the one thing a case
    // varies.
    Tovarin::Quenta::tTouchData record = Tovarin::Quenta::tTouchData();
    record.touchState = state;
    return record;
}

Tovarin::Quenta::tButtonData2 buttons(uint32_t state)
{
    Tovarin::Quenta::tButtonData2 record = Tovarin::Quenta::tButtonData2();
    // State and transition get the same mask, so the buttons read both as down and as just
    // changed.
    record.buttonState = record.buttonTransition = state;
    return record;
}

// Information messages, for the camera state's notice.
std::vector<std::string>& notices()
{
    // A function-local static exists from its first use and survives the test, as the listener
    // does. Tests have to clear it before they compare its contents.
    static std::vector<std::string> messages;
    return messages;
}

class NoticeLog : public TraceListener
{
public:
    NoticeLog() : TraceListener(DebugLevel::Information) {}

protected:
    void writeMessage(const std::string& message) override { notices().push_back(message); }
};
} // namespace

TEST(TimedGameState, MovesOnOnEveryUpdateOnceTheDurationHasPassedCountedFromTheFirstNonZeroTime)
{
    CountingTimedState state(false);
    // Time runs from 10, so 2010 is exactly 2000 later and not yet past the duration; 2011 is. Had
    // zero been taken as the start, 2010 would already have moved on. The push at 2027 shows that
    // the state doesn't remember having moved on.
    state.update(0); // a zero time is not a start
    state.update(10);
    state.update(2010);
    EXPECT_EQ(state.pushes, 0);
    state.update(2011);
    state.update(2027);
    EXPECT_EQ(state.pushes, 2);
}

TEST(TimedGameState, OnlyASkippableStateMovesOnAndOnlyForAReleaseOrTheAButton)
{
    // `value` is a touch state or a button mask, depending on isTouch. Touch state 0 is the
    // release and 1 is ignored. Mask 0x11 counts because it contains 0x10, so the button is tested
    // as a bit, not by equality; 0x01 alone does nothing.
    const struct
    {
        bool skippable;
        bool isTouch;
        uint32_t value;
        int pushes;
    } cases[] = {
        {false, true, 0, 0}, {false, false, 0x10, 0}, {true, true, 1, 0},
        {true, true, 0, 1},  {true, false, 0x11, 1},  {true, false, 0x01, 0},
    };
    for (const auto& c : cases)
    {
        CountingTimedState state(c.skippable);
        if (c.isTouch)
            state.processTouchEvent(touch(uint16_t(c.value)));
        else
            state.processButtonEvent(buttons(c.value));
        EXPECT_EQ(state.pushes, c.pushes) << c.skippable << " " << c.isTouch << " " << c.value;
    }
}

// The alias gives these tests a suite name of their own while they use the shared fixture
// unchanged.
typedef AppFixture AppLaunch;

TEST_F(AppLaunch, AFlashStateLaunchesOnceOnItsFirstUpdateAndPopsOnTheNext)
{
    const struct
    {
        const char* arguments;
        bool hasData;
    } cases[] = {{"", false}, {"tutorialId=MF.1.2&operand1=3", true}};
    for (const auto& c : cases)
    {
        // Clears the launches and the inactivity count of the round before; without it the second
        // round would not end at 2 calls.
        CAppManager::Instance()->Reset();
        RecordingState* below = startRunning("A");
        pushAndRun(*below, new FlashState("EnglishMathFactsTutorial.so", c.arguments));
        std::vector<CAppManager::tLaunch> launches = CAppManager::Instance()->TakeLaunches();
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].path, "EnglishMathFactsTutorial.so");
        EXPECT_EQ(launches[0].arguments, c.arguments);
        // Empty arguments are passed on as a launch without data, not as data of length zero.
        EXPECT_EQ(launches[0].hasData, c.hasData);
        // The inactivity timer is off from the launch until the pop. One call turns it off and one
        // turns it on, which makes the 2 calls counted below.
        EXPECT_FALSE(CAppManager::Instance()->IsInactivityEnabled());

        frame();
        EXPECT_TRUE(CAppManager::Instance()->TakeLaunches().empty());
        EXPECT_TRUE(CAppManager::Instance()->IsInactivityEnabled());
        EXPECT_EQ(CAppManager::Instance()->InactivityCalls(), 2);
        below->waitLoaded();
        EXPECT_EQ(handler().getCurrent(), below);
        // The state below is loaded once when it starts and again when the flash state uncovers
        // it.
        EXPECT_EQ(below->loads, 2);
        // Ends this round's application so that startRunning() can set up another one for the next
        // case.
        app->Exit();
        app.reset();
    }
}

TEST_F(AppLaunch, ACameraStateWithoutTheWidgetSaysSoLaunchesNothingAndStillPops)
{
    // A second listener would record each notice twice if the test ran again in the same process.
    static bool installed = false;
    if (!installed)
        Debug::addListener(new NoticeLog()); // Debug keeps it to the end
    installed = true;
    // An empty path stands for a widget that is not installed.
    CSystemData::Instance()->SetWidget("CameraWidget", "");
    RecordingState* below = startRunning("A");
    notices().clear();
    pushAndRun(*below, new CameraState());
    EXPECT_EQ(notices(), std::vector<std::string>{"Camera widget not found."});
    EXPECT_TRUE(CAppManager::Instance()->TakeLaunches().empty());
    frame();
    // The camera state has popped although it launched nothing, leaving the state below alone on
    // the stack.
    EXPECT_EQ(handler().size(), 1);

    // With the widget, the widget is launched.
    CSystemData::Instance()->SetWidget("CameraWidget", "/widgets/CameraWidget");
    // The state below has just been uncovered, so it is run up to an update before another state
    // is pushed on it.
    runToUpdate(*below);
    pushAndRun(*below, new CameraState());
    std::vector<CAppManager::tLaunch> launches = CAppManager::Instance()->TakeLaunches();
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].path, "/widgets/CameraWidget");
    // The system data is a singleton, so the widget is removed again for later tests.
    CSystemData::Instance()->SetWidget("CameraWidget", "");
}
