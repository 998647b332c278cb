#pragma once
// The abstract renderer: it knows the screen size and the camera, and it manages
// the copies a renderer keeps of textures, vertex buffers and index buffers in
// graphics memory. Copies are made lazily, at a resource's first enable on the
// frame thread; everything that touches the graphics library is a pure virtual
// operation of the back end.
//
// A back end calls releaseAllCopies() at the start of its destructor, while its
// release operations still work; whatever is left then is detached here without
// reaching the back end, so no resource keeps a link to a dead renderer.

#include "Vandrel/Graphics/Binding.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <unordered_set>

namespace Vandrel
{
class AlphaState;
class Camera;
class IndexBuffer;
class Light;
class LightingState;
class MaterialState;
class PolygonState;
class ResourceIdentifier;
class Texture;
class VertexBuffer;

class GraphicsRenderer
{
public:
    typedef Binding<GraphicsRenderer> ResourceBinding;
    enum
    {
        TextureUnits = 2
    };

    GraphicsRenderer();
    virtual ~GraphicsRenderer();

    GraphicsRenderer(const GraphicsRenderer&) = delete;
    GraphicsRenderer& operator=(const GraphicsRenderer&) = delete;

    virtual void clearBuffers() = 0;
    virtual void clearBuffers(int x, int y, int width, int height) = 0;
    virtual void swapBuffers() = 0;
    virtual void onViewportChange() = 0;
    virtual void onFrustumChange() = 0;
    virtual void setAlphaState(boost::shared_ptr<AlphaState> state) = 0;
    virtual void setMaterialState(boost::shared_ptr<MaterialState> state) = 0;
    virtual void setPolygonState(boost::shared_ptr<PolygonState> state) = 0;
    virtual void setLightingState(boost::shared_ptr<LightingState> state) = 0;
    virtual void enableLight(boost::shared_ptr<Light> light, int index) = 0;
    virtual void disableLight(int index) = 0;
    virtual void getMaxLights(int& count) = 0;
    // A null identifier means the arrays are in main memory.
    virtual void onEnableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id, int unit) = 0;
    virtual void onDisableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id) = 0;
    // Bind operations never return null.
    virtual ResourceIdentifier* onBindVertexBuffer(boost::shared_ptr<VertexBuffer> buffer) = 0;
    virtual void onRestoreVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id) = 0;
    virtual void onReleaseVertexBuffer(ResourceIdentifier* id) = 0;
    virtual void onEnableMatrixPalette(boost::shared_ptr<VertexBuffer> buffer) = 0;
    virtual void onDisableMatrixPalette() = 0;
    virtual void onEnableIndexBuffer(ResourceIdentifier* id) = 0;
    virtual void onDisableIndexBuffer(ResourceIdentifier* id) = 0;
    virtual ResourceIdentifier* onBindIndexBuffer(boost::shared_ptr<IndexBuffer> buffer) = 0;
    virtual void onReleaseIndexBuffer(ResourceIdentifier* id) = 0;
    virtual void setActiveTextureUnit(int unit) = 0;
    virtual void onEnableTexture(ResourceIdentifier* id, int unit) = 0;
    virtual void onDisableTexture(ResourceIdentifier* id, int unit) = 0;
    virtual ResourceIdentifier* onBindTexture(boost::shared_ptr<Texture> texture, int unit) = 0;
    virtual void onReleaseTexture(ResourceIdentifier* id) = 0;

    // Keeps a plain pointer (the game state owns the camera), applies its
    // viewport and frustum and links the camera back to this renderer.
    void setCamera(const boost::shared_ptr<Camera>& camera);
    Camera* getCamera() const { return camera; }

    int getScreenWidth() const { return screenWidth; }
    int getScreenHeight() const { return screenHeight; }
    Texture* getCurrentTexture(int unit) const;

    void enableTexture(const boost::shared_ptr<Texture>& texture, int unit);
    void disableTexture(const boost::shared_ptr<Texture>& texture, int unit);
    void bindTexture(const boost::shared_ptr<Texture>& texture, int unit);

    void enableVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer, int unit);
    void disableVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer);
    void bindVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer);

    void enableIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer);
    void disableIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer);
    void bindIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer);

    void enableMatrixPalette(const boost::shared_ptr<VertexBuffer>& buffer);
    void disableMatrixPalette();

    // Release functions stored in binding records, one per resource kind.
    void releaseTexture(ResourceBinding* binding);
    void releaseVertexBuffer(ResourceBinding* binding);
    void releaseIndexBuffer(ResourceBinding* binding);

    // Releases every copy this renderer holds through the back end.
    void releaseAllCopies();

    // Graphics memory in use by copies, kept by the back end.
    static std::uint32_t allocatedVertexBytes;
    static std::uint32_t maxAllocatedVertexBytes;
    static std::uint32_t allocatedTextureBytes;
    static std::uint32_t maxAllocatedTextureBytes;

protected:
    int screenWidth;
    int screenHeight;
    // Raw: the game state owns the camera and outlives this link.
    Camera* camera;
    // Raw: a texture's release clears its entry before the texture goes away.
    Texture* currentTextures[TextureUnits];

private:
    void recordCopy(ResourceBinding* binding, ResourceBinding::ReleaseFunction release, ResourceIdentifier* id);
    // Common release: asks the back end through `onRelease` and drops the record.
    void release(ResourceBinding* binding, void (GraphicsRenderer::*onRelease)(ResourceIdentifier*));
    void checkUnit(int unit) const;
    // Drops this renderer's records from `binding` without the back end.
    void detach(ResourceBinding* binding);

    // Resources holding a record of this renderer, so none outlives it.
    std::unordered_set<ResourceBinding*> heldCopies;
};
} // namespace Vandrel
