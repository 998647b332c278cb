#include "CKernelMPI.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

namespace
{

struct Clock
{
    std::atomic<bool> isVirtual{false};
    std::atomic<std::uint64_t> virtualMs{0};
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    // Serialises advances and guards the observer list: an observer is never called
    // by two advances at once, nor after its Remove has returned.
    std::mutex advanceMutex;
    std::vector<ClockObserver*> observers;
};

// Never destroyed: services held by other statics (the audio player's shared service)
// still leave the clock while the program ends.
Clock& clock()
{
    static Clock* instance = new Clock;
    return *instance;
}

} // namespace

U32 CKernelMPI::GetElapsedTimeAsMSecs() const { return static_cast<U32>(NowMs()); }

void CKernelMPI::TaskSleep(U32 milliseconds) const
{
    if (IsVirtualClock())
        AdvanceVirtualClock(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CKernelMPI::EnableVirtualClock() { clock().isVirtual = true; }

bool CKernelMPI::IsVirtualClock() { return clock().isVirtual; }

void CKernelMPI::AdvanceVirtualClock(U32 milliseconds)
{
    Clock& c = clock();
    if (!c.isVirtual)
        return;
    std::lock_guard<std::mutex> lock(c.advanceMutex);
    const std::uint64_t now = c.virtualMs += milliseconds;
    for (ClockObserver* observer : c.observers)
        observer->OnClockAdvanced(now);
}

std::uint64_t CKernelMPI::NowMs()
{
    const Clock& c = clock();
    if (c.isVirtual)
        return c.virtualMs;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - c.start).count();
}

void ClockObserver::Add(ClockObserver* observer)
{
    std::lock_guard<std::mutex> lock(clock().advanceMutex);
    clock().observers.push_back(observer);
}

void ClockObserver::Remove(ClockObserver* observer)
{
    std::lock_guard<std::mutex> lock(clock().advanceMutex);
    auto& list = clock().observers;
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

} // namespace Quenta
} // namespace Tovarin
