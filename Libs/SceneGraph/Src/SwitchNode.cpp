/*
 * Shows one child slot at a time by setting cull modes: the active child is never culled and the
 * others are hidden.
 */
#include "Vandrel/SceneGraph/SwitchNode.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(SwitchNode, Node)

SwitchNode::SwitchNode() : activeIndex(-1) {}

SwitchNode::~SwitchNode() = default;

int SwitchNode::addChild(SpatialPtr child)
{
    const int index = Node::addChild(child);
    // The active index may be set before its slot is filled; the child is then shown on arrival.
    showChild(index, index == activeIndex);
    return index;
}

void SwitchNode::setChild(SpatialPtr child, int index)
{
    Node::setChild(child, index);
    showChild(index, index == activeIndex);
}

void SwitchNode::setActiveChildIndex(int index)
{
    // Hiding comes first, so choosing the same index again leaves it shown.
    showChild(activeIndex, false);
    activeIndex = index;
    showChild(activeIndex, true);
}

SpatialPtr SwitchNode::getActiveChild() const { return activeIndex < 0 ? SpatialPtr() : getChild(activeIndex); }

void SwitchNode::showChild(int index, bool shown)
{
    if (const SpatialPtr child = getChild(index))
        child->cullMode = shown ? CullNever : CullHidden;
}

} // namespace Vandrel
