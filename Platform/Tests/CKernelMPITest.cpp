/*
 * Checks that the virtual clock stands still until it is advanced or a task sleeps, and that
 * observers hear of each such move while they are added.
 */
#include "CKernelMPI.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Tovarin::Quenta;

namespace
{

struct SeenTimes : ClockObserver
{
    std::vector<std::uint64_t> times;
    void OnClockAdvanced(std::uint64_t nowMs) override { times.push_back(nowMs); }
};

} // namespace

TEST(CKernelMPI, VirtualClockMovesOnlyByAdvancesAndSleeps)
{
    CKernelMPI::EnableVirtualClock();
    CKernelMPI kernel;
    const U32 start = kernel.GetElapsedTimeAsMSecs();
    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), start);

    SeenTimes observer;
    ClockObserver::Add(&observer);
    CKernelMPI::AdvanceVirtualClock(16);
    // Sleeping moves the virtual clock by 25 ms, from 16 to 41 after the start.
    kernel.TaskSleep(25);
    // Removed before the last advance, so the observer sees 16 and 41 but not the final 42.
    ClockObserver::Remove(&observer);
    CKernelMPI::AdvanceVirtualClock(1);

    EXPECT_EQ(kernel.GetElapsedTimeAsMSecs(), start + 42);
    EXPECT_EQ(observer.times, (std::vector<std::uint64_t>{start + 16u, start + 41u}));
}
