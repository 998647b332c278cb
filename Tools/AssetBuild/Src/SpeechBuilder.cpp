/*
 * Brings the spoken files up to date in three passes. Each line's signature is first compared with
 * the saved record, then the stale lines are shared out among threads, and after all threads have
 * joined the successes are added to a fresh record and the failures are reported. Threads share
 * the job counter and the failure list; the record is touched by the calling thread alone, so it
 * needs no lock.
 */
#include "SpeechBuilder.h"

#include "Manifest.h"
#include "SoundManifest.h"
#include "SpeechCache.h"
#include "SpeechSynthesiser.h"
#include "ToneWriter.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace AssetBuild
{

namespace
{
// Bumped whenever the way a line is turned into a file changes.
const char* const Format = "mono 22050 linear v1";

// The output path is passed as "" so that moving the work folder does not change a signature. The
// text comes last, after the version, the format and the voice arguments, so a change to any of
// them makes the line stale.
std::string signature(const std::string& synthesiser, const SpeechLine& line)
{
    std::string text = synthesiser + "\n" + Format + "\n";
    for (const std::string& argument : SpeechSynthesiser::arguments(line.speaker, ""))
        text += argument + " ";
    return text + "\n" + line.text;
}
} // namespace

SpeechBuilder::SpeechBuilder(std::string program, std::string audioDir, std::string workDir)
    : program(std::move(program)), audioDir(std::move(audioDir)), workDir(std::move(workDir))
{
}

std::size_t SpeechBuilder::build(const std::vector<SpeechLine>& lines, const std::string& origin)
{
    std::error_code error;
    for (const std::string& folder : {workDir, audioDir})
    {
        fs::create_directories(folder, error);
        if (error)
            throw AssetError(folder + ": cannot be created: " + error.message());
    }
    const SpeechSynthesiser synthesiser(program, workDir);
    const std::string version = synthesiser.version();
    const std::string recordPath = (fs::path(workDir) / "record.json").string();
    const SpeechCache previous = SpeechCache::load(recordPath);

    // The record keeps only current lines, so a removed line is made again if it comes back.
    SpeechCache record;
    // These point into `lines`, which must stay unchanged until the end of build; the index of a
    // line is later worked out from its address.
    std::vector<const SpeechLine*> pending;
    std::vector<std::string> signatures(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        signatures[i] = signature(version, lines[i]);
        if (previous.has(lines[i].file, signatures[i]) && fs::exists(fs::path(audioDir) / lines[i].file))
            record.remember(lines[i].file, signatures[i]);
        else
            pending.push_back(&lines[i]);
    }

    std::vector<std::string> failures(pending.size());
    std::atomic<std::size_t> next(0);
    auto work = [&]()
    {
        // The atomic increment hands each index to exactly one thread, and each thread writes to
        // its own slot of `failures`.
        for (std::size_t job = next++; job < pending.size(); job = next++)
        {
            const SpeechLine& line = *pending[job];
            // An exception that left a thread's function would end the whole program, so it is
            // kept as text for the calling thread.
            try
            {
                const std::vector<float> samples =
                    synthesiser.synthesise(line, origin + ": line \"" + line.file + "\"");
                ToneWriter::writeSamples(samples, (fs::path(audioDir) / line.file).string());
            }
            catch (const std::exception& failure)
            {
                failures[job] = failure.what();
            }
        }
    };
    const std::size_t workers =
        std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), pending.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < workers; ++i)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();

    std::size_t failed = 0;
    std::string first;
    for (std::size_t job = 0; job < pending.size(); ++job)
    {
        if (failures[job].empty())
            record.remember(pending[job]->file, signatures[static_cast<std::size_t>(pending[job] - lines.data())]);
        else if (failed++ == 0)
            first = failures[job];
    }
    // Saved before the throw, so the next build retries the failed lines and not the ones that
    // worked.
    record.save(recordPath);
    if (failed > 0)
        throw AssetError(first + (failed > 1 ? " (and " + std::to_string(failed - 1) + " more lines failed)" : ""));
    return pending.size();
}

} // namespace AssetBuild
