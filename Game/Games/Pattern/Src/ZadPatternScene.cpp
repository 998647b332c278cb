/*
 * Loads the scenery around the pattern and brings it on in a fixed order, each stage started by
 * the animation event of the one before. comeIn plays the map HUD; when that is about to idle, the
 * map frame and the pieces HUD follow; when the frame reaches "On2", the small map appears and zad
 * is told to bring in the map and the board. In rotation rounds the rotate box also opens, and its
 * end shows the rotate button. The load methods have to run before comeIn, since they create the
 * characters and controllers it plays.
 */
#include "Vandrel/Pattern/ZadPatternScene.h"

#include "Vandrel/Pattern/PatternZadGameState.h"

namespace Vandrel
{

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;

const unsigned BlinkMs = 250;
const tFixed DeskZ = tFixed(-2.5f);
const tFixed RotateButtonZ = tFixed(-2);
// Raw 0x1999 is 6553 of 65536, about 0.1, on the same scale that makes 0xCCCC 0.8. The light is a
// child of the button, so this is measured from the button.
const tFixed RotateLightZ = tFixed::fromRaw(0x1999);
const tFixed BackKeyZ = tFixed::fromRaw(0xCCCC); // 0.8

} // namespace

ZadPatternScene::ZadPatternScene(PatternZadGameState& game) : zad(game) {}

// Hands back two results: the character as return value and its controller through the last
// parameter. If the character could not be made, the null pointer is returned and nothing joins
// the scene.
CharacterPtr ZadPatternScene::addCharacter(const std::string& name, const std::string& idle, tFixed z, bool shown,
                                           CharacterControllerPtr& controller)
{
    CharacterPtr character = zad.startedCharacter(name, idle, controller);
    if (!character)
        return character;
    character->setPosition(tFixed(), tFixed(), z);
    if (!shown)
        show(character, false);
    zad.gameScene->addChild(character);
    return character;
}

// Characters are mostly loaded hidden, so this shows one before playing it. A missing character or
// controller makes the call do nothing.
void ZadPatternScene::pushAnimation(const CharacterControllerPtr& controller, const CharacterPtr& character,
                                    const std::string& animation)
{
    if (!controller || !character)
        return;
    show(character, true);
    controller->pushAnimation(animation);
}

void ZadPatternScene::load()
{
    if (SpritePtr desk = zad.sceneSprite(zad.gfxFolder + "/Desktop.png"))
    {
        desk->movePosition(tFixed(), tFixed(), DeskZ);
        zad.gameScene->addChild(desk);
    }
    mapHUD = addCharacter("MapHUD", "idle", tFixed(-1), false, mapHUDController);
    // The node exists even when the small picture is missing, so later code can place and show it
    // without a test.
    smallMapNode.reset(new Node());
    if (SpritePtr small = zad.sceneSprite(zad.scenePrefix() + "/" + zad.designName + "_small.png"))
        smallMapNode->addChild(small);
    smallMapNode->setPosition(zad.patternLeft, zad.patternBottom, tFixed());
    show(smallMapNode, false);
    zad.gameScene->addChild(smallMapNode);
    mapFrame = addCharacter("MapFrame", "idle", tFixed(1), false, mapFrameController);
    caCharacter = addCharacter("CA", "idleoff", tFixed(1), true, caController);
    piecesHUD = addCharacter("PiecesHUD", "idle", tFixed(-2), false, piecesHUDController);
    // Outside rotation rounds turnBox stays empty, and mapFrameAnimationCallback skips that stage.
    if (zad.isRotationRound())
        turnBox = addCharacter("RotateBox", "idle", tFixed(-2), false, rotateBoxController);
    topBar = addCharacter("TopBar", "Idle", tFixed(-2), false, topBarController);
    bottomBar = addCharacter("BottomBar", "Idle", tFixed(-2), false, bottomBarController);
}

void ZadPatternScene::loadBackButton() { back = zad.loadBackButton("Zad", BackKeyZ); }

void ZadPatternScene::loadRotateButton()
{
    rotateOn = zad.sceneButton(zad.gfxFolder + "/RotateButtonOn", false);
    if (rotateOn)
    {
        rotateOn->pressEvent += UIBase::UIEvent::fromMethod(&zad, &PatternZadGameState::rotatePress);
        rotateOn->releaseEvent += UIBase::UIEvent::fromMethod(&zad, &PatternZadGameState::rotatePieces);
        rotateOn->setPosition(tFixed(), tFixed(), RotateButtonZ);
        show(rotateOn, false);
        if (SpritePtr highlight = zad.sceneSprite(zad.gfxFolder + "/RotateBox_Highlight.png"))
        {
            highlight->movePosition(tFixed(), tFixed(), RotateLightZ);
            rotateBlink.reset(new BlinkController(BlinkMs));
            // The largest 32-bit value keeps the blink from running out in practice;
            // holdRotateButton is what stops it.
            rotateBlink->maxTime = UINT32_MAX;
            rotateBlink->endMode = BlinkController::EndHidden;
            highlight->addController(rotateBlink);
            rotateBlink->play();
            rotateOn->addChild(highlight);
        }
        zad.gameScene->addChild(rotateOn);
    }
    rotateOff = zad.sceneButton(zad.gfxFolder + "/RotateButtonOff", false);
    if (rotateOff)
    {
        rotateOff->releaseEvent += UIBase::UIEvent::fromMethod(&zad, &PatternZadGameState::rotatePiecesNo);
        rotateOff->setPosition(tFixed(), tFixed(), RotateButtonZ);
        show(rotateOff, false);
        zad.gameScene->addChild(rotateOff);
    }
}

// Drops the references held here. With rotateBlink gone, a later holdRotateButton returns at once.
void ZadPatternScene::release()
{
    smallMapNode.reset();
    mapHUD.reset();
    mapFrame.reset();
    piecesHUD.reset();
    topBar.reset();
    bottomBar.reset();
    caCharacter.reset();
    turnBox.reset();
    back.reset();
    rotateOn.reset();
    rotateOff.reset();
    rotateBlink.reset();
}

// Without a map HUD no event would ever come, so the callback is called directly with nextIsIdle
// true to start the next stage.
void ZadPatternScene::comeIn()
{
    if (mapHUDController)
    {
        pushAnimation(mapHUDController, mapHUD, "On");
        mapHUDController->animationEvent += AnimationEvent::fromMethod(this, &ZadPatternScene::mapHUDAnimationCallback);
    }
    else
        mapHUDAnimationCallback(AnimationEventArgs{"", "", true, nullptr});
    pushAnimation(topBarController, topBar, "On");
    pushAnimation(bottomBarController, bottomBar, "On");
}

void ZadPatternScene::mapHUDAnimationCallback(AnimationEventArgs const& args)
{
    // Animation events also come at other changes; only the one leading into idle means the HUD
    // has finished.
    if (!args.nextIsIdle)
        return;
    if (mapFrameController)
    {
        pushAnimation(mapFrameController, mapFrame, "On1");
        // Pushed right behind "On1", so that reaching "On2" can serve as the signal for the next
        // stage.
        mapFrameController->pushAnimation("On2");
        mapFrameController->animationEvent +=
            AnimationEvent::fromMethod(this, &ZadPatternScene::mapFrameAnimationCallback);
    }
    if (piecesHUDController)
    {
        pushAnimation(piecesHUDController, piecesHUD, "On");
        piecesHUDController->animationEvent +=
            AnimationEvent::fromMethod(this, &ZadPatternScene::mapFrameAnimationCallback);
    }
}

void ZadPatternScene::mapFrameAnimationCallback(AnimationEventArgs const& args)
{
    // Both the frame and the pieces HUD report here. The HUD is only given "On", so the name test
    // lets the frame's change to "On2" through and ignores the rest.
    if (args.nextAnimation != "On2")
        return;
    show(smallMapNode, true);
    zad.mapComesIn();
    if (zad.isRotationRound() && rotateBoxController)
    {
        pushAnimation(rotateBoxController, turnBox, "On");
        rotateBoxController->animationEvent +=
            AnimationEvent::fromMethod(this, &ZadPatternScene::rotateBoxAnimationCallback);
    }
    zad.boardComesIn();
}

void ZadPatternScene::rotateBoxAnimationCallback(AnimationEventArgs const& args)
{
    // The button waits until the box has finished opening, so it does not appear ahead of its
    // surround.
    if (args.nextIsIdle)
        zad.showRotateButton();
}

void ZadPatternScene::burst() { pushAnimation(caController, caCharacter, "blam"); }

void ZadPatternScene::showRotateButton(bool any)
{
    // Exactly one of the two buttons is shown: the working one when any is true, otherwise the one
    // that calls rotatePiecesNo.
    show(rotateOn, any);
    show(rotateOff, !any);
}

void ZadPatternScene::holdRotateButton(bool held)
{
    // The blink exists only if loadRotateButton found both the button and its highlight picture.
    if (!rotateBlink)
        return;
    if (held)
        rotateBlink->stop();
    else
        rotateBlink->play();
}

} // namespace Vandrel
