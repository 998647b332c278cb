// Zoz's fill scene: the toy body on its trapdoor, the fluff and the beacon, the six
// button figures, the number lines beside the body, the stuffing units with their
// columns, the background, and the pieces of the demonstration.

#include "Vandrel/Fill/FillZozGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <iostream>
#include <limits>

namespace Vandrel
{

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;

const int RestHeight = 10;
const int StartHeight = 400;
const float ColumnPitch = 7.0f;

// Button node names by identifier: PUMP, FILL, RESET, then their off forms.
const char* const ButtonNames[6] = {"pump", "fill", "reset", "pumpoff", "filloff", "resetoff"};

// Converts to 16.16 fixed point, so 0.5 becomes raw 32768. The cast cuts toward zero, and the
// value must stay within about 32767 either way to fit the 32-bit raw number.
tFixed fixedOf(float value) { return tFixed::fromRaw(std::int32_t(value * 65536.0f)); }

} // namespace

// The scene.

int FillZozGameState::bodyPick() const
{
    // The three picks are reused in turn: gameIndex 4 reads picks[1].
    const int pick = player->picks[gameIndex % 3];
    if (pick >= 0 && pick <= 7)
        return pick;
    Debug::write("Zoz's fill game: body pick " + std::to_string(pick) + " is not one of the 8 bodies; body 1 shown\n",
                 DebugLevel::Warning);
    // Picks count from 0 while the body names count from 1, so this 0 becomes "body1" in loadBody.
    // The pick itself is not corrected, so a later call warns again.
    return 0;
}

void FillZozGameState::loadBody()
{
    // The record is the frame thread's: the loader only reads the pick.
    const std::string name = "body" + std::to_string(bodyPick() + 1);
    // The scene's name depends on the pick, so it is added here: pick 2 adds gfxFolder + "_body3".
    sceneManager.addSceneInfo(gfxFolder + "_" + name);
    body = startedCharacter(name, "sitns", bodyController);
    body->setPosition(handheldOffsetX, handheldOffsetY + tFixed(StartHeight), tFixed());
    orthographicRoot->addChild(body);
}

void FillZozGameState::unloadBody()
{
    // Drops only the references held here; the figure is not detached from orthographicRoot.
    bodyController.reset();
    body.reset();
}

void FillZozGameState::loadFluff()
{
    fluff = startedCharacter("fluff", "idle", fluffController);
    fluff->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-3));
    orthographicRoot->addChild(fluff);
}

void FillZozGameState::unloadFluff()
{
    fluffController.reset();
    fluff.reset();
}

void FillZozGameState::loadBeacon()
{
    beacon = startedCharacter("beacon", "idle", beaconController);
    beacon->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-3));
    orthographicRoot->addChild(beacon);
}

void FillZozGameState::unloadBeacon()
{
    beaconController.reset();
    beacon.reset();
}

void FillZozGameState::loadTrapdoor()
{
    trapdoor = startedCharacter("trapdoor", "idle", trapdoorController);
    trapdoorController->animationEvent +=
        AnimationEvent::fromMethod(this, &FillZozGameState::trapdoorAnimationCallback);
    trapdoor->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-1.5f));
    orthographicRoot->addChild(trapdoor);
}

void FillZozGameState::unloadTrapdoor()
{
    // The handler is bound to this object, so it is cleared before the reference goes: a
    // controller still held elsewhere then cannot call back into this state. The test lets
    // unloading run when no trapdoor is loaded.
    if (trapdoorController)
        trapdoorController->animationEvent.clear();
    trapdoorController.reset();
    trapdoor.reset();
}

void FillZozGameState::loadHardwareButtons() { loadBackButton("Zoz", tFixed::fromRaw(0xCCCC)); }

void FillZozGameState::loadButtons()
{
    // The press code finds a button by its identifier as an index into keyNodes, so the six
    // figures must be appended in ButtonNames order, starting from an empty list.
    FillGameState::loadButtons();
    std::cout << "last_app_time" << lastFrameMs << "\n"
              << "buttons.size()" << keyNodes.size() << "\n"
              << "button_ctrls.size()" << keyAnimators.size() << std::endl;
    for (int i = 0; i < 6; ++i)
    {
        CharacterControllerPtr controller;
        CharacterPtr figure = startedCharacter(ButtonNames[i], "idle", controller);
        boost::shared_ptr<Node> node = buttonGroup(i, ButtonNames[i], figure, controller);
        // The button's name over its figure.
        if (SpritePtr label = sceneSprite(gfxFolder + "/" + ButtonNames[i] + "_label.png"))
        {
            label->movePosition(tFixed(), tFixed(), tFixed(0.1f));
            node->addChild(label);
        }
        // The position is set on the group, so the figure and its label stay together.
        node->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-0.5f));
        keyNodes.push_back(node);
        keyAnimators.push_back(controller);
        orthographicRoot->addChild(node);
    }
    refreshButtons();
}

void FillZozGameState::loadNumbers()
{
    FillGameState::loadNumbers();
    const NRX::Value images = levelData["number_img"][unsigned(roundLevel)][unsigned(roundSublevel)];
    // Anything but an array gives no rows, and then loadUnits, which counts numberLabels, makes no
    // units either.
    const unsigned rows = images.isArray() ? images.size() : 0;
    const bool linesOnly = roundLevel == 0 && roundSublevel <= 1;
    for (unsigned i = 0; i < rows; ++i)
    {
        boost::shared_ptr<Node> row = boost::make_shared<Node>();
        // The order of children matters: child 0 is the plain line and child 1 the label, and they
        // are shown or hidden by index.
        row->addChild(spriteNode(gfxFolder + "/line_solid.png"));
        const std::string image = images[i].asString();
        boost::shared_ptr<Node> label;
        if (image == "num_blank.png")
            label = spriteNode(gfxFolder + "/line_solid.png");
        else
        {
            label = boost::make_shared<Node>();
            label->addChild(spriteNode(gfxFolder + "/line_broken.png"));
            boost::shared_ptr<Node> number = spriteNode(gfxFolder + "/" + image);
            number->setPosition(tFixed(vatData[0]), tFixed(vatData[2]), tFixed());
            label->addChild(number);
        }
        row->addChild(label);
        row->setPosition(handheldOffsetX, handheldOffsetY + fixedOf(unitPixels * float(i) + RestHeight), tFixed(-1.5f));
        auto blink = boost::make_shared<BlinkController>(250);
        // The longest possible limit keeps the blink going until it is stopped, and EndShown then
        // leaves the row visible.
        blink->maxTime = std::numeric_limits<std::uint32_t>::max();
        blink->endMode = BlinkController::EndShown;
        row->addController(blink);
        show(row->getChild(0), linesOnly);
        show(row->getChild(1), !linesOnly);
        // The fraction level's fifth image only sizes the slots.
        if (roundLevel == 2 && roundSublevel == 4 && i == 4)
            continue;
        // Five images at level 2, sublevel 4 leave four labels here, and so four units.
        numberLabels.push_back(row);
        orthographicRoot->addChild(row);
    }
}

boost::shared_ptr<Node> FillZozGameState::stuffingColumn()
{
    boost::shared_ptr<Node> column = boost::make_shared<Node>();
    // The division is cut to whole pieces: a 20-pixel unit gets two, at -7 and -14, and one under
    // 7 pixels gets an empty column.
    const unsigned pieces = unsigned(unitPixels / ColumnPitch);
    for (unsigned j = 1; j <= pieces; ++j)
    {
        const char* piece = "unit_single1.png";
        // One draw in three keeps the first image and the rest split evenly, so each image has
        // about a third of the chances.
        if (std::rand() % 3 != 0)
            piece = std::rand() % 2 != 0 ? "unit_single3.png" : "unit_single2.png";
        if (SpritePtr sprite = sceneSprite(gfxFolder + "/" + piece))
        {
            // The place comes from j, so an image that cannot be loaded leaves a gap and does not
            // shift the others. Raw -6553 is about -0.1 in depth.
            sprite->movePosition(tFixed(), fixedOf(-ColumnPitch * float(j)), tFixed::fromRaw(-6553));
            column->addChild(sprite);
        }
    }
    column->cullMode = Spatial::CullHidden;
    return column;
}

Vector3<tFixed> FillZozGameState::unitRestPosition(int i) const
{
    // The height matches that of number row i in loadNumbers, so change both together. With
    // 20-pixel units, the first three rest at 10, 30 and 50 from the offset.
    return Vector3<tFixed>(handheldOffsetX, handheldOffsetY + fixedOf(unitPixels * float(i) + RestHeight), tFixed(-5));
}

void FillZozGameState::loadUnits()
{
    // Needs loadNumbers to have run, since there is one unit for each label.
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        boost::shared_ptr<Node> column = stuffingColumn();
        CharacterControllerPtr controller;
        // With unitCount 3, units 0 to 2 sit with their columns shown and the others hang with
        // theirs hidden.
        const bool in = int(i) < unitCount;
        CharacterPtr unit = startedCharacter("unit", in ? "sit" : "hang", controller);
        show(column, in);
        unit->addChild(column);
        unit->setPosition(unitRestPosition(int(i)));
        orthographicRoot->addChild(unit);
        // The figures, animators and columns share one index, so they must grow together.
        unitFigures.push_back(unit);
        unitAnimators.push_back(controller);
        unitColumns.push_back(column);
    }
}

void FillZozGameState::unloadUnits()
{
    // loadUnits appends, so columns left over here would put the next set out of step with its
    // figures.
    unitColumns.clear();
    FillGameState::unloadUnits();
}

// Hangs every unit and hides its column whatever unitCount says; the count is not changed here.
void FillZozGameState::unitsToRest()
{
    for (std::size_t i = 0; i < unitFigures.size(); ++i)
    {
        unitFigures[i]->setPosition(unitRestPosition(int(i)));
        showColumn(i, false);
        unitAnimators[i]->setIdleAnimation("hang");
    }
}

void FillZozGameState::showColumn(std::size_t unit, bool shown)
{
    // An index with no column, as after unloadUnits, does nothing.
    if (unit < unitColumns.size())
        show(unitColumns[unit], shown);
}

void FillZozGameState::loadBG()
{
    FillGameState::loadBG();
    static const char* const masks[3] = {"/mask_a.png", "/mask_b.png", "/mask_c.png"};
    // Raw -91750 is about -1.4, which puts the third mask between the buttons at -0.5 and the
    // trapdoor and number rows at -1.5.
    const tFixed depths[3] = {tFixed(-2), tFixed(-3), tFixed::fromRaw(-91750)};
    for (int i = 0; i < 3; ++i)
        if (SpritePtr mask = sceneSprite(gfxFolder + masks[i]))
        {
            mask->movePosition(handheldOffsetX, handheldOffsetY, depths[i]);
            orthographicRoot->addChild(mask);
        }
}

} // namespace Vandrel
