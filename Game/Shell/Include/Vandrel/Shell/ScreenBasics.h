#pragma once
// The small things every product screen and window does alike: the volume of its sound
// effects and showing or hiding a node.

#include "Vandrel/SceneGraph/Spatial.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

// The volume of the screens' sound effects.
constexpr unsigned char kEffectVolume = 80;

// Shows `node` (cull mode never) or hides it (hidden); an empty pointer is left alone.
void show(const boost::shared_ptr<Spatial>& node, bool shown);

} // namespace Vandrel
