#pragma once
// The small scene moves the poster game's source files share: places, the posters'
// movers and depths, blinkers, and the pauses and prompts its speech lists use. Inside the poster
// game's sources only.

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/DragUI.h"

#include <cstdint>

namespace Vandrel
{
namespace PosterSceneTools
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef Event<void, const boost::shared_ptr<Object>> ArrivalEvent;

const char* const HalfSecond = "half_second_silence.ogg";
const char* const QuarterSecond = "quarter_second_silence.ogg";
const char* const HintSound = "h_WIXL_HintButtonSfx_6.ogg";
// Place more posters: one of the first four at random (the fifth, all placed, is said by
// its own name).
const char* const place_more[5] = {"KVB_BN_0241.ogg", "KVB_BN_0242.ogg", "KVB_BN_0243.ogg", "KVB_BN_0244.ogg",
                                   "KVB_BN_0245.ogg"};
const unsigned BlinkMs = 250;
const std::uint32_t Forever = 0xFFFFFFFFu;

inline Vector3<tFixed> at(double x, double y, double z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

// A poster's own mover (its first controller), or none.
inline MoveControllerPtr moverOf(const UIBase& piece)
{
    return piece.getControllerQuantity() > 0 ? boost::dynamic_pointer_cast<MoveController>(piece.getController(0))
                                             : MoveControllerPtr();
}

inline void setDraggable(const DragUIPtr& piece, bool draggable)
{
    if (piece)
        piece->draggable = draggable;
}

inline void setDepth(Spatial& spatial, tFixed z)
{
    const Vector3<tFixed> where = spatial.localTransform.getTranslation();
    spatial.setPosition(where.x, where.y, z);
}

// A 250 ms blinker on `target` (none: on nothing), left shown (end mode 1) or hidden (2)
// when stopped; `forever`: until stopped, else for the controller's own time.
inline BlinkControllerPtr blinker(const SpatialPtr& target, int endMode, bool forever)
{
    BlinkControllerPtr blink(new BlinkController(BlinkMs));
    if (forever)
        blink->maxTime = Forever;
    blink->endMode = endMode;
    if (target)
        target->addController(blink);
    return blink;
}

inline void play(const BlinkControllerPtr& blink)
{
    if (blink)
        blink->play();
}

inline void stop(const BlinkControllerPtr& blink)
{
    if (blink)
        blink->stop();
}

inline SpatialPtr childOf(const NodePtr& node, int index) { return node ? node->getChild(index) : SpatialPtr(); }

} // namespace PosterSceneTools
} // namespace Vandrel
