/*
 * Provides a renderer that draws nothing, so graphics code can run in a test without a device
 * behind it. A test's renderer derives from it, overrides the few calls whose arguments or order
 * matter and inherits the rest. Calls that must hand something back give the emptiest answer: null
 * from a bind, zero for the light count.
 */
#pragma once
// A back end whose every call does nothing and makes no copies: the base of the
// graphics tests' renderers, which override only the calls they watch.

#include "Vandrel/Graphics/GraphicsRenderer.h"

namespace GraphicsTestSupport
{
class SilentRenderer : public Vandrel::GraphicsRenderer
{
public:
    using ResourceIdentifier = Vandrel::ResourceIdentifier;

    void clearBuffers() override {}
    void clearBuffers(int, int, int, int) override {}
    void swapBuffers() override {}
    void setClearColor(const Vandrel::ColorRGBA<tFixed>&) override {}
    void setDrawingOrderDepth() override {}
    void onViewportChange() override {}
    void onFrustumChange() override {}
    void setAlphaState(boost::shared_ptr<Vandrel::AlphaState>) override {}
    void setMaterialState(boost::shared_ptr<Vandrel::MaterialState>) override {}
    void setPolygonState(boost::shared_ptr<Vandrel::PolygonState>) override {}
    void setLightingState(boost::shared_ptr<Vandrel::LightingState>) override {}
    void enableLight(boost::shared_ptr<Vandrel::Light>, int) override {}
    void disableLight(int) override {}
    // The count goes out through a reference, so an empty body would leave the caller's variable
    // as it was, perhaps uninitialized.
    void getMaxLights(int& count) override { count = 0; }
    void onEnableVertexBuffer(boost::shared_ptr<Vandrel::VertexBuffer>, ResourceIdentifier*, int) override {}
    void onDisableVertexBuffer(boost::shared_ptr<Vandrel::VertexBuffer>, ResourceIdentifier*) override {}
    // No identifier is allocated here, so the matching release has nothing to free. A subclass
    // that returns an identifier of its own from a bind has to override the release as well.
    ResourceIdentifier* onBindVertexBuffer(boost::shared_ptr<Vandrel::VertexBuffer>) override { return nullptr; }
    void onRestoreVertexBuffer(boost::shared_ptr<Vandrel::VertexBuffer>, ResourceIdentifier*) override {}
    void onReleaseVertexBuffer(ResourceIdentifier*) override {}
    void onEnableMatrixPalette(boost::shared_ptr<Vandrel::VertexBuffer>) override {}
    void onDisableMatrixPalette() override {}
    void onEnableIndexBuffer(ResourceIdentifier*) override {}
    void onDisableIndexBuffer(ResourceIdentifier*) override {}
    ResourceIdentifier* onBindIndexBuffer(boost::shared_ptr<Vandrel::IndexBuffer>) override { return nullptr; }
    void onReleaseIndexBuffer(ResourceIdentifier*) override {}
    void setActiveTextureUnit(int) override {}
    void onEnableTexture(ResourceIdentifier*, int) override {}
    void onDisableTexture(ResourceIdentifier*, int) override {}
    ResourceIdentifier* onBindTexture(boost::shared_ptr<Vandrel::Texture>, int) override { return nullptr; }
    void onReleaseTexture(ResourceIdentifier*) override {}
};
} // namespace GraphicsTestSupport
