#pragma once
// PatternPiece is a pattern game's draggable piece: a drag piece that carries the record
// (PieceInfo) of what it is and where it is, as the game's press, drop and arrival
// handlers need it.

#include "Vandrel/UI/DragUI.h"

namespace Vandrel
{

struct PieceInfo;
class PatternPiece;
typedef boost::shared_ptr<PatternPiece> PatternPiecePtr;

class PatternPiece : public DragUI
{
    VANDREL_RUNTIME_TYPE(PatternPiece)

public:
    PatternPiece(SpatialPtr released, SpatialPtr pressed, PieceInfo* info);
    ~PatternPiece() override;

    // The record of a pattern piece; null for any other element, or once the record is freed.
    static PieceInfo* infoOf(const UIBase* element);
    // Whether a drag element (any other: never) follows the finger.
    static bool isDraggable(const UIBase* element);
    static void setDraggable(UIBase* element, bool draggable);

    // Raw: the game state owns the record and clears this before freeing it.
    PieceInfo* info;
};

} // namespace Vandrel
