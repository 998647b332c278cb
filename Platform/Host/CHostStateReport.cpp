/*
 * Keeps, for the whole process, the name of the top state and whether it is loaded, together with
 * a flag for loading in step and a replaceable function that finds objects by name.
 */
#include "CHostStateReport.h"

#include <atomic>

namespace
{
std::mutex mutex;
CHostStateReport::tTopState top{std::string(), false};
std::atomic<bool> loadingInStep{false};
CHostStateReport::tObjectFinder objectFinder;
} // namespace

void CHostStateReport::Report(const std::string& name, bool loaded)
{
    std::lock_guard<std::mutex> lock(mutex);
    top.name = name;
    top.loaded = loaded;
}

CHostStateReport::tTopState CHostStateReport::Top()
{
    // The copy is made under the lock, so name and flag come from the same report.
    std::lock_guard<std::mutex> lock(mutex);
    return top;
}

void CHostStateReport::Clear() { Report(std::string(), false); }

bool CHostStateReport::IsLoaded(const std::string& name)
{
    const tTopState state = Top();
    if (!state.loaded || name.empty())
        return false;
    if (state.name == name)
        return true;
    // The part after the last dot is enough: "Game.Menu" answers to "Menu" and to its full name,
    // but not to "Game".
    const size_t dot = state.name.rfind('.');
    return dot != std::string::npos && state.name.compare(dot + 1, std::string::npos, name) == 0;
}

void CHostStateReport::SetLoadingInStep(bool inStep) { loadingInStep.store(inStep); }

bool CHostStateReport::IsLoadingInStep() { return loadingInStep.load(); }

void CHostStateReport::SetObjectFinder(tObjectFinder finder) { objectFinder = std::move(finder); }

CHostStateReport::tNamedPoint CHostStateReport::FindObject(const std::string& name)
{
    // Until a finder is set, each name gets a point whose first field is false.
    if (!objectFinder)
        return tNamedPoint{false, 0, 0, std::string()};
    return objectFinder(name);
}
