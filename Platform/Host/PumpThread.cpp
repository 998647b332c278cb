/*
 * Calls a function on its own thread, waiting a full period after each call ends, until Stop wakes
 * and joins the thread.
 */
#include "PumpThread.h"

namespace Tovarin
{
namespace Quenta
{

void PumpThread::Start(unsigned periodMs, std::function<void()> tick)
{
    thread = std::thread(
        [this, periodMs, tick]
        {
            std::unique_lock<std::mutex> lock(mutex);
            while (!wake.wait_for(lock, std::chrono::milliseconds(periodMs), [this] { return quitting; }))
            {
                // Unlocked during the tick, so Stop can set quitting meanwhile.
                lock.unlock();
                tick();
                lock.lock();
            }
        });
}

void PumpThread::Stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        quitting = true;
    }
    wake.notify_all();
    if (thread.joinable())
        thread.join();
}

} // namespace Quenta
} // namespace Tovarin
