#include "ToneWriter.h"

#include "Manifest.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace AssetBuild
{

namespace
{
const double Pi = 3.14159265358979323846;
const long long FadeFrames = SoundManifest::Rate / 200; // 5 ms

std::vector<float> synthesise(const SoundSource& sound)
{
    const long long frames = static_cast<long long>(sound.milliseconds) * SoundManifest::Rate / 1000;
    std::vector<float> samples(static_cast<std::size_t>(frames), 0.0f);
    if (sound.notes.empty() || sound.volume <= 0.0)
        return samples;
    const long long count = static_cast<long long>(sound.notes.size());
    for (long long n = 0; n < count; ++n)
    {
        const long long first = frames * n / count;
        const long long last = frames * (n + 1) / count;
        const long long length = last - first;
        const long long fade = std::max(1LL, std::min(FadeFrames, length / 2));
        for (long long i = 0; i < length; ++i)
        {
            const double envelope = std::min({1.0, double(i) / fade, double(length - 1 - i) / fade});
            const double phase = 2.0 * Pi * sound.notes[static_cast<std::size_t>(n)] * double(i) / SoundManifest::Rate;
            samples[static_cast<std::size_t>(first + i)] =
                static_cast<float>(sound.volume * envelope * std::sin(phase));
        }
    }
    return samples;
}
} // namespace

void ToneWriter::write(const SoundSource& sound, const std::string& path)
{
    const bool ogg = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = SoundManifest::Rate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw AssetError(path + ": cannot be written: " + sf_strerror(nullptr));
    const std::vector<float> samples = synthesise(sound);
    const sf_count_t written = sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    const int closed = sf_close(file);
    if (written != static_cast<sf_count_t>(samples.size()) || closed != 0)
        throw AssetError(path + ": cannot be written");
}

} // namespace AssetBuild
