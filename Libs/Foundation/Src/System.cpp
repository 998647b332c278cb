/*
 * Asks the platform's system data for the current title path on each call and keeps no copy.
 */
#include "Vandrel/Foundation/System.h"

#include "CSystemData.h"

namespace Vandrel
{

std::string System::getPath() { return CSystemData::Instance()->GetCurrentTitlePath().raw(); }

} // namespace Vandrel
