/*
 * Fills in a new piece's record; an index of -1 clears isCA, and both slots start at -1, placed
 * nowhere.
 */
#include "Vandrel/Pattern/PieceInfo.h"

namespace Vandrel
{

PieceInfo::PieceInfo(const std::string& name, int index)
    : name(name), index(index), value(-1), active(true), isCA(index != -1), selected(false), rotation(0), pressMs(0),
      halfWidth(tFixed(33)), halfHeight(tFixed(33)), extentX(), extentY(), barSlot(-1), pattern_slot(-1), moving(false),
      flightPending(false), needsPiece(true)
{
}

} // namespace Vandrel
