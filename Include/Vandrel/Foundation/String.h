#pragma once
// String formats brace-formatted text (see StreamFormatter) into a std::string.

#include "Vandrel/Foundation/StreamFormatter.h"

#include <sstream>
#include <string>

namespace Vandrel
{

class String
{
public:
    template <typename... Args>
    static std::string format(const char* format, const Args&... args)
    {
        std::ostringstream stream;
        StreamFormatter::format(stream, format, args...);
        return stream.str();
    }
};

} // namespace Vandrel
