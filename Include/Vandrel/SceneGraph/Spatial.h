#pragma once
// Spatial is a place in the scene tree: a local transform the game sets, a world
// transform derived from the parent's, a world bound for touch hit tests, a cull mode
// that shows or hides it with everything below it, and render states and lights that
// apply to everything below it. Node is the inner kind with children, Geometry the
// drawable leaf.
//
// Once per frame the game state calls update(ms) and then updateRenderStates() on each
// root it shows; the cullers then collect what is visible. Every setter marks the
// spatial (and, for a node, its subtree) for recomputation at the next update, and
// marks the bounds of its ancestors stale.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Graphics/GraphicsState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/SceneGraph/BoundingVolume.h"
#include "Vandrel/SceneGraph/Transform.h"

#include <stack>
#include <vector>

namespace Vandrel
{

class AudioCuller;
class GraphicsCuller;
class Spatial;
typedef boost::shared_ptr<Spatial> SpatialPtr;

class Spatial : public Object
{
    VANDREL_RUNTIME_TYPE(Spatial)

public:
    // One stack per render-state type, indexed by GraphicsState::getStateType().
    typedef std::vector<std::stack<GraphicsStatePtr>> StateStacks;
    typedef std::vector<LightPtr> LightList;

    // Values of cullMode.
    enum CullMode
    {
        CullNormal = 0,
        // Neither drawn, heard nor hit, with everything below; still updated.
        CullHidden = 1,
        // Drawn, and passes "no culling" to everything below.
        CullNever = 2
    };

    Spatial();
    ~Spatial() override;

    virtual void setWorldCurrent(bool current);
    // Runs the controllers (always), then recomputes the world transform if stale.
    virtual void updateWorld(unsigned ms);
    virtual void updateWorldBound() = 0;
    virtual void getVisibleSet(GraphicsCuller& culler, bool noCull) = 0;
    virtual void getAudibleSet(AudioCuller& culler, bool noCull) = 0;
    // Whatever a spatial does with the states and lights in force at its place.
    virtual void updateRenderStatesRecursive(StateStacks& stacks, LightList& lights);

    // updateWorld, then updateWorldBound.
    void update(unsigned ms);

    void setTransformCurrent(bool current) { transformCurrent = current; }
    // Also sets the flag of every ancestor up to the root.
    void setBoundCurrent(bool current);
    bool isTransformCurrent() const { return transformCurrent; }
    bool isBoundCurrent() const { return boundCurrent; }

    void setPosition(const Vector3<tFixed>& position);
    void setPosition(tFixed x, tFixed y, tFixed z) { setPosition(Vector3<tFixed>(x, y, z)); }
    void setRotation(const Quaternion<tFixed>& rotation);
    void setScale(const Vector3<tFixed>& scale);
    void setUniformScale(tFixed scale);
    // Moves in the spatial's own frame: local transform times a translation.
    void movePosition(const Vector3<tFixed>& offset);
    void movePosition(tFixed x, tFixed y, tFixed z) { movePosition(Vector3<tFixed>(x, y, z)); }

    // Skips a hidden spatial, otherwise collects through getVisibleSet.
    void onGetVisibleSet(GraphicsCuller& culler, bool noCull);
    void onGetAudibleSet(AudioCuller& culler, bool noCull);

    // Hands render states and lights down the tree from this spatial.
    void updateRenderStates();
    void updateRenderStates(StateStacks& stacks, LightList& lights);
    void pushState(StateStacks& stacks, LightList& lights);
    void popState(StateStacks& stacks, LightList& lights);

    Spatial* getParent() const { return parent; }

    Transform worldTransform;
    Transform localTransform;
    BoundingVolumePtr worldBound;
    int cullMode;
    std::vector<GraphicsStatePtr> states;
    LightList lights;

protected:
    bool transformCurrent;
    bool boundCurrent;

private:
    friend class Node;

    // Raw: the parent owns this spatial through its child list and clears the link
    // when it lets go.
    Spatial* parent;
};

} // namespace Vandrel
