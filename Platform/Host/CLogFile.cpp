#include "CLogFile.h"

#include "CSystemData.h"

#include <json/json.h>

#include <cerrno>
#include <chrono>
#include <cstring>

const char* const CLogFile::kFileName = "usage.jsonl";

namespace
{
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

CLogFile::~CLogFile()
{
    if (file)
        std::fclose(file);
}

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

void CLogFile::openCurrent()
{
    const std::string path = GetPath();
    if (path == openPath && (file || failed))
        return;
    if (file)
        std::fclose(file);
    file = nullptr;
    openPath = path;
    failed = false;
    if (path.empty())
    {
        std::fprintf(stderr, "CLogFile: no data root is set; usage records go to standard error\n");
        failed = true;
        return;
    }
    file = std::fopen(path.c_str(), "a");
    if (!file)
    {
        std::fprintf(stderr, "CLogFile: cannot open %s (%s); usage records go to standard error\n", path.c_str(),
                     std::strerror(errno));
        failed = true;
    }
}

void CLogFile::Append(const CLogData& record)
{
    std::lock_guard<std::mutex> lock(mutex);
    const std::string line = toJsonLine(record, clock());
    openCurrent();
    if (file && std::fwrite(line.data(), 1, line.size(), file) == line.size() && std::fflush(file) == 0)
        return;
    if (file)
        std::fprintf(stderr, "CLogFile: cannot write %s (%s)\n", openPath.c_str(), std::strerror(errno));
    failedOnce = true;
    std::fputs(line.c_str(), stderr);
}
