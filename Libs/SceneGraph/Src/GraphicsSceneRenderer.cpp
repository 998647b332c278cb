#include "Vandrel/SceneGraph/GraphicsSceneRenderer.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/Geometry.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"

#include <algorithm>

namespace Vandrel
{

GraphicsSceneRenderer::GraphicsSceneRenderer() : currentGeometry(nullptr), maxLights(0) { forgetAppliedStates(); }

GraphicsSceneRenderer::~GraphicsSceneRenderer() = default;

void GraphicsSceneRenderer::forgetAppliedStates()
{
    for (GraphicsState*& applied : appliedStates)
        applied = nullptr;
}

void GraphicsSceneRenderer::setGraphicState(const GraphicsStatePtr& state)
{
    // Every type needs a state: the defaults are filled when a screen is entered. Tested
    // first, so the message is only built when it is needed.
    if (!state)
        Debug::assertion(false, "No render state to apply");
    const int type = state->getStateType();
    if (appliedStates[type] == state.get())
        return;
    appliedStates[type] = state.get();
    switch (type)
    {
    case GraphicsState::Alpha: setAlphaState(boost::static_pointer_cast<AlphaState>(state)); break;
    case GraphicsState::Material: setMaterialState(boost::static_pointer_cast<MaterialState>(state)); break;
    case GraphicsState::Polygon: setPolygonState(boost::static_pointer_cast<PolygonState>(state)); break;
    case GraphicsState::Lighting: setLightingState(boost::static_pointer_cast<LightingState>(state)); break;
    }
}

void GraphicsSceneRenderer::draw(Geometry* geometry)
{
    currentGeometry = geometry;

    for (int type = 0; type < GraphicsState::StateTypeCount; ++type)
    {
        const GraphicsStatePtr& effective = geometry->effectiveStates[type];
        const GraphicsStatePtr& state = effective ? effective : GraphicsState::defaultStates[type];
        // Most geometry repeats the states of the one before: that costs one comparison.
        if (!state || state.get() != appliedStates[type])
            setGraphicState(state);
    }

    // An empty entry leaves its light slot alone; slots are never renumbered.
    const int lightCount = std::min(static_cast<int>(geometry->effectiveLights.size()), maxLights);
    for (int i = 0; i < lightCount; ++i)
        if (geometry->effectiveLights[i])
            enableLight(geometry->effectiveLights[i], i);

    pushWorldTransform();
    if (geometry->vertexBuffer)
    {
        if (isBatchingCurrentGeometry() && hasResourcesInPlace(*geometry))
            drawElements();
        else
            drawBuffers(*geometry);
    }

    for (int i = 0; i < lightCount; ++i)
        if (geometry->effectiveLights[i])
            disableLight(i);
    popWorldTransform();

    currentGeometry = nullptr;
}

void GraphicsSceneRenderer::drawBuffers(Geometry& geometry)
{
    const VertexBufferPtr& vertices = geometry.vertexBuffer;
    const IndexBufferPtr& indices = geometry.indexBuffer;

    // A line has no indices and is drawn straight from its vertices.
    if (indices)
        enableIndexBuffer(indices);
    enableMatrixPalette(vertices);

    bool textured = false;
    for (int unit = 0; unit < Geometry::TextureUnits; ++unit)
    {
        if (const TexturePtr& texture = geometry.textures[unit])
        {
            enableTexture(texture, unit);
            enableVertexBuffer(vertices, unit);
            textured = true;
        }
        else if (currentTextures[unit])
        {
            disableTexture(TexturePtr(), unit);
            currentTextures[unit] = nullptr;
        }
    }
    // Untextured geometry (lines, a text plane before its first text) still needs its
    // vertex arrays; they are enabled once, with no texture unit in use.
    if (!textured)
        enableVertexBuffer(vertices, 0);

    drawElements();

    for (int unit = Geometry::TextureUnits - 1; unit >= 0; --unit)
        if (geometry.textures[unit])
        {
            setActiveTextureUnit(unit);
            disableVertexBuffer(vertices);
        }
    if (!textured)
        disableVertexBuffer(vertices);
    disableMatrixPalette();
    if (indices)
        disableIndexBuffer(indices);
}

bool GraphicsSceneRenderer::hasResourcesInPlace(const Geometry& geometry)
{
    for (int unit = 0; unit < Geometry::TextureUnits; ++unit)
        if (currentTextures[unit].load(std::memory_order_relaxed) != geometry.textures[unit].get())
            return false;
    VertexBuffer& vertices = *geometry.vertexBuffer;
    // Caller-owned arrays have no copy to make.
    if (vertices.data && (vertices.dirty || !vertices.findResource(this)))
        return false;
    return !geometry.indexBuffer || geometry.indexBuffer->findResource(this);
}

void GraphicsSceneRenderer::drawScene(GraphicsCuller& perspective, GraphicsCuller& orthographic)
{
    // Copies released by loader threads since the last frame go now, on this thread.
    releaseQueuedCopies();
    // Other screens' renderers draw on the same context: what this one last applied
    // may no longer be what the context holds.
    forgetAppliedStates();
    resetTextureUnits();

    setupPerspective();
    for (int i = 0; i < perspective.getVisibleQuantity(); ++i)
        draw(static_cast<Geometry*>(perspective.getVisible(i)));

    setupOrthographic();
    for (int i = 0; i < orthographic.getVisibleQuantity(); ++i)
        draw(static_cast<Geometry*>(orthographic.getVisible(i)));
    onSceneDrawn();
}

} // namespace Vandrel
