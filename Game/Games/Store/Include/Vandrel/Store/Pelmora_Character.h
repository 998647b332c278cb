#pragma once
// The ten store characters, as the store's customers and the coin popup's icons know them.

namespace Vandrel
{
namespace Pelmora_Character
{
enum Type
{
    Ali = 0,
    Cam = 1,
    Hap = 2,
    Ivy = 3,
    Obe = 4,
    X = 5,
    Yup = 6,
    Zoz = 7,
    Zad = 8,
    Rud = 9,
    Count = 10
};
} // namespace Pelmora_Character
} // namespace Vandrel
