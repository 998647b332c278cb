#include "Vandrel/SceneGraph/StackNode.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(StackNode, Node)

StackNode::StackNode() = default;

StackNode::~StackNode() = default;

void StackNode::push(SpatialPtr spatial)
{
    Debug::assertion(spatial.get() != nullptr, "Cannot push a null value");
    stack.push(spatial);
    showOnTop(spatial);
}

void StackNode::pop()
{
    if (stack.empty())
        return;
    stack.pop();
    if (stack.empty())
        removeChild(getChild(0));
    else
        showOnTop(stack.top());
}

SpatialPtr StackNode::top() const { return stack.empty() ? SpatialPtr() : stack.top(); }

void StackNode::showOnTop(const SpatialPtr& spatial)
{
    // The same spatial may stand twice in a row on the stack: it is already shown.
    if (getChild(0) == spatial)
        return;
    // Only nodes attach children, so a parent is always a node.
    if (Spatial* parent = spatial->getParent())
        static_cast<Node*>(parent)->removeChild(spatial);
    setChild(spatial, 0);
}

} // namespace Vandrel
