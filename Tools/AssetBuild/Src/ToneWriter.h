#pragma once
// ToneWriter synthesises one SoundSource as a 22,050 Hz mono file through
// libsndfile: OGG Vorbis for ".ogg", 16-bit PCM for ".wav". Each note is a
// sine with short fades at both ends so the joins do not click.

#include "SoundManifest.h"

#include <string>

namespace AssetBuild
{

class ToneWriter
{
public:
    // Writes `sound` to `path`; throws AssetError when the file cannot be written.
    static void write(const SoundSource& sound, const std::string& path);
};

} // namespace AssetBuild
