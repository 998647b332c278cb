#pragma once
// The application manager as a running module sees it: it can launch another
// application in front of this one (a tutorial module or a widget), ask to be
// closed, and switch the device's inactivity handling off and on.
//
// On the host the manager only records these requests; the launcher acts on
// them after the frame that made them: a launch runs between two frames with
// the module suspended and resumed around it, and a close request is answered
// with Exit and no further Update.

#include <glibmm/ustring.h>

#include <mutex>
#include <string>
#include <vector>

class CAppManager
{
public:
    static CAppManager* Instance();

    // Asks the manager to run the application at `path` in front of this module.
    // For a module, `data` is null or points to a std::string holding its
    // parameter string; it is read before PushApp returns. For a widget (a path
    // from CSystemData::FindWidget) the data is the widget's and is not read here.
    void PushApp(const Glib::ustring& path, void* data);

    // Asks the manager to close this module.
    void PopApp();

    // Whether the device may go idle while this module runs.
    void EnableInactivity(bool enable);

    // Host only: an application launch asked for since the last TakeLaunches.
    struct tLaunch
    {
        std::string path;
        std::string arguments; // empty when none were given or the data is a widget's
        bool hasData;
    };

    // Host only: the launches asked for, oldest first; the list is emptied.
    std::vector<tLaunch> TakeLaunches();
    // Host only: PopApp has been called since the last Reset.
    bool IsCloseRequested() const;
    // Host only: the last EnableInactivity value (true at start) and how often it was called.
    bool IsInactivityEnabled() const;
    int InactivityCalls() const;
    // Host only: forgets every request, for a new run.
    void Reset();

private:
    CAppManager() = default;

    mutable std::mutex mutex;
    std::vector<tLaunch> launches;
    bool closeRequested = false;
    bool inactivityEnabled = true;
    int inactivityCalls = 0;
};
