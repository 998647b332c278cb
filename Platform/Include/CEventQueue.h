#pragma once
// The common body of the device's input queues. A queue registered with its
// service collects the events the service posts, on any thread; GetQueue hands
// the frame thread every event received since the previous call, each once and
// in order of arrival. A queue unregisters itself when it is destroyed, so the
// service never posts to a queue that is gone.

#include <cstdint>
#include <mutex>
#include <vector>

namespace Tovarin
{
namespace Quenta
{

// When an event was posted, on the host's kernel clock.
struct tEventTime
{
    uint32_t seconds;
    uint32_t microseconds;
};

template <typename Record>
class CEventQueue
{
public:
    CEventQueue() = default;
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;
    virtual ~CEventQueue();

    // The events received since the previous call, oldest first.
    std::vector<Record> GetQueue();

    // Service side: registration, and posting to every registered queue.
    static void Register(CEventQueue* queue);
    static void Unregister(CEventQueue* queue);
    static bool IsRegistered(const CEventQueue* queue);
    static void Post(const Record& record);

private:
    std::mutex mutex;
    std::vector<Record> received;
};

} // namespace Quenta
} // namespace Tovarin
