#pragma once
// A WAV file read back as 16-bit samples, for tests of what a run let the player hear.

#include <string>
#include <vector>

struct WavSound
{
    int rate = 0;
    int channels = 0;
    std::vector<short> samples; // interleaved

    bool empty() const { return channels == 0; }
    long frames() const { return channels ? long(samples.size()) / channels : 0; }
    // The largest absolute sample, 0 for silence: of the whole sound, or of the frames
    // [firstFrame, firstFrame + count) that it has.
    int peak() const { return peak(0, frames()); }
    int peak(long firstFrame, long count) const;

    // Empty (no channels) when the file is missing or not a sound.
    static WavSound read(const std::string& path);
};
