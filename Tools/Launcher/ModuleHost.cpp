/*
 * Loads a module with dlopen, has its create function build an application and passes lifecycle
 * calls on to it when the current state allows. A successful load() or an adopt() with an
 * application leaves the host Loaded; enter() starts it, suspend() and resume() switch it back and
 * forth, and exit() ends it. A lifecycle call that does not fit the state returns without effect.
 */
#include "ModuleHost.h"

#include <dlfcn.h>

#include <exception>

ModuleHost::~ModuleHost() { unload(); }

bool ModuleHost::load(const std::string& path, std::string& error)
{
    unload();
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* reason = dlerror();
        error = "cannot load module " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    dlerror();
    void* symbol = dlsym(library, APP_CREATE_FUNCTION_NAME);
    if (!symbol)
    {
        error = "module " + path + " has no " APP_CREATE_FUNCTION_NAME " function";
        unload();
        return false;
    }
    try
    {
        app = reinterpret_cast<tCreateAppFunction>(symbol)(nullptr);
    }
    catch (const std::exception& e)
    {
        error = "module " + path + ": " APP_CREATE_FUNCTION_NAME " failed: " + e.what();
        unload();
        return false;
    }
    if (!app)
    {
        error = "module " + path + ": " APP_CREATE_FUNCTION_NAME " returned no application";
        unload();
        return false;
    }
    state = State::Loaded;
    return true;
}

void ModuleHost::adopt(CAppInterfacePtr application)
{
    unload();
    app = application;
    state = app ? State::Loaded : State::Unloaded;
}

void ModuleHost::enter()
{
    if (state != State::Loaded)
        return;
    state = State::Running;
    app->Enter();
}

void ModuleHost::update()
{
    // isRunning() counts Suspended too, so updates still reach a suspended application.
    if (isRunning())
        app->Update();
}

void ModuleHost::suspend()
{
    if (state != State::Running)
        return;
    state = State::Suspended;
    app->Suspend();
}

void ModuleHost::resume()
{
    if (state != State::Suspended)
        return;
    state = State::Running;
    app->Resume();
}

void ModuleHost::exit()
{
    if (!isRunning())
        return;
    // The state changes before the call, so an exit() made from inside Exit, or the unload() that
    // comes later, does not call Exit twice.
    state = State::Exited;
    app->Exit();
}

void ModuleHost::unload()
{
    exit();
    // The shared pointer's deleter is the module's code: release it before the module goes.
    app.reset();
    if (library)
        dlclose(library);
    library = nullptr;
    state = State::Unloaded;
}
