#pragma once
// AudioSceneRenderer hands the sound effect of each emitter an audio culler collected
// to the audio renderer, in the order collected. It stays abstract: a back end
// implements the audio renderer's operations.

#include "Vandrel/SceneGraph/AudioRenderer.h"

namespace Vandrel
{

class AudioCuller;
class SoundEmitter;

class AudioSceneRenderer : public AudioRenderer
{
public:
    AudioSceneRenderer() = default;
    ~AudioSceneRenderer() override = default;

    void render(SoundEmitter* emitter);
    void renderScene(AudioCuller& culler);
};

} // namespace Vandrel
