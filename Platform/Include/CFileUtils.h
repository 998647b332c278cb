#pragma once
// File helpers of the platform.

#include <glibmm/ustring.h>

class CFileUtils
{
public:
    // Removes one file or one empty folder, never a tree. True when nothing is left at
    // `path` (a missing path included). A relative path, a folder that is not empty or a
    // failed removal is refused with a message on standard error and in the usage log.
    static bool RecursiveRm(const Glib::ustring& path);
};
