#pragma once
// The twenty badges; the platform profile knows badge n as n + 1. The last is earned
// for holding all the others.

namespace Vandrel
{
namespace BadgeName
{
enum Type
{
    ImStuffed = 0,
    PlushPals,
    GameMaker,
    GameMaster,
    TubTime,
    ScentSational,
    Trendsetter,
    Advertiser,
    PerfectPosters,
    Fundraiser,
    TonsOfFunds,
    TwinkleTwinkle,
    ChangeItUp,
    PrestoChangeO,
    MegaSmiles,
    PromoPro,
    BounceALot,
    KaBoom,
    CuddleRanch,
    UltimateBadge,
    Count
};
} // namespace BadgeName
} // namespace Vandrel
