#pragma once
// SellItCharacterEventArgs is what a store customer tells the store with each of its
// events: the booth slot it stands in when the event fires.

#include <cstdint>

namespace Vandrel
{

struct SellItCharacterEventArgs
{
    std::int32_t id;
};

} // namespace Vandrel
