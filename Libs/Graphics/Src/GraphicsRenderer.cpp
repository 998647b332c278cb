/*
 * Tracks which textures, vertex buffers and index buffers have a copy in the back end, and makes,
 * enables and releases those copies through the on... functions. Enabling binds first; binding
 * makes a copy only if this renderer has none and records it both in the resource and in
 * heldCopies. A release removes the records and then frees the copy at once on the frame thread,
 * or queues it from another thread until releaseQueuedCopies runs. One lock guards records and
 * queue, and it is not held while the back end makes or frees a copy.
 */
#include "Vandrel/Graphics/GraphicsRenderer.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/ResourceIdentifier.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"

#include <mutex>

namespace Vandrel
{
namespace
{
// One lock for every renderer's records, copies held and queued releases: a loader
// thread's release may name any renderer, and it is taken only when a copy is made
// or released, never per draw.
std::mutex copiesLock;
} // namespace

// Shared by all renderers, so each entry names the renderer that has to free it.
std::vector<GraphicsRenderer::QueuedRelease> GraphicsRenderer::queuedReleases;
std::uint32_t GraphicsRenderer::allocatedVertexBytes = 0;
std::uint32_t GraphicsRenderer::maxAllocatedVertexBytes = 0;
std::uint32_t GraphicsRenderer::allocatedTextureBytes = 0;
std::uint32_t GraphicsRenderer::maxAllocatedTextureBytes = 0;

// The constructing thread is recorded as the frame thread, so a renderer has to be created on the
// thread that will draw with it.
GraphicsRenderer::GraphicsRenderer()
    : screenWidth(ScreenSize::getWidth()), screenHeight(ScreenSize::getHeight()),
      camera(nullptr), currentTextures{{nullptr}, {nullptr}}, frameThread(std::this_thread::get_id())
{
}

GraphicsRenderer::~GraphicsRenderer()
{
    // The back end is gone: detach what it did not release, and forget what it did
    // not carry out of the queue (its identifiers only; no GL call is possible now).
    std::lock_guard<std::mutex> lock(copiesLock);
    while (!heldCopies.empty())
        detach(*heldCopies.begin());
    for (auto queued = queuedReleases.begin(); queued != queuedReleases.end();)
        if (queued->renderer == this)
        {
            delete queued->id;
            queued = queuedReleases.erase(queued);
        }
        else
            ++queued;
}

// The caller must hold copiesLock. The loop removes each record this renderer has in the binding
// and deletes its identifier without calling the back end. The identifier is read first because
// info points into the record being removed.
void GraphicsRenderer::detach(ResourceBinding* binding)
{
    while (ResourceBinding::BindingInformation* info = binding->findBinding(this))
    {
        ResourceIdentifier* id = info->resource;
        binding->removeBinding(this, id);
        delete id;
    }
    heldCopies.erase(binding);
}

void GraphicsRenderer::setCamera(const boost::shared_ptr<Camera>& newCamera)
{
    // Only a raw pointer is kept, so the caller must keep the camera alive while it is set here. A
    // null camera just clears the pointer.
    camera = newCamera.get();
    if (!camera)
        return;
    onViewportChange();
    onFrustumChange();
    camera->renderer = this;
}

Texture* GraphicsRenderer::getCurrentTexture(int unit) const
{
    checkUnit(unit);
    return currentTextures[unit];
}

void GraphicsRenderer::checkUnit(int unit) const
{
    Debug::assertion(unit >= 0 && unit < TextureUnits, "Invalid texture unit");
}

// The id argument is evaluated before the call, so the back end has finished making the copy when
// the lock is taken. Both records change under one lock, so a release on another thread sees both
// or neither.
void GraphicsRenderer::recordCopy(ResourceBinding* binding, ResourceBinding::ReleaseFunction release,
                                  ResourceIdentifier* id)
{
    std::lock_guard<std::mutex> lock(copiesLock);
    binding->onBinding(this, release, id);
    heldCopies.insert(binding);
}

void GraphicsRenderer::bindTexture(const boost::shared_ptr<Texture>& texture, int unit)
{
    if (!texture || texture->findResource(this))
        return;
    recordCopy(texture.get(), &GraphicsRenderer::releaseTexture, onBindTexture(texture, unit));
}

void GraphicsRenderer::bindIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer)
{
    if (!buffer || buffer->findResource(this))
        return;
    recordCopy(buffer.get(), &GraphicsRenderer::releaseIndexBuffer, onBindIndexBuffer(buffer));
}

void GraphicsRenderer::bindVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer)
{
    if (!buffer)
        return;
    if (ResourceIdentifier* id = buffer->findResource(this))
    {
        // Unlike textures and index buffers, a vertex buffer may change after it was copied. A
        // dirty one is refilled under its existing identifier instead of being copied anew.
        if (buffer->dirty)
        {
            onRestoreVertexBuffer(buffer, id);
            buffer->dirty = false;
        }
        return;
    }
    recordCopy(buffer.get(), &GraphicsRenderer::releaseVertexBuffer, onBindVertexBuffer(buffer));
    buffer->dirty = false;
}

void GraphicsRenderer::enableTexture(const boost::shared_ptr<Texture>& texture, int unit)
{
    checkUnit(unit);
    // Enabling the current texture again costs no back-end call. A null texture on an empty unit
    // also returns here, before the assertion.
    if (currentTextures[unit] == texture.get())
        return;
    Debug::assertion(texture != nullptr, "No texture to enable");
    bindTexture(texture, unit);
    onEnableTexture(texture->findResource(this), unit);
    currentTextures[unit] = texture.get();
}

void GraphicsRenderer::disableTexture(const boost::shared_ptr<Texture>&, int unit)
{
    // The current entry stays: the scene renderer clears it itself.
    onDisableTexture(nullptr, unit);
}

// The buffer must not be null: it is dereferenced at once, while the index buffer functions accept
// null and do nothing.
void GraphicsRenderer::enableVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer, int unit)
{
    // Caller-owned arrays are never copied: they are drawn from main memory.
    if (!buffer->data)
    {
        onEnableVertexBuffer(buffer, nullptr, unit);
        return;
    }
    bindVertexBuffer(buffer);
    onEnableVertexBuffer(buffer, buffer->findResource(this), unit);
}

void GraphicsRenderer::disableVertexBuffer(const boost::shared_ptr<VertexBuffer>& buffer)
{
    onDisableVertexBuffer(buffer, buffer->findResource(this));
}

void GraphicsRenderer::enableIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer)
{
    if (!buffer)
        return;
    bindIndexBuffer(buffer);
    onEnableIndexBuffer(buffer->findResource(this));
}

void GraphicsRenderer::disableIndexBuffer(const boost::shared_ptr<IndexBuffer>& buffer)
{
    if (!buffer)
        return;
    onDisableIndexBuffer(buffer->findResource(this));
}

void GraphicsRenderer::enableMatrixPalette(const boost::shared_ptr<VertexBuffer>& buffer)
{
    onEnableMatrixPalette(buffer);
}

void GraphicsRenderer::disableMatrixPalette() { onDisableMatrixPalette(); }

// Looking up the identifier and removing its record happen under one lock, so when two threads
// release the same copy only one obtains the identifier and the other returns.
void GraphicsRenderer::release(ResourceBinding* binding, BackEndRelease onRelease)
{
    if (!binding)
        return;
    ResourceIdentifier* id = nullptr;
    {
        std::lock_guard<std::mutex> lock(copiesLock);
        id = binding->findResource(this);
        if (!id)
            return;
        binding->removeBinding(this, id);
        // The binding stays listed while it still has another record for this renderer.
        if (!binding->findBinding(this))
            heldCopies.erase(binding);
        // No context is current here: the frame thread deletes the copy at its next frame.
        if (!onFrameThread())
        {
            // The entry holds the identifier and not the binding, so the resource may be destroyed
            // before the queue is worked off.
            queuedReleases.push_back(QueuedRelease{this, onRelease, id});
            return;
        }
    }
    (this->*onRelease)(id);
}

void GraphicsRenderer::releaseQueuedCopies()
{
    std::vector<QueuedRelease> due;
    {
        std::lock_guard<std::mutex> lock(copiesLock);
        if (queuedReleases.empty())
            return;
        // Swapping empties the shared queue in one step, so the back end runs without the lock and
        // other threads can go on queuing. Entries of other renderers are carried out here too.
        due.swap(queuedReleases);
    }
    for (const QueuedRelease& queued : due)
        (queued.renderer->*queued.release)(queued.id);
}

void GraphicsRenderer::resetTextureUnits()
{
    for (int unit = 0; unit < TextureUnits; ++unit)
    {
        onDisableTexture(nullptr, unit);
        // Clearing the entry lets the next enableTexture reach the back end even for the same
        // texture.
        currentTextures[unit] = nullptr;
    }
}

void GraphicsRenderer::releaseTexture(ResourceBinding* binding)
{
    // A unit must not keep naming a texture whose copy is gone (or that is dying).
    for (std::atomic<Texture*>& current : currentTextures)
    {
        Texture* named = current.load();
        // The exchange clears the unit only if it still names this texture, so one enabled there
        // in the meantime is left alone. The cast makes both sides pointers to the same base.
        if (named && static_cast<ResourceBinding*>(named) == binding)
            current.compare_exchange_strong(named, nullptr);
    }
    release(binding, &GraphicsRenderer::onReleaseTexture);
}

void GraphicsRenderer::releaseVertexBuffer(ResourceBinding* binding)
{
    release(binding, &GraphicsRenderer::onReleaseVertexBuffer);
}

void GraphicsRenderer::releaseIndexBuffer(ResourceBinding* binding)
{
    release(binding, &GraphicsRenderer::onReleaseIndexBuffer);
}

// Call this on the frame thread: on another thread, release would only queue the copies again
// after the queue has been emptied here.
void GraphicsRenderer::releaseAllCopies()
{
    releaseQueuedCopies();
    for (;;)
    {
        ResourceBinding* binding = nullptr;
        ResourceBinding::BindingInformation info;
        size_t before = 0;
        {
            std::lock_guard<std::mutex> lock(copiesLock);
            if (heldCopies.empty())
                return;
            binding = *heldCopies.begin();
            // Copied, because the release below removes the record it came from. The lock has to
            // be dropped before that call, as release takes the same non-recursive mutex.
            info = *binding->findBinding(this);
            before = binding->bindings.size();
        }
        (this->*info.release)(binding);
        // A record without a copy cannot be released through the back end.
        std::lock_guard<std::mutex> lock(copiesLock);
        // An unchanged record count means the release did nothing, as with a record whose
        // identifier is null. Without detaching it, the loop would pick the same binding forever.
        // Membership is tested first, so a binding no longer listed is not dereferenced.
        if (heldCopies.count(binding) && binding->bindings.size() == before)
            detach(binding);
    }
}
} // namespace Vandrel
