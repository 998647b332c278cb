#include "Vandrel/Foundation/System.h"

#include "CSystemData.h"

#include <mutex>

namespace Vandrel
{

namespace
{

// Loader threads read the path while the frame thread may still be filling it.
std::mutex pathMutex;
std::string systemPath;

} // namespace

std::string System::getPath()
{
    std::lock_guard<std::mutex> lock(pathMutex);
    if (systemPath.empty())
        systemPath = CSystemData::Instance()->GetCurrentTitlePath().raw();
    return systemPath;
}

} // namespace Vandrel
