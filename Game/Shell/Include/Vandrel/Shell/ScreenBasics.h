#pragma once
// The small things every product screen and window does alike: the volume of its sound
// effects, the effect that answers a press, showing or hiding a node, and a blinker that
// blinks until it is stopped.

#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/SceneGraph/Spatial.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

// The volume of the screens' sound effects.
constexpr unsigned char kEffectVolume = 80;

class AudioPlayer;

// The interface effect `type` answering a press (limit, hint, select) on the effect
// channel. Left out while the screen waits there for a sound to end: replacing that sound
// would end the wait with "stopped", and a screen moving on at its end would stand still.
void playPressEffect(AudioPlayer& audio, BaseAudio::Type type);

// Shows `node` (cull mode never) or hides it (hidden); an empty pointer is left alone.
void show(const boost::shared_ptr<Spatial>& node, bool shown);

// A blinker of `periodMs` that blinks until it is stopped and then leaves its picture as
// `end` says.
BlinkControllerPtr endlessBlinker(unsigned periodMs, BlinkController::EndMode end);

} // namespace Vandrel
