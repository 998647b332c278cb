/*
 * Decodes a sound file through libsndfile into interleaved 16-bit samples and finds the loudest
 * within a span of frames.
 */
#include "WavSound.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

int WavSound::peak(long firstFrame, long count) const
{
    const long first = std::clamp(firstFrame, 0L, frames());
    const long end = std::clamp(first + std::max(count, 0L), first, frames());
    int peak = 0;
    // Stereo frames 3 and 4 are samples 6 to 9; int has room for the 32768 that -32768 gives.
    for (long i = first * channels; i < end * channels; ++i)
        peak = std::max(peak, std::abs(int(samples[size_t(i)])));
    return peak;
}

WavSound WavSound::read(const std::string& path)
{
    WavSound sound;
    SF_INFO info;
    // libsndfile wants the format field zero before opening for reading.
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return sound;
    sound.samples.resize(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_short(file, sound.samples.data(), info.frames);
    sf_close(file);
    // Cuts the zero-filled tail when fewer frames decode than the header gave.
    sound.samples.resize(size_t(std::max<sf_count_t>(read, 0)) * size_t(info.channels));
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    return sound;
}
