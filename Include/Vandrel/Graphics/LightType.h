#pragma once
// The kind a light is created as. It is kept with the light for its users only: what GL
// makes of a light follows from its position's w and its spot cutoff.

namespace Vandrel
{

namespace LightType
{
enum Type
{
    Directional = 0,
    Point = 1,
    Spot = 2
};
} // namespace LightType

} // namespace Vandrel
