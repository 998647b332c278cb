// One frame of what the screens show, drawn headless from the built title
// folder: sprites cut from a generated atlas (plain, stored turned, flipped),
// a plain image loaded by a name no metadata lists, a word-wrapped centred
// text plane and a tall image in tiles.

#include "RenderFixture.h"

#include "CDisplayMPI.h"
#include "CSystemData.h"
#include "HostDisplay.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/Graphics/SpritePassStates.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/SpriteManager.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/SceneGraph/TiledBillboard.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

#include <algorithm>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

class SpriteRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        RenderFixture::SetUp();
    }

    static NodePtr sceneOfEveryKind(SpriteManager& sprites);
};

// Sprites from an atlas (plain, flipped, of other formats), a loose image, text and tiles.
NodePtr SpriteRenderTest::sceneOfEveryKind(SpriteManager& sprites)
{
    NodePtr root = pixelPassRoot();

    sprites.addSpriteInfo("enginetest.tex");
    root->addChild(sprites.getSprite("enginetest/wide.png", PixelFormat::RGBA4444, false));
    SpritePtr mirrored = sprites.getSprite("enginetest/wide.png", PixelFormat::RGBA4444, true);
    mirrored->movePosition(Vector3<tFixed>(0, -40, 0));
    root->addChild(mirrored);
    root->addChild(sprites.getSprite("enginetest/tall.png", PixelFormat::RGBA4444, false));
    root->addChild(sprites.getSprite("enginetest/corner.png", PixelFormat::RGBA5551, false));
    SpritePtr loose = sprites.getSprite("enginetest/loose.png", PixelFormat::RGBA4444, false);
    loose->movePosition(Vector3<tFixed>(150, 20, 0));
    root->addChild(loose);

    FontPtr font = Font::fromFile(std::string(VANDREL_TEST_TITLE_DIR) + "fonts/ZQRorer.ttf", 14);
    EXPECT_TRUE(font);
    if (!font)
        return root;
    font->spaceWidth = 4;
    TextPtr text(new Text(font, 150, 70, ColorRGBA<unsigned char>(255, 240, 120, 255)));
    text->horizontalAlignment = text->verticalAlignment = 1;
    text->setText("Seven plus five makes twelve shiny apples");
    EXPECT_EQ(3u, text->getLines().size());
    text->setPosition(Vector3<tFixed>(300, 200, 0));
    root->addChild(text);

    NodePtr column(new Node());
    column->setPosition(Vector3<tFixed>(420, 20, 0));
    column->addChild(TiledBillboardPtr(new TiledBillboard(sprites.getTexture("enginetest/column.png"), 32)));
    root->addChild(column);

    return root;
}

TEST_F(SpriteRenderTest, AtlasSpritesTextAndTilesMatchTheReference)
{
    SpriteManager sprites;
    NodePtr root = sceneOfEveryKind(sprites);
    drawPixelFrame(root);
    expectFrameMatches("sprites-text-tiles");
    renderer->swapBuffers();
}

// A display layer as the intro's film shows: drawn over the scene where it is placed, and
// once it is gone the next frame is the plain scene again, drawn from the renderer's state.
TEST_F(SpriteRenderTest, DisplayLayerShowsOverTheSceneAndLeavesTheNextFrameAlone)
{
    using namespace Tovarin::Quenta;
    SpriteManager sprites;
    NodePtr root = sceneOfEveryKind(sprites);
    CDisplayMPI display;
    const tDisplayHandle layer = display.CreateHandle(60, 80, kPixelFormatRGBA8888, nullptr);
    std::uint8_t* pixels = display.GetBuffer(layer);
    const std::uint32_t pitch = display.GetPitch(layer);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
        {
            std::uint8_t* p = pixels + y * pitch + x * 4;
            const bool border = x < 2 || y < 2 || x >= 78 || y >= 58;
            p[0] = border ? 255 : std::uint8_t(x * 3);
            p[1] = border ? 255 : std::uint8_t(y * 4);
            p[2] = std::uint8_t((x / 10 + y / 10) % 2 ? 200 : 40);
            p[3] = 255;
        }
    ASSERT_EQ(display.Register(layer, 0, 0, 1, 0xFFFFFFFFu), kNoErr);
    ASSERT_EQ(display.SetWindowPosition(layer, 80, 12, 80, 60, true), kNoErr);
    expectFrameMatches("sprites-under-a-layer", frameAtSwap(
                                                    [&]
                                                    {
                                                        drawPixelFrame(root);
                                                        renderer->swapBuffers();
                                                    }));

    ASSERT_EQ(display.UnRegister(layer, 0), kNoErr);
    ASSERT_EQ(display.DestroyHandle(layer, 0), kNoErr);
    expectFrameMatches("sprites-text-tiles", frameAtSwap(
                                                 [&]
                                                 {
                                                     drawPixelFrame(root);
                                                     renderer->swapBuffers();
                                                 }));
}

// Runs of sprites are drawn in one call, and per-pixel tests that cannot change the picture
// are left out: the picture must not change by a single byte, whatever breaks a run
// (another texture, text, a lit mesh, a state change, a fade, a turned or scaled sprite),
// and it must be whole as soon as the scene is drawn.
TEST_F(SpriteRenderTest, BatchedSpritesDrawTheSamePictureAsSpritesOneByOne)
{
    NodePtr root = pixelPassRoot();
    SpriteManager sprites;
    sprites.addSpriteInfo("enginetest.tex");
    auto addSprite = [&](const NodePtr& parent, const char* name, int x, int y)
    {
        SpritePtr sprite = sprites.getSprite(name, PixelFormat::RGBA4444, false);
        sprite->movePosition(Vector3<tFixed>(x, y, 0));
        parent->addChild(sprite);
        return sprite;
    };
    for (int i = 0; i < 12; ++i)
        addSprite(root, i % 2 ? "enginetest/wide.png" : "enginetest/tall.png", (i * 37) % 400, (i * 53) % 220);
    addSprite(root, "enginetest/wide.png", 200, 100)->setRotation(Quaternion<tFixed>(0, 0, 30));
    addSprite(root, "enginetest/tall.png", 260, 40)->setScale(Vector3<tFixed>(1.5, 0.75, 1));
    // Edges on pixel centres and off any round value.
    addSprite(root, "enginetest/wide.png", 0, 0)->setPosition(Vector3<tFixed>(100.5, 50.5, 0));
    addSprite(root, "enginetest/tall.png", 0, 0)
        ->setPosition(Vector3<tFixed>(tFixed::fromRaw(0x1234567), tFixed::fromRaw(0x789ABC), tFixed::fromRaw(0x9F)));
    addSprite(root, "enginetest/loose.png", 120, 150); // a second texture
    addSprite(root, "enginetest/wide.png", 90, 30);

    FontPtr font = Font::fromFile(std::string(VANDREL_TEST_TITLE_DIR) + "fonts/ZQRorer.ttf", 14);
    ASSERT_TRUE(font);
    TextPtr text(new Text(font, 150, 40, ColorRGBA<unsigned char>(255, 240, 120, 255)));
    text->setText("Seven plus five");
    text->setPosition(Vector3<tFixed>(300, 230, 0));
    root->addChild(text);
    // Blending switched off for a few sprites in the middle of the list, right
    // after the text, whose clear background shows black without blending.
    NodePtr opaque(new Node());
    AlphaStatePtr noBlending(new AlphaState());
    opaque->states.push_back(noBlending);
    addSprite(opaque, "enginetest/wide.png", 380, 120);
    addSprite(opaque, "enginetest/wide.png", 380, 160);
    root->addChild(opaque);
    addSprite(root, "enginetest/corner.png", 330, 210);

    // A lit mesh mid-list: its own lighting state and light.
    NodePtr lit(new Node());
    LightingStatePtr lighting(new LightingState());
    lighting->setLightingEnabled(true);
    lit->states.push_back(lighting);
    LightPtr light(new Light(LightType::Directional));
    light->diffuse = ColorRGBA<tFixed>(0.9, 0.4, 0.2, 1.0);
    lit->lights.push_back(light);
    lit->addChild(TriangleMeshPtr(new TriangleMesh(quadVertices(20, 180, 120, 260), quadIndices())));
    root->addChild(lit);
    addSprite(root, "enginetest/tall.png", 160, 60);

    addSprite(root, "enginetest/wide.png", 40, 100);

    // A group faded with a premultiplied colour, another with its alpha alone.
    for (int fade = 0; fade < 2; ++fade)
    {
        NodePtr faded(new Node());
        AlphaStatePtr fading = SpritePassStates().blending;
        fading->constantColor = fade ? ColorRGBA<tFixed>(1.0, 1.0, 1.0, 0.5) : ColorRGBA<tFixed>(0.5, 0.5, 0.5, 0.5);
        faded->states.push_back(fading);
        addSprite(faded, "enginetest/wide.png", 250 + fade * 60, 20);
        addSprite(faded, "enginetest/tall.png", 270 + fade * 60, 10);
        root->addChild(faded);
    }

    // Drawn one by one with every test its states ask for, then batched and with the
    // tests that cannot change the picture left out, and each alone.
    const auto drawn = [&](bool batching, bool savings)
    {
        renderer->setBatching(batching);
        renderer->setFragmentTestSavings(savings);
        drawPixelFrame(root);
        const std::vector<std::uint8_t> frame = HostDisplay::Instance()->readFrame();
        renderer->swapBuffers();
        return frame;
    };
    const std::vector<std::uint8_t> oneByOne = drawn(false, false);
    const std::vector<std::uint8_t> batched = drawn(true, true);
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> frame;
    } others[] = {
        {"batched, tests left out", batched}, {"batched", drawn(true, false)}, {"tests left out", drawn(false, true)}};
    for (const auto& other : others)
    {
        ASSERT_EQ(other.frame.size(), oneByOne.size());
        size_t differing = 0;
        for (size_t i = 0; i < oneByOne.size(); ++i)
            differing += other.frame[i] != oneByOne[i];
        EXPECT_EQ(differing, 0u) << "channel values that differ from one-by-one drawing with every test: "
                                 << other.what;
    }
    // Not a blank frame: the mesh's lit colour and the sprites show.
    EXPECT_NE(std::count(batched.begin(), batched.end(), std::uint8_t(128)), std::ptrdiff_t(batched.size() / 4 * 3));
}
