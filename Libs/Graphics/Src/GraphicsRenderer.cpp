#include "Vandrel/Graphics/GraphicsRenderer.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/ResourceIdentifier.h"
#include "Vandrel/Graphics/ScreenSize.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"

namespace Vandrel
{
std::uint32_t GraphicsRenderer::allocatedVertexBytes = 0;
std::uint32_t GraphicsRenderer::maxAllocatedVertexBytes = 0;
std::uint32_t GraphicsRenderer::allocatedTextureBytes = 0;
std::uint32_t GraphicsRenderer::maxAllocatedTextureBytes = 0;

GraphicsRenderer::GraphicsRenderer()
    : screenWidth(ScreenSize::getWidth()), screenHeight(ScreenSize::getHeight()),
      camera(nullptr), currentTextures{nullptr, nullptr}
{
}

GraphicsRenderer::~GraphicsRenderer()
{
    // The back end is gone: detach what it did not release.
    while (!heldCopies.empty())
        detach(*heldCopies.begin());
}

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

void GraphicsRenderer::recordCopy(ResourceBinding* binding, ResourceBinding::ReleaseFunction release,
                                  ResourceIdentifier* id)
{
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

void GraphicsRenderer::release(ResourceBinding* binding, void (GraphicsRenderer::*onRelease)(ResourceIdentifier*))
{
    if (!binding || binding->bindings.empty())
        return;
    ResourceIdentifier* id = binding->findResource(this);
    if (!id)
        return;
    (this->*onRelease)(id);
    binding->removeBinding(this, id);
    if (!binding->findBinding(this))
        heldCopies.erase(binding);
}

void GraphicsRenderer::releaseTexture(ResourceBinding* binding)
{
    // A unit must not keep naming a texture whose copy is gone (or that is dying).
    for (Texture*& current : currentTextures)
        if (current && static_cast<ResourceBinding*>(current) == binding)
            current = nullptr;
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

void GraphicsRenderer::releaseAllCopies()
{
    while (!heldCopies.empty())
    {
        ResourceBinding* binding = *heldCopies.begin();
        const ResourceBinding::BindingInformation info = *binding->findBinding(this);
        const size_t before = binding->bindings.size();
        (this->*info.release)(binding);
        // A record without a copy cannot be released through the back end.
        if (binding->bindings.size() == before)
            detach(binding);
    }
}
} // namespace Vandrel
