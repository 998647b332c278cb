/*
 * A scene leaf that the audio walk collects and the visible walk skips.
 */
#include "Vandrel/SceneGraph/SoundEmitter.h"

#include "Vandrel/SceneGraph/AudioCuller.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(SoundEmitter, Spatial)

SoundEmitter::SoundEmitter() = default;

SoundEmitter::~SoundEmitter() = default;

// The bound keeps its value; only the flag is set.
void SoundEmitter::updateWorldBound() { boundCurrent = true; }

void SoundEmitter::getVisibleSet(GraphicsCuller&, bool) {}

void SoundEmitter::getAudibleSet(AudioCuller& culler, bool) { culler.insert(this); }

} // namespace Vandrel
