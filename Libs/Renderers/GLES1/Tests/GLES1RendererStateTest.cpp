/*
 * Checks that renderer calls arrive in GL as intended: viewport, clearing, projection, alpha,
 * material, polygon and light settings, and the reporting of GL errors. A test hands a state
 * object to the renderer and reads the values back with the small query helpers, or it draws and
 * looks at pixels of the frame. GL state persists between calls, so where a result could be left
 * over from before, the test first sets a different value. Material and light values are compared
 * as 16.16 fixed point, which allows exact equality.
 */
#include "RenderFixture.h"

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"

#include <GLES/gl.h>

#include <sstream>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

namespace
{
// GL receives only a pointer, so count must be at least the number of values it writes for this
// name: 4 for a box, 1 for an enum.
std::vector<GLint> integers(GLenum name, int count)
{
    std::vector<GLint> values(count);
    glGetIntegerv(name, values.data());
    return values;
}

std::vector<GLfloat> floats(GLenum name, int count)
{
    std::vector<GLfloat> values(count);
    glGetFloatv(name, values.data());
    return values;
}

std::vector<GLfixed> lightValues(GLenum name, int count)
{
    std::vector<GLfixed> values(count);
    glGetLightxv(GL_LIGHT0, name, values.data());
    return values;
}

// OpenGL ES 1 sets materials for both faces together, so reading the front face speaks for the
// back as well.
std::vector<GLfixed> materialValues(GLenum name, int count)
{
    std::vector<GLfixed> values(count);
    glGetMaterialxv(GL_FRONT, name, values.data());
    return values;
}

// 1.0 in 16.16 fixed point. On this scale 0x18000 is 1.5, and 0.2 and 0.8 cut to whole steps are
// 0x3333 and 0xCCCC.
const GLfixed one = 0x10000;

bool isRed(const ColorRGBA<unsigned char>& c) { return c.r == 255 && c.g == 0 && c.b == 0; }
} // namespace

class GLES1RendererStateTest : public RenderFixture
{
};

TEST_F(GLES1RendererStateTest, ViewportAndScissorBoxFollowTheCameraViewport)
{
    struct Case
    {
        // Fractions of the screen measured from the lower left, with top above bottom. In the last
        // case bottom 0.25 * 272 = 68 is the box's y, and (0.5 - 0.25) * 272 = 68 is its height.
        tFixed left, right, top, bottom;
        std::vector<GLint> box;
    };
    const Case cases[] = {
        {0, 1.0, 1.0, 0, {0, 0, 480, 272}},
        {0.5, 1.0, 1.0, 0, {240, 0, 240, 272}},
        {0, 0.5, 0.5, 0.25, {0, 68, 240, 68}},
    };
    for (const Case& c : cases)
    {
        // No renderer call follows, so the camera itself must pass the change on to GL.
        camera->setViewport(c.left, c.right, c.top, c.bottom);
        EXPECT_EQ(integers(GL_VIEWPORT, 4), c.box);
        EXPECT_EQ(integers(GL_SCISSOR_BOX, 4), c.box);
    }
    // With the camera taken away nothing announces a change, so the update is called directly.
    renderer->setCamera(CameraPtr());
    renderer->onViewportChange();
    EXPECT_EQ(integers(GL_VIEWPORT, 4), (std::vector<GLint>{0, 0, 480, 272})) << "no camera: the whole screen";
}

TEST_F(GLES1RendererStateTest, ClearCoversOnlyTheViewportWhateverItsArguments)
{
    renderer->setClearColor(ColorRGBA<tFixed>(0, 0, 1.0, 1.0));
    renderer->clearBuffers(0, 0, 480, 272);
    // Blue already fills the screen, and the viewport now ends before column 240. The second clear
    // is still given the full size, so red at column 240 would show that its arguments were used.
    camera->setViewport(0, 0.5, 1.0, 0);
    renderer->setClearColor(ColorRGBA<tFixed>(1.0, 0, 0, 1.0));
    renderer->clearBuffers(0, 0, 480, 272);

    EXPECT_TRUE(isRed(framePixel(0, 0)));
    EXPECT_TRUE(isRed(framePixel(239, 271)));
    EXPECT_FALSE(isRed(framePixel(240, 0)));
    EXPECT_FALSE(isRed(framePixel(479, 271)));
    // glClear ignores the viewport and obeys the scissor box, so the scissor test must be on
    // during the clear and off again afterwards.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
}

TEST_F(GLES1RendererStateTest, OrthographicPassMapsOneUnitToOnePixelFromTheLowerLeft)
{
    renderer->clearBuffers(0, 0, 480, 272);
    renderer->setupOrthographic();
    // With culling and lighting off, the quad shows whatever its winding, and its colour comes
    // from glColor4f alone.
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(1, 0, 0, 1);
    TexturePtr white(new Texture(1, 1, PixelFormat::RGBA8888, true, 255));
    // A 20 x 10 pixel rectangle 10 pixels from the left and 5 from the bottom edge, at the
    // far end of the visible depth range.
    drawQuad(quadVertices(10, 5, 30, 15, -9.5f), quadIndices(), white);

    const int bottomRow = 271;
    // Right and top edges are exclusive: columns 10 to 29 and heights 5 to 14 are covered, which
    // are rows 266 up to 257. The four negative checks each step one pixel over a different edge.
    EXPECT_TRUE(isRed(framePixel(10, bottomRow - 5)));
    EXPECT_TRUE(isRed(framePixel(29, bottomRow - 14)));
    EXPECT_FALSE(isRed(framePixel(9, bottomRow - 5)));
    EXPECT_FALSE(isRed(framePixel(30, bottomRow - 5)));
    EXPECT_FALSE(isRed(framePixel(10, bottomRow - 4)));
    EXPECT_FALSE(isRed(framePixel(10, bottomRow - 15)));
}

TEST_F(GLES1RendererStateTest, AlphaStatesSetBlendingAlphaTestAndTheCurrentColour)
{
    // Quarters and halves are exact in both fixed point and float, so the colours here can be
    // compared for equality.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    renderer->setAlphaState(AlphaStatePtr(new AlphaState()));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(floats(GL_CURRENT_COLOR, 4), (std::vector<GLfloat>{0.25f, 0.5f, 0.75f, 1.0f})) << "colour kept";

    // The screens' root state: premultiplied blending, transparent pixels dropped.
    AlphaStatePtr root(new AlphaState());
    root->blendEnabled = true;
    root->srcBlend = AlphaState::BlendOne;
    root->dstBlend = AlphaState::BlendOneMinusSourceAlpha;
    root->alphaTestEnabled = true;
    root->alphaTestFunction = AlphaState::TestGreater;
    root->constantColor = ColorRGBA<tFixed>(1.0, 1.0, 1.0, 1.0);
    renderer->setAlphaState(root);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integers(GL_BLEND_SRC, 1)[0], GL_ONE);
    EXPECT_EQ(integers(GL_BLEND_DST, 1)[0], GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(floats(GL_CURRENT_COLOR, 4), (std::vector<GLfloat>{1, 1, 1, 1}));
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_EQ(integers(GL_ALPHA_TEST_FUNC, 1)[0], GL_GREATER);
    // The reference stays at 0, so with the greater-than test a pixel of alpha 0 is dropped and
    // any higher alpha is kept.
    EXPECT_EQ(floats(GL_ALPHA_TEST_REF, 1)[0], 0.0f);

    // A fading group: its constant colour becomes the current colour.
    AlphaStatePtr fade(new AlphaState());
    fade->blendEnabled = true;
    fade->constantColor = ColorRGBA<tFixed>(1.0, 0.5, 1.0, 0.5);
    renderer->setAlphaState(fade);
    // The fading state names no factors, so these are the defaults of a new AlphaState.
    EXPECT_EQ(integers(GL_BLEND_SRC, 1)[0], GL_SRC_ALPHA);
    EXPECT_EQ(integers(GL_BLEND_DST, 1)[0], GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(floats(GL_CURRENT_COLOR, 4), (std::vector<GLfloat>{1, 0.5f, 1, 0.5f}));
}

TEST_F(GLES1RendererStateTest, UnsupportedAlphaStatesAreFatalBeforeAnyGLCall)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    struct Case
    {
        // Plain integers, so that values outside the enums can be stored. Each row spoils one
        // field and keeps the others valid (0, 4, 5, 0), so its message can come from one check
        // only.
        int equation, source, destination, test;
        const char* message;
    };
    const Case cases[] = {
        {1, 4, 5, 0, "Add is the only available blend function"},
        {0, 11, 5, 0, "Constant color is not available"},
        {0, 4, 12, 0, "Constant color is not available"},
        {0, 13, 5, 0, "Blend factor out of range"},
        {0, 4, -1, 0, "Blend factor out of range"},
        {0, 4, 5, 8, "Alpha test function out of range"},
    };
    for (const Case& c : cases)
    {
        AlphaStatePtr state(new AlphaState());
        state->blendEnabled = true;
        state->blendEquation = c.equation;
        state->srcBlend = c.source;
        state->dstBlend = c.destination;
        // A new AlphaState has the alpha test off, so the last row shows that the function is
        // range-checked even when it is not in use.
        state->alphaTestFunction = c.test;
        EXPECT_DEATH(renderer->setAlphaState(state), c.message);
    }
}

TEST_F(GLES1RendererStateTest, MaterialPolygonAndLightingStatesReachGL)
{
    renderer->setMaterialState(MaterialStatePtr(new MaterialState()));
    EXPECT_EQ(materialValues(GL_EMISSION, 4), (std::vector<GLfixed>{0, 0, 0, one}));
    EXPECT_EQ(materialValues(GL_AMBIENT, 4), (std::vector<GLfixed>{0x3333, 0x3333, 0x3333, one}));
    EXPECT_EQ(materialValues(GL_DIFFUSE, 4), (std::vector<GLfixed>{0xCCCC, 0xCCCC, 0xCCCC, one}));
    EXPECT_EQ(materialValues(GL_SPECULAR, 4), (std::vector<GLfixed>{0, 0, 0, one}));
    EXPECT_EQ(materialValues(GL_SHININESS, 1)[0], one);

    struct Culling
    {
        // Values 0 and 1 differ in which winding counts as front; the culled side is the back in
        // both. Value 2 turns culling off.
        int faceCulling;
        bool enabled;
        GLint frontFace;
    };
    for (const Culling& c : {Culling{0, true, GL_CW}, Culling{1, true, GL_CCW}, Culling{2, false, GL_CCW}})
    {
        // Reset before each case, so that GL_CW can only come from the call under test and is not
        // carried over into the next case.
        glFrontFace(GL_CCW);
        PolygonStatePtr state(new PolygonState());
        state->faceCulling = c.faceCulling;
        renderer->setPolygonState(state);
        EXPECT_EQ(bool(glIsEnabled(GL_CULL_FACE)), c.enabled) << c.faceCulling;
        EXPECT_EQ(integers(GL_FRONT_FACE, 1)[0], c.frontFace) << c.faceCulling;
        EXPECT_EQ(integers(GL_CULL_FACE_MODE, 1)[0], GL_BACK) << c.faceCulling;
    }

    LightingStatePtr lighting(new LightingState());
    renderer->setLightingState(lighting);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    // The same object is changed and passed again, so the renderer must read it anew and not skip
    // a state it has already seen.
    lighting->setLightingEnabled(false);
    renderer->setLightingState(lighting);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
}

TEST_F(GLES1RendererStateTest, LightColoursAreScaledByIntensityWhichIsAlsoTheSpotExponent)
{
    // GL transforms a light's position and spot direction by the modelview matrix when they are
    // set. Only with the identity do they read back as given.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    LightPtr light(new Light(LightType::Type(0)));
    light->intensity = 1.5;
    renderer->enableLight(light, 0);
    const GLfixed scaled = 0x18000;
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    // Intensity scales alpha too: black with alpha 1 becomes 0, 0, 0 and 1.5.
    EXPECT_EQ(lightValues(GL_AMBIENT, 4), (std::vector<GLfixed>{0, 0, 0, scaled}));
    EXPECT_EQ(lightValues(GL_DIFFUSE, 4), (std::vector<GLfixed>{scaled, scaled, scaled, scaled}));
    EXPECT_EQ(lightValues(GL_SPECULAR, 4), (std::vector<GLfixed>{scaled, scaled, scaled, scaled}));
    // The last component is 0, which makes the light directional, shining from +z.
    EXPECT_EQ(lightValues(GL_POSITION, 4), (std::vector<GLfixed>{0, 0, one, 0}));
    EXPECT_EQ(lightValues(GL_SPOT_DIRECTION, 3), (std::vector<GLfixed>{0, 0, -one}));
    EXPECT_EQ(lightValues(GL_SPOT_EXPONENT, 1)[0], scaled);
    // At a cutoff of 180 degrees GL applies no spot cone, so the exponent above has no effect on
    // this light.
    EXPECT_EQ(lightValues(GL_SPOT_CUTOFF, 1)[0], 180 * one);
    EXPECT_EQ(lightValues(GL_CONSTANT_ATTENUATION, 1)[0], one);
    EXPECT_EQ(lightValues(GL_LINEAR_ATTENUATION, 1)[0], 0);

    renderer->disableLight(0);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST_F(GLES1RendererStateTest, CheckForErrorsWritesEveryPendingErrorOnce)
{
    // Messages go to the fixture's error list and not to the stream passed in, which must still be
    // empty at the end.
    std::ostringstream unused;
    renderer->checkForErrors("glTexImage2D", unused);
    EXPECT_TRUE(takeErrors().empty()) << "no pending error, no message";

    glLineWidthx(-one); // an invalid value
    renderer->checkForErrors("glTexImage2D", unused);
    EXPECT_EQ(takeErrors(),
              (std::vector<std::string>{
                  "An error was retrieved during a call to glTexImage2D\nNumeric argument out of range\n"}));
    // glGetError clears the error it returns, so this also shows that the renderer fetched it and
    // a second check would stay silent.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the error was collected";
    EXPECT_TRUE(unused.str().empty());
}

TEST_F(GLES1RendererStateTest, ContextIsSharedAndReportsItsLights)
{
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    int reported = 0;
    renderer->getMaxLights(reported);
    EXPECT_EQ(reported, lights);
    // OpenGL ES 1 guarantees at least 8 lights.
    EXPECT_GE(reported, 8);

    // Holding a reference keeps the context alive, so a replacement could not appear at the same
    // address and pass for it.
    const boost::shared_ptr<GLES1Context> context = GLES1Renderer::sharedContext;
    GLES1Renderer second;
    EXPECT_EQ(GLES1Renderer::sharedContext, context);
    GLfixed width = 0;
    glGetFixedv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, one);
}
