#pragma once
// System knows where the running title's files live: getPath() is the root of every
// asset path. Callers append relative folders directly ("images/", "fonts/").

#include <string>

namespace Vandrel
{

class System
{
public:
    // The title folder, ending with a path separator. Asked of the platform once and
    // cached; while the platform has none it returns "" and asks again next time.
    static std::string getPath();
};

} // namespace Vandrel
