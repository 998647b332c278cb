#pragma once
// Node is the inner spatial of the scene tree: an ordered list of child slots it owns.
// Removing a child leaves its slot empty rather than shifting the others, so a slot
// index stays valid for its child; the next addChild fills the first empty slot. A
// node's world bound is the merge of its children's world bounds.

#include "Vandrel/SceneGraph/Spatial.h"

#include <vector>

namespace Vandrel
{

class Node;
typedef boost::shared_ptr<Node> NodePtr;

class Node : public Spatial
{
    VANDREL_RUNTIME_TYPE(Node)

public:
    Node();
    ~Node() override;

    void setWorldCurrent(bool current) override;
    void updateWorld(unsigned ms) override;
    void updateWorldBound() override;
    void getVisibleSet(GraphicsCuller& culler, bool noCull) override;
    void getAudibleSet(AudioCuller& culler, bool noCull) override;
    void updateRenderStatesRecursive(StateStacks& stacks, LightList& lights) override;

    // Fatal for an empty pointer or a child that has a parent. Returns the slot used.
    int addChild(SpatialPtr child);
    // Puts the child (or nothing) into the slot, growing the list as needed; the former
    // occupant is let go.
    void setChild(SpatialPtr child, int index);
    // Empties the first slot holding the child; an unknown child is ignored.
    void removeChild(SpatialPtr child);
    void removeAllChildren();
    // Empty for an empty slot or an index out of range.
    SpatialPtr getChild(int index) const;
    int getChildQuantity() const { return static_cast<int>(children.size()); }

protected:
    std::vector<SpatialPtr> children;

private:
    void attach(Spatial& child);
};

} // namespace Vandrel
