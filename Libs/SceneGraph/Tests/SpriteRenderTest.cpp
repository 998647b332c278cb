// One frame of what the screens show, drawn headless from the built title
// folder: sprites cut from a generated atlas (plain, stored turned, flipped),
// a plain image loaded by a name no metadata lists, a word-wrapped centred
// text plane and a tall image in tiles.

#include "RenderFixture.h"

#include "CSystemData.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/SpriteManager.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/SceneGraph/TiledBillboard.h"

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
};

TEST_F(SpriteRenderTest, AtlasSpritesTextAndTilesMatchTheReference)
{
    NodePtr root = pixelPassRoot();

    SpriteManager sprites;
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
    ASSERT_TRUE(font);
    font->spaceWidth = 4;
    TextPtr text(new Text(font, 150, 70, ColorRGBA<unsigned char>(255, 240, 120, 255)));
    text->horizontalAlignment = text->verticalAlignment = 1;
    text->setText("Seven plus five makes twelve shiny apples");
    ASSERT_EQ(3u, text->getLines().size());
    text->setPosition(Vector3<tFixed>(300, 200, 0));
    root->addChild(text);

    NodePtr column(new Node());
    column->setPosition(Vector3<tFixed>(420, 20, 0));
    column->addChild(TiledBillboardPtr(new TiledBillboard(sprites.getTexture("enginetest/column.png"), 32)));
    root->addChild(column);

    drawPixelFrame(root);
    expectFrameMatches("sprites-text-tiles");
    renderer->swapBuffers();
}
