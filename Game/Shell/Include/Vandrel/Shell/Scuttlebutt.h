#pragma once
// The kid's scuttlebutt request: word of mouth about what the customers want from this
// run's product. Six requests belong to each kid (Zoz from 0, Zad from 6, Rud from 12);
// -1 is no request. Stored in the player record as a signed 32-bit value.

namespace Vandrel
{
namespace Scuttlebutt
{
enum Type
{
    NONE = -1,
    ZOZ_BODY_COLOR = 0,
    ZOZ_BODY_PATTERN = 1,
    ZOZ_FACE_EARS = 2,
    ZOZ_FACE_HATS = 3,
    ZOZ_FACE_WHISKERS = 4,
    ZOZ_SHIRT_LETTERS = 5,
    ZAD_BG_BUILDINGS = 6,
    ZAD_BG_VEHICLES = 7,
    ZAD_BG_PLANTS = 8,
    ZAD_HERO_ANIMAL = 9,
    ZAD_HERO_PERSON = 10,
    ZAD_HERO_HATS = 11,
    RUD_SMELL_FOOD = 12,
    RUD_BOTTLE_TALL = 13,
    RUD_BOTTLE_SHORT = 14,
    RUD_BOTTLE_CURVY = 15,
    RUD_BOTTLE_CORNERS = 16,
    RUD_LABEL_CUSTOM = 17,
    COUNT = 18
};
} // namespace Scuttlebutt
} // namespace Vandrel
