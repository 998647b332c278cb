#include "Vandrel/Shell/ScreenBasics.h"

#include "Vandrel/Framework/AudioPlayer.h"

namespace Vandrel
{

void show(const boost::shared_ptr<Spatial>& node, bool shown)
{
    if (node)
        node->cullMode = shown ? Spatial::CullNever : Spatial::CullHidden;
}

void playPressEffect(AudioPlayer& audio, BaseAudio::Type type)
{
    if (!audio.isSfxAwaited())
        audio.playSfx(type, nullptr, kEffectVolume);
}

} // namespace Vandrel
