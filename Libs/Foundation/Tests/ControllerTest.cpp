/*
 * Pins down how a controller adds up application time and maps the sum into its range. One test
 * scripts updates mixed with play, pause, restart and stop, and checks the running total after
 * each step. The table test sets the fields directly and checks one mapping per row. The last test
 * joins both paths, because the repeat mapping writes its wrapped time back and later updates add
 * to that.
 */
#include "Vandrel/Foundation/Controller.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

// Opens the control time and the playing flag to the tests, so a mapping can start from a chosen
// state without updates leading up to it.
class ClockedController : public Controller
{
public:
    using Controller::controlTime;
    using Controller::playing;
};

// One mapping and what it leaves behind. Clamping and reflecting change only the result: Forward
// at 1500 in [0, 1000] gives 1000 and keeps 1500, while Repeat at 2500 gives 500 and stores 500
// too.
struct MappingCase
{
    RepeatType::Type type;
    unsigned minTime;
    unsigned maxTime;
    unsigned controlTime;
    unsigned mapped;
    unsigned storedAfter; // controlTime after the mapping
    bool isPlaying;       // while playing
};

} // namespace

TEST(ControllerTest, TimeAccumulatesOnlyWhilePlaying)
{
    enum Action
    {
        Update,
        Play,
        Pause,
        Restart,
        Stop
    };
    // An update adds the difference from the last time seen, and a paused one still notes its
    // time: after 700 while paused, 710 adds 10 to 40. Restart forgets the last time, so 900 adds
    // nothing and 1000 adds 100. A repeated time, such as the second 540, returns false.
    const struct
    {
        Action action;
        unsigned time; // for Update
        bool advanced; // what Update returns
        unsigned controlTime;
    } script[] = {
        {Play, 0, false, 0},      {Update, 500, true, 0}, // first time seen: nothing added
        {Update, 540, true, 40},  {Update, 540, false, 40}, {Pause, 0, false, 40},     {Update, 600, false, 40},
        {Update, 700, false, 40}, {Play, 0, false, 40},     {Update, 710, true, 50}, // no jump for the paused span
        {Restart, 0, false, 0},   {Update, 900, true, 0},   {Update, 1000, true, 100}, {Stop, 0, false, 0},
        {Update, 1100, false, 0},
    };
    ClockedController c;
    int step = 0;
    for (const auto& s : script)
    {
        switch (s.action)
        {
        case Update: EXPECT_EQ(s.advanced, c.update(s.time)) << "step " << step; break;
        case Play: c.play(); break;
        case Pause: c.pause(); break;
        case Restart: c.restart(); break;
        case Stop: c.stop(); break;
        }
        EXPECT_EQ(s.controlTime, c.controlTime) << "step " << step;
        ++step;
    }
}

TEST(ControllerTest, GameClockWrapAddsTheShortDifference)
{
    ClockedController c;
    c.play();
    c.update(0xFFFFFFF0u);
    // The unsigned difference wraps: 0x10 - 0xFFFFFFF0 is 0x20 in 32 bits.
    c.update(0x10u);
    EXPECT_EQ(0x20u, c.controlTime);
}

TEST(ControllerTest, RepeatTypesMapTheirRangeEnds)
{
    // Backward clamps first and then mirrors: in [100, 1000] a time of 50 becomes 100, the start,
    // and so maps to 1000. ForwardAndBack runs for twice the maximum, with 1300 giving 2000 - 1300
    // = 700. Its last row has a maximum whose double does not fit in 32 bits.
    const MappingCase cases[] = {
        {RepeatType::Forward, 0, 1000, 0, 0, 0, true},
        {RepeatType::Forward, 0, 1000, 1000, 1000, 1000, true},
        {RepeatType::Forward, 0, 1000, 1001, 1000, 1001, false},
        {RepeatType::Forward, 0, 1000, 1500, 1000, 1500, false},
        {RepeatType::Forward, 100, 1000, 50, 100, 50, true},

        {RepeatType::Backward, 0, 1000, 0, 1000, 0, true},
        {RepeatType::Backward, 0, 1000, 300, 700, 300, true},
        {RepeatType::Backward, 0, 1000, 1000, 0, 1000, true},
        {RepeatType::Backward, 0, 1000, 1500, 0, 1500, true},
        {RepeatType::Backward, 100, 1000, 50, 1000, 50, true},
        {RepeatType::Backward, 100, 1000, 1500, 100, 1500, true},

        {RepeatType::ForwardAndBack, 0, 1000, 300, 300, 300, true},
        {RepeatType::ForwardAndBack, 0, 1000, 999, 999, 999, true},
        {RepeatType::ForwardAndBack, 0, 1000, 1000, 1000, 1000, true},
        {RepeatType::ForwardAndBack, 0, 1000, 1300, 700, 1300, true},
        {RepeatType::ForwardAndBack, 0, 1000, 2000, 0, 2000, true},
        {RepeatType::ForwardAndBack, 0, 1000, 2001, 0, 2001, false},
        {RepeatType::ForwardAndBack, 0, 1000, 2500, 0, 2500, false},
        {RepeatType::ForwardAndBack, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true},

        {RepeatType::Repeat, 0, 1000, 1000, 1000, 1000, true},
        {RepeatType::Repeat, 0, 1000, 1001, 1, 1, true},
        {RepeatType::Repeat, 0, 1000, 2000, 1000, 1000, true}, // stops once not above max
        {RepeatType::Repeat, 0, 1000, 2500, 500, 500, true},
        {RepeatType::Repeat, 0, 1, 0xFFFFFFFFu, 1, 1, true},
        {RepeatType::Repeat, 100, 1000, 50, 100, 50, true},
        {RepeatType::Repeat, 0, 0, 5, 0, 0, true}, // an empty range holds instead of hanging
    };
    for (const MappingCase& m : cases)
    {
        ClockedController c;
        c.repeatType = m.type;
        c.minTime = m.minTime;
        c.maxTime = m.maxTime;
        c.controlTime = m.controlTime;
        c.playing = true;
        const std::string label = "type " + std::to_string(m.type) + " [" + std::to_string(m.minTime) + ", " +
                                  std::to_string(m.maxTime) + "] at " + std::to_string(m.controlTime);
        // Asked before the mapping, because the answer depends on controlTime, which
        // computeControlTime may rewrite for Repeat.
        EXPECT_EQ(m.isPlaying, c.isPlaying()) << label;
        EXPECT_EQ(m.mapped, c.computeControlTime()) << label;
        EXPECT_EQ(m.storedAfter, c.controlTime) << label;
    }
}

TEST(ControllerTest, RepeatKeepsPhaseAcrossWraps)
{
    ClockedController c;
    c.repeatType = RepeatType::Repeat;
    c.play();
    c.update(1);
    // The first update only sets the starting time, so this one adds 2500, which maps to 500 and
    // is stored. The next 600 is added to that 500, and 1100 maps to 100.
    c.update(2501);
    EXPECT_EQ(500u, c.computeControlTime());
    c.update(3101);
    EXPECT_EQ(100u, c.computeControlTime());
    EXPECT_EQ(100u, c.controlTime);
}
