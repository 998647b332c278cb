#include "Vandrel/SceneGraph/Node.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Node, Spatial)

Node::Node() = default;

Node::~Node() { removeAllChildren(); }

void Node::setWorldCurrent(bool current)
{
    Spatial::setWorldCurrent(current);
    for (size_t i = 0; i < children.size(); ++i)
        if (Spatial* child = children[i].get())
            child->setWorldCurrent(current);
}

void Node::updateWorld(unsigned ms)
{
    Spatial::updateWorld(ms);
    // The count is read on every step, so a child added by a controller is updated
    // too; each child is held while it runs in case a controller lets it go.
    for (size_t i = 0; i < children.size(); ++i)
        if (const SpatialPtr child = children[i])
            child->update(ms);
}

void Node::updateWorldBound()
{
    if (boundCurrent)
        return;
    // Each child's bound is already in world space at its drawn size.
    bool first = true;
    for (const SpatialPtr& child : children)
    {
        if (!child)
            continue;
        if (first)
            worldBound->copyData(child->worldBound);
        else
            worldBound->growToContain(child->worldBound);
        first = false;
    }
    boundCurrent = true;
}

void Node::getVisibleSet(GraphicsCuller& culler, bool noCull)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (Spatial* child = children[i].get())
            child->onGetVisibleSet(culler, noCull);
}

void Node::getAudibleSet(AudioCuller& culler, bool noCull)
{
    for (size_t i = 0; i < children.size(); ++i)
        if (Spatial* child = children[i].get())
            child->onGetAudibleSet(culler, noCull);
}

void Node::updateRenderStatesRecursive(StateStacks& stacks, LightList& lightList)
{
    // Propagation runs no game code and changes no child list, so the children need not
    // be held while they are visited.
    const size_t count = children.size();
    for (size_t i = 0; i < count; ++i)
        if (Spatial* child = children[i].get())
            child->updateRenderStates(stacks, lightList);
}

void Node::attach(Spatial& child)
{
    Debug::assertion(child.parent == nullptr, "Child already attached to a parent node");
    child.parent = this;
    child.setWorldCurrent(false);
}

int Node::addChild(SpatialPtr child)
{
    Debug::assertion(child.get() != nullptr, "Cannot attach a null value");
    attach(*child);
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i])
        {
            children[i] = child;
            return static_cast<int>(i);
        }
    children.push_back(child);
    return static_cast<int>(children.size()) - 1;
}

void Node::setChild(SpatialPtr child, int index)
{
    Debug::assertion(index >= 0, "Child index out of range");
    if (child)
        attach(*child);
    const size_t slot = static_cast<size_t>(index);
    if (slot >= children.size())
        children.resize(slot + 1);
    else if (children[slot])
        children[slot]->parent = nullptr;
    children[slot] = child;
}

void Node::removeChild(SpatialPtr child)
{
    if (!child)
        return;
    for (SpatialPtr& slot : children)
        if (slot == child)
        {
            slot->parent = nullptr;
            slot.reset();
            return;
        }
}

void Node::removeAllChildren()
{
    for (const SpatialPtr& child : children)
        if (child)
            child->parent = nullptr;
    // Released from the first slot to the last.
    std::vector<SpatialPtr> released;
    released.swap(children);
    for (SpatialPtr& child : released)
        child.reset();
}

SpatialPtr Node::getChild(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= children.size())
        return SpatialPtr();
    return children[index];
}

} // namespace Vandrel
