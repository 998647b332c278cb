#pragma once
// Where the store stands: the playing chapter's place.

namespace Vandrel
{
namespace SellItBackground
{
enum Type
{
    AdventureLand = 0,
    Museum = 1,
    Nursery = 2,
    Count = 3
};
} // namespace SellItBackground
} // namespace Vandrel
