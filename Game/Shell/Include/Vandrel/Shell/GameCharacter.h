#pragma once
// The kids, as rows of the level tables; rows 3 to 6 are kept in the tables but no
// screen plays them.

namespace Vandrel
{
namespace GameCharacter
{
enum Type
{
    Zoz = 0,
    Zad = 1,
    Rud = 2,
    UI = 3,
    Other = 4,
    NISIn = 5,
    NISOut = 6,
    Count = 7
};
} // namespace GameCharacter
} // namespace Vandrel
