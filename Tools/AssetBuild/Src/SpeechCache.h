#pragma once
// SpeechCache is the asset build's record of the spoken lines it has made: for
// each file under "audio/", the signature (synthesiser, voice and text) it was
// made from. A line whose signature is unchanged and whose file is still there
// is not synthesised again. The record lives in the build tree; a missing or
// unreadable record only means that every line is made afresh.

#include <map>
#include <string>

namespace AssetBuild
{

class SpeechCache
{
public:
    SpeechCache() = default;

    // Reads the record at `path`; a missing one is empty, a damaged one is
    // reported as a warning and treated as empty.
    static SpeechCache load(const std::string& path);

    bool has(const std::string& file, const std::string& signature) const;
    void remember(const std::string& file, const std::string& signature);

    // Replaces the record at `path` whole (written aside, then renamed);
    // throws AssetError when it cannot be written.
    void save(const std::string& path) const;

private:
    std::map<std::string, std::string> signatures; // file -> signature
};

} // namespace AssetBuild
