#pragma once
// Counts the GL calls and draw calls a benchmark makes. The program's own definitions of
// the renderer's GL entry points (GLCallCount.cpp) take the place of the library's for
// every caller linked into it, count, and hand on to the library's.

#include <cstdint>

class GLCallCount
{
public:
    static void count(bool draw)
    {
        ++calls;
        if (draw)
            ++draws;
    }
    static void reset() { calls = draws = 0; }

    static std::uint64_t calls;
    static std::uint64_t draws;
};
