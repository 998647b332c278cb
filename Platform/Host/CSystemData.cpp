/*
 * Holds the folder paths, the package id and the widget table of the process, and builds the
 * player, upload and tutorial paths from the data root. Setters store folder paths with a closing
 * slash, so the getters can join names by plain concatenation. One mutex guards the fields;
 * folders are made on disk after it is released. The data root has to be set before paths are
 * asked for, or the results are relative and no folder is made.
 */
#include "CSystemData.h"

#include "HostLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
// An empty path stays empty rather than becoming "/", so the tests for an unset root or tutorial
// path keep working.
Glib::ustring withSeparator(const Glib::ustring& path)
{
    if (!path.empty() && path[path.size() - 1] != '/')
        return path + '/';
    return path;
}

// Makes `path` and every missing folder above it; reports a failure on standard error.
// Nothing is made without a data root, so a relative path never litters the working folder.
void makeFolders(const Glib::ustring& root, const std::string& path)
{
    if (root.empty())
    {
        HostLog::report("Data", "no data root is set; " + path + " is not made");
        return;
    }
    // Each pass that reaches a slash or the end makes one prefix: "/a/b/" gives "/a", "/a/b" and
    // "/a/b/". Starting at 1 skips the empty prefix before a leading slash.
    for (size_t at = 1; at <= path.size(); ++at)
    {
        if (at < path.size() && path[at] != '/')
            continue;
        const std::string folder = path.substr(0, at);
        // EEXIST is the normal case for the upper folders and for the closing-slash repeat of the
        // last one.
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        {
            HostLog::report("Data", "cannot make folder " + folder + ": " + std::strerror(errno));
            return;
        }
    }
}
} // namespace

CSystemData* CSystemData::Instance()
{
    static CSystemData instance;
    return &instance;
}

Glib::ustring CSystemData::GetCurrentTitlePath() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return titlePath;
}

void CSystemData::SetCurrentTitlePath(const Glib::ustring& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    titlePath = withSeparator(path);
}

Glib::ustring CSystemData::GetCurrentGamePackageID() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return packageId;
}

void CSystemData::SetCurrentGamePackageID(const Glib::ustring& id)
{
    std::lock_guard<std::mutex> lock(mutex);
    packageId = id;
}

Glib::ustring CSystemData::GetDataRoot() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return dataRoot;
}

void CSystemData::SetDataRoot(const Glib::ustring& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    dataRoot = withSeparator(path);
}

Glib::ustring CSystemData::GetLocalDataPath(int playerId, const Glib::ustring& package) const
{
    // GetDataRoot locks and unlocks the mutex itself, so it must not be held here. With root
    // "/data/", player 1 and package "p" the path is "/data/players/1/p/".
    const Glib::ustring root = GetDataRoot();
    const Glib::ustring path = root + "players/" + std::to_string(playerId) + "/" + withSeparator(package);
    // A player id outside 0 to 2 has no profile: its records live in memory, so no
    // folder is made for it.
    if (playerId >= 0 && playerId <= 2)
        makeFolders(root, path);
    return path;
}

Glib::ustring CSystemData::GetUploadDataPath(const Glib::ustring& name) const
{
    const Glib::ustring root = GetDataRoot();
    const Glib::ustring folder = root + "upload/";
    makeFolders(root, folder);
    // The folder is made, but `name` is merely appended: the caller creates the file.
    return folder + name;
}

Glib::ustring CSystemData::GetBaseTutorialPath() const
{
    std::lock_guard<std::mutex> lock(mutex);
    // Reads dataRoot directly because GetDataRoot would lock the same non-recursive mutex again.
    return tutorialPath.empty() ? dataRoot + "tutorials/" : tutorialPath;
}

void CSystemData::SetBaseTutorialPath(const Glib::ustring& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    tutorialPath = withSeparator(path);
}

Glib::ustring CSystemData::FindWidget(const Glib::ustring& name) const
{
    std::lock_guard<std::mutex> lock(mutex);
    auto it = widgets.find(name);
    return it == widgets.end() ? Glib::ustring() : it->second;
}

void CSystemData::SetWidget(const Glib::ustring& name, const Glib::ustring& path)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (path.empty())
        widgets.erase(name);
    else
        widgets[name] = path;
}

// Reverse lookup by scanning the values; the text must match exactly what SetWidget stored.
bool CSystemData::IsWidgetPath(const Glib::ustring& path) const
{
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& widget : widgets)
        if (widget.second == path)
            return true;
    return false;
}
