// The depth and alpha tests are left out of a draw only where they cannot change the
// picture: every case draws the same frame with the savings on and off, and the GL
// switches show which tests the draw ran with.

#include "RenderFixture.h"

#include "HostDisplay.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

#include <GLES/gl.h>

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
    };

    Drawn draw(const NodePtr& root, GLES1Renderer& drawing, bool savings)
    {
        drawing.setFragmentTestSavings(savings);
        drawPixelFrame(root, &drawing);
        Drawn drawn{HostDisplay::Instance()->readFrame(), bool(glIsEnabled(GL_ALPHA_TEST)),
                    bool(glIsEnabled(GL_DEPTH_TEST))};
        drawing.swapBuffers();
        drawing.setFragmentTestSavings(true);
        return drawn;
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

        const Drawn saving = draw(root, *renderer, true);
        const Drawn full = draw(root, *renderer, false);
        EXPECT_EQ(saving.alphaTest, c.alphaTestKept);
        EXPECT_TRUE(full.alphaTest);
        EXPECT_TRUE(saving.frame == full.frame) << "the picture changed";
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
    NodePtr lit(new Node());
    lit->states.push_back(lighting());
    LightPtr light(new Light(LightType::Directional));
    light->diffuse = ColorRGBA<tFixed>(0.9, 0.4, 0.2, 1.0);
    lit->lights.push_back(light);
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
