#pragma once
// Console writes brace-formatted text (see StreamFormatter) to standard output.

#include "Vandrel/Foundation/StreamFormatter.h"

#include <iostream>

namespace Vandrel
{

class Console
{
public:
    template <typename... Args>
    static void write(const char* format, const Args&... args)
    {
        StreamFormatter::format(std::cout, format, args...);
    }

    // As write, then a line end, and flushes.
    template <typename... Args>
    static void writeLine(const char* format, const Args&... args)
    {
        StreamFormatter::format(std::cout, format, args...);
        std::cout << std::endl;
    }
};

} // namespace Vandrel
