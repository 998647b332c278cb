/*
 * Loads and stores JSON files for the title manager, on disk or in a map in memory. Loading and
 * storing a player's file both ask playerFolder() first, and an empty answer sends them to the
 * map; otherwise they go through readJson() and writeJson(). Those two hand the reason for a
 * failure back in `why`, while the player functions report it themselves and return nothing that
 * tells of it.
 */
#include "TitleFiles.h"
#include "TitleJson.h"

#include "CFileUtils.h"
#include "CLogFile.h"
#include "CSystemData.h"
#include "FileAtomic.h"
#include "HostLog.h"
#include "LogDataSarvo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace
{
// Guards memoryFiles. Loading copies the value out while the lock is held, so callers never hold a
// reference into the map.
std::mutex memoryMutex;
std::map<std::string, Json::Value> memoryFiles; // by "<id>/<name>", for players without a folder

std::string memoryKey(int playerId, const std::string& name) { return std::to_string(playerId) + "/" + name; }

// Makes each missing folder from the top down. For "/data/players/1/" it tries "/data",
// "/data/players" and "/data/players/1". Starting at 1 steps over a leading slash, and a folder
// that already exists is no failure. On false, errno still tells why.
bool makeFolder(const std::string& path)
{
    for (size_t at = 1; at <= path.size(); ++at)
    {
        if (at < path.size() && path[at] != '/')
            continue;
        if (mkdir(path.substr(0, at).c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
} // namespace

void TitleFiles::report(const std::string& message)
{
    HostLog::report("title manager", message);
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(0, ("title manager: " + message).c_str()));
}

TitleFiles::Read TitleFiles::readJson(const std::string& path, Json::Value& out, std::string& why)
{
    out = Json::Value();
    std::error_code ignored;
    // Opening a folder as a file can succeed and fail only at the read, which would look like an
    // empty file, so it is caught by name here. A path that does not exist gives false and goes on
    // to the open below.
    if (std::filesystem::is_directory(path, ignored))
    {
        why = "a folder, not a file";
        return Read::Malformed;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        why = errno == ENOENT ? "missing" : std::strerror(errno);
        // A file that is there but cannot be opened counts as Malformed, so loadPlayerFile()
        // reports it; only a missing file passes silently.
        return errno == ENOENT ? Read::Missing : Read::Malformed;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string errors;
    if (!TitleJson::parse(text.str(), out, errors))
    {
        why = "not valid JSON: " + errors;
        return Read::Malformed;
    }
    return Read::Ok;
}

bool TitleFiles::writeJson(const std::string& path, const Json::Value& value, std::string& why)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["emitUTF8"] = true;
    const std::string text = Json::writeString(builder, value) + "\n";
    FILE* file = fopenAtomic(path.c_str(), "w");
    if (!file)
    {
        why = std::strerror(errno);
        return false;
    }
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
    {
        // The reason is taken before the cleanup, which may change errno.
        why = std::strerror(errno);
        fabandonAtomic(file);
        return false;
    }
    // Buffered text may reach the disk only at the close, so a full disk can show up here first.
    if (fcloseAtomic(file) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

std::string TitleFiles::playerFolder(int playerId)
{
    const std::string root = CSystemData::Instance()->GetDataRoot();
    if (playerId < 0 || playerId > 2 || root.empty())
        return std::string();
    // The root is joined as it is, so it must end in a slash: "/data/" and player 1 give
    // "/data/players/1/".
    return root + "players/" + std::to_string(playerId) + "/";
}

Json::Value TitleFiles::loadPlayerFile(int playerId, const std::string& name)
{
    const std::string folder = playerFolder(playerId);
    if (folder.empty())
    {
        std::lock_guard<std::mutex> lock(memoryMutex);
        auto it = memoryFiles.find(memoryKey(playerId, name));
        return it == memoryFiles.end() ? Json::Value() : it->second;
    }
    Json::Value value;
    std::string why;
    const std::string path = folder + name;
    fremoveAtomicLeftovers(path.c_str());
    // keepBad() does its work while this message is being built, so the call must stay even if the
    // message changes. `value` is null by then, because readJson() clears it on failure.
    if (readJson(path, value, why) == Read::Malformed)
        report(path + ": " + why + "; read as empty, " + keepBad(playerId, name));
    return value;
}

std::string TitleFiles::keepBad(int playerId, const std::string& name)
{
    const std::string folder = playerFolder(playerId);
    if (folder.empty())
        return "not kept";
    std::string why;
    const std::string bad = CFileUtils::KeepBadCopy(folder + name, why);
    if (bad.empty())
        return "not kept: " + why;
    return "kept as " + bad;
}

void TitleFiles::storePlayerFile(int playerId, const std::string& name, const Json::Value& value)
{
    const std::string folder = playerFolder(playerId);
    if (folder.empty())
    {
        // Only a real profile is worth a message; an id outside the range is meant to live in
        // memory.
        if (playerId >= 0 && playerId <= 2)
            report("no data root is set; " + name + " of player " + std::to_string(playerId) +
                   " is kept in memory only");
        std::lock_guard<std::mutex> lock(memoryMutex);
        memoryFiles[memoryKey(playerId, name)] = value;
        return;
    }
    std::string why;
    if (!makeFolder(folder))
        report("cannot make folder " + folder + ": " + std::strerror(errno) + "; " + name + " is not saved");
    else if (!writeJson(folder + name, value, why))
        report("cannot write " + folder + name + ": " + why + "; the old file stays");
}
