/*
 * Fills in the renderer's back-end interface with empty bodies, so a scene can be run through the
 * base class without a GL context or any GL call from here. The bind operations are the exception:
 * they hand out real heap objects, which the release operations delete. Besides timing, this lets
 * a caller have world transforms and drawing lists computed without disturbing GL state.
 */
#pragma once
// A scene renderer whose back-end operations do nothing: measures the engine's own
// share of a frame (update, propagation, culling and the drawing sequence). Copies are
// plain identifiers, released when the renderer goes.

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/Graphics/ResourceIdentifier.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/GraphicsSceneRenderer.h"

namespace Vandrel
{

class SilentSceneRenderer : public GraphicsSceneRenderer
{
public:
    // Eight is the smallest number of lights OpenGL ES 1.1 allows an implementation to offer;
    // getMaxLights() reports the same field.
    SilentSceneRenderer() { maxLights = 8; }
    // Must happen in this destructor: once the base class's destructor runs, virtual calls no
    // longer reach the onRelease overrides below, and the identifiers would not be deleted by
    // them.
    ~SilentSceneRenderer() override { releaseAllCopies(); }

    void clearBuffers() override {}
    void clearBuffers(int, int, int, int) override {}
    void swapBuffers() override {}
    void setClearColor(const ColorRGBA<tFixed>&) override {}
    void setDrawingOrderDepth() override {}
    void onViewportChange() override {}
    void onFrustumChange() override {}
    void setAlphaState(AlphaStatePtr) override {}
    void setMaterialState(MaterialStatePtr) override {}
    void setPolygonState(PolygonStatePtr) override {}
    void setLightingState(LightingStatePtr) override {}
    void enableLight(LightPtr, int) override {}
    void disableLight(int) override {}
    void getMaxLights(int& count) override { count = maxLights; }
    void onEnableVertexBuffer(VertexBufferPtr, ResourceIdentifier*, int) override {}
    void onDisableVertexBuffer(VertexBufferPtr, ResourceIdentifier*) override {}
    // Each bind allocates a new identifier, even for the same buffer, and ownership passes to the
    // caller until it comes back through the matching release.
    ResourceIdentifier* onBindVertexBuffer(VertexBufferPtr) override { return new ResourceIdentifier; }
    void onRestoreVertexBuffer(VertexBufferPtr, ResourceIdentifier*) override {}
    void onReleaseVertexBuffer(ResourceIdentifier* id) override { delete id; }
    void onEnableMatrixPalette(VertexBufferPtr) override {}
    void onDisableMatrixPalette() override {}
    void onEnableIndexBuffer(ResourceIdentifier*) override {}
    void onDisableIndexBuffer(ResourceIdentifier*) override {}
    ResourceIdentifier* onBindIndexBuffer(IndexBufferPtr) override { return new ResourceIdentifier; }
    void onReleaseIndexBuffer(ResourceIdentifier* id) override { delete id; }
    void setActiveTextureUnit(int) override {}
    void onEnableTexture(ResourceIdentifier*, int) override {}
    void onDisableTexture(ResourceIdentifier*, int) override {}
    ResourceIdentifier* onBindTexture(TexturePtr, int) override { return new ResourceIdentifier; }
    void onReleaseTexture(ResourceIdentifier* id) override { delete id; }
    void drawElements() override {}
    void setupPerspective() override {}
    void setupOrthographic() override {}
    void pushWorldTransform() override {}
    void popWorldTransform() override {}
};

} // namespace Vandrel
