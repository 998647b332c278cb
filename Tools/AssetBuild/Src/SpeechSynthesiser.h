#pragma once
// SpeechSynthesiser runs the speech synthesiser program (espeak-ng, from the
// Debian package "espeak-ng") for one line at a time: no shell, an argument
// vector, the text on the program's standard input and its WAV output in a
// work folder. The result is mixed to mono, brought to the title's rate and
// returned as samples. Safe to call from several threads at once.

#include "SpeechManifest.h"

#include <string>
#include <vector>

namespace AssetBuild
{

class SpeechSynthesiser
{
public:
    // `program` is looked up in PATH unless it holds a "/"; `workDir` takes the
    // synthesiser's raw output and messages and must exist.
    SpeechSynthesiser(std::string program, std::string workDir);

    // The first line the program prints for "--version". Throws AssetError
    // naming the package when the program cannot be run at all.
    std::string version() const;

    // The arguments (after the program) a line is synthesised with, the raw
    // output going to `wavPath`.
    static std::vector<std::string> arguments(const Speaker& speaker, const std::string& wavPath);

    // Synthesises `line`; throws AssetError beginning with `where` when the
    // program fails or writes no sound.
    std::vector<float> synthesise(const SpeechLine& line, const std::string& where) const;

    // Linear resampling of mono samples from `rate` to SoundManifest::Rate.
    static std::vector<float> resample(const std::vector<float>& samples, int rate);

private:
    std::string program;
    std::string workDir;
};

} // namespace AssetBuild
