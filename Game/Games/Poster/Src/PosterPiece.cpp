#include "Vandrel/Poster/PosterPiece.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(PosterPiece, DragUI)

PosterPiece::PosterPiece(SpatialPtr released, SpatialPtr pressed, PosterInfo* info)
    : DragUI(released, pressed), info(info)
{
}

PosterPiece::~PosterPiece() = default;

PosterInfo* PosterPiece::infoOf(const UIBase* element)
{
    const PosterPiece* piece =
        element && element->isDerived(RuntimeType) ? static_cast<const PosterPiece*>(element) : nullptr;
    return piece ? piece->info : nullptr;
}

} // namespace Vandrel
