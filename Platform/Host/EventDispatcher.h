#pragma once
// The platform's event thread: device services post messages for a listener here, and
// one thread delivers them in order of posting. Listeners register for their lifetime.
// Flush() lets a thread that produced messages (the virtual clock's advance) wait until
// they have been delivered, so that a scripted run sees them at an exact game time.

#include "IEventListener.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace Tovarin
{
namespace Quenta
{

class EventDispatcher
{
public:
    static EventDispatcher& Instance();

    void Register(const IEventListener* listener);
    // Waits for a delivery to this listener in progress (unless called from that delivery).
    void Unregister(const IEventListener* listener);

    void Post(IEventListener* listener, std::unique_ptr<IEventMessage> message);

    // Waits until every message posted before the call has been delivered or dropped.
    // Does not wait when called on the event thread itself.
    void Flush();

private:
    EventDispatcher() = default;
    void run();

    struct Pending
    {
        IEventListener* listener; // not owned: looked up in `live` before each delivery
        std::unique_ptr<IEventMessage> message;
    };

    std::mutex mutex;
    std::condition_variable wake;     // the event thread: a message or the end
    std::condition_variable progress; // waiters: a delivery finished
    std::deque<Pending> queue;
    std::set<const IEventListener*> live;
    const IEventListener* delivering = nullptr;
    std::uint64_t posted = 0;
    std::uint64_t done = 0;
    std::thread thread; // started by the first message, runs until the process ends
};

} // namespace Quenta
} // namespace Tovarin
