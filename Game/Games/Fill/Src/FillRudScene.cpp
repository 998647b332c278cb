// Rud's fill scene: the potion bottle and its liquid, the vessel, the forceps, the
// steam and the froth, the pump and its button figures, the scale with its ticks, the
// background, and the pieces of the demonstration.

#include "Vandrel/Fill/FillRudGameState.h"

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

#include <limits>

namespace Vandrel
{

namespace
{

// The six button groups, in identifier order.
const char* const ButtonNames[] = {"pump", "fill", "reset", "pumpoff", "filloff", "resetoff"};

} // namespace

// The scene.

int FillRudGameState::bottleNumber(int pick) { return pick < 0 || pick > 7 ? 1 : pick + 1; }

// Builds the bottle, its froth and the star. The game index modulo three selects one of the
// player's picks, and bottleNumber turns a pick of 0 to 7 into 1 to 8, so a pick of 4 gives
// "bottle5" and anything out of range falls back to "bottle1".
void FillRudGameState::loadBody()
{
    bottleName = "bottle" + std::to_string(bottleNumber(player->picks[gameIndex % 3]));
    sceneManager.addSceneInfo(gfxFolder + "_" + bottleName);
    bottle = makeCharacter(bottleName, "empty", bottleController);
    bottleController->animationEvent += AnimationEvent::fromMethod(this, &FillRudGameState::fillAnimationCallback);
    // The forceps start at this same height offset and depth, so a change here has to be made in
    // loadForcep too.
    bottle->setPosition(handheldOffsetX, handheldOffsetY + tFixed(kUp), tFixed(-3.5f));
    orthographicRoot->addChild(bottle);
    CharacterPtr froth = makeCharacter("froth", "idleoff", frothController);
    // As a child of the bottle the froth follows its moves; its own offset is in depth only, which
    // keeps the two from sharing a plane.
    froth->movePosition(tFixed(), tFixed(), tFixed::fromRaw(0x1999));
    bottle->addChild(froth);

    sceneManager.addSceneInfo("star");
    star = makeCharacter("star", "idle", starController);
    star->setPosition(handheldOffsetX, handheldOffsetY, tFixed(1.5f));
    // The star is in the scene from the start but stays culled until something shows it.
    star->cullMode = Spatial::CullHidden;
    orthographicRoot->addChild(star);
}

// Drops this object's own references; orthographicRoot is not touched here.
void FillRudGameState::unloadBody()
{
    frothController.reset();
    bottleController.reset();
    bottle.reset();
}

// Builds the forceps as one node with two halves, so that moving the node moves both. The halves
// sit 0.5 to either side of the node's depth of -3.5, at -3.0 and -4.0, which puts the bottle at
// -3.5 between them.
void FillRudGameState::loadForcep()
{
    forcep = boost::make_shared<Node>();
    CharacterPtr front = makeCharacter("forcepfront", "idleclose", forcepFrontController);
    // Only the front half reports its animation events, so playing both halves does not run the
    // callback twice.
    forcepFrontController->animationEvent +=
        AnimationEvent::fromMethod(this, &FillRudGameState::forcepAnimationCallback);
    front->movePosition(tFixed(), tFixed(), tFixed(0.5f));
    forcep->addChild(front);
    CharacterPtr back = makeCharacter("forcepback", "idleclose", forcepBackController);
    back->movePosition(tFixed(), tFixed(), tFixed(-0.5f));
    forcep->addChild(back);
    forcep->setPosition(handheldOffsetX, handheldOffsetY + tFixed(kUp), tFixed(-3.5f));
    orthographicRoot->addChild(forcep);
}

void FillRudGameState::unloadForcep()
{
    forcepFrontController.reset();
    forcepBackController.reset();
    forcep.reset();
}

void FillRudGameState::loadButtons()
{
    FillGameState::loadButtons();
    typedef void (FillRudGameState::*Handler)(AnimationEventArgs const&);
    // The loop index is also the identifier given to buttonGroup. Node and controller are pushed
    // in the same pass, so the two lists stay in step.
    for (int k = 0; k < 6; ++k)
    {
        CharacterControllerPtr controller;
        CharacterPtr figure = makeCharacter(ButtonNames[k], "idle", controller);
        boost::shared_ptr<Node> group = buttonGroup(k, ButtonNames[k], figure, controller);
        group->setPosition(handheldOffsetX, handheldOffsetY, tFixed());
        orthographicRoot->addChild(group);
        keyNodes.push_back(group);
        keyAnimators.push_back(controller);
    }

    // One row for each fixed figure around the vessel. The controller is held as a pointer to the
    // member, so makeCharacter fills in pumpController and the others directly.
    struct Fixture
    {
        const char* name;
        const char* idle;
        CharacterControllerPtr* controller;
        Handler handler;
        float z;
    };
    const Fixture fixtures[] = {
        {"fillanim", "idle", &pumpController, &FillRudGameState::addUnitFillAnimationCallback, -5.0f},
        {"drain", "idle", &drainController, nullptr, -5.0f},
        {"flame", "idleoff", &flameController, &FillRudGameState::burnerAnimationCallback, -2.5f},
        {"steam", "idle", &steamController, &FillRudGameState::steamAnimationCallback, -2.5f},
    };
    for (const Fixture& fixture : fixtures)
    {
        CharacterPtr character = makeCharacter(fixture.name, fixture.idle, *fixture.controller);
        // The drain row has no handler, so its controller gets no subscription.
        if (fixture.handler)
            (*fixture.controller)->animationEvent += AnimationEvent::fromMethod(this, fixture.handler);
        character->setPosition(handheldOffsetX, handheldOffsetY, tFixed(fixture.z));
        orthographicRoot->addChild(character);
    }
}

// Builds the scale from the level's list of number images. If the level data holds no array there,
// the count is 0 and only the vertical line appears.
void FillRudGameState::loadNumbers()
{
    FillGameState::loadNumbers();
    const NRX::Value images = levelData["number_img"][unsigned(roundLevel)][unsigned(roundSublevel)];
    const int n = images.isArray() ? int(images.size()) : 0;
    const float h = unitPixels;
    if (SpritePtr line = sceneSprite("fill_rud/lines_Vert.png"))
    {
        line->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
        orthographicRoot->addChild(line);
    }
    scaleLongTicks = 0;
    scaleShortTicks = 0;
    for (int i = 0; i < n; ++i)
    {
        const std::string name = images[unsigned(i)].asString();
        // The child order matters: child 0 is an empty node and child 1 the label. Showing child 0
        // instead of child 1 leaves the position without a number, as on the first two sublevels
        // of level 0.
        boost::shared_ptr<Node> number = boost::make_shared<Node>();
        number->addChild(boost::make_shared<Node>());
        boost::shared_ptr<Node> label = boost::make_shared<Node>();
        if (name != "num_blank.png")
            if (SpritePtr sprite = sceneSprite(gfxFolder + "/" + name))
            {
                sprite->movePosition(tFixed(vatData[0]), tFixed(vatData[2]), tFixed());
                label->addChild(sprite);
            }
        number->addChild(label);
        number->setPosition(handheldOffsetX - tFixed(35), handheldOffsetY + tFixed(12.0f + float(i) * h), tFixed(-4));
        BlinkControllerPtr blink = boost::make_shared<BlinkController>(250);
        // With the largest 32-bit value as its limit, the blink in practice runs until it is
        // stopped.
        blink->maxTime = std::numeric_limits<std::uint32_t>::max();
        blink->endMode = BlinkController::EndShown;
        number->addController(blink);
        const bool labelled = !(roundLevel == 0 && roundSublevel < 2);
        show(number->getChild(0), !labelled);
        show(number->getChild(1), labelled);
        // A position that is left out gets neither long tick nor label, but its short tick is
        // still added, because that hangs on the root and comes before the continue. numberLabels
        // can therefore be shorter than the image list.
        const bool kept = !FillLevels::leavesOut(vatLeavesOutFifth, roundLevel, roundSublevel, unsigned(i));
        if (i < n - 1 && kept)
            if (SpritePtr tick = sceneSprite("fill_rud/lines_Horiz_Long.png"))
            {
                // These offsets cancel the number's own: -35 + 35 gives x 0, 12 - 9 gives a height
                // of 3 + i * h, and -4 + 3 gives depth -1. Long ticks thus line up with the short
                // ones, which lie half a unit higher.
                tick->movePosition(tFixed(35), tFixed(-9), tFixed(3));
                number->addChild(tick);
                ++scaleLongTicks;
            }
        if (i < n - 2)
            if (SpritePtr tick = sceneSprite("fill_rud/lines_Horiz_Short.png"))
            {
                tick->movePosition(handheldOffsetX, handheldOffsetY + tFixed(3.0f + (float(i) + 0.5f) * h), tFixed(-1));
                orthographicRoot->addChild(tick);
                ++scaleShortTicks;
            }
        if (!kept)
            continue;
        numberLabels.push_back(number);
        orthographicRoot->addChild(number);
    }
}

// Height of the liquid's surface for a number of units. One unit sits at the base height, each
// further unit adds unitPixels, and 0 gives one unitPixels below the base, which is where
// makeLiquid starts.
tFixed FillRudGameState::surfaceFor(int units) const
{
    return handheldOffsetY + tFixed(-168 + vatData[2]) + tFixed(float(units - 1) * unitPixels);
}

boost::shared_ptr<Node> FillRudGameState::makeLiquid()
{
    boost::shared_ptr<Node> node = boost::make_shared<Node>();
    if (SpritePtr sprite = sceneSprite(gfxFolder + "/liquid.png"))
        node->addChild(sprite);
    // The second call overwrites this local controller and neither is kept, so both figures just
    // run their idle animation.
    CharacterControllerPtr controller;
    node->addChild(makeCharacter("liquidtop", "idle", controller));
    node->addChild(makeCharacter("bubbles", "idle", controller));
    node->setPosition(handheldOffsetX, surfaceFor(0), tFixed(-5));
    orthographicRoot->addChild(node);
    return node;
}

// Needs loadNumbers to have run, since it makes one hidden figure per entry of numberLabels.
// Figure and controller share an index.
void FillRudGameState::loadUnits()
{
    liquid = makeLiquid();
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        CharacterControllerPtr unitController;
        CharacterPtr unit = makeCharacter("liquidtop", "idle", unitController);
        unit->cullMode = Spatial::CullHidden;
        orthographicRoot->addChild(unit);
        unitFigures.push_back(unit);
        unitAnimators.push_back(unitController);
    }
}

void FillRudGameState::loadBG()
{
    FillGameState::loadBG();
    // The flame and the steam, at depth -2.5, come to lie between these two sprites.
    const float depths[] = {-3.0f, -2.0f};
    const char* const names[] = {"/fg.png", "/fire_Mask.png"};
    for (int i = 0; i < 2; ++i)
        if (SpritePtr sprite = sceneSprite(gfxFolder + names[i]))
        {
            sprite->movePosition(handheldOffsetX, handheldOffsetY, tFixed(depths[i]));
            orthographicRoot->addChild(sprite);
        }
}

// The demonstration's pieces.

void FillRudGameState::loadHTP()
{
    FillGameState::loadHTP();
    // The size check allows for a guide with fewer than two targets.
    for (std::size_t i = 0; i < 2 && i < guideTargets.size(); ++i)
        guideTargets[i]->movePosition(tFixed(), tFixed(), tFixed(-2));
    demoLiquidTop = makeCharacter("liquidtop", "idle", demoLiquidTopController);
    demoUnitCount = 0;
    demoLiquidTop->setPosition(handheldOffsetX, handheldOffsetY + tFixed(kDown), tFixed(-5));
    orthographicRoot->addChild(demoLiquidTop);
    // The demonstration has its own liquid node, so moving it leaves the player's liquid alone.
    demoLiquid = makeLiquid();
}

void FillRudGameState::unloadHTP()
{
    FillGameState::unloadHTP();
    demoLiquidTop.reset();
    demoLiquidTopController.reset();
}

} // namespace Vandrel
