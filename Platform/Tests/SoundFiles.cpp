/*
 * Synthesizes sine segments in memory, writes them through libsndfile in one call, and measures
 * WAV files by reading them back with WavSound.
 */
#include "SoundFiles.h"

#include "WavSound.h"

#include <sndfile.h>

#include <cmath>
#include <cstring>

namespace SoundFiles
{

bool write(const std::string& path, Format format, unsigned rate, unsigned channels,
           const std::vector<Segment>& segments)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = static_cast<int>(rate);
    info.channels = static_cast<int>(channels);
    info.format = format == Format::Wav ? (SF_FORMAT_WAV | SF_FORMAT_PCM_16) : (SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> frames;
    // The frame counter runs on across segments, so the sine keeps its phase where one segment
    // meets the next.
    long long n = 0;
    for (const Segment& s : segments)
    {
        // Widened before multiplying; the division drops part frames, so 250 ms at 22050 Hz gives
        // 5512 frames.
        const long long count = static_cast<long long>(s.milliseconds) * rate / 1000;
        for (long long i = 0; i < count; ++i, ++n)
        {
            const short v =
                static_cast<short>(std::lround(s.amplitude * 32767.0 * std::sin(2.0 * M_PI * 440.0 * n / rate)));
            // Samples are interleaved, with the same value for each channel.
            frames.insert(frames.end(), channels, v);
        }
    }
    const sf_count_t written = sf_writef_short(file, frames.data(), static_cast<sf_count_t>(frames.size() / channels));
    const bool ok = written == static_cast<sf_count_t>(frames.size() / channels);
    // sf_close comes first in the condition so that the file is closed even after a short write.
    return sf_close(file) == 0 && ok;
}

bool writeTone(const std::string& path, unsigned milliseconds, Format format, unsigned rate, unsigned channels)
{
    return write(path, format, rate, channels, {{milliseconds, 0.5}});
}

Peak peakOf(const std::string& path, long long firstFrame, long long frames)
{
    const WavSound sound = WavSound::read(path);
    // A sound that reads as empty gives -1 in both fields, which no real frame count or absolute
    // peak can equal.
    if (sound.empty())
        return {-1, -1};
    return {sound.frames(), sound.peak(long(firstFrame), long(frames))};
}

} // namespace SoundFiles
