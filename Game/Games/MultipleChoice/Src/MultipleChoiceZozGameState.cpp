#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti MultipleChoiceZozGameState::RuntimeType("Vandrel.MultipleChoiceZozGameState",
                                                   &MultipleChoiceGame::RuntimeType);

const char* const MultipleChoiceZozGameState::WRONG_ANSWER_ITEM_NAMES[NUM_WRONG_ANSWER_ITEMS] = {
    "cans.png", "chick.png", "corn.png", "egg.png", "feather.png", "horns.png", "onion.png", "seeds.png"};
const char* const MultipleChoiceZozGameState::WRONG_ANSWER_SFX_NAMES[NUM_WRONG_ANSWER_ITEMS] = {
    "h_SX_SillyDistracterSfx4_6.ogg", "h_SX_BabyChickCheepingSfx_6.ogg",
    "h_SX_SillyDistracterSfx3_6.ogg", "KVB_CHK_0007.ogg",
    "h_SX_SillyDistracterSfx2_6.ogg", "h_SX_BicycleHornSfx_6.ogg",
    "h_SX_SillyDistracterSfx1_6.ogg", "h_SX_SillyDistracterSfx5_6.ogg"};
const char* const MultipleChoiceZozGameState::FACE_PART_NAMES[32] = {
    "dog_ears",           "dog_eyes",      "dog_mouth",      "dog_nose",      "cat_ears",     "cat_eyes",
    "cat_mouth",          "cat_nose",      "rabbit_ears",    "rabbit_eyes",   "rabbit_mouth", "rabbit_nose",
    "elephant_ears",      "elephant_eyes", "elephant_mouth", "elephant_nose", "pig_ears",     "pig_eyes",
    "pig_mouth",          "pig_nose",      "black_bear_hat", "bear_eyes",     "bear_mouth",   "bear_nose",
    "shriner_hat_monkey", "monkey_eyes",   "monkey_mouth",   "monkey_nose",   "bit_hat",      "bit_eyes",
    "bit_mouth",          "bit_nose"};
const int MultipleChoiceZozGameState::DIGIT_WIDTHS[10] = {28, 20, 28, 29, 31, 29, 29, 28, 29, 29};
const int MultipleChoiceZozGameState::WAIT_TIMES[6] = {400, 300, 150, 100, 50, 200};
const char* const MultipleChoiceZozGameState::kWontBeUsed = "WILL NOT BE USED";
const char* const MultipleChoiceZozGameState::kAskedNote = "face finder question asked";

namespace
{

typedef std::vector<std::string> Lines;
typedef AudioPlayer::AudioEvent AudioEvent;

const char* const Music = "h_SX_ZozGame1Music_6.ogg";
const unsigned char MusicVolume = 60;
const char* const DoorSfx = "h_SX_DoorOpeningSfx_6.ogg";
const char* const PartSfx = "h_SX_FaceComponentAddedSfx_6.ogg";
const char* const TutorialModule = "MN_Tutorials.swf";

const float BUTTON_WIDTH = 32.0f;
const float ZOOMED_BUTTON_WIDTH = 64.0f;
const float FIVE_CHOICE_X_OFFSET = 14.0f;
const float BG_Z_OFFSET = -5.0f;
const float STYLUS_Z_OFFSET = 2.0f;
const float MIN_ZOOM = 1.0f;
const float MAX_ZOOM = 2.0f;
const float FADE_IN_TIME = 1500.0f;
const float FADE_OUT_TIME = 1000.0f;
const float FullLight = 1.5f;
const float HalfSize = 0.5f;
const int StylusMs = 750;

// The opening lines of each question type (none for 7, 8 and 9).
const Lines PromptLines[12] = {
    {"KVB_BN_0079.ogg", "KVB_BN_0081.ogg", "KVB_BN_0083.ogg"},
    {"KVB_BN_0073.ogg", "KVB_BN_0075.ogg", "KVB_BN_0077.ogg"},
    {"KVB_BN_0115.ogg", "KVB_BN_0117.ogg", "KVB_BN_0119.ogg"},
    {},
    {"KVB_BN_0091.ogg", "KVB_BN_0093.ogg", "KVB_BN_0095.ogg"},
    {"KVB_BN_0085.ogg", "KVB_BN_0087.ogg", "KVB_BN_0089.ogg"},
    {"KVB_BN_0067.ogg", "KVB_BN_0069.ogg", "KVB_BN_0071.ogg"},
    {},
    {},
    {},
    {"KVB_BN_0127.ogg", "KVB_BN_0129.ogg", "KVB_BN_0131.ogg"},
    {"KVB_BN_0121.ogg", "KVB_BN_0123.ogg", "KVB_BN_0125.ogg"},
};
// Type 3 by its typeParam: one less, one more, between.
const Lines NeighbourLines[3] = {{"KVB_BN_0099.ogg", "KVB_BN_0107.ogg", "KVB_BN_0109.ogg"},
                                 {"KVB_BN_0097.ogg", "KVB_BN_0103.ogg", "KVB_BN_0105.ogg"},
                                 {"KVB_BN_0101.ogg", "KVB_BN_0111.ogg", "KVB_BN_0113.ogg"}};
// What each type says after its opening: the answer's number moved by these.
const int PromptOffsets[12] = {1, -1, 0, 0, 2, -2, 0, 0, 0, 0, 1, -1};

const Lines Praise = {"KVB_ZOZ_0102b.ogg", "KVB_ZOZ_0105.ogg", "KVB_ZOZ_0107.ogg", "KVB_ZOZ_0108.ogg",
                      "KVB_ZOZ_0037.ogg"};
const Lines Encouragement = {"KVB_ZOZ_0042.ogg", "KVB_ZOZ_0043.ogg", "KVB_ZOZ_0045.ogg", "KVB_ZOZ_0112.ogg",
                             "KVB_ZOZ_0114.ogg"};
// Part lines by face part, found and revealed; then the hat's.
const char* const FoundLines[4] = {"KVB_ZOZ_0363.ogg", "KVB_ZOZ_0361.ogg", "KVB_ZOZ_0362.ogg", "KVB_ZOZ_0360.ogg"};
const char* const RevealedLines[4] = {"KVB_ZOZ_2005.ogg", "KVB_ZOZ_2003.ogg", "KVB_ZOZ_2004.ogg", "KVB_ZOZ_2002.ogg"};
const char* const FoundHat = "KVB_ZOZ_0364.ogg";
const char* const RevealedHat = "KVB_ZOZ_2006.ogg";
const Lines AllRight = {"KVB_ZOZ_0118.ogg", "KVB_ZOZ_0119.ogg", "KVB_ZOZ_0120.ogg"};
const Lines ThreeRight = {"KVB_ZOZ_0121.ogg", "KVB_ZOZ_0122.ogg", "KVB_ZOZ_0123.ogg"};

const char* const AnimalNames[8] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
const char* const OutroColours[8] = {"blue_0",   "brown_0", "pink_0",  "yellow_0",
                                     "purple_0", "blue_0",  "brown_0", "blue_0"};
const char* const ColourSuffixes[8] = {"_blue", "_brown", "_pink", "_yellow", "_purple", "_blue", "_brown", "_blue"};

Vector3<tFixed> vec(float x, float y, float z) { return Vector3<tFixed>(tFixed(x), tFixed(y), tFixed(z)); }

// -(end - start) * t * (t - 2) + start: fast at the start, slow at the end.
float EaseInMethod(float start, float end, float t) { return -(end - start) * t * (t - 2.0f) + start; }

tFixed EaseOutMethod(tFixed start, tFixed end, tFixed t) { return -(end - start) * t * (t - tFixed(2)) + start; }

int clampPick(int pick) { return std::max(pick, 0); }

bool hasHat(int animal) { return animal >= 5 && animal <= 7; }

// Game-wide cells of the player record.
const RoundEnd::Game ZozMatch = {GameCharacter::Zoz, LS_Game::MultipleChoice, AchievementName::Type(7), 3};

// Zoz's level rule: the average of two rounds; the rewards follow only an average, and
// the step from level 0, sublevel 3 to level 1 reaches the milestone.
class ZozRoundRule : public AverageOfTwoRule
{
public:
    bool rewards(const RoundDecision& decision) const override { return decision.kind == RoundDecision::Averaged; }

    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
    {
        if (outcome.levelBefore == 0 && outcome.sublevelBefore == 3 && outcome.level == 1)
            end.reachMilestone(MilestoneName::Manu30009, AchievementName::Type(29));
    }
};

} // namespace

MultipleChoiceZozGameState::MultipleChoiceZozGameState()
    : zoomFinished(false), acceptingAnswer(false), answerRevealed(false), debugRoundEnd(false), repromptNext(false),
      zoomMs(0), highlightLeadItems(0), chosenAnswer(0), wrongTries(0), currentQuestion(0), correctCount(0), level(0),
      sublevel(0), hintLevel(0), outroPartIndex(0), outroMs(0), kit(audioPlayer)
{
    quitDialog.activity = [this] { kit.steps.quietRestart(); };
    useKit(kit);
    setUpSteps();
}

MultipleChoiceZozGameState::~MultipleChoiceZozGameState() = default;

// Rules.

float MultipleChoiceZozGameState::drawerOffset(int choices, int drawer)
{
    return choices == MultipleChoiceLevels::kLongRow ? BUTTON_WIDTH * float(drawer)
                                                     : FIVE_CHOICE_X_OFFSET + 2.0f * BUTTON_WIDTH * float(drawer);
}

float MultipleChoiceZozGameState::itemOffset(int choices, int drawer)
{
    return choices == MultipleChoiceLevels::kLongRow
               ? ZOOMED_BUTTON_WIDTH * float(drawer) + 113.0f
               : FIVE_CHOICE_X_OFFSET + 2.0f * ZOOMED_BUTTON_WIDTH * float(drawer) + 128.0f;
}

std::vector<float> MultipleChoiceZozGameState::digitOffsets(int number)
{
    if (number < 10)
        return {-float(DIGIT_WIDTHS[number]) / 2.0f};
    const float tens = float(DIGIT_WIDTHS[(number / 10) % 10]);
    const float ones = float(DIGIT_WIDTHS[number % 10]);
    return {-(tens + ones) / 2.0f, tens - (tens + ones) / 2.0f};
}

int MultipleChoiceZozGameState::zoomDrawer(int choices, int drawer, bool tablet)
{
    if (choices == MultipleChoiceLevels::kLongRow)
        return std::min(std::max(drawer, 1), 8);
    if (tablet)
        return std::min(std::max(drawer, 1), 3);
    return drawer;
}

std::string MultipleChoiceZozGameState::faceItemName(int animal, int colour, int part, bool hud)
{
    const int a = clampPick(animal);
    Debug::assertion(a <= 7, "Picked option is out of range");
    const int c = std::min(clampPick(colour), 7);
    const bool colouredPart = (part == 0 && a != 5 && a != 6) || (part == 3 && (a == 3 || a == 4));
    return std::string("face_finder/") + FACE_PART_NAMES[a * 4 + part] + (colouredPart ? ColourSuffixes[c] : "") +
           (hud ? "_hud.png" : ".png");
}

int MultipleChoiceZozGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    if (level == 0 && sublevel == 0)
        return 6;
    if (level == 0 && sublevel <= 3)
        return int(43 + sublevel);
    if (level == 1 && sublevel <= 7)
        return int(47 + sublevel);
    if (level == 2 && sublevel <= 6)
        return int(55 + sublevel);
    if (level == 3)
        return 62;
    Debug::assertion(false, "INVALID LEVEL/SUBLEVEL IN ZOZ MULTIPLE CHOICE GAME");
    return 0;
}

std::string MultipleChoiceZozGameState::tutorialParameters(int level, int sublevel, int answerNumber, int typeParam)
{
    const auto made = [](const char* prefix, int number) { return prefix + std::to_string(number); };
    if (level == 0)
        return made("tutorialId=MN.1.1&myNum=", answerNumber);
    if (level == 1)
    {
        if (sublevel <= 1)
            return made("tutorialId=MN.1.5&myNum=", answerNumber - 1);
        if (sublevel <= 3)
            return made("tutorialId=MN.1.6&myNum=", answerNumber + 1);
        if (sublevel <= 5)
            return made("tutorialId=MN.1.9&myNum=", answerNumber - 2);
        return made("tutorialId=MN.1.10&myNum=", answerNumber + 2);
    }
    if (level == 2)
    {
        if (sublevel <= 1)
            return made(typeParam == 0   ? "tutorialId=MN.1.2&myNum="
                        : typeParam == 1 ? "tutorialId=MN.1.3&myNum="
                                         : "tutorialId=MN.1.4&myNum=",
                        answerNumber);
        if (sublevel <= 4)
            return "";
        if (sublevel == 5)
            return made("tutorialId=MN.1.5&myNum=", answerNumber - 1);
        return made("tutorialId=MN.1.6&myNum=", answerNumber + 1);
    }
    Debug::assertion(false, "base tutorial not specified for this level:" + std::to_string(level) + "." +
                                std::to_string(sublevel));
    return "";
}

std::string MultipleChoiceZozGameState::GetFaceItemName(int part, bool hud) const
{
    return faceItemName(player->picks[1], player->picks[0], part, hud);
}

int MultipleChoiceZozGameState::askedNumber() const { return question().startingNumber + question().answer; }

// Life cycle.

void MultipleChoiceZozGameState::enter()
{
    // Back from a tutorial the round keeps its level, which a review round has replaced.
    if (!tutorialLaunched)
    {
        level = player->gameLevel[GameCharacter::Zoz][LS_Game::MultipleChoice];
        sublevel = player->gameSublevel[GameCharacter::Zoz][LS_Game::MultipleChoice];
        activityLog = boost::make_shared<ActivityLogEvent>("ZOZ2", "", RoundEnd::levelText(level, sublevel));
        activityLog->questionID = determineQuestionID(unsigned(level), unsigned(sublevel));
        activityLog->exitValue = 0;
    }
    MultipleChoiceGame::enter();
}

void MultipleChoiceZozGameState::load()
{
    if (!tutorialLaunched)
    {
        sceneManager.addSceneInfo("face_finder");
        sceneManager.addSceneInfo("shared");
        sceneNode = boost::make_shared<Node>();
        menuNode = boost::make_shared<Node>();
        hudNode = boost::make_shared<Node>();
        questionArtNode = boost::make_shared<Node>();
        sceneNode->addChild(questionArtNode);
        sceneNode->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
        menuNode->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
        hudNode->movePosition(handheldOffsetX, handheldOffsetY, tFixed(0.1f));

        // The review level replays a random level-1 or level-2 sublevel.
        if (level > 2)
        {
            const int r = std::rand();
            level = r % 2 + 1;
            sublevel = level == 2 ? std::rand() % 7 : Random<int>::intervalRandom(0, 7);
        }
        LoadJsonData("data/ZOZ_MC_" + std::to_string(level + 1) + "." + std::to_string(sublevel + 1) + ".json",
                     NUM_QUESTIONS);

        if (SpritePtr bg = sceneManager.getBackground(
                choices() == MultipleChoiceLevels::kLongRow ? "face_finder_bg/bgBig.png" : "face_finder_bg/bg2Big.png"))
        {
            bg->movePosition(tFixed(), tFixed(), tFixed(BG_Z_OFFSET));
            sceneNode->addChild(bg);
        }
        LoadMenu();
        quitRequested = false;
        const Vector3<tFixed> half = vec(HalfSize, HalfSize, 1.0f);
        for (int i = 0; i < choices(); ++i)
        {
            const float x = drawerOffset(choices(), i);
            ButtonPtr button = boost::make_shared<Button>(sceneSprite("face_finder/drawer_idle.png"),
                                                          sceneSprite("face_finder/drawer_idle.png"), SpatialPtr());
            button->tag = i;
            button->releaseEvent +=
                UIBase::UIEvent::fromMethod(this, &MultipleChoiceZozGameState::ButtonReleaseCallback);
            button->movePosition(vec(x, 0, 0));
            sceneNode->addChild(button);
            button->setScale(half);
            drawerButtons.push_back(button);

            boost::shared_ptr<Node> label = boost::make_shared<Node>();
            label->movePosition(vec(x + 96.0f, 105.0f, 0.1f));
            label->setScale(half);
            doorLabelNodes.push_back(label);

            CharacterPtr drawer = sceneCharacter("drawer", false);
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

            SpritePtr highlight = sceneSprite("face_finder/drawer_Highlight.png");
            if (highlight)
            {
                highlight->movePosition(vec(x - 96.25f, -117.5f, 0.15f));
                highlight->setScale(half);
                show(highlight, false);
                sceneNode->addChild(highlight);
            }
            doorHighlights.push_back(highlight);
        }
        LoadQuestionArt();

        const SpritePtr frame = Placed("face_finder/faces_hud.png", hudNode);
        highlightCircle = Placed("face_finder/highlight_circle.png", hudNode);
        if (highlightCircle)
            highlightCircle->movePosition(vec(163.0f, 219.0f, 0));
        for (int i = 0; i < NUM_QUESTIONS; ++i)
        {
            const Vector3<tFixed> slot = vec(153.0f + 40.0f * float(i), 210.0f, 0);
            SpritePtr part = Placed(GetFaceItemName(i, true), hudNode);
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
        hudParts.push_back(frame);
    }
    orthographicRoot->addChild(sceneNode);
    orthographicRoot->addChild(menuNode);
    orthographicRoot->addChild(hudNode);
    if (stylus)
        orthographicRoot->addChild(stylus);
    if (backButton)
        orthographicRoot->addChild(backButton);
    loadQuitDialog();
    setHardwareButtons(12);
    tutorialLaunched = false;
    AttachLight();
    uiManager.setActiveUIScene(orthographicRoot, true);
    MultipleChoiceGame::load();
}

SpritePtr MultipleChoiceZozGameState::Placed(const std::string& name, const boost::shared_ptr<Node>& parent)
{
    SpritePtr sprite = sceneSprite(name);
    if (sprite)
    {
        sprite->movePosition(tFixed(), tFixed(), tFixed(1.1f));
        parent->addChild(sprite);
    }
    return sprite;
}

void MultipleChoiceZozGameState::AttachLight()
{
    LightingStatePtr lighting = boost::make_shared<LightingState>();
    lighting->setLightingEnabled(true);
    orthographicRoot->states.push_back(lighting);
    fadeLight = boost::make_shared<Light>(LightType::Directional);
    fadeLight->intensity = tFixed(FullLight);
    orthographicRoot->lights.push_back(fadeLight);
}

void MultipleChoiceZozGameState::LoadMenu()
{
    stylus = sceneSprite("shared/stylus.png");
    if (stylus)
    {
        stylus->movePosition(vec(0, 0, STYLUS_Z_OFFSET));
        show(stylus, false);
    }
    backButton = boost::make_shared<Button>(sceneSprite("shared/Zoz_Back_default.png"),
                                            sceneSprite("shared/Zoz_Back_press.png"), SpatialPtr());
    backButton->tag = 1;
    backButton->setPosition(vec(5.0f, float(Application::getScreenHeight() - 46), 0.8f));
    backButton->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                            &VozidevUdevGameState::HardwareButtonReleasedCallback);
}

void MultipleChoiceZozGameState::LoadQuestionArt()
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
    std::vector<bool> pool;
    const MultipleChoiceStruct& q = question();
    for (int i = 0; i < q.choices; ++i)
    {
        std::string image;
        if (i == q.answer)
        {
            image = GetFaceItemName(currentQuestion, false);
            wrongItemSounds.push_back(kWontBeUsed);
        }
        else
        {
            const int k = Random<int>::intervalRandomExhaustive(0, NUM_WRONG_ANSWER_ITEMS - 1, &pool);
            image = std::string("face_finder/") + WRONG_ANSWER_ITEM_NAMES[k];
            wrongItemSounds.push_back(WRONG_ANSWER_SFX_NAMES[k]);
        }
        if (SpritePtr item = sceneSprite(image))
        {
            item->setScale(vec(HalfSize, HalfSize, 1.0f));
            item->movePosition(vec(itemOffset(q.choices, i), 100.0f, -1.0f));
            questionArtNode->addChild(item);
        }
    }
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

void MultipleChoiceZozGameState::AddText(int drawer, int number)
{
    const boost::shared_ptr<Node>& label = doorLabelNodes[unsigned(drawer)];
    label->removeAllChildren();
    const std::vector<float> moves = digitOffsets(number);
    const std::string digits = std::to_string(number);
    for (std::size_t i = 0; i < moves.size() && i < digits.size(); ++i)
        if (SpritePtr digit = sceneSprite(std::string("face_finder/ffinder_font_") + digits[i] + ".png"))
        {
            digit->movePosition(vec(moves[i], 0, 0));
            label->addChild(digit);
        }
}

void MultipleChoiceZozGameState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(Music, true);
    if (!player->getTutorialPlayed(Tutorials::Type(kIntroFlag)))
    {
        kit.steps.go(INTRO);
        player->setTutorialPlayed(Tutorials::Type(kIntroFlag), true);
    }
    else if (kit.steps.is(NONE))
        kit.steps.go(SUBSEQUENT_INTRO);
    MultipleChoiceGame::begin();
}

void MultipleChoiceZozGameState::exit()
{
    joinLoader();
    unloadQuitDialog();
    if (tutorialLaunched)
    {
        // The scene waits for the return from the tutorial; the old root lets it go.
        for (const SpatialPtr& kept : {SpatialPtr(sceneNode), SpatialPtr(menuNode), SpatialPtr(hudNode),
                                       SpatialPtr(stylus), SpatialPtr(backButton)})
            if (kept && orthographicRoot)
                orthographicRoot->removeChild(kept);
    }
    else
    {
        RoundEnd::closeActivity(activityLog, ExitReason::Left);
        ReleaseScene();
    }
    fadeLight.reset();
    MultipleChoiceGame::exit();
}

void MultipleChoiceZozGameState::ReleaseScene()
{
    for (const ButtonPtr& button : drawerButtons)
        button->releaseEvent.clear();
    if (backButton)
        backButton->releaseEvent.clear();
    stylus.reset();
    highlightCircle.reset();
    backButton.reset();
    sceneNode.reset();
    menuNode.reset();
    hudNode.reset();
    questionArtNode.reset();
    hudParts.clear();
    hudQuestionMarks.clear();
    outroParts.clear();
    drawerButtons.clear();
    doorLabelNodes.clear();
    drawers.clear();
    drawerControllers.clear();
    doorHighlights.clear();
}

// The steps.

void MultipleChoiceZozGameState::setUpSteps()
{
    StepRunner& steps = kit.steps;
    const auto until = [this](int next)
    {
        return [this, next](unsigned)
        {
            if (!DrawerAnimating(chosenAnswer))
            {
                if (next == ZOOM_BACK)
                    ShowDrawerClosed(chosenAnswer);
                kit.steps.go(next);
            }
        };
    };
    const auto zoom = [this]
    {
        zoomFinished = false;
        acceptingAnswer = false;
        zoomMs = 0;
    };
    const auto prompt = [this]
    {
        if (wrongTries > 0)
            acceptingAnswer = true;
        StartQuestionPrompt();
    };
    steps.setRows({
        {INTRO, [this] { kit.say({"KVB_ZOZ_0095.ogg"}, HOW_TO_PLAY); }},
        {SUBSEQUENT_INTRO,
         [this]
         {
             static const char* const lines[3] = {"KVB_ZOZ_0096.ogg", "KVB_ZOZ_0097.ogg", "KVB_ZOZ_0098.ogg"};
             audioPlayer->playSpeech(lines[std::rand() % 3], kit.steps.afterLine(QUESTION_PROMPT));
         }},
        {HOW_TO_PLAY,
         [this]
         {
             kit.say({"VRU_BN_0046.ogg", "VRE_NA_0002.ogg", "KVB_BN_0065.ogg"}, this,
                     &MultipleChoiceZozGameState::HTPAudioCallback);
         },
         [this](unsigned elapsed)
         {
             if (kit.itemsHeard() == 2)
                 kit.sweep.update(elapsed);
         }},
        {QUESTION_PROMPT, prompt},
        {REPEAT_PROMPT, prompt},
        {WAIT_FOR_ANSWER, [this] { acceptingAnswer = true; }, nullptr, kIdleMs, IdleHint::AtLeast,
         [this]
         {
             // The question and the reminder take turns.
             repromptNext = !repromptNext;
             kit.steps.go(repromptNext ? IDLE_PROMPT : QUESTION_PROMPT);
         }},
        {ROUND_END, [this] { ScoreRound(); }},
        {ZOOM_TO_DRAWER,
         [this, zoom]
         {
             show(doorHighlights[unsigned(chosenAnswer)], true);
             zoom();
         },
         [this](unsigned elapsed) { UpdateZoomIn(elapsed); }},
        {ZOOM_BACK, zoom, [this](unsigned elapsed) { UpdateZoomBack(elapsed); }},
        {CHECK_ANSWER, [this] { CheckAnswer(); }},
        {DRAWER_OPENING, nullptr, until(CHECK_ANSWER)},
        {DRAWER_CLOSING, [this] { CloseDrawer(chosenAnswer); }, until(ZOOM_BACK)},
        {REVEAL_ANSWER,
         [this]
         {
             answerRevealed = true;
             chosenAnswer = question().answer;
             audioPlayer->playSpeech("KVB_BN_0050.ogg", kit.steps.afterLine(ZOOM_TO_DRAWER));
         }},
        {NEXT_QUESTION, [this] { nextQuestion(); }},
        {LOAD_QUESTION,
         [this]
         {
             LoadQuestionArt();
             kit.steps.go(QUESTION_PROMPT);
         }},
        {FADE_OUT, nullptr,
         [this](unsigned elapsed)
         {
             fadeLight->intensity = fadeLight->intensity - tFixed(float(elapsed)) / tFixed(FADE_OUT_TIME);
             if (fadeLight->intensity > tFixed())
                 return;
             fadeLight->intensity = tFixed();
             kit.steps.go(LOAD_OUTRO);
         }},
        {LOAD_OUTRO,
         [this]
         {
             LoadShowAnimalArt();
             kit.steps.go(FADE_IN);
         }},
        {FADE_IN, nullptr,
         [this](unsigned elapsed)
         {
             fadeLight->intensity = fadeLight->intensity + tFixed(float(elapsed)) / tFixed(FADE_IN_TIME);
             if (fadeLight->intensity < tFixed(FullLight))
                 return;
             fadeLight->intensity = tFixed(FullLight);
             kit.steps.go(ROUND_END);
         }},
        {OUTRO, [this] { PlayOutroAudio(); }},
        {SHOW_ANIMAL, nullptr, [this](unsigned elapsed) { UpdateShowAnimal(elapsed); }},
        {SHAKE_PROMPT, [this] { PlayShakePrompt(); }, nullptr, kIdleMs, IdleHint::Over, [this] { PlayShakePrompt(); }},
        {TUTORIAL_RUNNING, nullptr,
         [this](unsigned)
         {
             if (!tutorialLaunched)
                 kit.steps.go(QUESTION_PROMPT);
         }},
        {IDLE_PROMPT, [this] { audioPlayer->playSpeech("KVB_BN_0133.ogg", kit.steps.afterLine(WAIT_FOR_ANSWER)); }},
    });
}

void MultipleChoiceZozGameState::nextQuestion()
{
    hintLevel = 0;
    wrongTries = 0;
    ++currentQuestion;
    if (currentQuestion > NUM_QUESTIONS - 1)
    {
        currentQuestion = NUM_QUESTIONS - 1;
        kit.steps.go(FADE_OUT);
    }
    else if (answerRevealed)
        audioPlayer->playSpeech("ZOHBN0321.ogg", kit.steps.afterLine(LOAD_QUESTION));
    else
        kit.steps.go(LOAD_QUESTION);
    answerRevealed = false;
}

// Speech.

void MultipleChoiceZozGameState::StartQuestionPrompt()
{
    const MultipleChoiceStruct& q = question();
    const int type = q.questionType;
    const Lines& openings = type == 3 ? NeighbourLines[std::min(std::max(q.typeParam, 0), 2)] : PromptLines[type];
    Lines list;
    if (!openings.empty())
    {
        list.push_back(openings[currentQuestion == 0 ? 0 : unsigned(Random<int>::intervalRandom(0, 2))]);
        const int answerNumber = askedNumber();
        if (type == 3 && q.typeParam == 2)
        {
            fillNumberAudioList(answerNumber - 1, list, false);
            list.push_back("VRE_NA_0046.ogg");
            fillNumberAudioList(answerNumber + 1, list, true);
        }
        else if (type == 3)
            fillNumberAudioList(answerNumber + (q.typeParam == 0 ? -1 : 1), list, true);
        else
            fillNumberAudioList(answerNumber + PromptOffsets[type], list, true);
    }
    if (kit.steps.is(REPEAT_PROMPT))
        list.push_back("KVB_BN_0206.ogg");
    WriteAskedNote();
    kit.events.questionAsked({currentQuestion, question().answer});
    kit.say(list, WAIT_FOR_ANSWER);
}

void MultipleChoiceZozGameState::WriteAskedNote() const
{
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(askedNumber()), kAskedNote));
    std::cout << "Zoz face finder asks for " << askedNumber() << " (drawer " << question().answer << ")\n";
}

void MultipleChoiceZozGameState::HTPAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (kit.itemsHeard() == 2)
            PlayTappingAnimation();
    }
    else if (args.ended())
    {
        kit.sweep.stop();
        show(stylus, false);
        kit.steps.go(QUESTION_PROMPT);
    }
}

// Answers.

void MultipleChoiceZozGameState::ButtonReleaseCallback(UIEventArgs const& args)
{
    kit.steps.quietRestart();
    const int d = args.sender ? args.sender->tag : -1;
    if (d < 0 || d >= question().choices || !acceptingAnswer)
        return;
    Lines list;
    fillNumberAudioList(question().startingNumber + d, list, true);
    audioPlayer->playSpeechList(list);
    chosenAnswer = d;
    kit.steps.go(ZOOM_TO_DRAWER);
}

void MultipleChoiceZozGameState::CheckAnswer()
{
    Lines list;
    kit.events.answerJudged({chosenAnswer == question().answer, chosenAnswer});
    if (chosenAnswer == question().answer)
    {
        if (activityLog)
            activityLog->correctAnswer("", "");
        list.push_back("h_WIXL_CorrectAnswerSfx_6.ogg");
        const bool hat = currentQuestion == 0 && hasHat(clampPick(player->picks[1]));
        if (answerRevealed)
            list.push_back(hat ? RevealedHat : RevealedLines[currentQuestion]);
        else
        {
            list.push_back(hat ? FoundHat : FoundLines[currentQuestion]);
            list.push_back(Praise[unsigned(Random<int>::intervalRandom(0, 4))]);
            if (wrongTries == 0)
                ++correctCount;
        }
        show(hudParts[unsigned(currentQuestion)], true);
        show(hudQuestionMarks[unsigned(currentQuestion)], false);
    }
    else
    {
        if (activityLog)
            activityLog->wrongAnswer("", "");
        ++wrongTries;
        list.push_back("h_WIXL_WrongAnswerSfx_6.ogg");
        list.push_back(wrongItemSounds[unsigned(chosenAnswer)]);
        list.push_back(wrongTries < 3 ? Encouragement[unsigned(Random<int>::intervalRandom(0, 4))]
                                      : std::string("KVB_ZOZ_0043.ogg"));
    }
    kit.say(list, DRAWER_CLOSING);
}

void MultipleChoiceZozGameState::ScoreRound()
{
    const float score = float(correctCount) * 0.25f;
    kit.events.roundEnded(RoundEnd(*player, *this, ZozMatch).finish(score, ZozRoundRule(), activityLog));
    outroMs = 0;
    outroPartIndex = 0;
    if (debugRoundEnd)
        kit.steps.go(OUTRO);
    else if (Application::hasAccelerometer())
        kit.steps.go(SHAKE_PROMPT);
    else
        kit.steps.go(SHOW_ANIMAL);
}

// The drawers.

void MultipleChoiceZozGameState::UpdateZoomIn(unsigned elapsed)
{
    if (zoomFinished)
        return;
    zoomMs = std::min(std::max(zoomMs + int(elapsed), 0), 1000);
    const float t = float(zoomMs) / 1000.0f;
    const float s = EaseInMethod(MIN_ZOOM, MAX_ZOOM, t);
    const bool tablet = Application::isHalvix();
    const float w = float(Application::getScreenWidth());
    const float h = float(Application::getScreenHeight());
    const int d = zoomDrawer(choices(), chosenAnswer, tablet);
    const float ox = float(handheldOffsetX);
    const float oy = float(handheldOffsetY);
    const float tx = choices() == MultipleChoiceLevels::kLongRow
                         ? ox + 160.0f + ZOOMED_BUTTON_WIDTH * float(d) - (w - ZOOMED_BUTTON_WIDTH) / 2.0f
                         : ox + 190.0f + 2.0f * ZOOMED_BUTTON_WIDTH * float(d) - (w - ZOOMED_BUTTON_WIDTH) / 2.0f;
    const float ty = (tablet ? h / 2.0f - 20.0f : h / 2.0f) + oy;
    sceneNode->setPosition(vec(ox - EaseInMethod(0, tx, t), oy - EaseInMethod(0, ty, t), 0));
    sceneNode->setScale(vec(s, s, 1.0f));
    if (zoomMs < 1000)
        return;
    zoomFinished = true;
    zoomedPosition = sceneNode->localTransform.getTranslation();
    OpenDrawer(chosenAnswer);
    kit.steps.go(DRAWER_OPENING);
}

void MultipleChoiceZozGameState::UpdateZoomBack(unsigned elapsed)
{
    if (zoomFinished)
        return;
    zoomMs = std::min(std::max(zoomMs + int(elapsed), 0), 1000);
    const tFixed t = tFixed(float(zoomMs) / 1000.0f);
    const tFixed scale = EaseOutMethod(tFixed(MAX_ZOOM), tFixed(MIN_ZOOM), t);
    sceneNode->setPosition(Vector3<tFixed>(EaseOutMethod(zoomedPosition.x, handheldOffsetX, t),
                                           EaseOutMethod(zoomedPosition.y, handheldOffsetY, t),
                                           EaseOutMethod(zoomedPosition.z, tFixed(), t)));
    sceneNode->setScale(Vector3<tFixed>(scale, scale, tFixed(1)));
    if (zoomMs < 1000)
        return;
    zoomFinished = false;
    if (chosenAnswer == question().answer || answerRevealed)
        kit.steps.go(NEXT_QUESTION);
    else if (wrongTries == 1)
        kit.steps.go(QUESTION_PROMPT);
    else if (wrongTries == 2)
        kit.steps.go(REPEAT_PROMPT);
    else if (wrongTries == 3)
        kit.steps.go(REVEAL_ANSWER);
    else
        Debug::assertion(false, "WA Count should be 1 - 3");
}

void MultipleChoiceZozGameState::OpenDrawer(int d)
{
    const unsigned i = unsigned(d);
    AnimateDrawer(d, "open", "idle_open");
    show(drawerButtons[i], false);
    show(doorLabelNodes[i], false);
    show(doorHighlights[i], false);
}

void MultipleChoiceZozGameState::CloseDrawer(int d) { AnimateDrawer(d, "close", "idle"); }

void MultipleChoiceZozGameState::AnimateDrawer(int d, const char* animation, const char* idle)
{
    const unsigned i = unsigned(d);
    show(drawers[i], true);
    drawerControllers[i]->pushAnimation(animation);
    drawerControllers[i]->play();
    drawerControllers[i]->setIdleAnimation(idle);
    audioPlayer->playSfx(DoorSfx, nullptr, kEffectVolume, false);
}

void MultipleChoiceZozGameState::ShowDrawerClosed(int d)
{
    const unsigned i = unsigned(d);
    show(drawers[i], false);
    show(drawerButtons[i], true);
    show(doorLabelNodes[i], true);
}

bool MultipleChoiceZozGameState::DrawerAnimating(int d) const
{
    return !drawerControllers[unsigned(d)]->animationQueue.empty();
}

// The stylus of the how-to-play.

void MultipleChoiceZozGameState::PlayTappingAnimation()
{
    const float y = Application::isHalvix() ? 130.0f : 115.0f;
    const float from = choices() == MultipleChoiceLevels::kShortRow ? 360.0f : 250.0f;
    const float ox = float(handheldOffsetX);
    kit.sweep.start(stylus, vec(ox + from, y, STYLUS_Z_OFFSET), vec(ox + from + 20.0f, y, STYLUS_Z_OFFSET),
                    float(StylusMs));
}

// The outro.

void MultipleChoiceZozGameState::LoadShowAnimalArt()
{
    sceneManager.addSceneInfo("outro_zoz");
    for (const ButtonPtr& button : drawerButtons)
        button->releaseEvent.clear();
    sceneNode->removeAllChildren();
    hudNode->removeAllChildren();
    const int c = std::min(clampPick(player->picks[0]), 7);
    const int a = std::min(clampPick(player->picks[1]), 7);
    if (SpritePtr bg = sceneSprite("outro_zoz/bg.png"))
    {
        bg->movePosition(vec(0, 0, -1.0f));
        sceneNode->addChild(bg);
    }
    if (SpritePtr body = sceneSprite("outro_zoz/body" + std::to_string(c + 1) + ".png"))
    {
        body->movePosition(vec(70.0f, -13.0f, 0));
        sceneNode->addChild(body);
    }
    const std::string animal = AnimalNames[a];
    const bool moved = animal == "dog" || animal == "elephant" || animal == "monkey" || animal == "bit";
    outroParts.clear();
    for (int n = 1; n <= 5; ++n)
    {
        SpritePtr part = sceneSprite("outro_zoz/" + animal + "_" + OutroColours[c] + std::to_string(n) + ".png");
        if (part)
        {
            if (moved)
                part->movePosition(vec(70.0f, -13.0f, animal == "dog" && n == 4 ? -0.5f : 0));
            show(part, false);
            sceneNode->addChild(part);
        }
        outroParts.push_back(part);
    }
}

void MultipleChoiceZozGameState::UpdateShowAnimal(unsigned elapsed)
{
    outroMs += int(elapsed);
    if (outroMs <= WAIT_TIMES[std::min(outroPartIndex, 5)])
        return;
    outroMs = 0;
    if (outroPartIndex <= 4)
    {
        audioPlayer->playSfx(PartSfx, nullptr, kEffectVolume, false);
        show(outroParts[unsigned(outroPartIndex)], true);
    }
    ++outroPartIndex;
    if (outroPartIndex > 5)
        kit.steps.go(OUTRO);
}

void MultipleChoiceZozGameState::PlayShakePrompt()
{
    audioPlayer->playSpeech(Application::isHalvix() ? "KVB_BN_0411.ogg" : "KVB_BN_4001.ogg",
                            AudioEvent::fromMethod(this, &MultipleChoiceZozGameState::ShakeLineHeard));
}

void MultipleChoiceZozGameState::PlayOutroAudio()
{
    std::string line = "KVB_ZOZ_2001.ogg";
    if (correctCount == 4)
        line = AllRight[unsigned(std::rand() % 3)];
    else if (correctCount == 3)
        line = ThreeRight[unsigned(std::rand() % 3)];
    kit.sayThen({line}, [this] { AdvanceToNextGameStage(); });
}

void MultipleChoiceZozGameState::ShakeLineHeard(AudioEventArgs const&) { kit.steps.quietRestart(); }

void MultipleChoiceZozGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    if (kit.steps.is(SHAKE_PROMPT) && shakeDetector.isAccelerationDetected(sample))
    {
        kit.steps.quietRestart();
        audioPlayer->stopSpeech();
        audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
        kit.steps.go(SHOW_ANIMAL);
    }
    MultipleChoiceGame::processAccelerometerEvent(sample);
}

// Keys and hints.

void MultipleChoiceZozGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    using namespace Tovarin::Quenta;
    const std::uint32_t keys = button.buttonState;
    kit.steps.quietRestart();
    if (keys & kButtonHint)
    {
        if (kit.steps.is(WAIT_FOR_ANSWER))
            GiveHint();
        else if (kit.steps.is(SHAKE_PROMPT))
            PlayShakePrompt();
    }
    else if ((keys & kButtonHome) && !quitRequested && !kit.steps.is(FADE_OUT) && !kit.steps.is(LOAD_OUTRO) &&
             !kit.steps.is(FADE_IN))
    {
        if (openQuitQuestion(true))
            kit.steps.restartClock();
    }
    else if (!Application::isHalvix() && (keys & 0xFF))
        playWrongKey();
    else if (Application::isHalvix() && (keys & 0xF))
        playWrongKey(false);
    // Tested on the step the keys above leave.
    const DeveloperKey key =
        developerKeyOf(*player, *audioPlayer, keys,
                       kit.steps.is(INTRO) || kit.steps.is(QUESTION_PROMPT) || kit.steps.is(WAIT_FOR_ANSWER));
    if (key == RoundAgain)
        RestartRound();
    else if (key != NoDeveloperKey)
    {
        correctCount = key == RoundWon ? NUM_QUESTIONS : 0;
        debugRoundEnd = true;
        kit.steps.go(ROUND_END);
    }
    MultipleChoiceGame::processButtonEvent(button);
}

void MultipleChoiceZozGameState::RestartRound()
{
    hintLevel = 0;
    correctCount = 0;
    wrongTries = 0;
    currentQuestion = 0;
    for (int i = 0; i < NUM_QUESTIONS; ++i)
    {
        show(hudParts[unsigned(i)], false);
        show(hudQuestionMarks[unsigned(i)], true);
    }
    if (highlightCircle)
        highlightCircle->setPosition(vec(141.5f, 237.5f, 1.1f));
    kit.steps.go(LOAD_QUESTION);
}

void MultipleChoiceZozGameState::GiveHint()
{
    kit.steps.go(HINT);
    if (activityLog)
        activityLog->requestHint("");
    player->unlockAchievement(AchievementName::Type(2), true);
    playPressEffect(*audioPlayer, BaseAudio::HintButton);
    if (hintLevel == 0)
        kit.steps.go(QUESTION_PROMPT);
    else if (hintLevel == 1)
        PlayTutorial();
    else
        kit.steps.go(HOW_TO_PLAY);
    hintLevel = (hintLevel + 1) % 3;
}

void MultipleChoiceZozGameState::PlayTutorial()
{
    const MultipleChoiceStruct& q = question();
    const std::string parameters = tutorialParameters(level, sublevel, askedNumber(), q.typeParam);
    if (!parameters.empty())
    {
        kit.steps.go(TUTORIAL_RUNNING);
        launchTutorial(TutorialModule, parameters);
        return;
    }
    Lines list = {"KVB_BN_0400.ogg", "KVB_BN_0412.ogg"};
    fillNumberAudioList(q.startingNumber, list, false);
    list.push_back("KVB_BN_0402.ogg");
    highlightLeadItems = int(list.size());
    for (int i = 0; i < q.choices; ++i)
        fillNumberAudioList(q.startingNumber + i, list, false);
    kit.say(list, this, &MultipleChoiceZozGameState::HighlightEveryDoorAudioCallback);
}

void MultipleChoiceZozGameState::HighlightEveryDoorAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        const int c = kit.itemsHeard() - highlightLeadItems;
        if (c < 0)
            return;
        int drawer = c;
        if (question().startingNumber > 19)
        {
            if (c % 2 != 0 || c > 18)
                return;
            drawer = c / 2;
        }
        if (drawer < int(doorHighlights.size()))
            show(doorHighlights[unsigned(drawer)], true);
        // Drawer 0 has no drawer before it to put out.
        if (drawer > 0 && drawer - 1 < int(doorHighlights.size()))
            show(doorHighlights[unsigned(drawer - 1)], false);
        return;
    }
    if (args.ended())
    {
        for (const SpritePtr& highlight : doorHighlights)
            show(highlight, false);
        if (args.status == AudioEventArgs::Finished)
            kit.steps.go(QUESTION_PROMPT);
    }
}

} // namespace Vandrel
