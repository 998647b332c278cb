#pragma once
// GraphicsState is the base of the small shared records that tell the renderer how to
// draw a geometry: blending and alpha test, material, face culling and lighting. Each
// kind has a type number that indexes every per-type table (the defaults below, the
// scene tree's state stacks, the scene renderer's last applied states). States hold
// public data only; they are shared by any number of scene objects and never copied.

#include "Vandrel/Foundation/Object.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

class GraphicsState;
typedef boost::shared_ptr<GraphicsState> GraphicsStatePtr;

class GraphicsState : public Object
{
    VANDREL_RUNTIME_TYPE(GraphicsState)

public:
    enum StateType
    {
        Alpha = 0,
        Material = 1,
        Polygon = 2,
        Lighting = 3,
        StateTypeCount = 4
    };

    // The index of this state in every per-type table.
    virtual int getStateType() const = 0;

    // The state of each type used for geometry that carries none; empty until the first
    // screen is entered.
    static GraphicsStatePtr defaultStates[StateTypeCount];

    // Replaces every default with a fresh state of its type and the constructor
    // defaults, in type order; a previous default lives on while a scene object holds it.
    static void createDefaultStates();
};

} // namespace Vandrel
