// The depth and alpha tests are left out of a draw, and a texel replaces the colour
// instead of being modulated by it, only where that cannot change the picture: every
// case draws the same frame with the savings on and off, and the GL state shows what the
// draw ran with.

#include "RenderFixture.h"

#include "HostDisplay.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

#include <GLES/gl.h>

#include <algorithm>
#include <utility>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

namespace
{
typedef ColorRGBA<unsigned char> Texel;

// A 2 x 2 RGBA8888 texture, row by row.
TexturePtr texture(const Texel (&texels)[4], bool linear)
{
    TexturePtr made(new Texture(2, 2, PixelFormat::RGBA8888, true, 0));
    for (int i = 0; i < 4; ++i)
        made->setPixel(texels[i], i % 2, i / 2);
    made->minFilter = made->magFilter = linear ? 1 : 0;
    return made;
}

// Premultiplied: no channel above alpha, clear texels black.
const Texel premultiplied[4] = {{0, 0, 0, 0}, {120, 60, 30, 200}, {255, 255, 255, 255}, {10, 10, 10, 20}};
// A clear texel with a colour, which premultiplied blending would add.
const Texel colouredClear[4] = {{200, 50, 50, 0}, {120, 60, 30, 200}, {255, 255, 255, 255}, {0, 0, 0, 0}};
// Clear texels black, but a faint texel brighter than it is opaque.
const Texel straight[4] = {{0, 0, 0, 0}, {250, 100, 40, 60}, {255, 255, 255, 255}, {0, 0, 0, 0}};
} // namespace

class GLES1FragmentTestsTest : public RenderFixture
{
protected:
    // The frame, and whether the alpha test was on for its last draw.
    struct Drawn
    {
        std::vector<std::uint8_t> frame;
        bool alphaTest;
        bool depthTest;
        // The first unit's texel replaced the colour.
        bool textureReplace;
    };

    static bool firstUnitReplaces()
    {
        GLint active = GL_TEXTURE0, mode = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        glActiveTexture(GL_TEXTURE0);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glActiveTexture(GLenum(active));
        return mode == GL_REPLACE;
    }

    Drawn draw(const NodePtr& root, GLES1Renderer& drawing, bool savings)
    {
        drawing.setFragmentTestSavings(savings);
        drawPixelFrame(root, &drawing);
        Drawn drawn{HostDisplay::Instance()->readFrame(), bool(glIsEnabled(GL_ALPHA_TEST)),
                    bool(glIsEnabled(GL_DEPTH_TEST)), firstUnitReplaces()};
        drawing.swapBuffers();
        drawing.setFragmentTestSavings(true);
        return drawn;
    }

    // The frame drawn with the savings and without, which must be the same picture.
    std::pair<Drawn, Drawn> drawBothWays(const NodePtr& root, GLES1Renderer& drawing)
    {
        const Drawn saving = draw(root, drawing, true);
        const Drawn full = draw(root, drawing, false);
        EXPECT_TRUE(saving.frame == full.frame) << "the picture changed";
        return {saving, full};
    }

    static TriangleMeshPtr quad(float x0, float y0, float x1, float y1, const TexturePtr& image)
    {
        TriangleMeshPtr mesh(new TriangleMesh(quadVertices(x0, y0, x1, y1), quadIndices()));
        if (image)
            mesh->setTexture(image, 0);
        return mesh;
    }

    static LightingStatePtr lighting()
    {
        LightingStatePtr lit(new LightingState());
        lit->setLightingEnabled(true);
        return lit;
    }

    // A group drawn lit by one directional light of this colour.
    static NodePtr litGroup(const ColorRGBA<tFixed>& diffuse)
    {
        NodePtr group(new Node());
        group->states.push_back(lighting());
        LightPtr light(new Light(LightType::Directional));
        light->diffuse = diffuse;
        group->lights.push_back(light);
        return group;
    }
};

TEST_F(GLES1FragmentTestsTest, AlphaTestIsLeftOutOnlyWherePremultipliedBlendingHidesWhatItDrops)
{
    const ColorRGBA<tFixed> white(1.0, 1.0, 1.0, 1.0);
    struct Case
    {
        const char* what;
        const Texel (*texels)[4];
        bool linear;
        ColorRGBA<tFixed> colour;
        int srcBlend;
        int testFunction;
        bool lit;
        bool alphaTestKept;
    };
    const Case cases[] = {
        {"premultiplied texels", &premultiplied, false, white, AlphaState::BlendOne, AlphaState::TestGreater, false,
         false},
        {"a coloured clear texel", &colouredClear, false, white, AlphaState::BlendOne, AlphaState::TestGreater, false,
         true},
        {"straight texels, nearest", &straight, false, white, AlphaState::BlendOne, AlphaState::TestGreater, false,
         false},
        {"straight texels, filtered", &straight, true, white, AlphaState::BlendOne, AlphaState::TestGreater, false,
         true},
        {"premultiplied texels, filtered", &premultiplied, true, white, AlphaState::BlendOne, AlphaState::TestGreater,
         false, false},
        {"premultiplied fade", &premultiplied, false, ColorRGBA<tFixed>(0.5, 0.5, 0.5, 0.5), AlphaState::BlendOne,
         AlphaState::TestGreater, false, false},
        {"fade of alpha alone", &straight, false, ColorRGBA<tFixed>(1.0, 1.0, 1.0, 0.25), AlphaState::BlendOne,
         AlphaState::TestGreater, false, true},
        {"another blend", &premultiplied, false, white, AlphaState::BlendSourceAlpha, AlphaState::TestGreater, false,
         true},
        {"lit", &premultiplied, false, white, AlphaState::BlendOne, AlphaState::TestGreater, true, true},
        {"a test that passes everything", &colouredClear, false, white, AlphaState::BlendOne, AlphaState::TestAlways,
         false, false},
        {"another test", &premultiplied, false, white, AlphaState::BlendOne, AlphaState::TestGreaterOrEqual, false,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NodePtr root = pixelPassRoot();
        NodePtr group(new Node());
        AlphaStatePtr blending(new AlphaState());
        blending->blendEnabled = true;
        blending->srcBlend = c.srcBlend;
        blending->dstBlend = AlphaState::BlendOneMinusSourceAlpha;
        blending->constantColor = c.colour;
        blending->alphaTestEnabled = true;
        blending->alphaTestFunction = c.testFunction;
        group->states.push_back(blending);
        if (c.lit)
        {
            group->states.push_back(lighting());
            group->lights.push_back(LightPtr(new Light(LightType::Directional)));
        }
        // Drawn large, so that filtering blends texels over many pixels.
        group->addChild(quad(100, 60, 260, 220, texture(*c.texels, c.linear)));
        root->addChild(group);

        const std::pair<Drawn, Drawn> drawn = drawBothWays(root, *renderer);
        EXPECT_EQ(drawn.first.alphaTest, c.alphaTestKept);
        EXPECT_TRUE(drawn.second.alphaTest);
    }
}

// The drawing order decides what covers what: no draw reads depth, so none runs the test.
// A renderer that never said so may have draws that read depth (here GL's own "less"): it
// keeps the test and its writes, and overlapping quads at one depth hide each other.
TEST_F(GLES1FragmentTestsTest, DepthTestIsLeftOutOnlyWhileTheDrawingOrderDecidesCoverage)
{
    const TexturePtr image = texture(premultiplied, false);
    NodePtr root = pixelPassRoot();
    root->addChild(quad(100, 60, 220, 180, image));
    root->addChild(quad(160, 100, 280, 220, image));
    // A lit mesh after the sprites, over both of them at the same depth.
    NodePtr lit = litGroup(ColorRGBA<tFixed>(0.9, 0.4, 0.2, 1.0));
    lit->addChild(quad(140, 40, 320, 140, TexturePtr()));
    root->addChild(lit);

    const Drawn inOrder = draw(root, *renderer, true);
    EXPECT_FALSE(inOrder.depthTest);
    EXPECT_TRUE(inOrder.frame == draw(root, *renderer, false).frame) << "the picture changed";

    GLES1Renderer reading;
    reading.setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));
    glDepthFunc(GL_LESS);
    const Drawn saving = draw(root, reading, true);
    const Drawn full = draw(root, reading, false);
    renderer->setDrawingOrderDepth();
    EXPECT_TRUE(saving.depthTest);
    EXPECT_TRUE(saving.frame == full.frame) << "the picture changed";
    EXPECT_FALSE(saving.frame == inOrder.frame) << "no draw was hidden by the depth test";
}

// A texel modulated by opaque white is itself: such draws replace, every other colour,
// lighting and per-vertex colours modulate; each case draws the same picture either way,
// and a draw after one that replaced still modulates.
TEST_F(GLES1FragmentTestsTest, TexelReplacesTheColourOnlyWhereTheColourIsOpaqueWhite)
{
    struct Case
    {
        const char* what;
        ColorRGBA<tFixed> colour;
        bool lit;
        bool vertexColours;
        bool replaced;
    };
    const Case cases[] = {
        {"opaque white", ColorRGBA<tFixed>(1.0, 1.0, 1.0, 1.0), false, false, true},
        {"a fade", ColorRGBA<tFixed>(0.5, 0.5, 0.5, 0.5), false, false, false},
        {"a tint", ColorRGBA<tFixed>(1.0, 0.6, 0.2, 1.0), false, false, false},
        {"lit", ColorRGBA<tFixed>(1.0, 1.0, 1.0, 1.0), true, false, false},
        {"vertex colours", ColorRGBA<tFixed>(1.0, 1.0, 1.0, 1.0), false, true, false},
    };
    const TexturePtr image = texture(straight, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NodePtr root = pixelPassRoot();
        // A sprite that replaces first, so that the case's draw must change it back.
        root->addChild(quad(20, 20, 90, 90, image));
        NodePtr group(new Node());
        AlphaStatePtr blending(new AlphaState());
        blending->blendEnabled = true;
        blending->srcBlend = AlphaState::BlendOne;
        blending->constantColor = c.colour;
        group->states.push_back(blending);
        if (c.lit)
        {
            group->states.push_back(lighting());
            LightPtr light(new Light(LightType::Directional));
            light->diffuse = ColorRGBA<tFixed>(0.9, 0.4, 0.2, 1.0);
            group->lights.push_back(light);
        }
        TriangleMeshPtr mesh = quad(100, 60, 260, 220, image);
        if (c.vertexColours)
        {
            VertexAttributes attributes;
            attributes.positionSets = 1;
            attributes.textureCoordinateSets = 1;
            attributes.colorSets = 1;
            VertexBufferPtr coloured(new VertexBuffer(attributes, 4));
            const VertexBufferPtr plain = quadVertices(100, 60, 260, 220);
            std::copy(plain->getPositions(0), plain->getPositions(0) + 12, coloured->getPositions(0));
            std::copy(plain->getTextureCoordinates(0), plain->getTextureCoordinates(0) + 8,
                      coloured->getTextureCoordinates(0));
            const float colours[4][4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
            for (int v = 0; v < 4; ++v)
                for (int channel = 0; channel < 4; ++channel)
                    coloured->getColors(0)[v * 4 + channel] = colours[v][channel];
            mesh.reset(new TriangleMesh(coloured, quadIndices()));
            mesh->setTexture(image, 0);
        }
        group->addChild(mesh);
        root->addChild(group);

        const std::pair<Drawn, Drawn> drawn = drawBothWays(root, *renderer);
        EXPECT_EQ(drawn.first.textureReplace, c.replaced);
        EXPECT_FALSE(drawn.second.textureReplace);
    }
}

// Depth and stencil are cleared just before the first draw of a frame that tests depth,
// not at its start: sprites drawn without the depth test, then lit meshes that read it
// ("less", so the second mesh is hidden where the first one lies), give the picture of a
// frame cleared whole at its start, and so does the next frame, whose meshes would be
// hidden by the depth the last one wrote had its clear been left out.
TEST_F(GLES1FragmentTestsTest, DepthIsClearedJustBeforeTheFirstDrawThatTestsIt)
{
    const TexturePtr image = texture(premultiplied, false);
    NodePtr sprites = pixelPassRoot();
    sprites->addChild(quad(100, 60, 220, 180, image));
    sprites->addChild(quad(160, 100, 280, 220, image));
    NodePtr meshes = pixelPassRoot();
    NodePtr first = litGroup(ColorRGBA<tFixed>(0.9, 0.4, 0.2, 1.0));
    first->addChild(quad(140, 40, 320, 140, TexturePtr()));
    NodePtr second = litGroup(ColorRGBA<tFixed>(0.2, 0.5, 0.9, 1.0));
    second->addChild(quad(200, 80, 380, 200, TexturePtr()));
    meshes->addChild(first);
    meshes->addChild(second);

    // Its draws read depth: it never said the drawing order decides coverage.
    GLES1Renderer reading;
    reading.setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));
    glDepthFunc(GL_LESS);
    auto drawPart = [&reading](const NodePtr& part)
    {
        part->update(0);
        part->updateRenderStates();
        GraphicsCuller perspective, pixels;
        pixels.computeVisible(part);
        reading.drawScene(perspective, pixels);
    };
    auto frame = [&](bool deferred)
    {
        reading.setFragmentTestSavings(deferred);
        reading.clearBuffers(0, 0, reading.getScreenWidth(), reading.getScreenHeight());
        glDisable(GL_DEPTH_TEST);
        drawPart(sprites);
        glEnable(GL_DEPTH_TEST);
        drawPart(meshes);
        std::vector<std::uint8_t> drawn = HostDisplay::Instance()->readFrame();
        reading.swapBuffers();
        return drawn;
    };

    // Cleared at the start first, so that the depth the meshes wrote is there to be cleared.
    const std::vector<std::uint8_t> whole = frame(false);
    const std::vector<std::uint8_t> deferred = frame(true);
    const std::vector<std::uint8_t> next = frame(true);
    reading.setFragmentTestSavings(true);
    renderer->setDrawingOrderDepth();
    EXPECT_TRUE(deferred == whole) << "the picture changed";
    EXPECT_TRUE(next == whole) << "the picture changed in the next frame";

    // The depth test was run: the second mesh is hidden where the first one lies.
    const int width = reading.getScreenWidth(), height = reading.getScreenHeight();
    auto pixel = [&](const std::vector<std::uint8_t>& rgba, int x, int y)
    {
        const size_t at = (size_t(height - 1 - y) * width + x) * 4;
        return std::vector<std::uint8_t>(rgba.begin() + at, rgba.begin() + at + 4);
    };
    EXPECT_EQ(pixel(deferred, 250, 110), pixel(deferred, 150, 50)) << "where both meshes lie";
    EXPECT_NE(pixel(deferred, 250, 110), pixel(deferred, 350, 180)) << "where the second mesh alone lies";
}
