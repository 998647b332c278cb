#pragma once
// A thread that calls one function at a steady period until it is stopped: how the host
// services that follow the real clock (mixer, microphone) keep up with it.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Tovarin
{
namespace Quenta
{

class PumpThread
{
public:
    PumpThread() = default;
    ~PumpThread() { Stop(); }

    PumpThread(const PumpThread&) = delete;
    PumpThread& operator=(const PumpThread&) = delete;

    void Start(unsigned periodMs, std::function<void()> tick);
    // Waits for a tick in progress; after it returns `tick` is not called again.
    void Stop();

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool quitting = false;
    std::thread thread;
};

} // namespace Quenta
} // namespace Tovarin
