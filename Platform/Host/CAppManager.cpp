/*
 * Records what is asked of the application manager so that it can be collected later: launches
 * pile up until they are taken, while a close request stays set until Reset. One mutex guards all
 * of this state, so requests and queries may come from different threads.
 */
#include "CAppManager.h"

#include "CSystemData.h"

CAppManager* CAppManager::Instance()
{
    static CAppManager instance;
    return &instance;
}

void CAppManager::PushApp(const Glib::ustring& path, void* data)
{
    // The last field keeps whether data was given, so an empty parameter string can be told from
    // no data.
    tLaunch launch{path, std::string(), data != nullptr};
    // A widget's launch data is its own (not a parameter string); it is passed on unread.
    if (data && !CSystemData::Instance()->IsWidgetPath(path))
        launch.arguments = *static_cast<const std::string*>(data);
    std::lock_guard<std::mutex> lock(mutex);
    launches.push_back(launch);
}

void CAppManager::PopApp()
{
    std::lock_guard<std::mutex> lock(mutex);
    closeRequested = true;
}

void CAppManager::EnableInactivity(bool enable)
{
    std::lock_guard<std::mutex> lock(mutex);
    inactivityEnabled = enable;
    // Counts calls, not changes: enabling twice adds two.
    ++inactivityCalls;
}

std::vector<CAppManager::tLaunch> CAppManager::TakeLaunches()
{
    std::vector<tLaunch> taken;
    std::lock_guard<std::mutex> lock(mutex);
    // The swap hands over each launch once, in the order pushed.
    taken.swap(launches);
    return taken;
}

bool CAppManager::IsCloseRequested() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return closeRequested;
}

bool CAppManager::IsInactivityEnabled() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return inactivityEnabled;
}

int CAppManager::InactivityCalls() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return inactivityCalls;
}

void CAppManager::Reset()
{
    std::lock_guard<std::mutex> lock(mutex);
    launches.clear();
    closeRequested = false;
    inactivityEnabled = true;
    inactivityCalls = 0;
}
