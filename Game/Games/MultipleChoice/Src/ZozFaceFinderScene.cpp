/*
 * Builds a row of drawers in which one hides the next part of an animal's face and the others hide
 * silly items, then builds the closing picture of the whole animal. load creates the nodes and the
 * first question, and attach puts them on the screen's root. LoadQuestionArt refills the row for a
 * later part. A drawer has two forms, a still button that takes the tap and an animated character,
 * and the open and close methods swap between them. Vectors filled in load share the drawer number
 * as index. LoadShowAnimalArt empties the scene, so it comes after the last question.
 */
#include "Vandrel/MultipleChoice/ZozFaceFinderScene.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/MultipleChoice/FaceFinderDigits.h"
#include "Vandrel/MultipleChoice/MultipleChoiceLevels.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIBase.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace Vandrel
{

// Shares its index with the sound table below: item 1, the chick, goes with the cheeping sound.
// Change both together.
const char* const ZozFaceFinderScene::WRONG_ANSWER_ITEM_NAMES[NUM_WRONG_ANSWER_ITEMS] = {
    "cans.png", "chick.png", "corn.png", "egg.png", "feather.png", "horns.png", "onion.png", "seeds.png"};
const char* const ZozFaceFinderScene::WRONG_ANSWER_SFX_NAMES[NUM_WRONG_ANSWER_ITEMS] = {
    "h_SX_SillyDistracterSfx4_6.ogg", "h_SX_BabyChickCheepingSfx_6.ogg",
    "h_SX_SillyDistracterSfx3_6.ogg", "KVB_CHK_0007.ogg",
    "h_SX_SillyDistracterSfx2_6.ogg", "h_SX_BicycleHornSfx_6.ogg",
    "h_SX_SillyDistracterSfx1_6.ogg", "h_SX_SillyDistracterSfx5_6.ogg"};
// Four entries per animal, in the order ears or hat, eyes, mouth, nose, read as animal * 4 + part.
// The pig is animal 4, so its nose is entry 19. Animals follow the order of AnimalNames.
const char* const ZozFaceFinderScene::FACE_PART_NAMES[32] = {
    "dog_ears",           "dog_eyes",      "dog_mouth",      "dog_nose",      "cat_ears",     "cat_eyes",
    "cat_mouth",          "cat_nose",      "rabbit_ears",    "rabbit_eyes",   "rabbit_mouth", "rabbit_nose",
    "elephant_ears",      "elephant_eyes", "elephant_mouth", "elephant_nose", "pig_ears",     "pig_eyes",
    "pig_mouth",          "pig_nose",      "black_bear_hat", "bear_eyes",     "bear_mouth",   "bear_nose",
    "shriner_hat_monkey", "monkey_eyes",   "monkey_mouth",   "monkey_nose",   "bit_hat",      "bit_eyes",
    "bit_mouth",          "bit_nose"};
// Fills the right answer's place in wrongItemSounds, so that the list keeps one entry per drawer.
const char* const ZozFaceFinderScene::kWontBeUsed = "WILL NOT BE USED";

namespace
{

const char* const DoorSfx = "h_SX_DoorOpeningSfx_6.ogg";
const float BUTTON_WIDTH = 32.0f;
const float ZOOMED_BUTTON_WIDTH = 64.0f;
const float FIVE_CHOICE_X_OFFSET = 14.0f;
const float BG_Z_OFFSET = -5.0f;
const float STYLUS_Z_OFFSET = 2.0f;
const float HalfSize = 0.5f;
const int Parts = 4;

const char* const AnimalNames[8] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
// The trailing 0 is the first digit of the part number that LoadShowAnimalArt appends, as in
// blue_01. Colours repeat from index 5, in step with the suffixes below.
const char* const OutroColours[8] = {"blue_0",   "brown_0", "pink_0",  "yellow_0",
                                     "purple_0", "blue_0",  "brown_0", "blue_0"};
const char* const ColourSuffixes[8] = {"_blue", "_brown", "_pink", "_yellow", "_purple", "_blue", "_brown", "_blue"};

Vector3<tFixed> vec(float x, float y, float z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

// A negative pick falls back to the first entry.
int clampPick(int pick) { return std::max(pick, 0); }

} // namespace

// Left offset of a closed drawer. In the long row drawer 4 is at 32 * 4 = 128; in the short row it
// is at 14 + 64 * 4 = 270.
float ZozFaceFinderScene::drawerOffset(int choices, int drawer)
{
    return choices == MultipleChoiceLevels::kLongRow ? BUTTON_WIDTH * float(drawer)
                                                     : FIVE_CHOICE_X_OFFSET + 2.0f * BUTTON_WIDTH * float(drawer);
}

// Uses twice the drawer spacing for the hidden items, plus a fixed shift. Drawer 2 gives 64 * 2 +
// 113 = 241 in the long row and 14 + 128 * 2 + 128 = 398 in the short one.
float ZozFaceFinderScene::itemOffset(int choices, int drawer)
{
    return choices == MultipleChoiceLevels::kLongRow
               ? ZOOMED_BUTTON_WIDTH * float(drawer) + 113.0f
               : FIVE_CHOICE_X_OFFSET + 2.0f * ZOOMED_BUTTON_WIDTH * float(drawer) + 128.0f;
}

// Picks the drawer to centre a zoom on, pulling end drawers inward. In the long row 0 becomes 1
// and 9 becomes 8, on a tablet or not. In the short row only a tablet does this, turning 4 into 3.
int ZozFaceFinderScene::zoomDrawer(int choices, int drawer, bool tablet)
{
    if (choices == MultipleChoiceLevels::kLongRow)
        return std::min(std::max(drawer, 1), 8);
    if (tablet)
        return std::min(std::max(drawer, 1), 3);
    return drawer;
}

// The animal must be at most 7 and the part from 0 to 3, as together they index the name table; a
// colour above 7 is cut to 7.
std::string ZozFaceFinderScene::faceItemName(int animal, int colour, int part, bool hud)
{
    const int a = clampPick(animal);
    Debug::assertion(a <= 7, "Picked option is out of range");
    const int c = std::min(clampPick(colour), 7);
    // Only some art comes in colours: part 0 for all animals but bear and monkey, and the nose for
    // elephant and pig. Animal 4, colour 2, part 3 with hud set gives
    // face_finder/pig_nose_pink_hud.png.
    const bool colouredPart = (part == 0 && a != 5 && a != 6) || (part == 3 && (a == 3 || a == 4));
    return std::string("face_finder/") + FACE_PART_NAMES[a * 4 + part] + (colouredPart ? ColourSuffixes[c] : "") +
           (hud ? "_hud.png" : ".png");
}

ZozFaceFinderScene::ZozFaceFinderScene(VozidevUdevGameState& screen) : screen(&screen), animal(0), colour(0) {}

void ZozFaceFinderScene::load(const MultipleChoiceStruct& first, int animalPick, int colourPick,
                              std::function<void(UIEventArgs const&)> onRelease)
{
    released = std::move(onRelease);
    animal = animalPick;
    colour = colourPick;
    const tFixed x0 = screen->handheldOffsetX;
    const tFixed y0 = screen->handheldOffsetY;
    screen->sceneManager.addSceneInfo("face_finder");
    screen->sceneManager.addSceneInfo("shared");
    // These nodes stay off the screen until attach is called.
    sceneNode = boost::make_shared<Node>();
    menuNode = boost::make_shared<Node>();
    hudNode = boost::make_shared<Node>();
    questionArtNode = boost::make_shared<Node>();
    sceneNode->addChild(questionArtNode);
    sceneNode->movePosition(x0, y0, tFixed());
    menuNode->movePosition(x0, y0, tFixed());
    hudNode->movePosition(x0, y0, tFixed(0.1f));

    const int choices = first.choices;
    if (SpritePtr bg = screen->sceneManager.getBackground(
            choices == MultipleChoiceLevels::kLongRow ? "face_finder_bg/bgBig.png" : "face_finder_bg/bg2Big.png"))
    {
        bg->movePosition(tFixed(), tFixed(), tFixed(BG_Z_OFFSET));
        sceneNode->addChild(bg);
    }
    LoadMenu();
    const Vector3<tFixed> half = vec(HalfSize, HalfSize, 1.0f);
    for (int i = 0; i < choices; ++i)
    {
        const float x = drawerOffset(choices, i);
        // Both looks use the same picture, so a press changes nothing visible; the opening
        // animation is the response.
        ButtonPtr button = boost::make_shared<Button>(screen->sceneSprite("face_finder/drawer_idle.png"),
                                                      screen->sceneSprite("face_finder/drawer_idle.png"), SpatialPtr());
        button->tag = i;
        // Binds to this object's address, so the scene has to stay in place until release clears
        // the handler.
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &ZozFaceFinderScene::drawerReleased);
        button->movePosition(vec(x, 0, 0));
        sceneNode->addChild(button);
        button->setScale(half);
        drawerButtons.push_back(button);

        boost::shared_ptr<Node> label = boost::make_shared<Node>();
        label->movePosition(vec(x + 96.0f, 105.0f, 0.1f));
        label->setScale(half);
        doorLabelNodes.push_back(label);

        CharacterPtr drawer = screen->sceneCharacter("drawer", false);
        // An empty character stands in for missing art, so the code that opens and closes drawers
        // can use the entry without a null check.
        if (!drawer)
            drawer = boost::make_shared<Character>();
        CharacterControllerPtr controller = boost::make_shared<CharacterController>();
        drawer->addController(controller);
        controller->setIdleAnimation("idle");
        controller->play();
        drawer->movePosition(vec(x, 0, 0.1f));
        drawer->setScale(half);
        show(drawer, false);
        sceneNode->addChild(drawer);
        drawers.push_back(drawer);
        drawerControllers.push_back(controller);

        SpritePtr highlight = screen->sceneSprite("face_finder/drawer_Highlight.png");
        if (highlight)
        {
            highlight->movePosition(vec(x - 96.25f, -117.5f, 0.15f));
            highlight->setScale(half);
            show(highlight, false);
            sceneNode->addChild(highlight);
        }
        // Added even when the sprite is missing, to keep highlights in step with drawers.
        doorHighlights.push_back(highlight);
    }
    // Runs before highlightCircle exists. LoadQuestionArt moves the circle one slot to the right,
    // and the first question must not cause that step.
    LoadQuestionArt(first, 0);

    const SpritePtr frame = Placed("face_finder/faces_hud.png", hudNode);
    highlightCircle = Placed("face_finder/highlight_circle.png", hudNode);
    if (highlightCircle)
        highlightCircle->movePosition(vec(163.0f, 219.0f, 0));
    for (int i = 0; i < Parts; ++i)
    {
        // Slots are 40 apart, at 153, 193, 233 and 273. The circle starts at 163 and moves by 40
        // per question, so it keeps the same distance from the current slot.
        const Vector3<tFixed> slot = vec(153.0f + 40.0f * float(i), 210.0f, 0);
        SpritePtr part = Placed(faceItemName(animal, colour, i, true), hudNode);
        if (part)
        {
            part->movePosition(slot);
            show(part, false);
        }
        hudParts.push_back(part);
        SpritePtr mark = Placed("face_finder/question_mark_hud.png", hudNode);
        if (mark)
            mark->movePosition(slot);
        hudQuestionMarks.push_back(mark);
    }
    // The frame is created first but stored last, so entries 0 to 3 are the face parts and entry 4
    // is the frame, which resetHud leaves alone.
    hudParts.push_back(frame);
}

void ZozFaceFinderScene::LoadMenu()
{
    stylus = screen->sceneSprite("shared/stylus.png");
    if (stylus)
    {
        stylus->movePosition(vec(0, 0, STYLUS_Z_OFFSET));
        show(stylus, false);
    }
    backButton = boost::make_shared<Button>(screen->sceneSprite("shared/Zoz_Back_default.png"),
                                            screen->sceneSprite("shared/Zoz_Back_press.png"), SpatialPtr());
    backButton->tag = 1;
    backButton->setPosition(vec(5.0f, float(Application::getScreenHeight() - 46), 0.8f));
    // Goes to the screen itself and not through drawerReleased, so back presses never reach the
    // callback given to load.
    backButton->releaseEvent +=
        UIBase::UIEvent::fromMethod(screen, &VozidevUdevGameState::HardwareButtonReleasedCallback);
}

SpritePtr ZozFaceFinderScene::Placed(const std::string& name, const boost::shared_ptr<Node>& parent)
{
    SpritePtr sprite = screen->sceneSprite(name);
    if (sprite)
    {
        // Sets the depth here, so callers move the sprite with z 0 and keep it at 1.1. Null comes
        // back if the art is missing.
        sprite->movePosition(tFixed(), tFixed(), tFixed(1.1f));
        parent->addChild(sprite);
    }
    return sprite;
}

// Needs load to have run, since the three nodes are added without a check.
void ZozFaceFinderScene::attach()
{
    const NodePtr& root = screen->orthographicRoot;
    root->addChild(sceneNode);
    root->addChild(menuNode);
    root->addChild(hudNode);
    if (stylus)
        root->addChild(stylus);
    if (backButton)
        root->addChild(backButton);
}

// Skips null pointers and a missing root, so it can be called before load or after release.
void ZozFaceFinderScene::detach()
{
    for (const SpatialPtr& kept :
         {SpatialPtr(sceneNode), SpatialPtr(menuNode), SpatialPtr(hudNode), SpatialPtr(stylus), SpatialPtr(backButton)})
        if (kept && screen->orthographicRoot)
            screen->orthographicRoot->removeChild(kept);
}

// Handlers are cleared before the pointers go, because a button still held elsewhere would
// otherwise call into a scene that has been reset. Call detach first, as the nodes can't be
// reached from here afterwards.
void ZozFaceFinderScene::release()
{
    for (const ButtonPtr& button : drawerButtons)
        button->releaseEvent.clear();
    if (backButton)
        backButton->releaseEvent.clear();
    *this = ZozFaceFinderScene(*screen);
}

void ZozFaceFinderScene::drawerReleased(UIEventArgs const& args)
{
    if (released)
        released(args);
}

// Call once per face part, in order: the circle moves relative to where it is, so an extra call
// would put it one slot too far.
void ZozFaceFinderScene::LoadQuestionArt(const MultipleChoiceStruct& q, int part)
{
    if (highlightCircle)
        highlightCircle->movePosition(vec(40.0f, 0, 0));
    questionArtNode->removeAllChildren();
    for (const boost::shared_ptr<Node>& label : doorLabelNodes)
    {
        label->removeAllChildren();
        questionArtNode->addChild(label);
    }
    wrongItemSounds.clear();
    // One pool is handed to all draws of this question, so they share its state, and the next
    // question starts with a fresh one. With more than eight wrong drawers an item has to repeat.
    std::vector<bool> pool;
    for (int i = 0; i < q.choices; ++i)
    {
        std::string image;
        if (i == q.answer)
        {
            image = faceItemName(animal, colour, part, false);
            wrongItemSounds.push_back(kWontBeUsed);
        }
        else
        {
            const int k = Random<int>::intervalRandomExhaustive(0, NUM_WRONG_ANSWER_ITEMS - 1, &pool);
            image = std::string("face_finder/") + WRONG_ANSWER_ITEM_NAMES[k];
            wrongItemSounds.push_back(WRONG_ANSWER_SFX_NAMES[k]);
        }
        if (SpritePtr item = screen->sceneSprite(image))
        {
            item->setScale(vec(HalfSize, HalfSize, 1.0f));
            item->movePosition(vec(itemOffset(q.choices, i), 100.0f, -1.0f));
            questionArtNode->addChild(item);
        }
    }
    // Either every drawer is labelled or just those listed in labels, which holds drawer indexes
    // and not numbers. With startingNumber 5, index 3 is labelled 8.
    if (q.numLabeled == q.choices)
        for (int i = 0; i < q.choices; ++i)
            AddText(i, q.startingNumber + i);
    else
        for (int d : q.labels)
            AddText(d, q.startingNumber + d);
    // Scripts find each drawer by its number, shown on it or not.
    for (std::size_t i = 0; i < drawerButtons.size(); ++i)
        drawerButtons[i]->setName("drawer_" + std::to_string(q.startingNumber + int(i)));
}

void ZozFaceFinderScene::AddText(int drawer, int number)
{
    FaceFinderDigits::write(*screen, doorLabelNodes[unsigned(drawer)], number, tFixed());
}

// Turns the found parts back into question marks and gives the circle an absolute position,
// undoing the steps that earlier questions added.
void ZozFaceFinderScene::resetHud()
{
    for (int i = 0; i < Parts; ++i)
    {
        show(hudParts[unsigned(i)], false);
        show(hudQuestionMarks[unsigned(i)], true);
    }
    if (highlightCircle)
        highlightCircle->setPosition(vec(141.5f, 237.5f, 1.1f));
}

// The animated drawer takes over from the still button. Hiding the button also keeps an open
// drawer from being tapped again.
void ZozFaceFinderScene::OpenDrawer(int d)
{
    const unsigned i = unsigned(d);
    AnimateDrawer(d, "open", "idle_open");
    show(drawerButtons[i], false);
    show(doorLabelNodes[i], false);
    show(doorHighlights[i], false);
}

// Only starts the movement. The button and label stay hidden until ShowDrawerClosed is called.
void ZozFaceFinderScene::CloseDrawer(int d) { AnimateDrawer(d, "close", "idle"); }

void ZozFaceFinderScene::AnimateDrawer(int d, const char* animation, const char* idle)
{
    const unsigned i = unsigned(d);
    show(drawers[i], true);
    drawerControllers[i]->pushAnimation(animation);
    drawerControllers[i]->play();
    // The idle decides how the drawer rests once the queued animation is over: idle_open keeps it
    // open, while idle would make it look shut again.
    drawerControllers[i]->setIdleAnimation(idle);
    screen->audioPlayer->playSfx(DoorSfx, nullptr, kEffectVolume, false);
}

// Swaps the still button back in. Call it when DrawerAnimating turns false after CloseDrawer, or
// the closing movement is cut short. The highlight stays hidden.
void ZozFaceFinderScene::ShowDrawerClosed(int d)
{
    const unsigned i = unsigned(d);
    show(drawers[i], false);
    show(drawerButtons[i], true);
    show(doorLabelNodes[i], true);
}

bool ZozFaceFinderScene::DrawerAnimating(int d) const
{
    return !drawerControllers[unsigned(d)]->animationQueue.empty();
}

void ZozFaceFinderScene::LoadShowAnimalArt()
{
    screen->sceneManager.addSceneInfo("outro_zoz");
    // The buttons are about to leave the scene but remain in drawerButtons, so their handlers are
    // cut first.
    for (const ButtonPtr& button : drawerButtons)
        button->releaseEvent.clear();
    sceneNode->removeAllChildren();
    hudNode->removeAllChildren();
    const int c = std::min(clampPick(colour), 7);
    const int a = std::min(clampPick(animal), 7);
    if (SpritePtr bg = screen->sceneSprite("outro_zoz/bg.png"))
    {
        bg->movePosition(vec(0, 0, -1.0f));
        sceneNode->addChild(bg);
    }
    // Bodies are numbered from 1, so colour 5 loads body6.png even though its parts share the blue
    // art of colour 0.
    if (SpritePtr body = screen->sceneSprite("outro_zoz/body" + std::to_string(c + 1) + ".png"))
    {
        body->movePosition(vec(70.0f, -13.0f, 0));
        sceneNode->addChild(body);
    }
    const std::string name = AnimalNames[a];
    // Parts of these four animals need the same shift as the body to line up with it; the others
    // are used where their art places them.
    const bool moved = name == "dog" || name == "elephant" || name == "monkey" || name == "bit";
    outroParts.clear();
    for (int n = 1; n <= 5; ++n)
    {
        SpritePtr part = screen->sceneSprite("outro_zoz/" + name + "_" + OutroColours[c] + std::to_string(n) + ".png");
        if (part)
        {
            if (moved)
                part->movePosition(vec(70.0f, -13.0f, name == "dog" && n == 4 ? -0.5f : 0));
            show(part, false);
            sceneNode->addChild(part);
        }
        // Null entries are kept, so part n is always at index n - 1. Parts start hidden, ready to
        // be shown one at a time.
        outroParts.push_back(part);
    }
}

} // namespace Vandrel
