/*
 * Builds and drives the scenery around the shirt game's rules: the shirt's spots and layers, the
 * paper with its text, the sparkles and the closing scene. The shared scene nodes, level and
 * offsets are read from the game object, which must have them ready before the loading methods
 * run. Sparkles, finished shirt and star are prepared ahead, and sparkleAt(), finish() and
 * showStar() only place, show or animate them. Pictures and characters that fail to load come back
 * null, so most uses are guarded.
 */
#include "Vandrel/Pattern/ZozPatternScene.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Pattern/PatternZozGameState.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>

namespace Vandrel
{

namespace
{

const int FontSize = 18;
const unsigned EquationWidth = 250;
const unsigned EquationHeight = 34;
const tFixed PointZ = tFixed(1);
const tFixed PointButtonZ = tFixed(-9);
const tFixed SparkleZ = tFixed(5);
const tFixed SparkleInset = tFixed(27);
const tFixed BackKeyZ = tFixed::fromRaw(0xCCCC); // 0.8
const char* const SpotLooks[] = {"_shape_hilite.png", "_empty_hilite.png", "_shape.png"};

} // namespace

ZozPatternScene::ZozPatternScene(PatternZozGameState& game) : zoz(game) {}

// Expects the name of each spot's picture in the third field of its record.
void ZozPatternScene::buildShirt(const NRX::Value& spots)
{
    for (unsigned k = 0; k < spots.size(); ++k)
    {
        const std::string base = zoz.shirtPictures + "/" + spots[k][2u].asString();
        zoz.addPointNode(base, SpotLooks, BlinkController::EndHidden, PointZ);
        // The spot's tap area, under the backdrop: a tap on an empty spot is answered.
        SpritePtr released = zoz.sceneSprite(base + "_shape.png");
        SpritePtr pressed = zoz.sceneSprite(base + "_shape.png");
        if (released && pressed)
        {
            ButtonPtr button(new Button(released, pressed, SpatialPtr()));
            // The tag carries the spot's number. A spot whose picture is missing gets no button,
            // so a position in spotButtons need not equal it.
            button->tag = std::int32_t(k);
            button->setName("spot_" + std::to_string(k));
            button->releaseEvent += UIBase::UIEvent::fromMethod(&zoz, &PatternZozGameState::deadClickCallback);
            button->setPosition(zoz.patternLeft, zoz.patternBottom, PointButtonZ);
            zoz.gameScene->addChild(button);
            spotButtons.push_back(button);
        }
    }
    // The dashed outline is shown from the start; the finished shirt waits hidden until finish().
    dashNode = addLayer("_dash.png", true);
    finalNode = addLayer("_final.png", false);
}

NodePtr ZozPatternScene::addLayer(const std::string& picture, bool shown)
{
    NodePtr layer(new Node());
    if (SpritePtr sprite = zoz.sceneSprite(zoz.shirtPictures + "/" + zoz.designName + picture))
        layer->addChild(sprite);
    layer->setPosition(zoz.patternLeft, zoz.patternBottom, tFixed());
    if (!shown)
        show(layer, false);
    zoz.gameScene->addChild(layer);
    return layer;
}

void ZozPatternScene::unloadShirt()
{
    if (zoz.gameScene)
    {
        zoz.gameScene->removeChild(dashNode);
        zoz.gameScene->removeChild(finalNode);
    }
    dashNode.reset();
    finalNode.reset();
}

// The character hangs from orthographicRoot and not from gameScene, so callers add the handheld
// offsets to its position themselves. The controller is handed back through the reference.
CharacterPtr ZozPatternScene::addCharacter(const std::string& name, CharacterControllerPtr& controller)
{
    CharacterPtr character = zoz.startedCharacter(name, "idleoff", controller);
    if (character)
        zoz.orthographicRoot->addChild(character);
    return character;
}

void ZozPatternScene::load()
{
    backButton = zoz.loadBackButton("Zoz", BackKeyZ);
    // The look is fixed here from the current level and sublevel, so both must be set before
    // loading.
    paperPicture = paperSprite();
    if (paperPicture)
        zoz.gameScene->addChild(paperPicture);
    bigSparkle = addCharacter("sparklefull", bigSparkleController);
    if (bigSparkle)
        bigSparkle->setPosition(zoz.handheldOffsetX - tFixed(5), zoz.handheldOffsetY - tFixed(5), SparkleZ);
    smallSparkle = addCharacter("sparklesmall", smallSparkleController);
}

void ZozPatternScene::loadOutro()
{
    const std::int32_t* picks = zoz.player->picks;
    // The player's picks are stored as colour, animal, print, the order outroPictures() takes. The
    // pictures come back as body, print, animal.
    const std::vector<std::string> pictures = outroPictures(picks[0], picks[1], picks[2]);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (SpritePtr picture = zoz.sceneSprite(pictures[i]))
        {
            // The body stands to the right; the print and the animal lie where they are drawn.
            if (i == 0)
                picture->movePosition(tFixed(69), tFixed(-11), tFixed());
            zoz.outroScene->addChild(picture);
        }
    zoz.addTitleScene("star");
    outroStar = zoz.startedCharacter("star", "idle", outroStarController);
    if (outroStar)
    {
        // Kept hidden until showStar() plays it.
        show(outroStar, false);
        zoz.outroScene->addChild(outroStar);
    }
}

// Only drops this object's references; unlike unloadShirt(), it takes nothing out of the scene.
void ZozPatternScene::release()
{
    spotButtons.clear();
    dashNode.reset();
    finalNode.reset();
    paperPicture.reset();
    bigSparkle.reset();
    bigSparkleController.reset();
    smallSparkle.reset();
    smallSparkleController.reset();
    outroStar.reset();
    outroStarController.reset();
    backButton.reset();
}

// True for the questions of levels 0 to 2 that have no written line, the same ones for which
// equationLine() returns an empty text. The two conditions must change together.
bool ZozPatternScene::paperUp() const { return zoz.level == 0 || (zoz.level == 1 && zoz.sublevel >= 2); }

SpritePtr ZozPatternScene::paperSprite()
{
    return zoz.sceneSprite(zoz.gfxFolder + (paperUp() ? "/paper_up.png" : "/paper_down.png"));
}

// Each call adds a new text to the scene and keeps no reference to it here, so the caller has to
// hold the result to hide or remove it.
TextPtr ZozPatternScene::makeLine(const std::string& text, tFixed z)
{
    FontPtr font = Font::fromFile(System::getPath() + "fonts/ZQRorer.ttf", FontSize);
    Debug::assertion(font != nullptr, "The shirt game's font could not be opened");
    TextPtr line(new Text(font, int(EquationWidth), int(EquationHeight), ColorRGBA<unsigned char>(0, 0, 0, 0)));
    line->horizontalAlignment = 1;
    line->verticalAlignment = 1;
    line->setText(text);
    line->setPosition(tFixed(325), tFixed(175), z);
    zoz.gameScene->addChild(line);
    return line;
}

SpritePtr ZozPatternScene::numberAt(int value, const Vector2<tFixed>& at)
{
    // Number pictures are asked for from 0 to 20 only, so a value outside is brought to the nearer
    // end: 23 shows 20.
    SpritePtr number =
        zoz.sceneSprite(zoz.gfxFolder + "/num_" + std::to_string(std::min(std::max(value, 0), 20)) + ".png");
    if (number)
    {
        number->setPosition(at.x, at.y, PatternZozGameState::kOnTopZ);
        zoz.gameScene->addChild(number);
    }
    return number;
}

void ZozPatternScene::sparkleAt(const Vector2<tFixed>& at)
{
    if (!smallSparkle || !smallSparkleController)
        return;
    // The position comes in scene coordinates, hence the offsets. The inset moves the corner so
    // that the sparkle surrounds the point: with no offset, (170, 180) puts it at (143, 153).
    smallSparkle->setPosition(at.x + zoz.handheldOffsetX - SparkleInset, at.y + zoz.handheldOffsetY - SparkleInset,
                              SparkleZ);
    smallSparkleController->pushAnimation("blam");
}

void ZozPatternScene::finish()
{
    // The outline and all spots go before the finished picture appears, as it replaces them as a
    // whole.
    show(dashNode, false);
    for (const NodePtr& node : zoz.targetNodes)
        show(node, false);
    show(finalNode, true);
    if (bigSparkleController)
        bigSparkleController->pushAnimation("blam");
}

void ZozPatternScene::showStar()
{
    if (!outroStar || !outroStarController)
        return;
    show(outroStar, true);
    outroStarController->pushAnimation("blam");
}

// Turns three picks into file names; colour 2, animal 1 and print 4 give body3, shirt_flower and
// cat_pink.
std::vector<std::string> ZozPatternScene::outroPictures(int colour, int animal, int print)
{
    static const char* const prints[] = {"abc", "smiley", "love", "cool", "flower", "star", "bolt", "chicken"};
    static const char* const animals[] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
    static const char* const endings[] = {"_blue", "_brown", "_pink", "_yellow", "_purple", "_blue", "_brown"};
    // A pick outside 0 to 7 falls back to 0, which keeps the eight-entry tables within bounds.
    const auto pick = [](int value) { return value >= 0 && value < 8 ? value : 0; };
    // There are eight bodies but seven endings, so colour 7 takes body8 and the "_blue" animal
    // below.
    const int c = pick(colour);
    return {"outro_zoz/body" + std::to_string(c + 1) + ".png",
            std::string("outro_zoz/shirt_") + prints[pick(print)] + ".png",
            std::string("outro_zoz/") + animals[pick(animal)] + (c < 7 ? endings[c] : "_blue") + ".png"};
}

} // namespace Vandrel
