/*
 * Runs the external program for one line, reads back the WAV it wrote and returns mono samples at
 * the title's rate. The helpers split the work: run starts the child, feeds it and waits for it,
 * firstLine and describe turn its traces into messages, and readMono loads the sound. synthesise
 * ties them together and removes its work files whether or not it succeeded. The object's two
 * strings are not changed by its const methods; calls at the same time stay apart because their
 * files are named after the line.
 */
#include "SpeechSynthesiser.h"

#include "Manifest.h"
#include "SoundManifest.h"
#include "ToneWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

extern char** environ;

namespace fs = std::filesystem;

namespace AssetBuild
{

namespace
{
const char* const Package = "espeak-ng";

// When spawnError is set no child ran and status keeps its 0, so status alone must not be taken
// for success; succeeded looks at both.
struct Outcome
{
    int spawnError = 0; // errno of a program that could not be started
    int status = 0;     // waitpid status otherwise
};

// Runs `argv` without a shell: `input` on its standard input (none when
// empty), its standard output and error into the named files.
Outcome run(const std::vector<std::string>& argv, const std::string& input, const std::string& outPath,
            const std::string& errPath)
{
    Outcome outcome;
    int feed[2] = {-1, -1};
    // Close-on-exec: a program started by another thread meanwhile must not
    // hold this pipe open, or this program would wait for its input forever.
    if (!input.empty() && pipe2(feed, O_CLOEXEC) != 0)
    {
        outcome.spawnError = errno;
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made as descriptor 0 does not inherit close-on-exec, so the child keeps its input
    // while the pipe's two original ends close when the program starts.
    if (input.empty())
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    else
        posix_spawn_file_actions_adddup2(&actions, feed[0], 0);
    // Output goes to files and not to pipes, so the child cannot stall on a full output pipe while
    // this side is still writing its input.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program starts with no signal blocked and SIGPIPE at its default,
    // whatever this thread has set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, pipeSignal;
    sigemptyset(&none);
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The pointers refer to the strings in `argv`, which outlive the spawn; the list must end with
    // a null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    outcome.spawnError = posix_spawnp(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (!input.empty())
    {
        // This side's copy of the read end must go before writing. While it is open the pipe still
        // has a reader, so a child that quit early would cause no EPIPE and a long text could
        // block here forever.
        close(feed[0]);
        if (outcome.spawnError == 0)
        {
            // A program that exits unread makes the write fail with EPIPE; the
            // signal that comes with it is blocked in this thread (see below)
            // and is left pending there, harmless.
            sigset_t previous;
            pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
            std::size_t done = 0;
            // A pipe may take just part of the text, so the loop goes on from `done`; an
            // interrupted write is tried again and any other failure ends the loop.
            while (done < input.size())
            {
                const ssize_t wrote = write(feed[1], input.data() + done, input.size() - done);
                if (wrote < 0 && errno == EINTR)
                    continue;
                if (wrote <= 0)
                    break;
                done += static_cast<std::size_t>(wrote);
            }
            if (done < input.size())
            {
                // Take the pending SIGPIPE away before unblocking it.
                const timespec now = {0, 0};
                // The zero timeout makes this return at once when no signal is pending, for
                // instance after a failure other than EPIPE.
                sigtimedwait(&pipeSignal, nullptr, &now);
            }
            pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        }
        // Closing the write end is what tells the child its input is over. It must happen before
        // waitpid, or a child reading to the end would wait for this side while this side waits
        // for it.
        close(feed[1]);
    }
    // Collects the child so that it does not stay behind as a zombie; a wait interrupted by a
    // signal is repeated.
    if (outcome.spawnError == 0)
        while (waitpid(child, &outcome.status, 0) < 0 && errno == EINTR)
        {
        }
    return outcome;
}

// A file that is missing or empty gives "", which callers use to mean that the program said
// nothing.
std::string firstLine(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r' || line.back() == '\t'))
        line.pop_back();
    return line;
}

std::string describe(int status)
{
    if (WIFEXITED(status))
        return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

bool succeeded(const Outcome& outcome)
{
    return outcome.spawnError == 0 && WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0;
}

// The samples of a WAV file mixed to mono, and its rate.
std::vector<float> readMono(const std::string& path, int& rate, std::string& problem)
{
    // Held for the whole read, because sf_strerror(nullptr) reports an error state shared by the
    // whole library, which another thread could replace.
    const std::lock_guard<std::mutex> lock(ToneWriter::libraryLock());
    SF_INFO info;
    // libsndfile wants the format field zeroed before a file is opened for reading.
    std::memset(&info, 0, sizeof info);
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
    {
        problem = sf_strerror(nullptr);
        return {};
    }
    // The samples are interleaved: one frame holds one value for each channel.
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    // Sized by the frames really read, which may be fewer than the header promises.
    std::vector<float> mono(static_cast<std::size_t>(read > 0 ? read : 0));
    for (std::size_t i = 0; i < mono.size(); ++i)
    {
        float sum = 0.0f;
        for (int c = 0; c < info.channels; ++c)
            sum += frames[i * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(c)];
        // The average and not the sum, so the mix stays in range: 0.5 and 0.1 give 0.3.
        mono[i] = sum / static_cast<float>(info.channels);
    }
    rate = info.samplerate;
    return mono;
}
} // namespace

SpeechSynthesiser::SpeechSynthesiser(std::string program, std::string workDir)
    : program(std::move(program)), workDir(std::move(workDir))
{
}

// The answer becomes part of each line's signature, so a different version makes every line stale.
// The two file names are fixed; SpeechBuilder calls this before it starts its threads.
std::string SpeechSynthesiser::version() const
{
    const std::string out = (fs::path(workDir) / "version.out").string();
    const std::string err = (fs::path(workDir) / "version.err").string();
    const Outcome outcome = run({program, "--version"}, "", out, err);
    if (outcome.spawnError != 0)
        throw AssetError("the speech synthesiser \"" + program + "\" cannot be run (" +
                         std::strerror(outcome.spawnError) + "): install the package \"" + Package +
                         "\" (bash Tools/setup)");
    const std::string line = firstLine(out);
    if (!succeeded(outcome) || line.empty())
        throw AssetError("the speech synthesiser \"" + program + "\" does not answer \"--version\" (" +
                         describe(outcome.status) + "): " + firstLine(err) + "; reinstall the package \"" + Package +
                         "\"");
    return line;
}

// The list without a path also goes into the signature, so changing an option here makes every
// line stale.
std::vector<std::string> SpeechSynthesiser::arguments(const Speaker& speaker, const std::string& wavPath)
{
    return {
        "-v",      speaker.voice, "-p",   std::to_string(speaker.pitch), "-s", std::to_string(speaker.speed), "-b", "1",
        "--stdin", "-w",          wavPath};
}

std::vector<float> SpeechSynthesiser::synthesise(const SpeechLine& line, const std::string& where) const
{
    // The extension stays in the name: "a.ogg" gives "a.ogg.wav", so "a.ogg" and "a.wav" do not
    // share work files.
    const fs::path base = fs::path(workDir) / line.file;
    const std::string wav = base.string() + ".wav", out = base.string() + ".out", err = base.string() + ".err";
    std::vector<std::string> argv = arguments(line.speaker, wav);
    argv.insert(argv.begin(), program);
    std::error_code ignored;
    // A WAV left by an earlier run could pass for this run's sound if the program ended well
    // without writing one.
    fs::remove(wav, ignored);
    // The added new line also means the input is never empty, so run always gives the child a
    // pipe.
    const Outcome outcome = run(argv, line.text + "\n", out, err);
    // Read now because the file is removed before the error is thrown.
    const std::string message = firstLine(err);
    std::string problem;
    int rate = 0;
    std::vector<float> samples;
    if (outcome.spawnError != 0)
        problem = std::string("cannot be run: ") + std::strerror(outcome.spawnError);
    else if (!succeeded(outcome))
        problem = "failed (" + describe(outcome.status) + ")" + (message.empty() ? "" : ": " + message);
    else
    {
        samples = readMono(wav, rate, problem);
        // readMono fills `problem` when the file cannot be opened; a file that opens but holds no
        // frames is caught by the empty samples.
        if (problem.empty() && (samples.empty() || rate <= 0))
            problem = "wrote no sound";
        else if (!problem.empty())
            problem = "wrote no readable WAV: " + problem;
    }
    for (const std::string& file : {wav, out, err})
        fs::remove(file, ignored);
    if (!problem.empty())
        throw AssetError(where + ": the speech synthesiser \"" + program + "\" " + problem);
    return resample(samples, rate);
}

// Expects a rate above 0, which synthesise has checked.
std::vector<float> SpeechSynthesiser::resample(const std::vector<float>& samples, int rate)
{
    if (rate == SoundManifest::Rate || samples.empty())
        return samples;
    // Source samples per result sample: from 44100 the step is 2, so 10 samples become 5.
    const double step = double(rate) / SoundManifest::Rate;
    const std::size_t count = static_cast<std::size_t>(double(samples.size()) / step);
    std::vector<float> result(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const double at = double(i) * step;
        const std::size_t left = static_cast<std::size_t>(at);
        // Keeps the right neighbour inside the input. From 11025 the step is 0.5 and 4 samples
        // become 8; the last reads at 3.5, where both neighbours are sample 3.
        const std::size_t right = std::min(left + 1, samples.size() - 1);
        const double share = at - double(left);
        result[i] = static_cast<float>(samples[left] * (1.0 - share) + samples[right] * share);
    }
    return result;
}

} // namespace AssetBuild
