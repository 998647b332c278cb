#pragma once
// The OpenGL ES 1.1 renderer (common profile, fixed-point entry points): clears and shows
// frames, sets up the perspective and the pixel pass from the camera, turns render states
// and lights into fixed-function state, draws the scene renderer's current geometry, and
// keeps graphics-memory copies of buffers and textures within two fixed budgets.
//
// Every screen owns one; all of them share one context, made by the first. Every call runs
// on the frame thread, where that context is current.
//
// Consecutive sprites (unlit indexed triangles with positions and one texture-coordinate
// set, textured on unit 0 only, whose world transform only moves them) are not drawn one
// by one: their positions are moved into the pass's frame in main memory, in the same
// fixed-point format, and the run is drawn with one call before anything that changes GL
// state and at the end of the scene. The picture is the same as drawing them one by one.
//
// Per-pixel tests that cannot change the picture are left out of each draw (FragmentTests):
// the depth test while the drawing order decides coverage, and the alpha test where
// premultiplied blending hides what it would drop. A frame clears depth and stencil just
// before its first draw that runs the depth test (DepthClear), so a frame of sprites in
// drawing order clears its colour alone.

#include "Vandrel/SceneGraph/GraphicsSceneRenderer.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Vandrel
{
class DepthClear;
class FragmentTests;
class GLES1Context;

class GLES1Renderer : public GraphicsSceneRenderer
{
public:
    // Budgets of the copies: a new copy must leave its total strictly below the limit.
    static const std::uint32_t VertexMemoryLimit = 0x200000;
    static const std::uint32_t TextureMemoryLimit = 0xE00000;

    GLES1Renderer();
    ~GLES1Renderer() override;

    void clearBuffers() override;
    void clearBuffers(int x, int y, int width, int height) override;
    void swapBuffers() override;
    void setClearColor(const ColorRGBA<tFixed>& colour) override;
    void setDrawingOrderDepth() override;
    void onViewportChange() override;
    void onFrustumChange() override;

    void setAlphaState(boost::shared_ptr<AlphaState> state) override;
    void setMaterialState(boost::shared_ptr<MaterialState> state) override;
    void setPolygonState(boost::shared_ptr<PolygonState> state) override;
    void setLightingState(boost::shared_ptr<LightingState> state) override;
    void enableLight(boost::shared_ptr<Light> light, int index) override;
    void disableLight(int index) override;
    void getMaxLights(int& count) override;

    void onEnableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id, int unit) override;
    void onDisableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id) override;
    ResourceIdentifier* onBindVertexBuffer(boost::shared_ptr<VertexBuffer> buffer) override;
    void onRestoreVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id) override;
    void onReleaseVertexBuffer(ResourceIdentifier* id) override;
    void onEnableMatrixPalette(boost::shared_ptr<VertexBuffer> buffer) override;
    void onDisableMatrixPalette() override;
    void onEnableIndexBuffer(ResourceIdentifier* id) override;
    void onDisableIndexBuffer(ResourceIdentifier* id) override;
    ResourceIdentifier* onBindIndexBuffer(boost::shared_ptr<IndexBuffer> buffer) override;
    void onReleaseIndexBuffer(ResourceIdentifier* id) override;
    void setActiveTextureUnit(int unit) override;
    void onEnableTexture(ResourceIdentifier* id, int unit) override;
    void onDisableTexture(ResourceIdentifier* id, int unit) override;
    ResourceIdentifier* onBindTexture(boost::shared_ptr<Texture> texture, int unit) override;
    void onReleaseTexture(ResourceIdentifier* id) override;

    void drawElements() override;
    void setupPerspective() override;
    void setupOrthographic() override;
    void pushWorldTransform() override;
    void popWorldTransform() override;
    void onSceneDrawn() override;
    bool isBatchingCurrentGeometry() const override { return batchingGeometry; }

    // Sprites are batched unless switched off (to compare the two pictures).
    void setBatching(bool enabled);
    // The depth and alpha tests are left out where they cannot change the picture, and
    // depth and stencil are cleared only for a frame that tests depth, unless switched off
    // (to compare the two pictures). The clear follows the switch at the frame start.
    void setFragmentTestSavings(bool enabled);

    // Diagnosis only: writes every pending GL error, named after `callName`, as one
    // error-level message. `stream` is not used.
    void checkForErrors(const std::string& callName, std::ostream& stream);

    // The GL object name of a copy (for diagnosis and tests).
    static unsigned getGLName(const ResourceIdentifier* id);

    // Made by the first renderer, shared by all, kept until the program ends.
    static boost::shared_ptr<GLES1Context> sharedContext;

private:
    // Adds a new copy's bytes to a budget and its peak; fatal once the total reaches the limit.
    static void countCopy(std::uint32_t bytes, std::uint32_t& allocated, std::uint32_t& peak, std::uint32_t limit,
                          const char* message);
    void disableMatrixPaletteArrays();
    // Whether currentGeometry can join the pending batch.
    bool joinsBatch() const;
    // Adds currentGeometry's triangles to the pending batch.
    void appendToBatch();
    // Draws the pending batch, if any, with the GL state current now.
    void flushBatch();
    // The fragment tests of the next draw, and the frame's pending depth clear before it.
    void prepareDraw(bool lit, bool vertexColours);
    // The framebuffer is the shared context's, and so is its pending clear.
    static DepthClear& sharedDepthClear();
    // Selects a texture unit for both texture and texture-coordinate state.
    static void selectTextureUnit(int unit);

    // GL's initial clear colour until set.
    ColorRGBA<tFixed> clearColor;

    bool batching;
    // The lighting state last applied: lit geometry is never batched.
    bool lightingEnabled;
    // currentGeometry joins the batch: its buffer and unit calls make no GL call.
    bool batchingGeometry;
    // A texture call of the batched geometry selected another unit.
    bool unitChangedWhileBatching;
    // The pending batch, in the pass's frame: positions (3 a vertex), texture
    // coordinates (2 a vertex) and indices. The arrays keep their size from batch to
    // batch; the counts say how much of them is pending.
    std::vector<tFixed> batchPositions;
    std::vector<tFixed> batchTextureCoordinates;
    std::vector<unsigned short> batchIndices;
    size_t batchVertexCount;
    size_t batchIndexCount;
    std::unique_ptr<FragmentTests> fragmentTests;
};
} // namespace Vandrel
