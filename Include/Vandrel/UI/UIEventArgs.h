#pragma once
// UIEventArgs is what the touch events of a UI element carry: the touch point in
// pixels of the orthographic pass (y counted up from the bottom edge), or -1 and -1
// when a hardware select stands in for a release, and the element that fired.

#include <cstdint>

namespace Vandrel
{

class UIBase;

struct UIEventArgs
{
    std::int32_t x;
    std::int32_t y;
    // Raw: valid for the duration of the firing only; the element owns nothing here.
    UIBase* sender;
};

} // namespace Vandrel
