#pragma once
// The device's system data service: where the running title's files live.
// On the host the launcher (or a test) tells it the title folder.

#include <glibmm/ustring.h>
#include <mutex>

class CSystemData
{
public:
    static CSystemData* Instance();

    // The running title's folder, ending with a path separator, or "" when none is set.
    Glib::ustring GetCurrentTitlePath() const;

    // Host only: sets the title folder; a missing trailing separator is added.
    void SetCurrentTitlePath(const Glib::ustring& path);

private:
    CSystemData() = default;

    mutable std::mutex mutex;
    Glib::ustring titlePath;
};
