/*
 * Plays sounds through OpenAL on a fixed set of voices, either on a real device or in a loopback
 * mixer that this code renders itself. Start loads or reuses a decoded buffer, claims a voice and
 * plays it; a pump timer or the virtual clock later finds finished voices and releases them.
 * `mutex` guards voices, cache and recording. Completions are gathered under it and posted to the
 * EventDispatcher after it is released, so a listener may call the engine from its handler.
 */
#include "HostAudioEngine.h"

#include "EventDispatcher.h"
#include "HostLog.h"
#include "SoundStartLog.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Tovarin
{
namespace Quenta
{

namespace
{

// 48 * 2^20 = 50331648 bytes of decoded samples.
const std::size_t kCacheLimitBytes = 48u << 20;
const unsigned kRenderChunkFrames = 1024;
const unsigned kPumpPeriodMs = 10;
const std::uint64_t kMaxCatchUpMs = 250;        // a stalled real-time pump skips, it does not burst
const tAudioPriority kSoundtrackPriority = 255; // a film's sound gives way to no effect

// Maps 0 to 100 onto a gain of 0 to 1: 50 gives 0.5, and anything above 100 is held at 1.
float gainOf(tAudioVolume volume) { return std::min<float>(volume, 100.0f) / 100.0f; }

} // namespace

// Decoded samples held by OpenAL, shared between the cache and the voices playing them. The last
// owner to let go deletes the OpenAL buffer, which needs a current context and no source still
// using it.
struct HostAudioEngine::Buffer
{
    ALuint name = 0;
    std::uint64_t frames = 0;
    unsigned rate = 0;
    std::size_t bytes = 0;
    ~Buffer() { alDeleteBuffers(1, &name); }
};

// Callers share ownership, so an engine still held by another static outlives this one at program
// end.
std::shared_ptr<HostAudioEngine> HostAudioEngine::Instance()
{
    static std::shared_ptr<HostAudioEngine> instance(new HostAudioEngine);
    return instance;
}

HostAudioEngine::HostAudioEngine()
{
    const char* choice = std::getenv("VANDREL_AUDIO");
    const bool wantLoopback = CKernelMPI::IsVirtualClock() || (choice && std::strcmp(choice, "loopback") == 0);
    // A loopback-only run loads no device back end (no sound server threads, no probing
    // messages); an explicit choice in the environment still wins.
    if (wantLoopback)
        setenv("ALSOFT_DRIVERS", "null", 0);
    // Without a usable device openDevice leaves `device` null, which leads to the loopback attempt
    // below.
    if (!wantLoopback && !openDevice())
        HostLog::report("Audio", "no audio output device; sound is mixed without output");
    if (!device && !openLoopback())
        HostLog::report("Audio", "cannot create the OpenAL loopback mixer; every start fails");

    if (context)
    {
        // With no context the list stays empty, so the loops over voices do nothing and a start
        // returns kNoAudioID.
        voices.resize(kVoices);
        for (Voice& voice : voices)
        {
            alGenSources(1, &voice.source);
            // Positions are taken relative to the listener, so a sound's pan does not depend on
            // where the listener is.
            alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        }
        alListenerf(AL_GAIN, gainOf(masterVolume));
    }

    // One driver at most is chosen: the virtual clock's advances or the timer. startMs is set
    // first because rendering measures time from it.
    followsVirtualClock = loopback && CKernelMPI::IsVirtualClock();
    startMs = CKernelMPI::NowMs();
    if (followsVirtualClock)
        ClockObserver::Add(this);
    else if (context)
        pump.Start(kPumpPeriodMs, [this] { pumpTick(); });
}

// The order matters: the drivers stop before the voices go, sources let go of their buffers before
// the cache frees them, and the context outlives both.
HostAudioEngine::~HostAudioEngine()
{
    if (followsVirtualClock)
        ClockObserver::Remove(this);
    pump.Stop();
    StopRecording();
    for (Voice& voice : voices)
    {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
        voice.buffer.reset();
    }
    cache.clear();
    alcMakeContextCurrent(nullptr);
    if (context)
        alcDestroyContext(context);
    if (device)
        alcCloseDevice(device);
}

bool HostAudioEngine::openDevice()
{
    device = alcOpenDevice(nullptr);
    if (!device)
        return false;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // OpenAL Soft's null back end opens without any hardware: treat it as no device.
    if (name && std::strcmp(name, "No Output") == 0)
    {
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context))
        return abandonDevice();
    return true;
}

// Undoes a half-made setup and returns false for the caller to pass on. `context` may be null
// here, when its creation was what failed.
bool HostAudioEngine::abandonDevice()
{
    if (context)
        alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    return false;
}

bool HostAudioEngine::openLoopback()
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return false;
    device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device)
        return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY, static_cast<ALCint>(kLoopbackRate),
                                 // No effects and no limiter: the mix only sums and pans, which keeps it fast.
                                 ALC_MAX_AUXILIARY_SENDS, 0, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    // Evaluated left to right: the format is checked before the context is made, and the context
    // is made before it becomes current. A failure at any step drops the device.
    if (!alcIsRenderFormatSupportedSOFT(device, kLoopbackRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT) ||
        !(context = alcCreateContext(device, attributes)) || !alcMakeContextCurrent(context))
        return abandonDevice();
    loopback = true;
    // Interleaved stereo: 1024 frames need 2048 samples.
    mix.resize(kRenderChunkFrames * 2);
    return true;
}

void HostAudioEngine::pumpTick()
{
    std::vector<Completion> completions;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (loopback)
        {
            const std::uint64_t now = CKernelMPI::NowMs();
            // Turns the frames rendered so far back into clock time; kLoopbackRate / 1000 is the
            // number of frames per millisecond.
            const std::uint64_t renderedMs = renderedFrames / (kLoopbackRate / 1000) + startMs;
            // After a stall the gap is skipped except for its last 250 ms. With startMs 0, 600 ms
            // rendered and the clock at 1000, rendering resumes at 750. Voices do not count the
            // skipped frames, so they continue where they were.
            if (now > renderedMs + kMaxCatchUpMs)
                renderedFrames = (now - kMaxCatchUpMs - startMs) * (kLoopbackRate / 1000);
            renderUntil(now, completions);
        }
        else
        {
            collectEnded(completions);
        }
    }
    post(completions);
}

void HostAudioEngine::OnClockAdvanced(std::uint64_t nowMs)
{
    // Runs inside the clock's advance. The lock must be free before Flush, which waits for
    // listeners that may themselves call the engine.
    std::vector<Completion> completions;
    {
        std::lock_guard<std::mutex> lock(mutex);
        renderUntil(nowMs, completions);
    }
    post(completions);
    // The advance returns only once its completions have reached their listeners.
    EventDispatcher::Instance().Flush();
}

// Mixes up to the given time in chunks of at most 1024 frames. The caller holds `mutex`.
void HostAudioEngine::renderUntil(std::uint64_t nowMs, std::vector<Completion>& completions)
{
    // A time before startMs would wrap round in the unsigned subtraction below.
    if (!context || nowMs < startMs)
        return;
    const std::uint64_t target = (nowMs - startMs) * (kLoopbackRate / 1000);
    while (renderedFrames < target)
    {
        const unsigned frames =
            static_cast<unsigned>(std::min<std::uint64_t>(target - renderedFrames, kRenderChunkFrames));
        alcRenderSamplesSOFT(device, mix.data(), frames);
        if (recording)
            sf_writef_short(recording, mix.data(), frames);
        renderedFrames += frames;
        // Paused voices stand still, so their count stays equal to the sound actually mixed.
        for (Voice& voice : voices)
            if (voice.id != kNoAudioID && !voice.paused)
                voice.playedFrames += frames;
        // Checked after each chunk, so a voice that ends in the middle of a long advance is freed
        // at that chunk and not at the end.
        collectEnded(completions);
    }
}

void HostAudioEngine::collectEnded(std::vector<Completion>& completions)
{
    for (Voice& voice : voices)
    {
        // Looping sounds end by request or by displacement, and paused ones wait for Resume.
        if (voice.id == kNoAudioID || voice.looping || voice.paused)
            continue;
        bool ended;
        if (loopback)
        {
            // Compares durations at two sample rates without dividing: 22050 frames at 22050 Hz
            // last one second and end once playedFrames reaches kLoopbackRate.
            ended = voice.playedFrames * voice.buffer->rate >= voice.buffer->frames * kLoopbackRate;
        }
        else
        {
            ALint state = AL_STOPPED;
            alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
            ended = state == AL_STOPPED;
        }
        if (ended)
            release(voice, true, completions);
    }
}

// Frees a voice and, if `complete` is set and it has a listener, queues the message. The caller
// holds `mutex` and posts the completions after unlocking.
void HostAudioEngine::release(Voice& voice, bool complete, std::vector<Completion>& completions)
{
    alSourceStop(voice.source);
    // The source must let go of the buffer before the reference below is dropped, since OpenAL
    // refuses to delete a buffer that is attached to a source.
    alSourcei(voice.source, AL_BUFFER, 0);
    // Built before the id is cleared, because the message carries it.
    if (complete && voice.listener)
        completions.push_back(Completion{voice.listener, tAudioMsgAudioCompleted{voice.id, voice.payload}});
    voice.id = kNoAudioID;
    voice.buffer.reset();
    voice.listener = nullptr;
}

// Call without `mutex` held; the dispatcher delivers later on its own thread.
void HostAudioEngine::post(std::vector<Completion>& completions)
{
    for (const Completion& c : completions)
        EventDispatcher::Instance().Post(c.listener, std::unique_ptr<IEventMessage>(new CAudioEventMessage(c.data)));
    completions.clear();
}

HostAudioEngine::Voice* HostAudioEngine::find(tAudioID id)
{
    // Free voices carry this id, so without the test an invalid id would match one of them.
    if (id == kNoAudioID)
        return nullptr;
    for (Voice& voice : voices)
        if (voice.id == id)
            return &voice;
    return nullptr;
}

// Returns the first free voice, or under kAudioPolicyPreemptLower the least important one whose
// priority is not above the request. With priorities 5, 3, 3 for ids 10, 11, 12 and a request of
// 4, id 11 gives way. Null means that the new sound is refused.
HostAudioEngine::Voice* HostAudioEngine::claimVoice(tAudioPriority priority, std::vector<Completion>& completions)
{
    Voice* victim = nullptr;
    for (Voice& voice : voices)
    {
        if (voice.id == kNoAudioID)
            return &voice;
        // Ids grow, so among equals the oldest sound gives way.
        if (voice.priority <= priority && (!victim || voice.priority < victim->priority ||
                                           (voice.priority == victim->priority && voice.id < victim->id)))
            victim = &voice;
    }
    if (priorityPolicy != kAudioPolicyPreemptLower || !victim)
        return nullptr;
    // The displaced sound did not end by request: its listener learns that it is over.
    release(*victim, !victim->looping, completions);
    return victim;
}

std::shared_ptr<HostAudioEngine::Buffer> HostAudioEngine::load(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
    {
        HostLog::report("Audio", "cannot open " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    // Size and modification time are part of the key, so a file changed on disk is decoded again
    // and its old entry ages out.
    const std::string key = path + '\n' + std::to_string(st.st_size) + '\n' + std::to_string(st.st_mtim.tv_sec) + '.' +
                            std::to_string(st.st_mtim.tv_nsec);
    for (auto it = cache.begin(); it != cache.end(); ++it)
    {
        if (it->first == key)
        {
            // Moves the hit to the back without copying it, which keeps the list ordered from
            // least to most recently used.
            cache.splice(cache.end(), cache, it);
            return it->second;
        }
    }

    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        HostLog::report("Audio", "cannot decode " + path + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    std::shared_ptr<Buffer> buffer = decode(file, info, path);
    if (!buffer)
        return nullptr;
    cache.emplace_back(key, buffer);
    cacheBytes += buffer->bytes;
    // Drop the least recently used sounds that no voice plays.
    for (auto it = cache.begin(); cacheBytes > kCacheLimitBytes && it != cache.end();)
    {
        // A count of 1 means that the cache is the sole owner. Sounds in use stay, so the total
        // may remain above the limit until a later load.
        if (it->second.use_count() == 1 && it->second != buffer)
        {
            cacheBytes -= it->second->bytes;
            it = cache.erase(it);
        }
        else
        {
            ++it;
        }
    }
    return buffer;
}

// Takes over `file` and closes it on every path, so callers must not use it afterwards.
std::shared_ptr<HostAudioEngine::Buffer> HostAudioEngine::decode(SNDFILE* file, const SF_INFO& info,
                                                                 const std::string& name)
{
    if ((info.channels != 1 && info.channels != 2) || info.frames <= 0 || info.samplerate <= 0)
    {
        HostLog::report("Audio", "unsupported sound " + name + " (" + std::to_string(info.channels) + " channels, " +
                                     std::to_string(info.frames) + " frames)");
        sf_close(file);
        return nullptr;
    }
    std::vector<short> samples(static_cast<std::size_t>(info.frames) * info.channels);
    // Counts frames, not samples. A file may yield fewer than its header announces, so the sizes
    // below use `read`: 1000 stereo frames make 2000 samples, or 4000 bytes.
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (read <= 0)
    {
        HostLog::report("Audio", "cannot decode " + name);
        return nullptr;
    }

    auto buffer = std::make_shared<Buffer>();
    buffer->frames = static_cast<std::uint64_t>(read);
    buffer->rate = static_cast<unsigned>(info.samplerate);
    buffer->bytes = static_cast<std::size_t>(read) * info.channels * sizeof(short);
    alGenBuffers(1, &buffer->name);
    alBufferData(buffer->name, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(buffer->bytes), info.samplerate);
    if (alGetError() != AL_NO_ERROR)
    {
        HostLog::report("Audio", "cannot load " + name + " into the mixer");
        // Returning drops the Buffer, whose destructor deletes the OpenAL name just generated.
        return nullptr;
    }
    return buffer;
}

tAudioID HostAudioEngine::Start(const std::string& path, tAudioPriority priority, tAudioVolume volume, tAudioPan pan,
                                const IEventListener* listener, std::uint32_t payload, bool loop)
{
    // Filled when this start displaces another sound, whose listener is then told even though this
    // call was about a new one.
    std::vector<Completion> completions;
    tAudioID id = kNoAudioID;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!context)
            return kNoAudioID;
        std::shared_ptr<Buffer> buffer = load(path);
        if (!buffer)
            return kNoAudioID;
        id = play(buffer, path, priority, volume, pan, listener, payload, loop, completions);
    }
    post(completions);
    return id;
}

tAudioID HostAudioEngine::StartEncoded(const std::string& name, const std::vector<unsigned char>& encoded,
                                       tAudioVolume volume, bool loop)
{
    // libsndfile reads the bytes through its virtual input.
    struct Memory
    {
        const std::vector<unsigned char>& bytes;
        sf_count_t at;

        static sf_count_t length(void* self) { return sf_count_t(static_cast<Memory*>(self)->bytes.size()); }
        // The result is held within 0 and the length: in 100 bytes, -44 from the end gives 56, and
        // a seek beyond the end gives 100.
        static sf_count_t seek(sf_count_t offset, int whence, void* self)
        {
            Memory& m = *static_cast<Memory*>(self);
            const sf_count_t base = whence == SEEK_CUR ? m.at : whence == SEEK_END ? length(self) : 0;
            m.at = std::max<sf_count_t>(0, std::min(base + offset, length(self)));
            return m.at;
        }
        static sf_count_t read(void* out, sf_count_t count, void* self)
        {
            Memory& m = *static_cast<Memory*>(self);
            // Near the end a read returns what is left, and 0 once nothing is.
            const sf_count_t got = std::max<sf_count_t>(0, std::min(count, length(self) - m.at));
            if (got > 0)
                std::memcpy(out, m.bytes.data() + m.at, std::size_t(got));
            m.at += got;
            return got;
        }
        static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
        static sf_count_t tell(void* self) { return static_cast<Memory*>(self)->at; }
    };

    std::vector<Completion> completions;
    tAudioID id = kNoAudioID;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!context)
            return kNoAudioID;
        // Refers to `encoded` without copying it. That suffices because decode closes the file
        // before this call ends, after the samples have been copied into OpenAL.
        Memory memory{encoded, 0};
        SF_VIRTUAL_IO io = {&Memory::length, &Memory::seek, &Memory::read, &Memory::write, &Memory::tell};
        SF_INFO info;
        std::memset(&info, 0, sizeof info);
        SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
        if (!file)
        {
            HostLog::report("Audio", "cannot decode " + name + ": " + sf_strerror(nullptr));
            return kNoAudioID;
        }
        std::shared_ptr<Buffer> buffer = decode(file, info, name);
        if (!buffer)
            return kNoAudioID;
        // Not cached, and started without a listener, so nobody is notified when it ends.
        id = play(buffer, name, kSoundtrackPriority, volume, 0, nullptr, 0, loop, completions);
    }
    post(completions);
    return id;
}

// Shared last step of both starts. The caller holds `mutex` and posts `completions` after
// releasing it.
tAudioID HostAudioEngine::play(const std::shared_ptr<Buffer>& buffer, const std::string& path, tAudioPriority priority,
                               tAudioVolume volume, tAudioPan pan, const IEventListener* listener,
                               std::uint32_t payload, bool loop, std::vector<Completion>& completions)
{
    Voice* voice = claimVoice(priority, completions);
    if (!voice)
    {
        HostLog::report("Audio", "no free voice for " + path);
        return kNoAudioID;
    }
    // Ids grow, skipping kNoAudioID on wrap-around, so an old id does not find the sound that
    // later takes over its voice.
    const tAudioID id = nextId++;
    if (nextId == kNoAudioID)
        nextId = 1;
    voice->id = id;
    voice->buffer = buffer;
    voice->path = path;
    voice->priority = priority;
    voice->volume = volume;
    voice->looping = loop;
    voice->paused = false;
    // Completions are delivered to the listener, never through this pointer's constness.
    voice->listener = const_cast<IEventListener*>(listener);
    voice->payload = payload;
    voice->playedFrames = 0;

    const float x = std::max(-1.0f, std::min(1.0f, pan / 100.0f));
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer->name));
    alSourcei(voice->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(voice->source, AL_GAIN, gainOf(volume));
    // Places the sound on a half circle of radius 1 before the listener, so panning changes
    // direction but not distance: a pan of 60 gives x 0.6 and z -0.8.
    alSource3f(voice->source, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    alSourcePlay(voice->source);
    SoundStartLog::Note(path, priority, volume, loop);
    return id;
}

// An unknown or already finished id does nothing. With sendDoneMessage the listener gets the same
// message as at a natural end.
void HostAudioEngine::Stop(tAudioID id, bool sendDoneMessage)
{
    std::vector<Completion> completions;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (Voice* voice = find(id))
            release(*voice, sendDoneMessage, completions);
    }
    post(completions);
}

void HostAudioEngine::Pause(tAudioID id)
{
    std::lock_guard<std::mutex> lock(mutex);
    Voice* voice = find(id);
    if (voice && !voice->paused)
    {
        // The flag stops the frame count in renderUntil and keeps collectEnded from treating the
        // voice as finished.
        voice->paused = true;
        alSourcePause(voice->source);
    }
}

void HostAudioEngine::Resume(tAudioID id)
{
    std::lock_guard<std::mutex> lock(mutex);
    Voice* voice = find(id);
    if (voice && voice->paused)
    {
        voice->paused = false;
        // Playing a paused source continues from where it stopped rather than from the start.
        alSourcePlay(voice->source);
    }
}

// Also true for a paused sound, and for one that has run out but has not yet been collected.
bool HostAudioEngine::IsPlaying(tAudioID id)
{
    std::lock_guard<std::mutex> lock(mutex);
    return find(id) != nullptr;
}

bool HostAudioEngine::IsAnyPlaying()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const Voice& voice : voices)
        if (voice.id != kNoAudioID)
            return true;
    return false;
}

void HostAudioEngine::SetVolume(tAudioID id, tAudioVolume volume)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (Voice* voice = find(id))
    {
        voice->volume = volume;
        alSourcef(voice->source, AL_GAIN, gainOf(volume));
    }
}

void HostAudioEngine::StopAll()
{
    // Stays empty, because `complete` is false: listeners are not told about sounds stopped this
    // way.
    std::vector<Completion> ignored;
    std::lock_guard<std::mutex> lock(mutex);
    for (Voice& voice : voices)
        if (voice.id != kNoAudioID)
            release(voice, false, ignored);
}

void HostAudioEngine::SetMasterVolume(tAudioVolume volume)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Remembered even without a context, so GetMasterVolume returns what was set.
    masterVolume = volume;
    if (context)
        alListenerf(AL_GAIN, gainOf(volume));
}

tAudioVolume HostAudioEngine::GetMasterVolume()
{
    std::lock_guard<std::mutex> lock(mutex);
    return masterVolume;
}

void HostAudioEngine::SetPriorityPolicy(std::uint32_t policy)
{
    std::lock_guard<std::mutex> lock(mutex);
    priorityPolicy = policy;
}

std::uint32_t HostAudioEngine::GetPriorityPolicy()
{
    std::lock_guard<std::mutex> lock(mutex);
    return priorityPolicy;
}

bool HostAudioEngine::GetSoundInfo(tAudioID id, CAudioMPI::SoundInfo& info)
{
    std::lock_guard<std::mutex> lock(mutex);
    const Voice* voice = find(id);
    if (!voice)
        return false;
    info = describe(*voice);
    return true;
}

std::vector<CAudioMPI::SoundInfo> HostAudioEngine::GetSounds()
{
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<CAudioMPI::SoundInfo> sounds;
    for (const Voice& voice : voices)
        if (voice.id != kNoAudioID)
            sounds.push_back(describe(voice));
    // Voices are reused in any order; sorting by id lists the sounds in the order they were
    // started.
    std::sort(sounds.begin(), sounds.end(),
              [](const CAudioMPI::SoundInfo& a, const CAudioMPI::SoundInfo& b) { return a.id < b.id; });
    return sounds;
}

CAudioMPI::SoundInfo HostAudioEngine::describe(const Voice& voice)
{
    return CAudioMPI::SoundInfo{voice.id, voice.path, voice.priority, voice.volume, voice.looping, voice.paused};
}

bool HostAudioEngine::StartRecording(const std::string& wavPath)
{
    std::lock_guard<std::mutex> lock(mutex);
    // On a device OpenAL mixes out of reach; in loopback the samples pass through renderUntil,
    // which writes them to the file.
    if (!loopback)
    {
        HostLog::report("Audio", "the mix plays on a device and cannot be recorded");
        return false;
    }
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = kLoopbackRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(wavPath.c_str(), SFM_WRITE, &info);
    if (!file)
    {
        HostLog::report("Audio", "cannot write the mix to " + wavPath + ": " + sf_strerror(nullptr));
        return false;
    }
    // The old recording is closed after the new file has opened, so a failed start leaves it
    // running.
    if (recording)
        sf_close(recording);
    recording = file;
    return true;
}

// Does nothing without a recording, which lets the destructor call it unconditionally.
void HostAudioEngine::StopRecording()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (recording)
        sf_close(recording);
    recording = nullptr;
}

} // namespace Quenta
} // namespace Tovarin
