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
//
// The frame thread is the one that made the renderer, where its context is current.
// A resource destroyed or changed on another thread (a loader) drops its record at
// once, but the copy itself is queued and deleted on the frame thread at the start
// of the next scene draw; until then it still counts against its budget.

#include "Vandrel/Graphics/Binding.h"
#include "Vandrel/Mathematics/ColorRGBA.h"
#include "Vandrel/Mathematics/Fixed.h"

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <cstdint>
#include <thread>
#include <unordered_set>
#include <vector>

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
    // The colour the frame is cleared to; kept by the renderer, whatever other
    // renderers on the same context clear to.
    virtual void setClearColor(const ColorRGBA<tFixed>& colour) = 0;
    // Every fragment passes the depth test, so the drawing order (ascending world z)
    // decides what is on top.
    virtual void setDrawingOrderDepth() = 0;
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

    // Releases every copy this renderer holds through the back end, and every
    // queued one. Frame thread only.
    void releaseAllCopies();

    // Deletes the copies queued by other threads, of every renderer. Frame thread only;
    // the scene renderer calls it at the start of every frame.
    static void releaseQueuedCopies();

    // The renderer no longer knows what the texture units hold (another renderer may
    // have drawn on the shared context): texturing is switched off on both units and
    // the record cleared, so the next enable binds again.
    void resetTextureUnits();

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
    // Raw: a texture's release clears its entry before the texture goes away. Atomic:
    // a loader thread's release clears it while the frame thread draws.
    std::atomic<Texture*> currentTextures[TextureUnits];

private:
    typedef void (GraphicsRenderer::*BackEndRelease)(ResourceIdentifier*);
    struct QueuedRelease
    {
        // Raw: a renderer carries out its queued releases before it goes away.
        GraphicsRenderer* renderer;
        BackEndRelease release;
        ResourceIdentifier* id;
    };

    void recordCopy(ResourceBinding* binding, ResourceBinding::ReleaseFunction release, ResourceIdentifier* id);
    // Common release: drops the record and asks the back end through `onRelease`, at
    // once on the frame thread, at the next frame from any other thread.
    void release(ResourceBinding* binding, BackEndRelease onRelease);
    void checkUnit(int unit) const;
    // Drops this renderer's records from `binding` without the back end.
    void detach(ResourceBinding* binding);
    bool onFrameThread() const { return std::this_thread::get_id() == frameThread; }

    const std::thread::id frameThread;
    // Resources holding a record of this renderer, so none outlives it. Guarded by
    // the copies lock, as are the binding records and the queue.
    std::unordered_set<ResourceBinding*> heldCopies;
    static std::vector<QueuedRelease> queuedReleases;
};
} // namespace Vandrel
