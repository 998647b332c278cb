#pragma once
// The device's kernel service as the game uses it: elapsed milliseconds and task sleep.
// On the host it reads the monotonic clock, or, once a launcher or a test switches it
// on, a virtual clock that moves only when told to (or by a task sleep). Host services
// that must keep pace with game time (the loopback audio mix, the microphone feed)
// follow the virtual clock through ClockObserver.

#include <cstdint>

namespace Tovarin
{
namespace Quenta
{

typedef std::uint32_t U32;

class CKernelMPI
{
public:
    // Milliseconds since the clock started; wraps after 49 days like the device's.
    U32 GetElapsedTimeAsMSecs() const;

    // Suspends the calling thread; under the virtual clock it advances the clock instead.
    void TaskSleep(U32 milliseconds) const;

    // Host only: switches every kernel service of the process to the virtual clock,
    // which starts at 0. Choose this before the first audio service is created.
    static void EnableVirtualClock();
    static bool IsVirtualClock();

    // Host only: moves the virtual clock forward and lets every clock observer catch up
    // before returning. Does nothing under the real clock.
    static void AdvanceVirtualClock(U32 milliseconds);

    // Host only: the clock in milliseconds without wrapping.
    static std::uint64_t NowMs();
};

// Host only: a service that must render or poll in step with the virtual clock.
class ClockObserver
{
public:
    // Called on the thread that advanced the clock, one advance at a time.
    virtual void OnClockAdvanced(std::uint64_t nowMs) = 0;

    static void Add(ClockObserver* observer);
    // After Remove returns the observer is no longer called.
    static void Remove(ClockObserver* observer);

protected:
    ~ClockObserver() = default;
};

} // namespace Quenta
} // namespace Tovarin
