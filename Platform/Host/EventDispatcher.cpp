/*
 * Delivers posted messages to their listeners one at a time on a single thread, which the first
 * Post starts. `mutex` guards the queue, the set of live listeners and the counters, and is
 * released while a listener handles its message.
 */
#include "EventDispatcher.h"

namespace Tovarin
{
namespace Quenta
{

// Never destroyed, like the clock: listeners and services held by other statics still
// unregister and post while the program ends. The event thread ends with the process.
EventDispatcher& EventDispatcher::Instance()
{
    static EventDispatcher* instance = new EventDispatcher;
    return *instance;
}

void EventDispatcher::Register(const IEventListener* listener)
{
    std::lock_guard<std::mutex> lock(mutex);
    live.insert(listener);
}

void EventDispatcher::Unregister(const IEventListener* listener)
{
    std::unique_lock<std::mutex> lock(mutex);
    live.erase(listener);
    // Waiting on the event thread would block the very delivery it waits for.
    if (std::this_thread::get_id() == thread.get_id())
        return;
    progress.wait(lock, [&] { return delivering != listener; });
}

void EventDispatcher::Post(IEventListener* listener, std::unique_ptr<IEventMessage> message)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(Pending{listener, std::move(message)});
        ++posted;
        if (!thread.joinable())
            thread = std::thread(&EventDispatcher::run, this);
    }
    wake.notify_one();
}

void EventDispatcher::Flush()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (std::this_thread::get_id() == thread.get_id())
        return;
    // With 5 posted and 3 done it waits for done to reach 5; later posts do not prolong the wait,
    // because the queue is first in, first out.
    const std::uint64_t target = posted;
    progress.wait(lock, [&] { return done >= target; });
}

void EventDispatcher::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;)
    {
        wake.wait(lock, [&] { return !queue.empty(); });
        Pending next = std::move(queue.front());
        queue.pop_front();
        // ListensTo runs under the lock, so it must not call the dispatcher.
        if (live.count(next.listener) && next.listener->ListensTo(next.message->GetEventType()))
        {
            delivering = next.listener;
            lock.unlock();
            next.listener->Notify(*next.message);
            next.message.reset();
            lock.lock();
            delivering = nullptr;
        }
        // Dropped messages count too, otherwise Flush would wait forever.
        ++done;
        progress.notify_all();
    }
}

} // namespace Quenta
} // namespace Tovarin
