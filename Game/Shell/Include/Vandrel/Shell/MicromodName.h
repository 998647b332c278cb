#pragma once
// The nine micromods, named as their pictures under "micromods/". Their states, here
// and everywhere: 0 switched on, 1 switched off, 2 not owned.

namespace Vandrel
{
namespace MicromodName
{
enum Type
{
    FancyBooth = 0,
    ZozPack,
    ZadPack,
    RudPack,
    MrsClucksalot,
    TigsLab,
    RoboZad,
    WildSky,
    PosterFrame,
    Count
};
enum State
{
    On = 0,
    Off = 1,
    NotOwned = 2
};
} // namespace MicromodName
} // namespace Vandrel
