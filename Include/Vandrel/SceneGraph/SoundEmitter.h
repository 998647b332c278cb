#pragma once
// SoundEmitter: a place in the scene tree that holds a sound effect. It is never drawn;
// the audio culler collects it unless it or a node above it is hidden.

#include "Vandrel/SceneGraph/SoundEffect.h"
#include "Vandrel/SceneGraph/Spatial.h"

namespace Vandrel
{

class SoundEmitter;
typedef boost::shared_ptr<SoundEmitter> SoundEmitterPtr;

class SoundEmitter : public Spatial
{
    VANDREL_RUNTIME_TYPE(SoundEmitter)

public:
    SoundEmitter();
    ~SoundEmitter() override;

    // An emitter has no extent: its bound stays as constructed.
    void updateWorldBound() override;
    void getVisibleSet(GraphicsCuller& culler, bool noCull) override;
    void getAudibleSet(AudioCuller& culler, bool noCull) override;

    SoundEffectPtr soundEffect;
};

} // namespace Vandrel
