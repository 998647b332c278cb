/*
 * Collects touch, button and accelerometer records for whoever reads them. Each record type has
 * its own registry of queues: Post copies a record into every queue registered there, and a reader
 * empties its queue with GetQueue. Posting and reading may happen on different threads, as the
 * registry and each queue have a mutex of their own.
 */
#include "CAccelerometerEventQueue.h"
#include "CButtonEventQueue.h"
#include "CTouchEventQueue.h"

#include <algorithm>

namespace Tovarin
{
namespace Quenta
{

namespace
{
// The queues registered for one kind of record. Posting holds the lock while it
// fills the queues, so a queue being destroyed waits until the post is done.
template <typename Queue>
struct Registry
{
    std::mutex mutex;
    std::vector<Queue*> queues;

    static Registry& instance()
    {
        // One registry exists per queue type, created on first use, so touch records never reach
        // button queues.
        static Registry registry;
        return registry;
    }
};
} // namespace

template <typename Record>
CEventQueue<Record>::~CEventQueue()
{
    // Removing a pointer that is not listed changes nothing, so a queue that was never registered,
    // or was unregistered before, ends here just as well.
    Unregister(this);
}

template <typename Record>
std::vector<Record> CEventQueue<Record>::GetQueue()
{
    std::vector<Record> taken;
    std::lock_guard<std::mutex> lock(mutex);
    // The swap empties the queue under a short lock: after three posts one call returns three
    // records and the next returns none.
    taken.swap(received);
    return taken;
}

template <typename Record>
void CEventQueue<Record>::Register(CEventQueue* queue)
{
    auto& registry = Registry<CEventQueue>::instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // A queue listed twice would receive each record twice.
    if (queue && std::find(registry.queues.begin(), registry.queues.end(), queue) == registry.queues.end())
        registry.queues.push_back(queue);
}

template <typename Record>
void CEventQueue<Record>::Unregister(CEventQueue* queue)
{
    auto& registry = Registry<CEventQueue>::instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.queues.erase(std::remove(registry.queues.begin(), registry.queues.end(), queue), registry.queues.end());
}

template <typename Record>
bool CEventQueue<Record>::IsRegistered(const CEventQueue* queue)
{
    auto& registry = Registry<CEventQueue>::instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    return std::find(registry.queues.begin(), registry.queues.end(), queue) != registry.queues.end();
}

template <typename Record>
void CEventQueue<Record>::Post(const Record& record)
{
    auto& registry = Registry<CEventQueue>::instance();
    std::lock_guard<std::mutex> lock(registry.mutex);
    for (CEventQueue* queue : registry.queues)
    {
        // The order is registry lock first, then queue lock. Code that took them the other way
        // round could deadlock with a post.
        std::lock_guard<std::mutex> queueLock(queue->mutex);
        queue->received.push_back(record);
    }
}

// The members are defined in this source file, so a new record type needs its own line here or it
// will not link.
template class CEventQueue<tTouchData>;
template class CEventQueue<tButtonData2>;
template class CEventQueue<tAccelerometerData>;

} // namespace Quenta
} // namespace Tovarin
