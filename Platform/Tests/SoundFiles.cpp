#include "SoundFiles.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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
    long long n = 0;
    for (const Segment& s : segments)
    {
        const long long count = static_cast<long long>(s.milliseconds) * rate / 1000;
        for (long long i = 0; i < count; ++i, ++n)
        {
            const short v =
                static_cast<short>(std::lround(s.amplitude * 32767.0 * std::sin(2.0 * M_PI * 440.0 * n / rate)));
            frames.insert(frames.end(), channels, v);
        }
    }
    const sf_count_t written = sf_writef_short(file, frames.data(), static_cast<sf_count_t>(frames.size() / channels));
    const bool ok = written == static_cast<sf_count_t>(frames.size() / channels);
    return sf_close(file) == 0 && ok;
}

bool writeTone(const std::string& path, unsigned milliseconds, Format format, unsigned rate, unsigned channels)
{
    return write(path, format, rate, channels, {{milliseconds, 0.5}});
}

Peak peakOf(const std::string& path, long long firstFrame, long long frames)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {-1, -1};
    Peak result{info.frames, 0};
    sf_seek(file, firstFrame, SEEK_SET);
    std::vector<short> samples(static_cast<std::size_t>(std::max(0LL, frames)) * info.channels);
    const sf_count_t read = sf_readf_short(file, samples.data(), frames);
    for (sf_count_t i = 0; i < read * info.channels; ++i)
        result.peak = std::max(result.peak, std::abs(static_cast<int>(samples[i])));
    sf_close(file);
    return result;
}

} // namespace SoundFiles
