/*
 * Checks how GraphicsRenderer manages the back-end copies of textures, vertex buffers and index
 * buffers: when a copy is made, reused, refreshed and released. RecordingRenderer stands in for
 * the back end and turns each hook call into a line of text, which the tests compare with the
 * exact expected sequence. A resource keeps a record of its copies in bindings, so the tests
 * destroy resources and renderers in either order and look at what remains on both sides. The last
 * tests cover the camera link and the memory layout of VertexBuffer.
 */
#include "Vandrel/Graphics/GraphicsRenderer.h"
#include "GraphicsTestSupport.h"
#include "SilentRenderer.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/ResourceIdentifier.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Vandrel;

namespace
{
// A back end that records every call with the copies it names ("t1" is the
// first texture copy it made, "v1" a vertex copy, "i1" an index copy).
class RecordingRenderer : public GraphicsTestSupport::SilentRenderer
{
public:
    // The identifier handed back to the base class for each copy. name() casts without a check, so
    // an id given to this renderer must be null or come from its own make().
    struct Copy : ResourceIdentifier
    {
        explicit Copy(std::string name) : name(std::move(name)) {}
        std::string name;
    };

    explicit RecordingRenderer(std::string tag = "") : tag(std::move(tag)) {}
    // The release has to happen in this destructor: once the base class destructor runs, virtual
    // calls no longer reach the recording overrides and the call list is gone.
    ~RecordingRenderer() override
    {
        if (releaseOnDestruction)
            releaseAllCopies();
    }

    // Empties the list while returning it, so each check sees just the calls made since the one
    // before.
    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    // Set to false to play a back end that forgets to release its copies when it is destroyed.
    bool releaseOnDestruction = true;
    // An optional second log that can outlive the renderer and be shared by several; the tag in
    // front of each line tells them apart. It must stay valid until the renderer is destroyed,
    // because the destructor may still write to it.
    std::vector<std::string>* sharedLog = nullptr;
    // Raised by make() and lowered by destroy(), so 0 means that each copy made has been released.
    int liveCopies = 0;

    void clearBuffers() override { record("clear"); }
    void clearBuffers(int, int, int, int) override { record("clear box"); }
    void swapBuffers() override { record("swap"); }
    void onViewportChange() override { record("viewport"); }
    void onFrustumChange() override { record("frustum"); }
    void getMaxLights(int& count) override { count = 8; }
    void onEnableVertexBuffer(boost::shared_ptr<VertexBuffer>, ResourceIdentifier* id, int unit) override
    {
        record("enable vertices " + name(id) + " unit " + std::to_string(unit));
    }
    void onDisableVertexBuffer(boost::shared_ptr<VertexBuffer>, ResourceIdentifier* id) override
    {
        record("disable vertices " + name(id));
    }
    ResourceIdentifier* onBindVertexBuffer(boost::shared_ptr<VertexBuffer>) override
    {
        return make("v", "bind vertices ");
    }
    void onRestoreVertexBuffer(boost::shared_ptr<VertexBuffer>, ResourceIdentifier* id) override
    {
        record("restore vertices " + name(id));
    }
    void onReleaseVertexBuffer(ResourceIdentifier* id) override { destroy(id, "release vertices "); }
    void onEnableMatrixPalette(boost::shared_ptr<VertexBuffer>) override { record("enable palette"); }
    void onDisableMatrixPalette() override { record("disable palette"); }
    void onEnableIndexBuffer(ResourceIdentifier* id) override { record("enable indices " + name(id)); }
    void onDisableIndexBuffer(ResourceIdentifier* id) override { record("disable indices " + name(id)); }
    ResourceIdentifier* onBindIndexBuffer(boost::shared_ptr<IndexBuffer>) override
    {
        return make("i", "bind indices ");
    }
    void onReleaseIndexBuffer(ResourceIdentifier* id) override { destroy(id, "release indices "); }
    void setActiveTextureUnit(int unit) override { record("active unit " + std::to_string(unit)); }
    void onEnableTexture(ResourceIdentifier* id, int unit) override
    {
        record("enable texture " + name(id) + " unit " + std::to_string(unit));
    }
    void onDisableTexture(ResourceIdentifier* id, int unit) override
    {
        record("disable texture " + name(id) + " unit " + std::to_string(unit));
    }
    ResourceIdentifier* onBindTexture(boost::shared_ptr<Texture>, int unit) override
    {
        return make("t", "bind texture unit " + std::to_string(unit) + " -> ");
    }
    void onReleaseTexture(ResourceIdentifier* id) override { destroy(id, "release texture "); }

private:
    // A null id means that no back-end copy is in use, which the log shows as "main memory".
    static std::string name(ResourceIdentifier* id) { return id ? static_cast<Copy*>(id)->name : "main memory"; }

    void record(const std::string& call)
    {
        calls.push_back(call);
        if (sharedLog)
            sharedLog->push_back(tag + call);
    }

    // The number counts copies of all kinds together: a vertex copy made right after t1 is v2, not
    // v1. It never goes down, so a copy made again after a release gets a new name.
    ResourceIdentifier* make(const std::string& kind, const std::string& call)
    {
        Copy* copy = new Copy(kind + std::to_string(++made));
        ++liveCopies;
        record(call + copy->name);
        return copy;
    }

    void destroy(ResourceIdentifier* id, const std::string& call)
    {
        // The name is read before the delete, since it lives inside the copy.
        record(call + name(id));
        --liveCopies;
        delete id;
    }

    std::string tag;
    std::vector<std::string> calls;
    int made = 0;
};

typedef std::vector<std::string> Calls;

TexturePtr texture() { return TexturePtr(new Texture(2, 2, PixelFormat::RGBA8888, false, 0)); }

// Three vertices with positions only, in storage the buffer allocates itself, so that enabling it
// makes a back-end copy.
VertexBufferPtr planarBuffer()
{
    VertexAttributes attributes;
    attributes.positionSets = 1;
    return VertexBufferPtr(new VertexBuffer(attributes, 3));
}
} // namespace

TEST(GraphicsRendererTest, TexturesAreCopiedOnceAndEnabledPerUnit)
{
    RecordingRenderer renderer;
    TexturePtr a = texture();
    renderer.enableTexture(a, 0);
    // The texture is already current on unit 0, so this call reaches no hook. Unit 1 then needs an
    // enable but no second upload, because the copy belongs to the renderer and not to the unit.
    renderer.enableTexture(a, 0);
    renderer.enableTexture(a, 1);
    // The disable hook gets a null id, hence "main memory", although t1 still exists.
    renderer.disableTexture(a, 1);
    EXPECT_EQ((Calls{"bind texture unit 0 -> t1", "enable texture t1 unit 0", "enable texture t1 unit 1",
                     "disable texture main memory unit 1"}),
              renderer.takeCalls());
    EXPECT_EQ(a.get(), renderer.getCurrentTexture(0));
    EXPECT_EQ(a.get(), renderer.getCurrentTexture(1)) << "disabling leaves the current entry to the scene renderer";

    // An empty pointer is accepted and ignored.
    TexturePtr empty;
    renderer.bindTexture(empty, 0);
    EXPECT_TRUE(renderer.takeCalls().empty());
}

TEST(GraphicsRendererTest, ChangedPixelsDropTheCopyAndTheCurrentEntries)
{
    RecordingRenderer renderer;
    TexturePtr a = texture();
    renderer.enableTexture(a, 0);
    renderer.enableTexture(a, 1);
    renderer.takeCalls();

    // Writing a pixel makes the copy out of date. On the frame thread it is released at once, and
    // both units that named the texture are cleared.
    a->setPixel(ColorRGBA<unsigned char>(1, 2, 3, 4), 0, 0);
    EXPECT_EQ(Calls{"release texture t1"}, renderer.takeCalls());
    EXPECT_TRUE(a->bindings.empty());
    EXPECT_EQ(nullptr, renderer.getCurrentTexture(0));
    EXPECT_EQ(nullptr, renderer.getCurrentTexture(1));

    // The unit no longer names the texture, so the next enable uploads the new pixels.
    renderer.enableTexture(a, 0);
    EXPECT_EQ((Calls{"bind texture unit 0 -> t2", "enable texture t2 unit 0"}), renderer.takeCalls());

    a->convertTo(PixelFormat::RGBA8888);
    EXPECT_TRUE(renderer.takeCalls().empty()) << "converting to the same format keeps the copy";
    // The change of format releases t2. When the blit runs there is no copy left, so the log holds
    // one release and not two.
    a->convertTo(PixelFormat::RGBA4444);
    a->blitTexture(texture(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Calls{"release texture t2"}, renderer.takeCalls());
}

TEST(GraphicsRendererTest, CopiesReleasedOffTheFrameThreadWaitForTheNextFrame)
{
    RecordingRenderer renderer;
    TexturePtr atlas = texture();
    VertexBufferPtr vertices = planarBuffer();
    renderer.enableTexture(atlas, 0);
    renderer.enableVertexBuffer(vertices, 0);
    renderer.takeCalls();

    // A loader converts the atlas and drops the buffer: no back-end call there.
    std::thread loader(
        [&]
        {
            atlas->convertTo(PixelFormat::RGBA4444);
            vertices.reset();
        });
    // Joining first makes the loader's work complete and visible to this thread before the
    // recorder is read; the recorder has no lock of its own.
    loader.join();
    EXPECT_TRUE(renderer.takeCalls().empty());
    EXPECT_TRUE(atlas->bindings.empty()) << "the record goes at once";
    EXPECT_EQ(nullptr, renderer.getCurrentTexture(0));
    EXPECT_EQ(2, renderer.liveCopies) << "the copies stay until the frame thread deletes them";

    // Static, so one call serves the queued copies without naming a renderer. The queue is emptied
    // by it, which is why the second call below does nothing.
    GraphicsRenderer::releaseQueuedCopies();
    EXPECT_EQ((Calls{"release texture t1", "release vertices v2"}), renderer.takeCalls());
    EXPECT_EQ(0, renderer.liveCopies);
    GraphicsRenderer::releaseQueuedCopies();
    EXPECT_TRUE(renderer.takeCalls().empty());

    // A renderer going away carries out its queued releases first.
    renderer.enableTexture(atlas, 0);
    // The last reference goes on another thread, so the release of t3 is queued. takeCalls() then
    // discards the bind and enable lines, leaving the list empty for the release.
    std::thread([&] { atlas.reset(); }).join();
    renderer.takeCalls();
    renderer.releaseAllCopies();
    EXPECT_EQ(Calls{"release texture t3"}, renderer.takeCalls());
    EXPECT_EQ(0, renderer.liveCopies);
}

TEST(GraphicsRendererTest, VertexBuffersUploadAgainOnlyWhenDirty)
{
    RecordingRenderer renderer;
    VertexBufferPtr planar = planarBuffer();
    EXPECT_TRUE(planar->dirty);
    renderer.enableVertexBuffer(planar, 0);
    EXPECT_FALSE(planar->dirty);
    renderer.enableVertexBuffer(planar, 1);
    // A dirty buffer is written again into its existing copy: the log shows "restore vertices v1"
    // and no second bind. Enabling it on another unit while clean, as above, uploads nothing.
    planar->dirty = true;
    renderer.enableVertexBuffer(planar, 0);
    renderer.disableVertexBuffer(planar);
    EXPECT_FALSE(planar->dirty);

    // Nine values are three vertices of x, y and z. A buffer over the caller's arrays gets no
    // back-end copy: its hooks receive a null id and no binding is recorded.
    tFixed positions[9];
    VertexBufferPtr external(new VertexBuffer(positions, nullptr, nullptr, nullptr, 3));
    renderer.enableVertexBuffer(external, 0);
    renderer.disableVertexBuffer(external);
    EXPECT_EQ((Calls{"bind vertices v1", "enable vertices v1 unit 0", "enable vertices v1 unit 1",
                     "restore vertices v1", "enable vertices v1 unit 0", "disable vertices v1",
                     "enable vertices main memory unit 0", "disable vertices main memory"}),
              renderer.takeCalls());
    EXPECT_TRUE(external->bindings.empty());
}

TEST(GraphicsRendererTest, IndexBuffersAndPalettes)
{
    RecordingRenderer renderer;
    IndexBufferPtr indices(new IndexBuffer(6));
    IndexBufferPtr none;
    // Empty index buffer pointers are skipped without a hook call.
    renderer.enableIndexBuffer(none);
    renderer.disableIndexBuffer(none);
    renderer.enableIndexBuffer(indices);
    // Unlike a texture on the same unit, an index buffer enabled twice reaches the enable hook
    // twice, though it is bound once.
    renderer.enableIndexBuffer(indices);
    renderer.enableMatrixPalette(planarBuffer());
    renderer.disableMatrixPalette();
    renderer.disableIndexBuffer(indices);
    EXPECT_EQ((Calls{"bind indices i1", "enable indices i1", "enable indices i1", "enable palette", "disable palette",
                     "disable indices i1"}),
              renderer.takeCalls());
    // This was the last reference, so destroying the buffer releases its copy at once on this
    // thread.
    indices.reset();
    EXPECT_EQ(Calls{"release indices i1"}, renderer.takeCalls());

    unsigned short external[3] = {0, 1, 2};
    // Given an array, the buffer uses that memory directly and the caller has to keep it alive.
    // Without one it allocates its own indices, set to zero.
    IndexBuffer borrowed(3, external);
    EXPECT_EQ(external, borrowed.getIndices());
    EXPECT_EQ(0, IndexBuffer(4).getIndices()[3]);
}

TEST(GraphicsRendererTest, DestroyedResourceReleasesEveryRenderersCopy)
{
    std::vector<std::string> log;
    RecordingRenderer first("first: "), second("second: ");
    first.sharedLog = second.sharedLog = &log;
    {
        // Locals are destroyed in reverse order, so the vertex buffer goes before the texture and
        // its releases come first in the log. Within each resource the renderers follow the order
        // in which they enabled it.
        TexturePtr a = texture();
        VertexBufferPtr vertices = planarBuffer();
        first.enableTexture(a, 0);
        second.enableTexture(a, 1);
        first.enableVertexBuffer(vertices, 0);
        second.enableVertexBuffer(vertices, 0);
        ASSERT_EQ(2u, a->bindings.size());
        // Cleared as the last step of the block, so the log holds just what the destructors cause.
        log.clear();
    }
    EXPECT_EQ((Calls{"first: release vertices v2", "second: release vertices v2", "first: release texture t1",
                     "second: release texture t1"}),
              log);
    EXPECT_EQ(0, first.liveCopies);
    EXPECT_EQ(0, second.liveCopies);
    EXPECT_EQ(nullptr, second.getCurrentTexture(1));
}

TEST(GraphicsRendererTest, DestroyedRendererLeavesNoLinksBehind)
{
    TexturePtr a = texture();
    VertexBufferPtr vertices = planarBuffer();
    IndexBufferPtr indices(new IndexBuffer(3));
    // Keeps its own copy of the texture, to show that the end of another renderer removes that
    // renderer's record and no other.
    RecordingRenderer survivor;
    survivor.enableTexture(a, 0);

    std::vector<std::string> log;
    {
        RecordingRenderer renderer("gone: ");
        renderer.sharedLog = &log;
        renderer.enableTexture(a, 0);
        renderer.enableVertexBuffer(vertices, 0);
        renderer.enableIndexBuffer(indices);
        log.clear();
    }
    // Sorted because the test does not fix the order in which a renderer releases its kinds of
    // copies.
    std::sort(log.begin(), log.end());
    EXPECT_EQ((Calls{"gone: release indices i3", "gone: release texture t1", "gone: release vertices v2"}), log);
    EXPECT_EQ(1u, a->bindings.size());
    EXPECT_TRUE(vertices->bindings.empty());
    EXPECT_TRUE(indices->bindings.empty());

    // A back end that skips the release still leaves no record naming it.
    {
        // The derived class releases nothing here, so the records must be removed by the base
        // class; otherwise the resources would keep pointing at a destroyed renderer.
        RecordingRenderer careless;
        careless.releaseOnDestruction = false;
        careless.enableTexture(a, 1);
        careless.enableIndexBuffer(indices);
    }
    EXPECT_EQ(1u, a->bindings.size());
    EXPECT_TRUE(indices->bindings.empty());
    a.reset();
    // The survivor's list still starts with its bind and enable from the top of the test, so just
    // the last call is compared.
    EXPECT_EQ(Calls{"release texture t1"}, Calls{survivor.takeCalls().back()});
}

TEST(GraphicsRendererTest, CameraLinksBackToTheRenderer)
{
    RecordingRenderer renderer;
    EXPECT_EQ(480, renderer.getScreenWidth());
    EXPECT_EQ(272, renderer.getScreenHeight());
    CameraPtr camera(new Camera());
    renderer.setCamera(camera);
    EXPECT_EQ(camera.get(), renderer.getCamera());
    EXPECT_EQ(&renderer, camera->renderer);
    // Setting a camera reports viewport and frustum at once, so the back end takes over the new
    // camera's values without waiting for a change.
    EXPECT_EQ((Calls{"viewport", "frustum"}), renderer.takeCalls());

    // Removing the camera sends no notification, as there are no values to take over.
    renderer.setCamera(CameraPtr());
    EXPECT_EQ(nullptr, renderer.getCamera());
    EXPECT_TRUE(renderer.takeCalls().empty());
}

// Each attribute is stored as one run over all vertices, and the offsets are in bytes, with -1 for
// an absent attribute. In the third case a vertex has 6 position, 2 texture, 3 normal, 4 colour, 1
// index and 4 weight words, 20 in all. With 3 vertices of 4-byte words, the texture run starts at
// 6 * 3 * 4 = 72 and the normals at 72 + 2 * 3 * 4 = 96.
TEST(VertexBufferTest, PlanarLayoutPlacesEachAttributeRun)
{
    struct Case
    {
        int positions, textures, normals, colours, matrices, vertices;
        int words, textureOffset, normalOffset, colourOffset, indexOffset, weightOffset;
    } cases[] = {
        {1, 1, 0, 0, 0, 4, 5, 48, -1, -1, -1, -1},
        {1, 0, 0, 1, 0, 2, 7, -1, -1, 24, -1, -1},
        {2, 1, 1, 1, 1, 3, 20, 72, 96, 132, 180, 192},
    };
    for (const Case& c : cases)
    {
        VertexAttributes attributes;
        attributes.positionSets = c.positions;
        attributes.textureCoordinateSets = c.textures;
        attributes.normalSets = c.normals;
        attributes.colorSets = c.colours;
        attributes.matrixSets = c.matrices;
        VertexBuffer buffer(attributes, c.vertices);
        EXPECT_EQ(c.words, buffer.wordsPerVertex);
        EXPECT_EQ(0, buffer.positionsOffset);
        EXPECT_EQ(c.textureOffset, buffer.textureCoordinatesOffset);
        EXPECT_EQ(c.normalOffset, buffer.normalsOffset);
        EXPECT_EQ(c.colourOffset, buffer.colorsOffset);
        EXPECT_EQ(c.indexOffset, buffer.matrixIndicesOffset);
        EXPECT_EQ(c.weightOffset, buffer.matrixWeightsOffset);
        EXPECT_EQ(c.textures > 0, buffer.hasTextureCoordinates());
        EXPECT_EQ(c.colours > 0, buffer.hasColors());
        for (int i = 0; i < c.words * c.vertices; ++i)
            EXPECT_EQ(0, buffer.data[i].raw());
        if (c.positions > 1)
        {
            // The pointer advances in words, not bytes: the second position set follows the 3
            // words of each vertex in the first.
            EXPECT_EQ(buffer.data + 3 * c.vertices, buffer.getPositions(1));
        }
    }
}

TEST(VertexBufferTest, PrintsPositionsAtTheTraceLevel)
{
    using GraphicsTestSupport::MessageLog;
    VertexAttributes attributes;
    attributes.positionSets = 1;
    VertexBuffer buffer(attributes, 2);
    // Element 3 is x of vertex 1 and element 5 its z. Raw values count 1/65536ths: 0x18000 is
    // 98304 / 65536 = 1.5, and -0x4000 is -0.25.
    buffer.getPositions(0)[3] = tFixed::fromRaw(0x18000);
    buffer.getPositions(0)[5] = tFixed::fromRaw(-0x4000);
    MessageLog::instance().clear();
    // The argument is the number of vertices to print, so 0 gives an empty block. Each call
    // arrives as a single message, line breaks included.
    buffer.printVertexPositions(0);
    buffer.printVertexPositions(2);
    EXPECT_EQ((std::vector<std::string>{"VertexPositions=\n{\n}\n",
                                        "VertexPositions=\n{\n   v0= 0,0,0\n   v1= 1.5,0,-0.25\n}\n"}),
              MessageLog::instance().messages);
}
