#pragma once
// A kid's three mini-games, as columns of the level tables (for Rud the third is the
// label choice).

namespace Vandrel
{
namespace LS_Game
{
enum Type
{
    Fill = 0,
    MultipleChoice = 1,
    Pattern = 2,
    Count = 3
};
} // namespace LS_Game
} // namespace Vandrel
