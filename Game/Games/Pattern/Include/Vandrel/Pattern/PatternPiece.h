#pragma once
// PatternPiece is a pattern game's draggable piece: a drag piece that carries the record
// (PieceInfo) of what it is and where it is, as the game's press, drop and arrival
// handlers need it.

#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/DragUI.h"

#include <vector>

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
    // The piece's flight mover, its controller 0 from addFlightMover; empty for none.
    static MoveControllerPtr flightMover(const UIBase& piece);
    // Gives the piece its flight mover: 80 pixels a second, slowing to 50.
    static void addFlightMover(UIBase& piece);
    // Starts the flight the game asked for (its record moving, flight pending, to its
    // destination), once the scene has placed the marker and the piece.
    static void startFlight(UIBase& piece);
    // One of `pieces` is on a flight.
    static bool anyFlying(const std::vector<DragUIPtr>& pieces);
    // The element at depth `z`, where it stands.
    static void setDepth(Spatial& spatial, tFixed z);
    // Lets go of the piece: its flight stopped, its handlers cleared, the record it still
    // has freed with its flight's marker in `scene`, and the piece out of its parent.
    static void release(const DragUIPtr& piece, const NodePtr& scene);

    // Raw: the game state owns the record and clears this before freeing it.
    PieceInfo* info;
};

} // namespace Vandrel
