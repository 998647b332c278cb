#pragma once
// The device's system data service: where the running title's files live, where
// each player's records go, where the tutorial modules and widgets are, and
// which game package is running. On the host the launcher (or a test) sets the
// title folder, the data root, the package id and any widgets.

#include <glibmm/ustring.h>

#include <map>
#include <mutex>

class CSystemData
{
public:
    static CSystemData* Instance();

    // The running title's folder, ending with a path separator, or "" when none is set.
    Glib::ustring GetCurrentTitlePath() const;

    // The id of the running game package ("" when none is set).
    Glib::ustring GetCurrentGamePackageID() const;

    // The folder of one player's records for one package, ending with a separator:
    // "<data root>players/<player>/<package>/". For players 0 to 2 the folder is made if
    // it is missing; when that fails the reason is written to standard error and the
    // path is still returned, so the save that follows fails with its own message. Any
    // other id has no profile and keeps its records in memory: nothing is made for it.
    Glib::ustring GetLocalDataPath(int playerId, const Glib::ustring& packageId) const;

    // Where uploads named `name` go: "<data root>upload/<name>" (the folder is made).
    Glib::ustring GetUploadDataPath(const Glib::ustring& name) const;

    // The folder of the device's tutorial modules, ending with a separator:
    // "<data root>tutorials/" unless the host set another.
    Glib::ustring GetBaseTutorialPath() const;

    // The path of the named widget, or "" when the device has none.
    Glib::ustring FindWidget(const Glib::ustring& name) const;

    // Host only: sets the title folder; a missing trailing separator is added.
    void SetCurrentTitlePath(const Glib::ustring& path);
    // Host only: the folder under which players' records and the usage log live.
    void SetDataRoot(const Glib::ustring& path);
    Glib::ustring GetDataRoot() const;
    void SetCurrentGamePackageID(const Glib::ustring& id);
    void SetBaseTutorialPath(const Glib::ustring& path);
    // Host only: makes FindWidget(name) answer `path`; an empty path removes the widget.
    void SetWidget(const Glib::ustring& name, const Glib::ustring& path);
    bool IsWidgetPath(const Glib::ustring& path) const;

private:
    CSystemData() = default;

    mutable std::mutex mutex;
    Glib::ustring titlePath;
    Glib::ustring dataRoot;
    Glib::ustring packageId;
    Glib::ustring tutorialPath;
    std::map<Glib::ustring, Glib::ustring> widgets;
};
