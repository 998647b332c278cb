// Registers the shared scene of the built title folder, as the dialog box does.

#include "Vandrel/Framework/SceneManager.h"

#include "CSystemData.h"

#include <gtest/gtest.h>

using namespace Vandrel;

// The title path is held by a process-wide singleton and is set before any scene is registered,
// because the scene's files come from the built title.
TEST(SceneManagerTest, SharedSceneSpritesArePlacedByTheirLayout)
{
    CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
    SceneManager scenes;
    scenes.addSceneInfo("shared");
    const char* names[] = {"shared/popup.png",          "shared/quit_title.png",          "shared/popup_yes_up.png",
                           "shared/popup_yes_down.png", "shared/popup_yes_highlight.png", "shared/popup_no_up.png",
                           "shared/popup_no_down.png",  "shared/popup_no_highlight.png"};
    for (const char* name : names)
        EXPECT_TRUE(scenes.spriteManager.findSpriteInfo(name)) << name;

    // 300 x 170 with its lower-left corner at (90, 51).
    SpritePtr popup = scenes.spriteManager.getSprite("shared/popup.png", PixelFormat::RGBA4444, false);
    const Vector3<tFixed> at = popup->localTransform.getTranslation();
    // The translation is the centre of the picture, not its corner: 90 + 300 / 2 = 240 across and
    // 51 + 170 / 2 = 136 up.
    EXPECT_EQ(240, static_cast<int>(at.x));
    EXPECT_EQ(136, static_cast<int>(at.y));
    EXPECT_EQ(PixelFormat::RGBA4444, popup->textures[0]->getFormat());

    // Registering a scene twice changes nothing.
    scenes.addSceneInfo("shared");
    // Half of the 300 wide picture is 150. Comparing raw values catches even a tiny fraction
    // changed by the second registration, which a cast to int would drop.
    EXPECT_EQ(tFixed(150).raw(), scenes.spriteManager.findSpriteInfo("shared/popup.png")->halfWidth.raw());
}

TEST(SceneManagerTest, HasSpriteTellsWhetherAPictureWouldBeFound)
{
    CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
    SceneManager scenes;
    EXPECT_FALSE(scenes.spriteManager.hasSprite("shared/popup.png")) << "not registered, and no loose file";
    scenes.addSceneInfo("shared");
    EXPECT_TRUE(scenes.spriteManager.hasSprite("shared/popup.png")) << "an atlas entry";
    EXPECT_TRUE(scenes.spriteManager.hasSprite("shared/loading.png")) << "a loose picture";
    EXPECT_FALSE(scenes.spriteManager.hasSprite("shared/no_such_picture.png"));
}

TEST(SceneManagerDeathTest, AnUnknownSceneIsFatal)
{
    CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
    SceneManager scenes;
    // The statement runs in a child process, so its abort does not end the test run. The expected
    // text is a regular expression matched against the child's stderr.
    EXPECT_DEATH(scenes.addSceneInfo("no_such_scene"), "Could not find the requested metadata no_such_scene.tex");
}
