#pragma once
// File helpers of the platform.

#include <glibmm/ustring.h>

#include <string>

class CFileUtils
{
public:
    // Removes one file or one empty folder, never a tree. True when nothing is left at
    // `path` (a missing path included). A relative path, a folder that is not empty or a
    // failed removal is refused with a message on standard error and in the usage log.
    static bool RecursiveRm(const Glib::ustring& path);

    // Host only: moves a damaged file aside as "<path>.bad", or ".bad.2", ".bad.3", ...
    // when that is taken, so an earlier copy is never overwritten. The new name, or ""
    // with the reason in `why` when the file could not be moved.
    static std::string KeepBadCopy(const std::string& path, std::string& why);
};
