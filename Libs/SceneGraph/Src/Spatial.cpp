/*
 * Base behaviour of everything in the scene graph: transforms, bounds, culling and render states.
 * Setters change the local transform and clear the current flags; the next update rebuilds the
 * world transform, then the bound. A parent must be updated before its children, because they
 * multiply by its world transform. Render states and lights are pushed on the way down and popped
 * on the way back.
 */
#include "Vandrel/SceneGraph/Spatial.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Spatial, Object)

Spatial::Spatial()
    : worldBound(BoundingVolume::Create()), cullMode(CullNormal), transformCurrent(false), boundCurrent(false),
      parent(nullptr)
{
}

Spatial::~Spatial() = default;

void Spatial::update(unsigned ms)
{
    updateWorld(ms);
    updateWorldBound();
}

void Spatial::updateWorld(unsigned ms)
{
    // Controllers run first, so what they move shows in this frame.
    updateControllers(ms);
    if (transformCurrent)
        return;
    worldTransform = parent ? parent->worldTransform * localTransform : localTransform;
    transformCurrent = true;
}

void Spatial::setBoundCurrent(bool current)
{
    // Ancestors' bounds enclose this one, so the flag is carried up to the root. Transforms do not
    // depend on children, so theirs is left alone.
    for (Spatial* spatial = this; spatial; spatial = spatial->parent)
        spatial->boundCurrent = current;
}

void Spatial::setWorldCurrent(bool current)
{
    setTransformCurrent(current);
    setBoundCurrent(current);
}

void Spatial::setPosition(const Vector3<tFixed>& position)
{
    localTransform.setPosition(position);
    setWorldCurrent(false);
}

void Spatial::setRotation(const Quaternion<tFixed>& rotation)
{
    localTransform.setRotation(rotation);
    setWorldCurrent(false);
}

void Spatial::setScale(const Vector3<tFixed>& scale)
{
    localTransform.setScale(scale);
    setWorldCurrent(false);
}

void Spatial::setUniformScale(tFixed scale)
{
    localTransform.setUniformScale(scale);
    setWorldCurrent(false);
}

void Spatial::movePosition(const Vector3<tFixed>& offset)
{
    Transform translation;
    translation.setPosition(offset);
    // Multiplied on the right, the offset is taken along the spatial's own axes, not its parent's.
    localTransform = localTransform * translation;
    setWorldCurrent(false);
}

void Spatial::onGetVisibleSet(GraphicsCuller& culler, bool noCull)
{
    if (cullMode == CullHidden)
        return;
    // CullNever is handed down to the whole subtree, yet a hidden descendant still drops out by
    // the test above.
    getVisibleSet(culler, cullMode == CullNever || noCull);
}

void Spatial::onGetAudibleSet(AudioCuller& culler, bool noCull)
{
    if (cullMode == CullHidden)
        return;
    getAudibleSet(culler, cullMode == CullNever || noCull);
}

void Spatial::updateRenderStatesRecursive(StateStacks&, LightList&) {}

void Spatial::updateRenderStates()
{
    // The stacks start empty, so a call below the root does not pick up the states or lights of
    // ancestors.
    StateStacks stacks(GraphicsState::StateTypeCount);
    LightList lightList;
    updateRenderStates(stacks, lightList);
}

void Spatial::updateRenderStates(StateStacks& stacks, LightList& lightList)
{
    pushState(stacks, lightList);
    updateRenderStatesRecursive(stacks, lightList);
    popState(stacks, lightList);
}

void Spatial::pushState(StateStacks& stacks, LightList& lightList)
{
    for (const GraphicsStatePtr& state : states)
        stacks[state->getStateType()].push(state);
    lightList.insert(lightList.end(), lights.begin(), lights.end());
}

void Spatial::popState(StateStacks& stacks, LightList& lightList)
{
    for (const GraphicsStatePtr& state : states)
        stacks[state->getStateType()].pop();
    // This spatial's lights are the tail of the list: three inherited plus two own make five, cut
    // back to three.
    lightList.resize(lightList.size() - lights.size());
}

} // namespace Vandrel
