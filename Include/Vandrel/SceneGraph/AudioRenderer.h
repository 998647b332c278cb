#pragma once
// AudioRenderer: the engine's interface to whatever plays sound effects. The scene's
// audio renderer enables the sound effect of every audible emitter each frame; a back
// end implements the operations below.

#include "Vandrel/SceneGraph/SoundEffect.h"

namespace Vandrel
{

class AudioRenderer
{
public:
    virtual ~AudioRenderer() = default;

    // An empty pointer (an emitter without a sound) is handed on as it is.
    void enableSoundEffect(SoundEffectPtr effect) { onEnableSoundEffect(effect); }

    virtual void onEnableSoundEffect(SoundEffectPtr effect) = 0;
    virtual void onDisableSoundEffect(SoundEffectPtr effect) = 0;
    virtual bool isSoundEffectPlaying(SoundEffectPtr effect) const = 0;
    virtual void stopAllSoundEffects() = 0;
    virtual void pauseAllSoundEffects() = 0;
    virtual void resumeAllSoundEffects() = 0;
    // 0 (silent) to 100.
    virtual void setVolume(int volume) = 0;
    virtual int getVolume() const = 0;
};

} // namespace Vandrel
