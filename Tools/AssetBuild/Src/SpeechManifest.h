#pragma once
// SpeechManifest reads "speech.json" (described in Assets/README.md): the
// spoken lines the asset build synthesises into the title folder's "audio/".
// Each line is a file name and a text; its speaker (the synthesiser's voice,
// pitch and speed) comes from the longest file-name prefix in the manifest's
// prefix table, unless the line names a speaker of its own. With "numbers" on,
// the spoken numbers are added by rule (NumberLines). Every problem throws
// AssetError naming the file and the line.

#include <map>
#include <string>
#include <vector>

namespace AssetBuild
{

struct Speaker
{
    std::string name;
    std::string voice; // synthesiser voice and variant, e.g. "en-us+f3"
    int pitch = 50;    // 0..99
    int speed = 160;   // words a minute
};

struct SpeechLine
{
    std::string file; // plain name under "audio/", ".ogg" or ".wav"
    std::string text;
    Speaker speaker;
};

class SpeechManifest
{
public:
    // `origin` names the source in error messages (usually its file path).
    static SpeechManifest parse(const std::string& json, const std::string& origin);

    // The speaker a file name gets from the prefix table; throws AssetError
    // naming `where` when no prefix matches.
    const Speaker& speakerFor(const std::string& file, const std::string& where) const;

    const std::vector<SpeechLine>& getLines() const { return lines; }

private:
    std::map<std::string, Speaker> speakers;
    std::map<std::string, std::string> prefixes; // file-name prefix -> speaker name
    std::vector<SpeechLine> lines;
};

} // namespace AssetBuild
