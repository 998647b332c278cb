#pragma once
// GraphicsSceneRenderer draws the two depth-ordered lists of a frame, the perspective
// pass and then the orthographic (pixel) pass, applying to each geometry its render
// states, lights, world transform, buffers and textures through the renderer
// interface. A back end implements the renderer interface and the five operations
// declared here.
//
// States are handed to the back end only when another state object of their type was
// applied before (comparison by identity), and a texture is bound only when its unit
// holds another. Both records are forgotten at the start of every drawScene, so a
// state object changed between frames reaches the back end, and a screen drawing
// after another screen's renderer on the shared context binds its own textures.

#include "Vandrel/Graphics/GraphicsRenderer.h"
#include "Vandrel/Graphics/GraphicsState.h"

namespace Vandrel
{

class Geometry;
class GraphicsCuller;

class GraphicsSceneRenderer : public GraphicsRenderer
{
public:
    GraphicsSceneRenderer();
    ~GraphicsSceneRenderer() override;

    // Draws currentGeometry's primitives from the buffers enabled for it: indexed when
    // it has an index buffer, straight from its vertices otherwise (lines).
    virtual void drawElements() = 0;
    // Projection and view of the perspective pass from the camera.
    virtual void setupPerspective() = 0;
    // A pixel projection: world x and y in pixels, origin at the lower-left corner.
    virtual void setupOrthographic() = 0;
    // Saves the model-view and applies currentGeometry's world transform.
    virtual void pushWorldTransform() = 0;
    // Restores the model-view the matching push saved.
    virtual void popWorldTransform() = 0;
    // Called once both lists are drawn: a back end that defers drawing completes the
    // frame here, so a frame read right after drawScene is whole.
    virtual void onSceneDrawn() {}
    // Asked after pushWorldTransform: whether the back end takes currentGeometry into a
    // batch drawn later from main memory, where its buffer and texture-unit calls make no
    // GL call. Such a geometry whose buffers and texture are already in place skips those
    // calls and their look-ups, and goes straight to drawElements.
    virtual bool isBatchingCurrentGeometry() const { return false; }

    // Hands the state to the back end unless it is the one last applied of its type.
    void setGraphicState(const GraphicsStatePtr& state);
    void draw(Geometry* geometry);
    void drawScene(GraphicsCuller& perspective, GraphicsCuller& orthographic);

protected:
    // Raw, compared by identity only: the states are held by the geometry drawn and by
    // the defaults for the whole frame, and the record is reset every frame.
    GraphicsState* appliedStates[GraphicsState::StateTypeCount];
    // Raw: the geometry being drawn, set only while draw runs.
    Geometry* currentGeometry;
    // Light slots the device offers; the back end fills it in its constructor.
    int maxLights;

private:
    void forgetAppliedStates();
    void drawBuffers(Geometry& geometry);
    // Whether drawBuffers would change nothing before drawElements: the buffers have their
    // copies (up to date) and the texture units hold the geometry's textures.
    bool hasResourcesInPlace(const Geometry& geometry);
};

} // namespace Vandrel
