#pragma once
// The 24 ingredients of Rud's potion mixer. Potion p (0 to 7) is mixed from the three
// ingredients 3p, 3p + 1 and 3p + 2.

namespace Vandrel
{

struct POTION_INGREDIENT
{
    enum Type : int
    {
        CHEESE,
        TOMATO_SAUCE,
        GARLIC,
        CREAM_CHEESE,
        CRACKERS,
        STRAWBERRY,
        OATS,
        CHOCOLATE_CHIP,
        BUTTER,
        ROSE,
        BLUE_BELL,
        LAVENDER,
        WOOD,
        SMOKE,
        MARSHMALLOW,
        SALT_WATER,
        SAND,
        SUN_SCREEN,
        RAIN_WATER,
        DOG_DROOL,
        MUD,
        LIMBURGER_CHEESE,
        SWAMP_GOO,
        STINKY_SOCK,
        Count
    };
};

} // namespace Vandrel
