// What the player sees when a screen asks its yes/no question: the dialog over the
// screen's pictures, drawn headless from the built title folder and matched against a
// reference image.

#include "RenderFixture.h"

#include "CSystemData.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/UI/DialogBox.h"
#include "Vandrel/UI/ProgressBar.h"
#include "Vandrel/UI/UIManager.h"

using namespace Vandrel;
using Vandrel::Test::RenderFixture;

class DialogRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        RenderFixture::SetUp();
    }

    // The pixel pass, hit-tested like a screen's top root.
    static NodePtr pixelRoot()
    {
        NodePtr root = pixelPassRoot();
        root->worldBound->alwaysHit = true;
        return root;
    }
};

TEST_F(DialogRenderTest, YesNoDialogOverAScene)
{
    SceneManager scenes;
    NodePtr root = pixelRoot();
    // The loading picture as the screen's backdrop: a plain image at the title's top.
    scenes.spriteManager.addTexturePath(VANDREL_TEST_TITLE_DIR);
    root->addChild(scenes.spriteManager.getSprite("shared/loading.png", PixelFormat::RGBA4444, false));
    scenes.addSceneInfo("shared");
    ProgressBarPtr bar = ProgressBar::create(scenes, "shared/progress_back.png", "shared/progress_fill.png");
    bar->SetPercentage(0.6f);
    root->addChild(bar);

    DialogBoxPtr dialog(new DialogBox(DialogBoxType::Quit, scenes));
    dialog->setPosition(tFixed(), tFixed(), tFixed(1));
    dialog->cullMode = Spatial::CullHidden;
    root->addChild(dialog);
    UIManager manager;
    manager.setActiveUIScene(root, false);

    // Shown, with the no answer lit the way a screen lights it on navigation.
    dialog->setAsActive(manager, false);
    dialog->noHighlight->cullMode = Spatial::CullNever;
    drawPixelFrame(root);
    expectFrameMatches("dialog-over-scene");
    renderer->swapBuffers();
}
