#pragma once
// SwitchNode keeps all its children attached (updated, carrying bounds and states) and
// shows one, the active child, through the children's cull modes: the active one is
// always shown, every other child added through the switch node is hidden.
//
// addChild and setChild hide Node's on purpose: called through a Node they attach
// without touching cull modes.

#include "Vandrel/SceneGraph/Node.h"

namespace Vandrel
{

class SwitchNode;
typedef boost::shared_ptr<SwitchNode> SwitchNodePtr;

class SwitchNode : public Node
{
    VANDREL_RUNTIME_TYPE(SwitchNode)

public:
    SwitchNode();
    ~SwitchNode() override;

    int addChild(SpatialPtr child);
    void setChild(SpatialPtr child, int index);

    // Hides the active child and shows the one at `index`; an index with no child
    // there (-1 for none) shows nothing until a child is put into that slot.
    void setActiveChildIndex(int index);
    int getActiveIndex() const { return activeIndex; }
    // Empty when no child is active or its slot is empty.
    SpatialPtr getActiveChild() const;

private:
    // Shows or hides the child in the slot, if there is one.
    void showChild(int index, bool shown);

    int activeIndex;
};

} // namespace Vandrel
