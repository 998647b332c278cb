#pragma once
// SoundManifest reads "audio.json" (described in Assets/README.md): the sounds
// the asset build synthesises into the title folder's "audio/" folder, each a
// file name, a length and a simple tone (one frequency or a run of notes, and
// a volume). Every problem throws AssetError naming the file and the entry.

#include <string>
#include <vector>

namespace AssetBuild
{

struct SoundSource
{
    std::string file; // plain name under "audio/", ".ogg" or ".wav"
    int milliseconds = 0;
    double volume = 0.0;       // 0..1 of full scale; 0 is silence
    std::vector<double> notes; // Hz, played one after another in equal parts; empty: silence
};

class SoundManifest
{
public:
    static const int Rate = 22050;

    // `origin` names the source in error messages (usually its file path).
    static std::vector<SoundSource> parse(const std::string& json, const std::string& origin);

    // Throws AssetError naming `where` unless `name` is a plain file name
    // (no folder: the player looks only in "audio/") ending in .ogg or .wav.
    static void checkFileName(const std::string& name, const std::string& where);
};

} // namespace AssetBuild
