#include "Vandrel/SceneGraph/AudioSceneRenderer.h"

#include "Vandrel/SceneGraph/AudioCuller.h"
#include "Vandrel/SceneGraph/SoundEmitter.h"

namespace Vandrel
{

void AudioSceneRenderer::render(SoundEmitter* emitter) { enableSoundEffect(emitter->soundEffect); }

void AudioSceneRenderer::renderScene(AudioCuller& culler)
{
    // The count is read again after each call; anything else inserted by hand is no
    // emitter and has nothing to play.
    for (int i = 0; i < culler.getAudibleQuantity(); ++i)
        if (SoundEmitter* emitter = dynamic_cast<SoundEmitter*>(culler.getAudible(i)))
            render(emitter);
}

} // namespace Vandrel
