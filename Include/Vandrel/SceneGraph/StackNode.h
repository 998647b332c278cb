#pragma once
// StackNode keeps a stack of spatials and shows only the top one, attached as child 0.
// Covered entries are detached: neither updated nor drawn until they are on top again.

#include "Vandrel/SceneGraph/Node.h"

#include <deque>
#include <stack>

namespace Vandrel
{

class StackNode;
typedef boost::shared_ptr<StackNode> StackNodePtr;

class StackNode : public Node
{
    VANDREL_RUNTIME_TYPE(StackNode)

public:
    StackNode();
    ~StackNode() override;

    // Detaches the spatial from wherever it is and makes it the top, child 0.
    void push(SpatialPtr spatial);
    // Drops the top; the entry below becomes child 0, or slot 0 empties.
    void pop();
    // Empty when the stack is.
    SpatialPtr top() const;

private:
    // Detaches the spatial from wherever it is attached and puts it into slot 0; the
    // spatial there before is let go (it stays on the stack).
    void showOnTop(const SpatialPtr& spatial);

    std::stack<SpatialPtr, std::deque<SpatialPtr>> stack;
};

} // namespace Vandrel
