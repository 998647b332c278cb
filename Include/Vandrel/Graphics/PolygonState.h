#pragma once
// PolygonState: which faces are culled. The perspective pass culls back faces; the
// orthographic pass, whose sprites may be mirrored, culls nothing.

#include "Vandrel/Graphics/GraphicsState.h"

namespace Vandrel
{

class PolygonState;
typedef boost::shared_ptr<PolygonState> PolygonStatePtr;

class PolygonState : public GraphicsState
{
    VANDREL_RUNTIME_TYPE(PolygonState)

public:
    // Values of faceCulling.
    enum FaceCulling
    {
        CullBackClockwiseFront = 0,
        CullBackCounterClockwiseFront = 1,
        CullNothing = 2
    };

    PolygonState();

    int getStateType() const override { return Polygon; }

    int faceCulling;
};

} // namespace Vandrel
