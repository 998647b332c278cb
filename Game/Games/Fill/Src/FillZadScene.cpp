// Zad's fill scene: the scrolling world of the picked theme with the hero in the picked
// costume, the button figures, the volume meter's bars and readouts, the number slots,
// and the hero's animations and the meter's moves that the play calls on.

#include "Vandrel/Fill/FillZadGameState.h"

#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Shell/ZadWorld.h"
#include "Vandrel/UI/UIBase.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <limits>

namespace Vandrel
{

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;
const char* const OneSecond = "one_second_silence.ogg";
const char* const BarRemovedSound = "h_SX_VolumeUnitRemovedSfx_6.ogg";
const int LayerWidth = ZadWorld::kLayerWidth;

// Index 0 is the front layer, 1 the middle and 2 the back, the same order as LayerArt and the
// layers and offsets arrays in loadBG and UpdateBgScroll. Reordering one of them means reordering
// the rest.
const float LayerDepths[3] = {0.2f, 0.1f, 0.0f};
const char* const LayerArt[3] = {"_front.png", "_mid.png", "_back.png"};
// A name's index becomes the button's tag and the place of its node in keyNodes, so the order
// matters beyond the picture file names.
const char* const ButtonNames[6] = {"pump", "fill", "reset", "pumpoff", "filloff", "resetoff"};

} // namespace

// Scene.

void FillZadGameState::loadBG()
{
    FillGameState::loadBG();
    // A pick not made (a picker skipped) or outside the tables plays as the first choice;
    // the loader only reads the record, begin stores the repair on the frame thread.
    heroKind = ZadWorld::repairedPick(player->picks[1]);
    soundTheme = ZadWorld::repairedPick(player->picks[2]);

    const std::string scene = ZadWorld::themeScene(player->picks[0]);
    const std::string prefix = ZadWorld::themePrefix(player->picks[0]);
    sceneManager.addSceneInfo(scene);
    boost::shared_ptr<Node> group = boost::make_shared<Node>();
    // Pointers to the members let one loop fill the three layers and their scroll offsets.
    std::vector<SpritePtr>* layers[3] = {&frontLayer, &midLayer, &backLayer};
    tFixed* offsets[3] = {&frontOffset, &midOffset, &backOffset};
    for (int layer = 0; layer < 3; ++layer)
    {
        boost::shared_ptr<Node> node = boost::make_shared<Node>();
        for (int copy = 0; copy < 3; ++copy)
        {
            SpritePtr sprite = sceneSprite(scene + "/" + prefix + LayerArt[layer]);
            // A missing picture ends this layer's copies, but its node is still added below, so
            // layerNodes keeps three entries in layer order.
            if (!sprite)
                break;
            // The copies lie side by side at -240, -240 + LayerWidth and -240 + 2 * LayerWidth.
            // The layer's offset is set to the same -240 after the loop, so scrolling starts from
            // where the first copy really stands.
            sprite->movePosition(tFixed(-240 + LayerWidth * copy), tFixed(), tFixed(LayerDepths[layer]));
            layers[layer]->push_back(sprite);
            node->addChild(sprite);
        }
        *offsets[layer] = tFixed(-240);
        group->addChild(node);
        layerNodes.push_back(node);
    }
    // With the layer depths added, the front layer lies at -6.8, the middle at -6.9 and the back
    // at -7.0. The hero at -6.85 therefore stands between front and middle, and the top and bottom
    // bars at -6.6 lie before the whole world.
    group->setPosition(screenOffsetX, screenOffsetY, tFixed(-7.0f));
    orthographicRoot->addChild(group);

    sceneManager.addSceneInfo(ZadWorld::costumeName(heroKind) + "_char");
    hero = startedCharacter(ZadWorld::costumeName(heroKind), "idle", heroController, false);
    if (hero)
    {
        hero->setPosition(handheldOffsetX + tFixed(160), handheldOffsetY + tFixed(77), tFixed(-6.85f));
        orthographicRoot->addChild(hero);
    }
    // One row of the table below: the members that receive the figure and its controller, its
    // name, its idle animation, its depth and an optional listener.
    struct Frame
    {
        CharacterPtr* character;
        CharacterControllerPtr* controller;
        const char* name;
        const char* idle;
        float z;
        void (FillZadGameState::*callback)(AnimationEventArgs const&);
    };
    // The two areas report their animations, because their callbacks reveal the meter and refresh
    // the buttons once the area has come to its idle. The bars need no listener and carry a null
    // callback.
    const Frame frames[] = {
        {&volumeArea, &volumeAreaController, "VolumeArea", "idle", -2.0f,
         &FillZadGameState::volumeBoxAnimationCallback},
        {&fillArea, &fillAreaController, "FillArea", "idle", -2.0f, &FillZadGameState::buttonBoxAnimationCallback},
        {&topBar, &topBarController, "TopBar", "Idle", -6.6f, nullptr},
        {&bottomBar, &bottomBarController, "BottomBar", "Idle", -6.6f, nullptr},
    };
    for (const Frame& frame : frames)
    {
        CharacterPtr character = startedCharacter(frame.name, frame.idle, *frame.controller, false);
        if (!character)
            continue;
        character->setPosition(handheldOffsetX, handheldOffsetY, tFixed(frame.z));
        // The frame figures start hidden, so loading them puts nothing on the screen yet.
        show(character, false);
        orthographicRoot->addChild(character);
        if (frame.callback)
            (*frame.controller)->animationEvent += AnimationEvent::fromMethod(this, frame.callback);
        *frame.character = character;
    }
}

void FillZadGameState::loadButtons()
{
    FillGameState::loadButtons();
    for (int i = 0; i < 6; ++i)
    {
        boost::shared_ptr<Node> node = boost::make_shared<Node>();
        // A button that can't be made leaves its node empty, yet the node still goes into
        // keyNodes. That keeps index and tag equal: "reset" is 2 in both even if "fill" is
        // missing.
        if (ButtonPtr button = sceneButton(gfxFolder + "/" + ButtonNames[i], false))
        {
            button->tag = i;
            button->pressEvent += UIBase::UIEvent::fromMethod<FillGameState>(this, &FillGameState::buttonCallback);
            node->addChild(button);
        }
        node->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-1.9f));
        show(node, false);
        orthographicRoot->addChild(node);
        keyNodes.push_back(node);
    }
}

void FillZadGameState::loadNumbers()
{
    FillGameState::loadNumbers();
    const NRX::Value images = levelData["number_img"][unsigned(roundLevel)][unsigned(roundSublevel)];
    // On level 0, sublevels 0 and 1, the slots show the empty plain node instead of the number
    // picture.
    const bool labelled = !(roundLevel == 0 && roundSublevel <= 1);
    for (unsigned i = 0; i < images.size(); ++i)
    {
        // At level 2, sublevel 4 the last image has no slot of its own.
        if (roundLevel == 2 && roundSublevel == 4 && i == 4)
            continue;
        boost::shared_ptr<Node> slot = boost::make_shared<Node>();
        // The step is cut to whole pixels after multiplying, so the rounding doesn't add up from
        // slot to slot. With unitPixels at 22.5, slots 0 to 3 rise by 0, 22, 45 and 67.
        slot->setPosition(handheldOffsetX - tFixed(1),
                          handheldOffsetY + tFixed(vatData[2] - 22 + int(unitPixels * float(i))), tFixed(-0.5f));
        boost::shared_ptr<Node> plain = boost::make_shared<Node>();
        const std::string image = images[i].asString();
        boost::shared_ptr<Node> label = boost::make_shared<Node>();
        // A blank or missing picture leaves the label node empty, but the slot is still made,
        // because loadUnits hangs one meter bar on each entry of numberLabels.
        if (image != "num_blank.png")
            if (SpritePtr sprite = sceneSprite(gfxFolder + "/" + image))
            {
                sprite->movePosition(tFixed(vatData[0]), tFixed(vatData[2]), tFixed());
                label->addChild(sprite);
            }
        show(plain, !labelled);
        show(label, labelled);
        slot->addChild(plain);
        slot->addChild(label);
        boost::shared_ptr<BlinkController> blink = boost::make_shared<BlinkController>(250);
        // The largest 32-bit time keeps the blink from running out by itself in practice; when it
        // does end, the slot is left shown.
        blink->maxTime = std::numeric_limits<std::uint32_t>::max();
        blink->endMode = BlinkController::EndShown;
        slot->addController(blink);
        // Slots stay hidden here; volumeBoxAnimationCallback shows them when the volume area
        // reaches its idle.
        show(slot, false);
        numberLabels.push_back(slot);
        orthographicRoot->addChild(slot);
    }
}

// Needs loadNumbers to have filled numberLabels, since it makes one bar per slot. unitFigures,
// unitAnimators and eqRows each gain one entry per pass, so a single index means the same row in
// all of them.
void FillZadGameState::loadUnits()
{
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        CharacterControllerPtr controller;
        CharacterPtr unit = startedCharacter("EQ", int(i) < unitCount ? "Full" : "blank", controller, false);
        if (!unit)
        {
            // An empty character with its own controller takes the place of a missing figure, so
            // the row indexes stay aligned and later code can use the entry without a null check.
            unit = boost::make_shared<Character>();
            controller = boost::make_shared<CharacterController>();
            unit->addController(controller);
        }
        // The bar is a child of its slot and moves relative to it, while the readouts below hang
        // on orthographicRoot and so carry the full screen position.
        unit->movePosition(tFixed(335), tFixed(vatData[2] - 14), tFixed(-0.5f));
        show(unit, false);
        numberLabels[i]->addChild(unit);

        std::vector<CharacterPtr> row;
        for (int k = 1; k <= 4; ++k)
        {
            CharacterControllerPtr readoutController;
            CharacterPtr readout = startedCharacter("Slot" + std::to_string(k), "x", readoutController, false);
            // Missing readouts are skipped, so a row may hold fewer than four or none. The row
            // itself is still stored.
            if (!readout)
                continue;
            readout->setPosition(handheldOffsetX + tFixed(335),
                                 handheldOffsetY + tFixed(float(-6 + vatData[2]) + unitPixels * float(i)),
                                 tFixed(-1.0f));
            show(readout, false);
            orthographicRoot->addChild(readout);
            row.push_back(readout);
        }
        eqRows.push_back(row);
        unitFigures.push_back(unit);
        unitAnimators.push_back(controller);
        controller->animationEvent += AnimationEvent::fromMethod(this, &FillZadGameState::drainUnitAnimationCallback);
    }
}

void FillZadGameState::UpdateBgScroll(unsigned elapsedMs)
{
    if (scrollDirection == 0)
        return;
    // The arrays follow the order of kLayerSpeeds, which gives each layer its own speed under the
    // one shared scrollDirection.
    std::vector<SpritePtr>* layers[3] = {&frontLayer, &midLayer, &backLayer};
    tFixed* offsets[3] = {&frontOffset, &midOffset, &backOffset};
    for (int layer = 0; layer < 3; ++layer)
        ZadWorld::scrollLayer(*layers[layer], *offsets[layer], ZadWorld::kLayerSpeeds[layer], scrollDirection,
                              elapsedMs);
}

// The hero turns (ZadWorld::turn) as his moves ask.
void FillZadGameState::PushCharacterAnimation(CharacterAnimation::Type kind)
{
    if (!heroController)
        return;
    // Dropping the earlier listeners first keeps the end callback attached once. Without this,
    // each new move would add another copy and the sounds and outro steps would fire several
    // times.
    heroController->animationEvent.clear();
    heroController->animationEvent +=
        AnimationEvent::fromMethod(this, &FillZadGameState::CharacterAnimationEndCallback);
    ZadWorld::Moves moves;
    // With no moves for this animation and costume, the hero and the scroll direction stay as they
    // were.
    if (!ZadWorld::moves(int(kind), heroKind, 4, moves))
        return;
    ZadWorld::perform(moves, hero, *heroController, heroKind, facingLeft);
    // The opening move's sound is played here; the sounds of later moves in the queue come from
    // CharacterAnimationEndCallback. Both are heard only while the round is ending.
    if (phase() == RoundEnding)
        audioPlayer->playSfx(ZadWorld::kHeroSounds[moves.effect], nullptr, kEffectVolume, false);
    // The world now scrolls with the hero until the end callback sees him return to idle and sets
    // the direction to 0.
    scrollDirection = moves.direction;
}

void FillZadGameState::CharacterAnimationEndCallback(AnimationEventArgs const& args)
{
    const int effect = ZadWorld::effectOf(args.nextAnimation);
    // An animation with a sound of its own means another move is starting, so the scroll must go
    // on and the idle handling below is skipped.
    if (effect >= 0)
    {
        if (phase() == RoundEnding)
            audioPlayer->playSfx(ZadWorld::kHeroSounds[effect], nullptr, kEffectVolume, false);
        return;
    }
    if (!args.nextIsIdle)
        return;
    scrollDirection = 0;
    if (phase() == RoundEnding)
    {
        audioPlayer->stopSfx();
        // In the outro, a second of silence follows the finished move, and its audio callback
        // leads to the next step.
        kit.say({OneSecond}, nextOutroStep());
    }
}

void FillZadGameState::updateEQMeter(int amount)
{
    // For amount 3, rows 0 and 1 are "Full", row 2 is "black" with its readouts shown, and the
    // rows above are "blank". For amount 0, k is -1, so the whole meter is blank and no readout
    // shows.
    const int k = amount - 1;
    for (std::size_t i = 0; i < unitFigures.size(); ++i)
    {
        const int row = int(i);
        unitAnimators[i]->setIdleAnimation(row < k ? "Full" : row == k ? "black" : "blank");
        for (const CharacterPtr& readout : eqRows[i])
            show(readout, row == k);
    }
}

void FillZadGameState::drainVatAnim()
{
    const int n = unitCount;
    // An empty meter, or a count beyond the slots, has nothing to drain and would index outside
    // the rows.
    if (n < 1 || n > slotCount())
        return;
    for (const CharacterPtr& readout : eqRows[std::size_t(n - 1)])
        show(readout, false);
    for (int i = 0; i < n; ++i)
    {
        const CharacterControllerPtr& controller = unitAnimators[std::size_t(i)];
        const CharacterPtr& unit = unitFigures[std::size_t(i)];
        controller->setIdleAnimation("blank");
        // The waiting "Full" plays stagger the drain from the top. With three bars, row 0 waits
        // three plays, row 1 two and row 2 one, so the topmost goes first.
        for (int k = 0; k < n - i; ++k)
            controller->pushAnimation("Full");
        // Both drains are set to the same speed, because the choice between them is made at random
        // afterwards.
        for (const char* drain : {"Drain1", "Drain2"})
            if (AnimatedSpritePtr sprite = unit->getAnimation(drain))
                if (AnimationControllerPtr animation = unit->getAnimationController(sprite))
                    animation->setFramesPerSecond(48);
        controller->pushAnimation(std::rand() % 2 == 0 ? "Drain2" : "Drain1");
    }
    // The count drops to zero at once, while the bars are still draining on the screen.
    unitCount = 0;
    refreshButtons();
}

void FillZadGameState::drainUnitAnimationCallback(AnimationEventArgs const& args)
{
    // The event names the animation about to start, so the sound falls on the moment a bar begins
    // to drain and not when the drain was queued.
    if (args.nextAnimation == "Drain1" || args.nextAnimation == "Drain2")
        audioPlayer->playSfx(BarRemovedSound, nullptr, kEffectVolume, false);
}

void FillZadGameState::volumeBoxAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle)
        return;
    // The meter appears when the volume area's queue has run out, so bars and slots don't show
    // over a frame that is still moving.
    showAll(unitFigures, true);
    showAll(numberLabels, true);
}

void FillZadGameState::buttonBoxAnimationCallback(AnimationEventArgs const& args)
{
    if (args.nextIsIdle)
        refreshButtons();
}

} // namespace Vandrel
