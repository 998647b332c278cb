#pragma once
// A loaded game module and its application object, driven in the order the
// application manager promises: Enter once, then Update, Suspend and Resume,
// then Exit once; no Update before Enter or after Exit, no Suspend while
// suspended and no Resume unless suspended.

#include "CAppInterface.h"

#include <string>

class ModuleHost
{
public:
    ModuleHost() = default;
    ModuleHost(const ModuleHost&) = delete;
    ModuleHost& operator=(const ModuleHost&) = delete;
    ~ModuleHost();

    // Loads the module and makes its application through "CreateApp".
    // False with the reason in `error` when either fails.
    bool load(const std::string& path, std::string& error);
    // Drives an application whose code is linked into this program (the test bench),
    // in the same order as a loaded module's.
    void adopt(CAppInterfacePtr application);

    void enter();
    void update();
    void suspend();
    void resume();
    void exit();

    bool isRunning() const { return state == State::Running || state == State::Suspended; }
    bool isSuspended() const { return state == State::Suspended; }

    // Releases the application and then unloads the module its code lives in.
    void unload();

private:
    enum class State
    {
        Unloaded,
        Loaded,
        Running,
        Suspended,
        Exited
    };

    void* library = nullptr;
    CAppInterfacePtr app;
    State state = State::Unloaded;
};
