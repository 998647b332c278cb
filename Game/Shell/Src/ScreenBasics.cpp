/*
 * Small helpers for screens: they show or hide a node, ignoring a null one, build a long-running
 * blinker and play the sound of a press.
 */
#include "Vandrel/Shell/ScreenBasics.h"

#include "Vandrel/Framework/AudioPlayer.h"

#include <cstdint>
#include <limits>

namespace Vandrel
{

void show(const boost::shared_ptr<Spatial>& node, bool shown)
{
    if (node)
        node->cullMode = shown ? Spatial::CullNever : Spatial::CullHidden;
}

BlinkControllerPtr endlessBlinker(unsigned periodMs, BlinkController::EndMode end)
{
    BlinkControllerPtr blinker(new BlinkController(periodMs));
    // The largest 32-bit value serves as no time limit.
    blinker->maxTime = std::numeric_limits<std::uint32_t>::max();
    blinker->endMode = end;
    return blinker;
}

void playPressEffect(AudioPlayer& audio, BaseAudio::Type type)
{
    // A press stays silent while a sound effect is awaited.
    if (!audio.isSfxAwaited())
        audio.playSfx(type, nullptr, kEffectVolume);
}

} // namespace Vandrel
