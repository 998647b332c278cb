#include "Vandrel/Pattern/PatternPiece.h"

#include "Vandrel/Pattern/PieceInfo.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(PatternPiece, DragUI)

namespace
{

// A flight: 80 pixels a second.
const float FlightPace = 80.0f;
const float FlightEndPace = 50.0f;

} // namespace

PatternPiece::PatternPiece(SpatialPtr released, SpatialPtr pressed, PieceInfo* info)
    : DragUI(released, pressed), info(info)
{
}

PatternPiece::~PatternPiece() = default;

PieceInfo* PatternPiece::infoOf(const UIBase* element)
{
    const PatternPiece* piece =
        element && element->isDerived(RuntimeType) ? static_cast<const PatternPiece*>(element) : nullptr;
    return piece ? piece->info : nullptr;
}

bool PatternPiece::isDraggable(const UIBase* element)
{
    return element && element->isDerived(DragUI::RuntimeType) && static_cast<const DragUI*>(element)->draggable;
}

void PatternPiece::setDraggable(UIBase* element, bool draggable)
{
    if (element && element->isDerived(DragUI::RuntimeType))
        static_cast<DragUI*>(element)->draggable = draggable;
}

MoveControllerPtr PatternPiece::flightMover(const UIBase& piece)
{
    return piece.getControllerQuantity() > 0 ? boost::dynamic_pointer_cast<MoveController>(piece.getController(0))
                                             : MoveControllerPtr();
}

void PatternPiece::addFlightMover(UIBase& piece)
{
    MoveControllerPtr mover(new MoveController());
    mover->speed = FlightPace;
    mover->endSpeed = FlightEndPace;
    piece.addController(mover);
}

bool PatternPiece::anyFlying(const std::vector<DragUIPtr>& pieces)
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [](const DragUIPtr& piece)
                       {
                           const PieceInfo* record = infoOf(piece.get());
                           return record && record->moving;
                       });
}

void PatternPiece::startFlight(UIBase& piece)
{
    PieceInfo* record = infoOf(&piece);
    if (!record || !record->moving || !record->flightPending || !record->destination)
        return;
    // The heading is taken from world positions: wait until the scene has placed the
    // marker and the piece (whatever x that gives).
    const MoveControllerPtr mover = flightMover(piece);
    if (!mover || mover->isPlaying() || !record->destination->isTransformCurrent() || !piece.isTransformCurrent())
        return;
    record->flightPending = false;
    mover->setDestination(record->destination);
    mover->play();
}

void PatternPiece::setDepth(Spatial& spatial, tFixed z)
{
    const Vector3<tFixed> at = spatial.localTransform.getTranslation();
    spatial.setPosition(at.x, at.y, z);
}

void PatternPiece::release(const DragUIPtr& piece, const NodePtr& scene)
{
    if (!piece)
        return;
    if (const MoveControllerPtr mover = flightMover(*piece))
    {
        mover->stop();
        mover->arrivalEvent.clear();
    }
    piece->pressEvent.clear();
    piece->releaseEvent.clear();
    if (piece->isDerived(RuntimeType))
    {
        PatternPiece& patternPiece = static_cast<PatternPiece&>(*piece);
        if (PieceInfo* info = patternPiece.info)
        {
            if (info->destination && scene)
                scene->removeChild(info->destination);
            patternPiece.info = nullptr;
            delete info;
        }
    }
    if (Node* parent = static_cast<Node*>(piece->getParent()))
        parent->removeChild(piece);
}

} // namespace Vandrel
