/*
 * Gathers what is audible under a root by clearing the earlier set and letting the root's
 * onGetAudibleSet fill it.
 */
#include "Vandrel/SceneGraph/AudioCuller.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Spatial.h"

namespace Vandrel
{

AudioCuller::AudioCuller() = default;

void AudioCuller::computeAudible(boost::shared_ptr<Spatial> root)
{
    Debug::assertion(root.get() != nullptr, "Cannot cull a null root");
    audible.clear();
    root->onGetAudibleSet(*this, false);
}

} // namespace Vandrel
