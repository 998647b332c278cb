/*
 * Feeds any number of sound captures from one shared source: a fed file, the OpenAL capture
 * device, or silence. The first Start() opens the source and the Stop() of the last capture closes
 * it. Clock advances or pump ticks call pull(), which fetches the samples now due; hear() records
 * them and compares block peaks with each capture's threshold. The mutex guards captures and
 * source, while triggers are gathered under it and posted after it is released, so a listener may
 * call back in without deadlock.
 */
#include "HostMicrophone.h"

#include "CHostMicrophone.h"
#include "EventDispatcher.h"
#include "HostLog.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tovarin
{
namespace Quenta
{

namespace
{

// At 22050 samples per second a block is 441 samples.
const unsigned kBlocksPerSecond = 50; // 20 ms blocks
const unsigned kPumpPeriodMs = 20;
const unsigned kDeviceRate = 22050;

// The whole file as mono 16-bit samples; empty (with a message) when it cannot be read.
std::vector<short> readMono(const std::string& path, unsigned& rate)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        HostLog::report("Microphone", "cannot read the fed file " + path + ": " + sf_strerror(nullptr));
        return {};
    }
    std::vector<short> frames(static_cast<std::size_t>(info.frames) * info.channels);
    const sf_count_t read = sf_readf_short(file, frames.data(), info.frames);
    sf_close(file);
    // Sized by what was really read, which may be less than the header's frame count.
    std::vector<short> mono(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)));
    for (std::size_t i = 0; i < mono.size(); ++i)
    {
        // Channels are averaged in an int, where the sum cannot overflow as a short could: 30000
        // and 20000 give 25000.
        int sum = 0;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * info.channels + c];
        mono[i] = static_cast<short>(sum / info.channels);
    }
    rate = static_cast<unsigned>(info.samplerate);
    return mono;
}

} // namespace

HostMicrophone& HostMicrophone::Instance()
{
    static HostMicrophone instance;
    return instance;
}

HostMicrophone::HostMicrophone()
{
    // Registered for good: a capture stopped from inside an advance must not wait for it.
    if (CKernelMPI::IsVirtualClock())
        ClockObserver::Add(this);
    else
        pump.Start(kPumpPeriodMs, [this] { pumpTick(); });
}

HostMicrophone::~HostMicrophone()
{
    if (CKernelMPI::IsVirtualClock())
        ClockObserver::Remove(this);
    // Ticks end before the lock is taken: pumpTick() needs the same mutex, so waiting for it with
    // the lock held could hang.
    pump.Stop();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (Capture& capture : captures)
            if (capture.file)
                sf_close(capture.file);
        captures.clear();
        closeSource();
    }
}

// Called with the mutex held. A fed file takes precedence over the device and sets the rate; under
// the virtual clock the device is never opened.
void HostMicrophone::openSource()
{
    sourceOpen = true;
    sourceStartMs = CKernelMPI::NowMs();
    sourceSamples = 0;
    pending.clear();
    feedPos = 0;
    if (!feedPath.empty())
    {
        feed = readMono(feedPath, rate);
        return;
    }
    feed.clear();
    rate = kDeviceRate;
    if (CKernelMPI::IsVirtualClock())
        return; // a scripted run hears only what it feeds
    // The last argument is the buffer size in samples: 11025, half a second, which leaves room for
    // late 20 ms ticks.
    device = alcCaptureOpenDevice(nullptr, kDeviceRate, AL_FORMAT_MONO16, kDeviceRate / 2);
    if (!device)
    {
        HostLog::report("Microphone", "no capture device; captures hear silence");
        return;
    }
    alcCaptureStart(device);
}

void HostMicrophone::closeSource()
{
    CHostMicrophone::SetListener(nullptr);
    if (device)
    {
        alcCaptureStop(device);
        alcCaptureCloseDevice(device);
        device = nullptr;
    }
    feed.clear();
    sourceOpen = false;
}

// The path is read when the source opens, so a change does not reach captures already running; it
// counts from the next opening.
void HostMicrophone::SetFeed(const std::string& wavPath)
{
    std::lock_guard<std::mutex> lock(mutex);
    feedPath = wavPath;
}

tAudCapHndl HostMicrophone::Start(const std::string& path, IEventListener* listener, std::int32_t threshold,
                                  const CCameraMPI* owner)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!sourceOpen)
    {
        openSource();
        // The launcher's scripted "sound heard" events reach the running captures.
        CHostMicrophone::SetListener([] { HostMicrophone::Instance().heardFromScript(); });
    }
    SNDFILE* file = nullptr;
    if (!path.empty())
    {
        SF_INFO info;
        std::memset(&info, 0, sizeof info);
        // Recordings take the source's rate, so the source must be open by now; a feed at 44100 Hz
        // gives a 44100 Hz file.
        info.samplerate = static_cast<int>(rate);
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file)
        {
            HostLog::report("Microphone", "cannot record to " + path + ": " + sf_strerror(nullptr));
            // If this call opened the source, no capture exists whose Stop() would close it again.
            if (captures.empty())
                closeSource();
            return kInvalidAudCapHndl;
        }
    }
    const tAudCapHndl handle = nextHandle++;
    // The invalid handle is skipped when the counter reaches it, and numbering restarts at 1.
    if (nextHandle == kInvalidAudCapHndl)
        nextHandle = 1;
    // A capture starts as not having heard anything, so a quiet beginning sends no message and the
    // first loud block does.
    captures.push_back(Capture{handle, owner, listener, threshold, false, file});
    return handle;
}

bool HostMicrophone::Stop(tAudCapHndl handle)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = std::find_if(captures.begin(), captures.end(), [&](const Capture& c) { return c.handle == handle; });
        if (it == captures.end())
            return false;
        // Closing also completes the WAV header with the final length.
        if (it->file)
            sf_close(it->file);
        captures.erase(it);
        if (captures.empty())
            closeSource();
    }
    // Messages already queued are delivered before this returns, so the owner may
    // destroy the listener as soon as the capture is stopped.
    EventDispatcher::Instance().Flush();
    return true;
}

void HostMicrophone::StopAllOf(const CCameraMPI* owner)
{
    // Handles are copied first because Stop() takes the same mutex and erases from captures.
    std::vector<tAudCapHndl> handles;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Capture& capture : captures)
            if (capture.owner == owner)
                handles.push_back(capture.handle);
    }
    for (tAudCapHndl handle : handles)
        Stop(handle);
}

// The heard state stays as it is; the next full block is judged by the new threshold and may then
// send a change.
void HostMicrophone::SetThreshold(const CCameraMPI* owner, std::int32_t threshold)
{
    std::lock_guard<std::mutex> lock(mutex);
    for (Capture& capture : captures)
        if (capture.owner == owner)
            capture.threshold = threshold;
}

// Triggers each capture that has a listener, whatever its threshold, with the highest 16-bit
// level. The heard state is untouched, so detection from real samples goes on as before.
void HostMicrophone::heardFromScript()
{
    std::vector<Trigger> triggers;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Capture& capture : captures)
        {
            if (!capture.listener)
                continue;
            tAudioTriggeredData data = {};
            data.captureHandle = capture.handle;
            data.triggered = 1;
            data.level = 32767;
            triggers.push_back(Trigger{capture.listener, data});
        }
    }
    post(triggers);
    EventDispatcher::Instance().Flush();
}

void HostMicrophone::OnClockAdvanced(std::uint64_t nowMs)
{
    std::vector<Trigger> triggers;
    {
        std::lock_guard<std::mutex> lock(mutex);
        pull(nowMs, triggers);
    }
    post(triggers);
    // Waits for delivery, so listeners have handled the triggers before this clock step returns.
    // pumpTick() only queues them.
    EventDispatcher::Instance().Flush();
}

void HostMicrophone::pumpTick()
{
    std::vector<Trigger> triggers;
    {
        std::lock_guard<std::mutex> lock(mutex);
        pull(CKernelMPI::NowMs(), triggers);
    }
    post(triggers);
}

void HostMicrophone::pull(std::uint64_t nowMs, std::vector<Trigger>& triggers)
{
    if (!sourceOpen || nowMs < sourceStartMs)
        return;
    if (device)
    {
        ALCint available = 0;
        // Asks how many samples are waiting, as alcCaptureSamples must not be asked for more.
        alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
        if (available <= 0)
            return;
        std::vector<short> samples(static_cast<std::size_t>(available));
        alcCaptureSamples(device, samples.data(), available);
        hear(samples.data(), samples.size(), triggers);
        return;
    }
    // A fed file (or silence) is heard at the pace of the clock.
    const std::uint64_t due = (nowMs - sourceStartMs) * rate / 1000;
    // due counts from the start of the source, so rounding does not add up: at 22050 Hz, 10 ms
    // give 220 samples and 20 ms give 441, making the second step 221.
    if (due <= sourceSamples)
        return;
    // Filled with zeros first, so silence follows once the feed runs out.
    std::vector<short> samples(static_cast<std::size_t>(due - sourceSamples), 0);
    for (std::size_t i = 0; i < samples.size() && feedPos < feed.size(); ++i)
        samples[i] = feed[feedPos++];
    sourceSamples = due;
    hear(samples.data(), samples.size(), triggers);
}

// Called with the mutex held. Files receive the samples at once, while peaks are taken over whole
// blocks, with the remainder waiting in pending.
void HostMicrophone::hear(const short* samples, std::size_t count, std::vector<Trigger>& triggers)
{
    for (Capture& capture : captures)
        if (capture.file)
            sf_write_short(capture.file, samples, static_cast<sf_count_t>(count));

    pending.insert(pending.end(), samples, samples + count);
    // A rate below 50 would give a block of 0 and a loop that never advances, hence the minimum of
    // 1.
    const std::size_t block = std::max(1u, rate / kBlocksPerSecond);
    std::size_t start = 0;
    // With 1000 samples pending and blocks of 441, two blocks are judged and 118 samples stay for
    // the next call.
    for (; start + block <= pending.size(); start += block)
    {
        int peak = 0;
        for (std::size_t i = start; i < start + block; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(pending[i])));
        for (Capture& capture : captures)
        {
            const bool loud = peak >= capture.threshold;
            // Only changes are sent: with threshold 1000, peaks of 200, 1500, 1800 and 300 send a
            // trigger at 1500 and its end at 300.
            if (loud == capture.heard || !capture.listener)
                continue;
            capture.heard = loud;
            tAudioTriggeredData data = {};
            data.captureHandle = capture.handle;
            data.triggered = loud ? 1 : 0;
            data.level = static_cast<std::uint32_t>(peak);
            triggers.push_back(Trigger{capture.listener, data});
        }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(start));
}

// Call without the mutex held. Each message is handed to the dispatcher, in the order the blocks
// were heard.
void HostMicrophone::post(std::vector<Trigger>& triggers)
{
    for (const Trigger& t : triggers)
        EventDispatcher::Instance().Post(t.listener, std::unique_ptr<IEventMessage>(new CCameraEventMessage(t.data)));
    triggers.clear();
}

} // namespace Quenta
} // namespace Tovarin
