#pragma once
// Test sounds made on the spot: tones and silences of exact lengths written through
// libsndfile as WAV or OGG Vorbis, and the loudness of a stretch of a WAV.

#include <string>
#include <vector>

namespace SoundFiles
{

enum class Format
{
    Wav,
    Ogg
};

struct Segment
{
    unsigned milliseconds;
    double amplitude; // 0 for silence, up to 1 for full scale
};

// A 440 Hz tone (or silence) made of the given segments; false on failure.
bool write(const std::string& path, Format format, unsigned rate, unsigned channels,
           const std::vector<Segment>& segments);

// One tone of the given length at half scale.
bool writeTone(const std::string& path, unsigned milliseconds, Format format = Format::Wav, unsigned rate = 22050,
               unsigned channels = 1);

// Frames and the largest absolute sample in [firstFrame, firstFrame + frames) of a WAV.
struct Peak
{
    long long totalFrames;
    int peak;
};
Peak peakOf(const std::string& path, long long firstFrame, long long frames);

} // namespace SoundFiles
