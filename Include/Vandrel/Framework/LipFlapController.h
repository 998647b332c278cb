#pragma once
// LipFlapController animates a talking mouth: in place of running the mouth
// animation's frames in order it shows a random frame whenever the control time crosses
// a frame boundary, which reads as speech for a sentence of any length. The character
// controller puts one on the mouth animation and plays it looping while speech plays.

#include "Vandrel/Framework/AnimationController.h"

namespace Vandrel
{

class LipFlapController;
typedef boost::shared_ptr<LipFlapController> LipFlapControllerPtr;

class LipFlapController : public AnimationController
{
    VANDREL_RUNTIME_TYPE(LipFlapController)

public:
    LipFlapController() = default;

    // True when a new random frame was drawn.
    bool update(unsigned ms) override;
};

} // namespace Vandrel
