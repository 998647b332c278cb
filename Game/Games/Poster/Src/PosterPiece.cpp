/*
 * Ties a draggable poster to its PosterInfo and finds that record again from a UI element, giving
 * null for null or another type.
 */
#include "Vandrel/Poster/PosterPiece.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(PosterPiece, DragUI)

PosterPiece::PosterPiece(SpatialPtr released, SpatialPtr pressed, int index) : DragUI(released, pressed), info(index) {}

PosterPiece::~PosterPiece() = default;

PosterInfo* PosterPiece::infoOf(UIBase* element)
{
    PosterPiece* piece = element && element->isDerived(RuntimeType) ? static_cast<PosterPiece*>(element) : nullptr;
    return piece ? &piece->info : nullptr;
}

} // namespace Vandrel
