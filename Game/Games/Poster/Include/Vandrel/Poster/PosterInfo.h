#pragma once
// PosterInfo is the poster game's record of one poster: its number, its half size (its
// centre lies that far up and right of its position; the length of the half size is how
// near a spot must be for a drop to stick there), the spot it sits on and its flight back
// to the pile.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Node.h"

namespace Vandrel
{

struct PosterInfo
{
    explicit PosterInfo(int index) : index(index) {}

    int index;
    tFixed halfWidth = tFixed(38.0);
    tFixed halfHeight = tFixed(17.0);
    int spot = -1; // -1: none
    bool travelling = false;
    NodePtr travelTarget;
};

} // namespace Vandrel
