#pragma once
// ToneWriter synthesises one SoundSource as a 22,050 Hz mono file through
// libsndfile: OGG Vorbis for ".ogg", 16-bit PCM for ".wav". Each note is a
// sine with short fades at both ends so the joins do not click. Any other
// samples (synthesised speech) are written through `writeSamples`. The same
// samples always give the same bytes: an OGG stream's serial number, random in
// the encoder, is fixed afterwards.

#include "SoundManifest.h"

#include <mutex>
#include <string>
#include <vector>

namespace AssetBuild
{

class ToneWriter
{
public:
    // Writes `sound` to `path`; throws AssetError when the file cannot be written.
    static void write(const SoundSource& sound, const std::string& path);

    // Writes mono samples at SoundManifest::Rate (full scale is 1) to `path`.
    // Safe from several threads: libsndfile keeps some state of its own (its
    // last error, the stream serial's random seed), so its use is serialised.
    static void writeSamples(const std::vector<float>& samples, const std::string& path);

    // Held by any other thread that opens a sound file through libsndfile.
    static std::mutex& libraryLock();
};

} // namespace AssetBuild
