#pragma once
// InstructionsEventArgs is what the UI manager's instruction-tour event carries.

#include <cstdint>

namespace Vandrel
{

struct InstructionsEventArgs
{
    enum State
    {
        Started = 0, // on its first element
        Next = 1,    // moved on to the next element
        Stopped = 2
    };

    std::int32_t state;
};

} // namespace Vandrel
