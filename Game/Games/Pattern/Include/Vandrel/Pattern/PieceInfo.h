#pragma once
// PieceInfo is the record of one draggable pattern piece: its pictures, the point it
// belongs to (or none, for a distractor), where it waits on the bar, the point it holds
// now and the flight it is on. The game state makes one per piece with createPieceInfo
// and frees it exactly once, in clearAnswers or unloadPattern (or the game's override of
// them); the piece (PatternPiece) only points at it.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Node.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Vandrel
{

struct PieceInfo
{
    PieceInfo(const std::string& name, int index) : name(name), index(index), isCA(index != -1) {}

    // The pictures name + ".png" and name + "_hilite.png".
    std::string name;
    // The target point the piece belongs to; -1 marks a distractor.
    int index;
    // The game's own value for the piece (the number or letter it shows).
    int value = -1;
    // Presses and drops of an inactive piece are ignored.
    bool active = true;
    // The piece is a correct answer.
    bool isCA;
    // Turning (Zad's map): the piece is selected, its turn in degrees, the time of its last press.
    bool selected = false;
    int rotation = 0;
    int pressMs = 0;
    // From the piece node's origin (its picture's lower-left corner) to the picture's centre.
    tFixed halfWidth = tFixed(33);
    tFixed halfHeight = tFixed(33);
    // Half extents of the game's own placement tests.
    tFixed extentX;
    tFixed extentY;
    // The bar place the piece returns to; -1: none.
    int barSlot = -1;
    // The target point the piece holds; -1: none.
    int pattern_slot = -1;
    // A flight to a point or to the bar is under way.
    bool moving = false;
    // Set by sendPieceToPoint; the next update starts the flight.
    bool flightPending = false;
    // The marker the current flight heads for.
    boost::shared_ptr<Node> destination;
    // The game has still to build this record's piece.
    bool needsPiece = true;
    // The spoken name of the piece.
    std::string speech;
};

} // namespace Vandrel
