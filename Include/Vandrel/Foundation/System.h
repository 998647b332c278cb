#pragma once
// System knows where the running title's files live: getPath() is the root of every
// asset path. Callers append relative folders directly ("images/", "fonts/").

#include <string>

namespace Vandrel
{

class System
{
public:
    // The title folder, ending with a path separator: the platform's current title, asked
    // each time (the platform guards it for the loader threads), so a host that opens
    // another title is followed; "" while the platform has none.
    static std::string getPath();
};

} // namespace Vandrel
