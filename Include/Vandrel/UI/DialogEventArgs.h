#pragma once
// DialogEventArgs is the answer a dialog box reports when it closes.

#include <cstdint>

namespace Vandrel
{

struct DialogEventArgs
{
    enum Result
    {
        Yes = 1,
        No = 2,
        Cancel = 3
    };

    std::int32_t result;
};

} // namespace Vandrel
