#pragma once
// FrameChangeEventArgs tells the listeners of an animated sprite which frame it now
// shows.

#include <cstdint>

namespace Vandrel
{

struct FrameChangeEventArgs
{
    std::int32_t frame;
    std::int32_t frameCountOverride; // the sprite's override, 0 when it has none
};

} // namespace Vandrel
