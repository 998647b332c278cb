// The idle hint against a fake screen: a clock the test moves frame by frame, speech the
// test switches on and off, and the hints given written down.

#include "Vandrel/Shell/IdleHint.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vandrel;

namespace
{

class FakeScreen : public IdleHint::Delegate
{
public:
    FakeScreen() : hint(*this, lastUpdateMs) {}

    bool isSpeechPlaying() const override { return speaking; }
    void giveIdleHint() override
    {
        given.push_back(lastUpdateMs);
        // A screen's hint line usually restarts the spell as it starts: the hint still
        // counts from its own frame.
        hint.restart();
    }

    // One frame at `ms`, the screen waiting for a choice unless told otherwise.
    void frame(std::uint32_t ms, bool waiting = true)
    {
        hint.update(ms, waiting);
        lastUpdateMs = ms;
    }
    // Frames every 20 ms up to and including `until`.
    void runTo(std::uint32_t until, bool waiting = true)
    {
        for (std::uint32_t ms = lastUpdateMs + 20; ms <= until; ms += 20)
            frame(ms, waiting);
    }
    // Frames up to `due`, the hint given first in the frame at `due`.
    testing::AssertionResult nextHintAt(std::uint32_t due)
    {
        const std::size_t before = given.size();
        runTo(due - 1);
        if (given.size() != before)
            return testing::AssertionFailure() << "a hint at " << given[before] << ", before " << due;
        frame(due);
        if (given.size() != before + 1)
            return testing::AssertionFailure() << "no hint at " << due;
        return testing::AssertionSuccess();
    }
    std::uint32_t lastUpdateMs = 0;
    bool speaking = false;
    // The previous frame's time as each hint was given.
    std::vector<std::uint32_t> given;
    IdleHint hint;
};

} // namespace

TEST(IdleHint, ComesOnlyAfterMoreThanTheDelayFromTheFirstUpdate)
{
    FakeScreen screen;
    screen.frame(5000); // the first update starts the quiet spell
    screen.frame(15000);
    EXPECT_TRUE(screen.given.empty()); // exactly the delay is not yet more than it
    screen.frame(15001);
    EXPECT_EQ(screen.given, std::vector<std::uint32_t>{15000}) << "given in the frame after 15000";
}

TEST(IdleHint, ActivityStartsTheSpellAgainAtThePreviousUpdate)
{
    FakeScreen screen;
    screen.frame(1000);
    screen.runTo(9000);
    screen.hint.restart(); // a tap between the frames at 9000 and 9020
    EXPECT_EQ(screen.hint.quietSince(), 9000u);
    EXPECT_TRUE(screen.nextHintAt(19001));
}

TEST(IdleHint, WaitsForSpeechAndGivesOneHintPerQuietSpell)
{
    FakeScreen screen;
    screen.frame(1000);
    screen.speaking = true;
    screen.runTo(30000);
    EXPECT_TRUE(screen.given.empty()); // never over speech, however long it lasts
    screen.speaking = false;
    screen.frame(30020);
    ASSERT_EQ(screen.given.size(), 1u);
    EXPECT_EQ(screen.hint.quietSince(), 30020u); // the hint starts the next spell

    // Quiet again for the whole delay after the hint: one more, not one a frame.
    EXPECT_TRUE(screen.nextHintAt(40021));
}

TEST(IdleHint, OnlyWhileTheScreenWaitsForAChoice)
{
    FakeScreen screen;
    screen.frame(1000, false);
    screen.runTo(20000, false);
    EXPECT_TRUE(screen.given.empty());
    // The spell ran on while the screen was busy: the hint comes on the first waiting frame.
    screen.frame(20020);
    EXPECT_EQ(screen.given.size(), 1u);
}

TEST(IdleHint, PausedGivesNothingAndResumingStartsANewSpell)
{
    FakeScreen screen;
    screen.frame(1000);
    screen.runTo(5000);
    screen.hint.pause(); // a dialog opens
    screen.runTo(40000);
    EXPECT_TRUE(screen.given.empty());
    screen.hint.resume(); // closed between 40000 and 40020
    EXPECT_FALSE(screen.hint.isPaused());
    EXPECT_TRUE(screen.nextHintAt(50001));
}

TEST(IdleHint, ARestartBeforeAnyUpdateOrAtTheNextTakesTheNextUpdatesTime)
{
    FakeScreen screen;
    screen.hint.restart(); // nothing has been updated yet
    screen.frame(30000);
    EXPECT_EQ(screen.hint.quietSince(), 30000u);
    EXPECT_TRUE(screen.given.empty());

    // The screen's clock jumps (a tutorial ran in between): the spell starts at the next frame.
    screen.hint.restartAtNextUpdate();
    screen.frame(90000);
    EXPECT_TRUE(screen.given.empty());
    EXPECT_EQ(screen.hint.quietSince(), 90000u);
}

TEST(IdleHint, AtLeastTheDelayIsDueOnTheDelayItself)
{
    FakeScreen screen;
    screen.hint.setDelay(7000, IdleHint::AtLeast);
    screen.frame(1000);
    screen.frame(7999);
    EXPECT_TRUE(screen.given.empty());
    screen.frame(8000);
    EXPECT_EQ(screen.given, std::vector<std::uint32_t>{7999});
}
