/*
 * Writes a line of JSON for each sound noted, into a file that Start opens and Stop closes. The
 * state is static and one mutex covers each method, so notes from several threads do not mix; with
 * no file open, Note does nothing.
 */
#include "SoundStartLog.h"

#include "CKernelMPI.h"
#include "HostLog.h"

#include <json/json.h>

#include <cerrno>
#include <cstring>

namespace Tovarin
{
namespace Quenta
{

std::mutex SoundStartLog::mutex;
std::FILE* SoundStartLog::file = nullptr;
bool SoundStartLog::writeFailed = false;

bool SoundStartLog::Start(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (file)
        std::fclose(file);
    // Empties a file that already exists. On failure file stays null, so later notes are dropped
    // quietly.
    file = std::fopen(path.c_str(), "w");
    writeFailed = false;
    if (!file)
        HostLog::report("Audio", "cannot write the record of sounds started " + path + ": " + std::strerror(errno));
    return file != nullptr;
}

void SoundStartLog::Stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (file)
        std::fclose(file);
    file = nullptr;
}

void SoundStartLog::Note(const std::string& sound, unsigned priority, unsigned volume, bool looping)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!file)
        return;
    Json::Value line(Json::objectValue);
    line["record"] = "SoundStart";
    line["sound"] = sound;
    line["priority"] = priority;
    line["volume"] = volume;
    line["looping"] = looping;
    line["time"] = Json::UInt64(CKernelMPI::NowMs());
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, line) + "\n";
    // Flushed line by line, so the record is up to date even if the process ends abruptly. After a
    // failure later lines are still tried, but nothing more is reported until the next Start.
    if ((std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) && !writeFailed)
    {
        writeFailed = true;
        HostLog::report("Audio", "cannot write the record of sounds started: " + std::string(std::strerror(errno)) +
                                     " (said once; later sounds may be missing from it)");
    }
}

} // namespace Quenta
} // namespace Tovarin
