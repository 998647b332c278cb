// The step runner against a small table of rows: a clock the test moves frame by frame,
// lines that end as the test says, and what the rows did written down.

#include "Vandrel/Shell/StepRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

enum
{
    Ask = 1,
    Wait = 2,
    Remind = 3,
    Chime = 4
};

class Rows
{
public:
    Rows()
    {
        runner.setRows({
            {Ask, [this] { done.push_back("ask"); }},
            {Wait, [this] { done.push_back("wait"); }, [this](unsigned ms) { done.push_back(std::to_string(ms)); }, 100,
             IdleHint::Over, [this] { runner.go(Remind); }},
            {Remind, [this] { done.push_back("remind"); }},
        });
        runner.entered += Event<void, int>::fromMethod(this, &Rows::entered);
    }

    void frame(std::uint32_t ms) { runner.update(ms); }
    // A line given the runner's delegate for `next` by `rule`, ended with `status`.
    void lineEnds(int next, StepRunner::LineEnd rule, AudioEventArgs::Status status, int from = StepRunner::kAnyStep)
    {
        std::unique_ptr<AudioPlayer::BaseDelegate> line(runner.afterLine(next, rule, from));
        AudioEventArgs args;
        args.status = status;
        (*line)(args);
    }

    StepRunner runner;
    std::vector<std::string> done;
    std::vector<int> steps;

private:
    void entered(int number) { steps.push_back(number); }
};

} // namespace

TEST(StepRunner, AChosenStepIsEnteredAtTheNextUpdateOnceAndItsFramesFollow)
{
    Rows rows;
    rows.runner.go(Ask);
    rows.frame(10); // the first frame only starts the clock
    EXPECT_TRUE(rows.done.empty());
    EXPECT_TRUE(rows.runner.isPending());
    rows.frame(30);
    rows.runner.go(Wait);
    rows.runner.go(Wait); // the step already chosen: nothing more
    rows.frame(50);
    rows.frame(70);
    rows.frame(95);
    EXPECT_EQ(rows.done, (std::vector<std::string>{"ask", "wait", "20", "25"}));
    EXPECT_EQ(rows.steps, (std::vector<int>{Ask, Wait}));
}

TEST(StepRunner, AQuietStepRemindsAfterItsDelayCountedFromItsEntryAndTheLastAction)
{
    Rows rows;
    rows.frame(10);
    rows.runner.go(Wait);
    rows.frame(20); // entered: the spell starts here
    rows.frame(100);
    rows.runner.quietRestart(); // a tap between 100 and 120
    rows.frame(200);
    EXPECT_TRUE(rows.runner.is(Wait));
    rows.frame(201); // 101 ms after the tap: over the delay
    EXPECT_TRUE(rows.runner.is(Remind));
}

TEST(StepRunner, AReminderThatWaitsWhileALineIsSaidComesOnceItHasEnded)
{
    Rows rows;
    bool speaking = true;
    rows.runner.quietWaitsWhile([&] { return speaking; });
    rows.frame(10);
    rows.runner.go(Wait);
    rows.frame(20);
    EXPECT_EQ(20u, rows.runner.quietSince());
    rows.frame(200); // due, but a line is being said
    EXPECT_TRUE(rows.runner.is(Wait));
    speaking = false;
    rows.frame(216);
    EXPECT_TRUE(rows.runner.is(Remind));
}

TEST(StepRunner, ALineMovesOnByItsRule)
{
    struct Case
    {
        StepRunner::LineEnd rule;
        AudioEventArgs::Status status;
        int from;
        bool moves;
    } cases[] = {
        {StepRunner::Finished, AudioEventArgs::Finished, StepRunner::kAnyStep, true},
        {StepRunner::Finished, AudioEventArgs::Stopped, StepRunner::kAnyStep, false},
        {StepRunner::Finished, AudioEventArgs::ItemFinished, StepRunner::kAnyStep, false},
        {StepRunner::Ended, AudioEventArgs::Stopped, StepRunner::kAnyStep, true},
        {StepRunner::Ended, AudioEventArgs::Stopped, Ask, true},
        {StepRunner::Ended, AudioEventArgs::Finished, Remind, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.rule) * 100 + int(c.status) * 10 + c.from);
        Rows rows;
        rows.runner.go(Ask);
        rows.lineEnds(Chime, c.rule, c.status, c.from);
        EXPECT_EQ(rows.runner.is(Chime), c.moves);
    }
}

// A held frame neither enters a chosen step nor runs the current one, and the next frame
// counts only from the held one.
TEST(StepRunner, AHeldFrameStandsStillAndTheNextCountsFromIt)
{
    Rows rows;
    rows.frame(10);
    rows.runner.go(Wait);
    rows.runner.holdClock(40);
    EXPECT_TRUE(rows.runner.isPending());
    rows.frame(60); // entered
    rows.runner.holdClock(500);
    rows.frame(520);
    EXPECT_EQ(rows.done, (std::vector<std::string>{"wait", "20"}));
}

// A line's end that acts at once enters its step inside the delegate, even the step the
// runner is at, by how the line ended, and replaces a step chosen for the next update.
TEST(StepRunner, ALineEndEnteredAtOnceActsInsideItsDelegate)
{
    struct Case
    {
        AudioEventArgs::Status status;
        int stopped;
        std::vector<std::string> done;
    } cases[] = {
        {AudioEventArgs::Finished, StepRunner::kStay, {"ask", "ask"}},
        {AudioEventArgs::Stopped, Remind, {"ask", "remind"}},
        {AudioEventArgs::Stopped, StepRunner::kStay, {"ask"}},
        {AudioEventArgs::ItemFinished, Remind, {"ask"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.status) * 10 + c.stopped);
        Rows rows;
        rows.frame(10);
        rows.runner.enterNow(Ask);
        rows.runner.go(Wait);
        std::unique_ptr<AudioPlayer::BaseDelegate> line(rows.runner.afterLineNow(Ask, c.stopped));
        AudioEventArgs args;
        args.status = c.status;
        (*line)(args);
        EXPECT_EQ(rows.done, c.done);
        rows.frame(30);
        // The step chosen for this update stands only when the line moved nothing.
        EXPECT_EQ(rows.runner.is(Wait), c.done.size() == 1u);
    }
}
