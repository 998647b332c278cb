#include "Vandrel/Pattern/PatternPiece.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(PatternPiece, DragUI)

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

} // namespace Vandrel
