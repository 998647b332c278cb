/*
 * Removes single files or empty folders, and moves damaged files aside under a free name.
 */
#include "CFileUtils.h"

#include "TitleFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

bool CFileUtils::RecursiveRm(const Glib::ustring& path)
{
    const std::string target = path;
    if (target.empty() || target[0] != '/')
    {
        TitleFiles::report("RecursiveRm refuses the relative path \"" + target + "\"");
        return false;
    }
    struct stat info;
    // lstat looks at a link itself, so a link to a folder is not taken for a folder: it goes to
    // unlink, and its target stays.
    if (lstat(target.c_str(), &info) != 0)
    {
        // A path that is already gone counts as removed.
        if (errno == ENOENT)
            return true;
        TitleFiles::report("RecursiveRm cannot look at " + target + ": " + std::strerror(errno));
        return false;
    }
    // One file or one empty folder only: a tree is never removed.
    const int result = S_ISDIR(info.st_mode) ? rmdir(target.c_str()) : unlink(target.c_str());
    if (result != 0)
    {
        TitleFiles::report("RecursiveRm cannot remove " + target + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

std::string CFileUtils::KeepBadCopy(const std::string& path, std::string& why)
{
    struct stat info;
    std::string bad = path + ".bad";
    // Counts up to a free name so that earlier copies stay: if a.json.bad and a.json.bad.2 exist,
    // a.json becomes a.json.bad.3.
    for (int n = 2; lstat(bad.c_str(), &info) == 0; ++n)
        bad = path + ".bad." + std::to_string(n);
    if (std::rename(path.c_str(), bad.c_str()) != 0)
    {
        why = std::strerror(errno);
        // An empty result means failure; why is set only in this case.
        return std::string();
    }
    return bad;
}
