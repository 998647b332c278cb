// A real game state's frame: the set-up its enter makes (camera frustum and look-at,
// the scene root with its blending, the perspective root culling back faces, the pixel
// root unculled and unlit) under a test's content, drawn by its idle. A lit plane in the
// perspective pass, then the pixel pass with textured planes in z order (ties in tree
// order), blending, the alpha test, a faded group and a line. Compared with reference
// images at both screen sizes.

#include "RenderFixture.h"

#include "CSystemData.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/SceneGraph/BoundingVolume.h"
#include "Vandrel/SceneGraph/Line.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <string>
#include <thread>

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

// The product's hook, as a test program defines it: no application is started here.
void Application::pushFirstState() {}

namespace
{
typedef ColorRGBA<unsigned char> Rgba;

TexturePtr solid(const Rgba& colour)
{
    TexturePtr texture(new Texture(1, 1, PixelFormat::RGBA8888, true, 0));
    texture->setPixel(colour, 0, 0);
    return texture;
}

// An 8 x 8 atlas-like checker in the 16-bit format most pictures are kept in.
TexturePtr checker()
{
    TexturePtr texture(new Texture(8, 8, PixelFormat::RGBA4444, true, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->setPixel((x + y) % 2 ? Rgba(255, 255, 255, 255) : Rgba(32, 96, 208, 255), x, y);
    return texture;
}

// A disc whose corners are transparent but not black: only the alpha test keeps them
// off the screen under premultiplied blending.
TexturePtr disc()
{
    TexturePtr texture(new Texture(16, 16, PixelFormat::RGBA8888, true, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const int dx = 2 * x - 15, dy = 2 * y - 15;
            const bool inside = dx * dx + dy * dy <= 15 * 15;
            texture->setPixel(inside ? Rgba(250, 180, 0, 255) : Rgba(255, 0, 255, 0), x, y);
        }
    return texture;
}

PlanePtr plane(tFixed x, tFixed y, tFixed z, tFixed halfWidth, tFixed halfHeight, TexturePtr texture)
{
    PlanePtr result(new Plane(halfWidth, halfHeight, 2, 2));
    result->setPosition(x, y, z);
    result->setTexture(texture, 0);
    return result;
}

// The test's content under the roots a game state's enter made.
void addContent(const NodePtr& perspective, const NodePtr& pixels)
{
    // Perspective: a checker wall standing upright facing the camera, lit by a
    // directional light. The plane has no normals: GL's current normal (0, 0, 1),
    // turned with the wall, points along +x, so the light shines from there.
    NodePtr litGroup(new Node());
    LightingStatePtr lit(new LightingState());
    litGroup->states.push_back(lit);
    LightPtr light(new Light(LightType::Type(0)));
    light->intensity = 1.5;
    light->position[0] = 1.0;
    light->position[1] = -0.5;
    light->position[2] = 0.5;
    litGroup->lights.push_back(light);
    PlanePtr wall(new Plane(tFixed(120), tFixed(60), 3, 3));
    wall->setTexture(checker(), 0);
    wall->setPosition(0, 0, 40);
    // Plane triangles wind clockwise seen from +z: turn the side that is front for
    // this pass (-z) towards the camera, which stands on the -x side.
    wall->setRotation(Quaternion<tFixed>(tFixed(0), tFixed(90), tFixed(0)));
    litGroup->addChild(wall);
    perspective->addChild(litGroup);

    // Pixel pass, in tree order. Red and blue share z 1: blue, later in the tree, is
    // drawn over red; green (z 0.5) goes under both though it comes between them.
    pixels->addChild(plane(80, 80, 1, 40, 40, solid(Rgba(220, 30, 30, 255))));
    pixels->addChild(plane(120, 100, 0.5, 40, 40, solid(Rgba(30, 200, 60, 255))));
    pixels->addChild(plane(140, 60, 1, 40, 40, solid(Rgba(40, 60, 230, 255))));
    // Half-transparent premultiplied white glass over all three.
    pixels->addChild(plane(110, 90, 2, 60, 20, solid(Rgba(128, 128, 128, 128))));
    // Alpha-tested disc: its corners show the wall behind.
    pixels->addChild(plane(232, 132, 3, 32, 32, disc()));
    // A group faded to half through its own alpha state's colour.
    NodePtr faded(new Node());
    AlphaStatePtr fade(new AlphaState());
    fade->blendEnabled = true;
    fade->constantColor = ColorRGBA<tFixed>(1.0, 1.0, 1.0, 0.5);
    faded->states.push_back(fade);
    faded->addChild(plane(240, 50, 1.5, 40, 30, checker()));
    pixels->addChild(faded);
    // A yellow line across everything.
    pixels->addChild(LinePtr(
        new Line(Vector3<tFixed>(10, 10, 5), Vector3<tFixed>(300, 220, 5), ColorRGBA<tFixed>(1.0, 1.0, 0, 1.0))));
}

// A screen without a loading picture whose load adds the test's content.
class ContentState : public GameState
{
    VANDREL_GAME_STATE_TYPE(ContentState)

public:
    ContentState() : GameState(false, true) {}

    void load() override
    {
        addContent(perspectiveRoot, orthographicRoot);
        GameState::load();
    }
};

const Rtti ContentState::RuntimeType("Vandrel.ContentState", &GameState::RuntimeType);
} // namespace

class GameStateRenderTest : public RenderFixture, public ::testing::WithParamInterface<std::pair<int, int>>
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        openScreen(GetParam().first, GetParam().second);
    }
};

TEST_P(GameStateRenderTest, EnteredStateDrawsItsContentThroughTheSetUpOfEnter)
{
    ContentState state;
    state.enter();
    while (!state.isLoaded())
        std::this_thread::yield();
    // The UI manager's hit test searches the roots whatever the ray.
    EXPECT_TRUE(state.sceneRoot->worldBound->alwaysHit);

    const std::string name = "game-state-" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    expectFrameMatches(name, frameAtSwap([&state] { state.idle(16); }));
    // The next frame redraws the same picture: nothing left over from the last one.
    expectFrameMatches(name, frameAtSwap([&state] { state.idle(32); }));
    state.exit();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, GameStateRenderTest,
                         ::testing::Values(std::make_pair(480, 272), std::make_pair(320, 240)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info)
                         { return std::to_string(info.param.first) + "x" + std::to_string(info.param.second); });
