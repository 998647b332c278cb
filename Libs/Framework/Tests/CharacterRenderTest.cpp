// A character of the built title caught mid-animation over its scene's background,
// drawn headless and matched against the reference frame.

#include "CharacterFixture.h"
#include "RenderFixture.h"

#include "CSystemData.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

class CharacterRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        RenderFixture::SetUp();
    }
};

TEST_F(CharacterRenderTest, ACharacterMidAnimationOverItsBackground)
{
    NodePtr root = pixelPassRoot();

    SceneManager scenes;
    scenes.addSceneInfo("charactertest");
    root->addChild(scenes.getBackground("charactertest/background.png"));
    CharacterPtr walker = scenes.getCharacter("walker", false);
    ASSERT_TRUE(walker);
    walker->setPosition(Vector3<tFixed>(0, 0, 1)); // in front of the background
    root->addChild(walker);

    CharacterControllerPtr controller(new CharacterController);
    walker->addController(controller);
    controller->setIdleAnimation("idle");
    controller->play();
    controller->pushAnimation("wave");

    // 300 ms into the wave: its fourth frame (300 / 83), the idle hidden.
    CharacterFixture::Clock clock(root);
    clock.frame();
    clock.run(310);
    ASSERT_EQ(3, walker->getAnimation("wave")->currentFrame);
    ASSERT_EQ("wave", controller->getCurrentAnimationName());

    root->updateRenderStates();
    GraphicsCuller perspective, pixels;
    pixels.computeVisible(root);
    renderer->clearBuffers(0, 0, 480, 272);
    renderer->drawScene(perspective, pixels);
    expectFrameMatches("character-mid-animation");
    renderer->swapBuffers();
}
