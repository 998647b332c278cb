#pragma once
// PosterPiece is a poster the child drags: a drag piece that carries its own PosterInfo,
// as the game's press, drop and arrival handlers need it. (The element's own tag is 32
// bits, too narrow for the record's address.)

#include "Vandrel/Poster/PosterInfo.h"
#include "Vandrel/UI/DragUI.h"

namespace Vandrel
{

class PosterPiece;
typedef boost::shared_ptr<PosterPiece> PosterPiecePtr;

class PosterPiece : public DragUI
{
    VANDREL_RUNTIME_TYPE(PosterPiece)

public:
    PosterPiece(SpatialPtr released, SpatialPtr pressed, int index);
    ~PosterPiece() override;

    // The record of a poster; null for any other element.
    static PosterInfo* infoOf(UIBase* element);

    PosterInfo info;
};

} // namespace Vandrel
