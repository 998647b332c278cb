/*
 * Builds the scrolling scene of a multiple choice game and keeps its layers, hero, bars, answer
 * buttons and numbers under one node, gameRoot. LoadCharacter has to run first, because it creates
 * the nodes that load then fills. LoadQuestionArt redraws the numbers for a new question. Buttons
 * and numbers start hidden and appear once PlayScreenBarAnimations has run and the bottom bar has
 * settled. A released button reaches the callback given to load by way of buttonReleased. detach
 * takes the scene off the screen's root, attach puts it back, and release drops everything held
 * here.
 */
#include "Vandrel/MultipleChoice/ZadAnimStationScene.h"

#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/ZadWorld.h"
#include "Vandrel/UI/UIBase.h"

#include <boost/make_shared.hpp>

#include <string>

namespace Vandrel
{

const float ZadAnimStationScene::BUTTON_WIDTH = 31.0f;
const float ZadAnimStationScene::FIVE_CHOICE_X_OFFSET = 14.0f;

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;

// Index 0 is the front layer, and the same index picks the art name, tile list, scroll position
// and speed, so these must stay in one order. The hero's depth of 0.15 lies between the front and
// middle layers.
const float LayerDepths[3] = {0.2f, 0.1f, 0.0f};
const char* const LayerArt[3] = {"_front.png", "_mid.png", "_back.png"};
const int TileStart = -240;
const float TileHeight = 18.0f;
const float FrameDepth = 0.3f;
const float BarDepth = 0.29f;
const float StylusDepth = 2.0f;

tFixed fixed(float value) { return tFixed(value); }

} // namespace

// Question types 7 and 8 count in twos, the rest in ones. With startingNumber 4, position 3 shows
// 10 when counting in twos and 7 otherwise.
int ZadAnimStationScene::shownNumber(const MultipleChoiceStruct& question, int position)
{
    const bool twos = question.questionType == 7 || question.questionType == 8;
    return question.startingNumber + (twos ? 2 : 1) * position;
}

// Ten buttons stand one width apart, so the last is at 279. Any other count uses double spacing
// plus an inset: position 4 of five gives 62 * 4 + 14 = 262.
float ZadAnimStationScene::buttonX(int choices, int position)
{
    if (choices == 10)
        return BUTTON_WIDTH * float(position);
    return BUTTON_WIDTH * 2.0f * float(position) + FIVE_CHOICE_X_OFFSET;
}

ZadAnimStationScene::ZadAnimStationScene(VozidevUdevGameState& screen) : screen(&screen) {}

void ZadAnimStationScene::LoadCharacter(int heroIndex)
{
    for (const char* scene : {"face_finder", "shared", "anim_station", "cowgirl_char"})
        screen->sceneManager.addSceneInfo(scene);
    gameRoot = boost::make_shared<Node>();
    barsNode = boost::make_shared<Node>();
    digitsNode = boost::make_shared<Node>();
    gameRoot->addChild(barsNode);
    gameRoot->addChild(digitsNode);
    gameRoot->setPosition(screen->handheldOffsetX, screen->handheldOffsetY, tFixed());
    screen->orthographicRoot->addChild(gameRoot);

    screen->sceneManager.addSceneInfo(ZadWorld::costumeName(heroIndex) + "_char");
    hero = screen->startedCharacter(ZadWorld::costumeName(heroIndex), "idle", heroController, false);
    if (hero)
    {
        show(hero, true);
        heroController->pushAnimation("warp");
        heroController->play();
        hero->setPosition(tFixed(198), tFixed(82), fixed(0.15f));
        gameRoot->addChild(hero);
    }
    // Points at the members themselves, so that one loop can fill three pairs of character and
    // controller. A bar whose art is missing leaves its character null, which later code checks.
    struct Bar
    {
        CharacterPtr* character;
        CharacterControllerPtr* controller;
        const char* name;
    };
    const Bar bars[] = {{&bottomBar, &bottomBarController, "BottomBar"},
                        {&topBar, &topBarController, "TopBar"},
                        {&animPanel, &animPanelController, "AnimPanel"}};
    for (const Bar& bar : bars)
    {
        *bar.character = screen->startedCharacter(bar.name, "Idle", *bar.controller, false);
        if (!*bar.character)
            continue;
        // Bars wait out of sight until PlayScreenBarAnimations shows them.
        show(*bar.character, false);
        (*bar.character)->movePosition(tFixed(), tFixed(), fixed(BarDepth));
        barsNode->addChild(*bar.character);
    }
}

void ZadAnimStationScene::load(int theme, const MultipleChoiceStruct& first,
                               std::function<void(UIEventArgs const&)> onRelease)
{
    released = std::move(onRelease);
    const std::string scene = ZadWorld::themeScene(theme);
    const std::string prefix = ZadWorld::themePrefix(theme);
    screen->sceneManager.addSceneInfo(scene);
    for (int layer = 0; layer < 3; ++layer)
    {
        // One node per layer holds up to three copies of the same picture side by side, starting
        // left of the origin at -240. If the art can't be found the layer stays empty, and the
        // other layers still load.
        boost::shared_ptr<Node> node = boost::make_shared<Node>();
        gameRoot->addChild(node);
        for (int copy = 0; copy < 3; ++copy)
        {
            SpritePtr tile = screen->sceneSprite(scene + "/" + prefix + LayerArt[layer]);
            if (!tile)
                break;
            tile->setPosition(tFixed(TileStart + ZadWorld::kLayerWidth * copy), fixed(TileHeight),
                              fixed(LayerDepths[layer]));
            node->addChild(tile);
            tiles[layer].push_back(tile);
        }
        layerX[layer] = tFixed(TileStart);
    }

    if (SpritePtr frame = screen->sceneSprite("anim_station/Zad_GameFrame.png"))
    {
        frame->movePosition(tFixed(), tFixed(), fixed(FrameDepth));
        gameRoot->addChild(frame);
    }
    stylus = screen->sceneSprite("shared/stylus.png");
    if (stylus)
    {
        stylus->movePosition(tFixed(), tFixed(), fixed(StylusDepth));
        show(stylus, false);
        // The stylus hangs on the screen's root and not on gameRoot, so attach and detach have to
        // handle it separately.
        screen->orthographicRoot->addChild(stylus);
    }
    backButton = screen->loadBackButton("Zad", fixed(0.8f));

    for (int i = 0; i < first.choices; ++i)
    {
        const float x = buttonX(first.choices, i);
        // The number node gets no parent here; LoadQuestionArt puts it under digitsNode. Its depth
        // of 0.89 keeps it above the button at 0.87 and the marker at 0.88.
        boost::shared_ptr<Node> number = boost::make_shared<Node>();
        number->setPosition(fixed(x + 103.0f), tFixed(31), fixed(0.89f));
        show(number, false);
        answerTextNodes.push_back(number);

        SpritePtr releasedLook = screen->sceneSprite("anim_station/Button.png");
        SpritePtr pressed = screen->sceneSprite("anim_station/Button_Press.png");
        SpritePtr highlight = screen->sceneSprite("anim_station/Button_Highlight.png");
        ButtonPtr button;
        if (releasedLook && pressed)
        {
            button.reset(new Button(releasedLook, pressed, highlight));
            button->setName("answer" + std::to_string(i));
            button->tag = i; // its position
            // The handler holds this object's address, so the scene must not be moved or copied
            // elsewhere between load and release.
            button->releaseEvent += UIBase::UIEvent::fromMethod(this, &ZadAnimStationScene::buttonReleased);
            button->setPosition(fixed(x + 75.0f), tFixed(30), fixed(0.87f));
            show(button, false);
            barsNode->addChild(button);
        }
        // Pushed even when null, so that an index into the list is still the answer's position.
        // The markers below follow the same rule.
        answerButtons.push_back(button);

        SpritePtr marker = screen->sceneSprite("anim_station/Button_Highlight.png");
        if (marker)
        {
            marker->setPosition(fixed(x + 75.0f), tFixed(30), fixed(0.88f));
            show(marker, false);
            gameRoot->addChild(marker);
        }
        answerHighlights.push_back(marker);
    }
    LoadQuestionArt(first);
}

void ZadAnimStationScene::attach()
{
    screen->orthographicRoot->addChild(gameRoot);
    if (stylus)
        screen->orthographicRoot->addChild(stylus);
    if (backButton)
        screen->orthographicRoot->addChild(backButton);
}

// Does nothing before LoadCharacter, after release or when already detached, since gameRoot is
// then null or has no parent.
void ZadAnimStationScene::detach()
{
    if (!gameRoot || !gameRoot->getParent())
        return;
    screen->orthographicRoot->removeChild(gameRoot);
    if (stylus)
        screen->orthographicRoot->removeChild(stylus);
    if (backButton)
        screen->orthographicRoot->removeChild(backButton);
}

// Nothing is taken off the screen's root here, so call detach first: afterwards the pointers it
// needs are gone. Button handlers are cleared before the reset because they point back at this
// object.
void ZadAnimStationScene::release()
{
    for (const ButtonPtr& button : answerButtons)
        if (button)
            button->releaseEvent.clear();
    *this = ZadAnimStationScene(*screen);
}

void ZadAnimStationScene::buttonReleased(UIEventArgs const& args)
{
    if (released)
        released(args);
}

void ZadAnimStationScene::LoadQuestionArt(const MultipleChoiceStruct& asked)
{
    // Emptying the parent first lets the same number nodes be added again without being attached
    // twice.
    digitsNode->removeAllChildren();
    for (const boost::shared_ptr<Node>& node : answerTextNodes)
    {
        node->removeAllChildren();
        digitsNode->addChild(node);
    }
    // Stops at the shorter of the two counts, so a question with fewer choices than the first
    // leaves the spare nodes blank.
    for (int i = 0; i < int(answerTextNodes.size()) && i < asked.choices; ++i)
        AddText(i, shownNumber(asked, i));
}

// Replaces the digits at one position. A single digit sits at -10, midway between the -20 and 0 of
// a pair, so both forms share a centre; 47 puts 4 at -20 and 7 at 0.
void ZadAnimStationScene::AddText(int index, int value)
{
    const boost::shared_ptr<Node>& node = answerTextNodes.at(std::size_t(index));
    node->removeAllChildren();
    const auto digit = [&](int d, int x)
    {
        if (SpritePtr sprite = screen->sceneSprite("anim_station/Font_" + std::to_string(d) + ".png"))
        {
            sprite->movePosition(tFixed(x), tFixed(), tFixed());
            node->addChild(sprite);
        }
    };
    if (value <= 9)
        digit(value, -10);
    else
    {
        digit(value / 10 % 10, -20);
        digit(value % 10, 0);
    }
}

// Each layer moves at its own speed and keeps its own position, which gives the view depth.
void ZadAnimStationScene::UpdateBgScroll(unsigned elapsedMs, int direction)
{
    for (int layer = 0; layer < 3; ++layer)
        ZadWorld::scrollLayer(tiles[layer], layerX[layer], ZadWorld::kLayerSpeeds[layer], direction, elapsedMs);
}

void ZadAnimStationScene::PlayScreenBarAnimations()
{
    const CharacterPtr bars[3] = {topBar, bottomBar, animPanel};
    const CharacterControllerPtr controllers[3] = {topBarController, bottomBarController, animPanelController};
    for (int i = 0; i < 3; ++i)
    {
        if (!bars[i])
            continue;
        show(bars[i], true);
        controllers[i]->pushAnimation("On");
        controllers[i]->play();
    }
    // The bottom bar alone is the signal for showing the row. With no controller for it no event
    // would come, so the row appears at once.
    if (bottomBarController)
        bottomBarController->animationEvent += AnimationEvent::fromMethod(this, &ZadAnimStationScene::barsArrived);
    else
        showRow(true);
}

void ZadAnimStationScene::barsArrived(AnimationEventArgs const& args)
{
    // Events that lead on to another animation are ignored; the bar has arrived only when idle
    // comes next.
    if (!args.nextIsIdle)
        return;
    // Makes this a one-time signal. Otherwise later returns to idle would show the row again, even
    // after it had been hidden.
    args.controller->animationEvent.clear();
    showRow(true);
}

void ZadAnimStationScene::showRow(bool shown)
{
    for (const ButtonPtr& button : answerButtons)
        if (button)
            show(button, shown);
    for (const boost::shared_ptr<Node>& node : answerTextNodes)
        show(node, shown);
}

// An answer outside the row, such as -1 for no choice, is ignored, as is a marker whose art is
// missing.
void ZadAnimStationScene::EnableButtonHighlight(int answer, bool on)
{
    if (answer >= 0 && answer < int(answerHighlights.size()) && answerHighlights[std::size_t(answer)])
        show(answerHighlights[std::size_t(answer)], on);
}

// Hides the parent nodes, so showRow can't bring the row back afterwards. Answer markers hang on
// gameRoot and are not affected.
void ZadAnimStationScene::hideBars()
{
    show(barsNode, false);
    show(digitsNode, false);
}

} // namespace Vandrel
