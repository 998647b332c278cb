#pragma once
// SpeechBuilder makes the spoken lines of the title folder's "audio/": it asks
// the synthesiser only for the lines whose text, speaker or synthesiser version
// changed since the last build (SpeechCache), runs as many at once as the
// machine has cores, and writes each through ToneWriter at the title's rate.
// A line that fails is named; the lines made before the failure are kept.

#include "SpeechManifest.h"

#include <cstddef>
#include <string>
#include <vector>

namespace AssetBuild
{

class SpeechBuilder
{
public:
    // `workDir` (made when missing) holds the record and the synthesiser's raw output.
    SpeechBuilder(std::string program, std::string audioDir, std::string workDir);

    // Makes the lines that need it and returns how many were synthesised.
    std::size_t build(const std::vector<SpeechLine>& lines, const std::string& origin);

private:
    std::string program;
    std::string audioDir;
    std::string workDir;
};

} // namespace AssetBuild
