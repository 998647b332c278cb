#include "CLogFile.h"

#include "CSystemData.h"
#include "HostLog.h"
#include "LogDataSarvo.h"

#include <json/json.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const CLogFile::kFileName = "usage.jsonl";

namespace
{
// A cut record longer than this is not a record: the file is ended with a line end instead.
const off_t kLongestCutRecord = 1 << 20;

std::string logPathIn(const Glib::ustring& root)
{
    return root.empty() ? std::string() : std::string(root) + CLogFile::kFileName;
}

std::string toJsonLine(const CLogData& record, uint64_t time)
{
    Json::Value line(Json::objectValue);
    for (const tLogField& field : record.GetFields())
        line[field.key] = field.isText ? Json::Value(field.text) : Json::Value(Json::Int64(field.number));
    line["record"] = record.GetType();
    line["time"] = Json::UInt64(time);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, line) + "\n";
}

// Writes the whole line at the end of the file: one write, and more only if the system
// took part of it. False (errno set) when the rest cannot be written, as on a full disk.
bool appendWhole(int fd, const std::string& line)
{
    size_t done = 0;
    while (done < line.size())
    {
        const ssize_t written = ::write(fd, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
        {
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        done += size_t(written);
    }
    return true;
}

// Drops an incomplete UTF-8 sequence at the end of a cut, so the note about it is valid text.
void dropCutCharacter(std::string& text)
{
    size_t lead = text.size();
    while (lead > 0 && text.size() - lead < 4 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead == 0)
        return;
    const unsigned char first = static_cast<unsigned char>(text[lead - 1]);
    const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (text.size() - (lead - 1) < length)
        text.resize(lead - 1);
}
} // namespace

CLogFile* CLogFile::Instance()
{
    static CLogFile instance;
    return &instance;
}

CLogFile::CLogFile()
{
    const auto start = std::chrono::steady_clock::now();
    clock = [start]
    {
        return uint64_t(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
}

CLogFile::~CLogFile() { closeFile(); }

void CLogFile::SetClock(std::function<uint64_t()> newClock)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (newClock)
        clock = std::move(newClock);
}

std::string CLogFile::GetPath() const { return logPathIn(CSystemData::Instance()->GetDataRoot()); }

bool CLogFile::HasFailed() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return failedOnce;
}

void CLogFile::closeFile()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

void CLogFile::openCurrent(uint64_t time)
{
    const std::string path = GetPath();
    if (path == openPath && (fd >= 0 || failed))
        return;
    closeFile();
    openPath = path;
    failed = false;
    if (path.empty())
    {
        HostLog::report("Usage log", "no data root is set; usage records go to standard error");
        failed = true;
        return;
    }
    fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        HostLog::report("Usage log",
                        "cannot open " + path + " (" + std::strerror(errno) + "); usage records go to standard error");
        failed = true;
        return;
    }
    flock(fd, LOCK_EX);
    repairCut(time);
    flock(fd, LOCK_UN);
}

void CLogFile::repairCut(uint64_t time)
{
    struct stat status;
    char last = '\n';
    if (fstat(fd, &status) != 0 || status.st_size == 0 || pread(fd, &last, 1, status.st_size - 1) != 1 || last == '\n')
        return;
    // The cut record starts after the last line end.
    const off_t from = std::max<off_t>(0, status.st_size - kLongestCutRecord - 1);
    std::string tail(size_t(status.st_size - from), '\0');
    const bool read = pread(fd, &tail[0], tail.size(), from) == ssize_t(tail.size());
    const size_t lineEnd = tail.rfind('\n');
    const size_t cutAt = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    std::string note;
    if (read && (lineEnd != std::string::npos || from == 0) && ftruncate(fd, from + off_t(cutAt)) == 0)
    {
        // The cut text moves into the note, so every line stays a whole JSON record.
        std::string cut = tail.substr(cutAt);
        dropCutCharacter(cut);
        note = openPath + " ended in a record cut short (was the disk full?); what was written of it: " + cut;
    }
    else
    {
        // Not a record of ours, or not readable: keep it all, on a line of its own.
        appendWhole(fd, "\n");
        note = openPath + " ended in an unfinished line; the line is ended";
    }
    HostLog::report("Usage log", note);
    appendWhole(fd, toJsonLine(LogData::Sarvo::CDebugInfo(0, note.c_str()), time));
}

void CLogFile::Append(const CLogData& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    const uint64_t time = clock();
    const std::string line = toJsonLine(record, time);
    openCurrent(time);
    if (fd >= 0)
    {
        // Another process appending to the same log waits for the whole line, or the repair.
        flock(fd, LOCK_EX);
        const bool written = appendWhole(fd, line);
        const int error = errno;
        flock(fd, LOCK_UN);
        if (written)
            return;
        HostLog::report("Usage log", "cannot write " + openPath + " (" + std::strerror(error) +
                                         "); the record goes to standard error");
        // The file may now end in part of the line: the next record opens it again and repairs it.
        closeFile();
        openPath.clear();
    }
    failedOnce = true;
    HostLog::write(line);
}
