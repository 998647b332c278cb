#include "Vandrel/Pattern/PatternZozGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/ZozPatternLevels.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PatternZozGameState::RuntimeType("Vandrel.PatternZozGameState", &PatternGameState::RuntimeType);

const char* const PatternZozGameState::kDataFile = "data/zoz_data.json";
const char* const PatternZozGameState::kAskedNote = "shirt question asked";
const char* const PatternZozGameState::kSpotNote = "shirt spot asked";
const tFixed PatternZozGameState::kOnTopZ = tFixed::fromRaw(134348);
const tFixed PatternZozGameState::kUnderZ = tFixed::fromRaw(-789708);

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef std::vector<std::string> Lines;

const char* const subintro_speech[] = {"KVB_ZOZ_0150.ogg", "KVB_ZOZ_0151.ogg", "KVB_ZOZ_0154.ogg"};
const char* const CA_encourage[] = {"KVB_ZOZ_0156.ogg", "KVB_ZOZ_0157.ogg", "KVB_ZOZ_0102.ogg", "KVB_ZOZ_0161.ogg",
                                    "KVB_ZOZ_0104.ogg"};
const char* const WA_encourage[] = {"KVB_ZOZ_0042.ogg", "KVB_ZOZ_0043.ogg", "KVB_ZOZ_0109.ogg", "KVB_ZOZ_0112.ogg",
                                    "KVB_ZOZ_0164.ogg"};
const char* const next_quest_prefix[] = {"VRE_NA_0178.ogg", "VRE_NA_0179.ogg", "VRE_NA_0180.ogg"};
const char* const LETTERS = "ACDEFGHJKLMNPRTUVWXYZ";

// The bar's seven places, where the pieces' centres wait.
const int BarPlaces[PatternZozGameState::kBarSlots][2] = {{275, 120}, {325, 120}, {375, 120}, {300, 80},
                                                          {350, 80},  {300, 40},  {350, 40}};

const char* const FirstVisitLine = "KVB_ZOZ_0149.ogg";
const char* const IdleLine = "KVB_BN_0180.ogg";
const char* const SecondWrongLine = "KVB_BN_0206.ogg";
const char* const ThirdWrongLines[] = {"KVB_ZOZ_0043.ogg", "KVB_BN_0050.ogg"};
const char* const NextAfterAnswer = "ZOHBN0321.ogg";
const char* const OneSecond = "one_second_silence.ogg";
const char* const Music = "h_SX_ZozGame1Music_6.ogg";
const char* const RightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const WrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const HintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
const char* const GradeTwoLines[][2] = {
    {"KVB_ZOZ_0166.ogg", nullptr}, {"KVB_CHK_0008.ogg", "KVB_ZOZ_0169.ogg"}, {"KVB_ZOZ_0170.ogg", nullptr}};
const char* const GradeOneLines[] = {"KVB_ZOZ_0174.ogg", "KVB_ZOZ_0175.ogg", "KVB_ZOZ_0178.ogg"};
const char* const StarLine = "KVB_ZOZ_0172.ogg";
const char* const FirstStarLine = "KVB_ZOZ_0173.ogg";
const char* const TutorialModule = "MN_Tutorials.swf";
const char* const FactsModule = "EnglishMathFactsTutorial.so";

const unsigned char MusicVolume = 60;
const unsigned BlinkMs = 250;
const int HowToPlayFlag = 7;
const int LabelChild = 2;
const int FontSize = 18;
const int ShirtBadgeFirst = 0; // the first shirt
const int ShirtBadgeFifth = 1; // the fifth
const unsigned EquationWidth = 250;
const unsigned EquationHeight = 34;
const tFixed LabelZ = tFixed::fromRaw(3276); // 0.05
const tFixed PointZ = tFixed(1);
const tFixed PointButtonZ = tFixed(-9);
const tFixed SparkleZ = tFixed(5);
const tFixed SparkleInset = tFixed(27);
const tFixed BackKeyZ = tFixed::fromRaw(0xCCCC); // 0.8

bool britishLines() { return VozidevUdevGameState::britishEnglish(Player::country); }

// Frees a piece's record that the game keeps itself: the piece no longer points at it.
void detachRecord(const DragUIPtr& piece)
{
    if (piece && piece->isDerived(PatternPiece::RuntimeType))
        static_cast<PatternPiece&>(*piece).info = nullptr;
}

// Zoz's shirt level rule: the shared average of two rounds; reaching level 3, sublevel 4
// (counted from 1) brings its milestone with achievement 30.
class ZozPatternRule : public AverageOfTwoRule
{
public:
    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
    {
        if (outcome.level == 2 && outcome.sublevel == 3)
            end.reachMilestone(MilestoneName::NewMath2077, AchievementName::Type(30));
    }
};

} // namespace

PatternZozGameState::PatternZozGameState(const std::string& dataFile)
    : dataFile(dataFile), targetIndex(kNoTarget), answer(0), operand1(-1), operand2(-1), skipping(false),
      advancing(false), howToPlay(*this)
{
    std::fill(std::begin(barSlotTaken), std::end(barSlotTaken), false);
}

PatternZozGameState::~PatternZozGameState()
{
    // The records are the game's: the pieces let go of them before they are freed.
    for (const DragUIPtr& piece : pieces)
        detachRecord(piece);
    for (PieceInfo* info : pieceInfos)
        delete info;
}

// Life cycle.

void PatternZozGameState::enter()
{
    if (!tutorialReturn)
    {
        level = player->gameLevel[GameCharacter::Zoz][LS_Game::Pattern];
        sublevel = player->gameSublevel[GameCharacter::Zoz][LS_Game::Pattern];
        logEvent = boost::make_shared<ActivityLogEvent>("ZOZ3", "", RoundEnd::levelText(level, sublevel));
        logEvent->questionID = determineQuestionID(unsigned(level), unsigned(sublevel));
        logEvent->exitValue = 0;
    }
    else
        hintRunning = false;
    VozidevUdevGameState::enter();
}

void PatternZozGameState::load()
{
    std::cout << "level/sublevel in: " << RoundEnd::levelText(level, sublevel) << std::endl;
    replayLowerLevel(GameCharacter::Zoz, LS_Game::Pattern);
    questionCount = ZozPatternLevels::kQuestions;
    loadScene();
    if (!skipping)
    {
        loadHardwareButtons();
        loadPaper();
        loadSparkle();
        loadOutro();
    }
    VozidevUdevGameState::load();
}

void PatternZozGameState::begin()
{
    const bool back = tutorialReturn;
    if (!back && !skipping)
    {
        numberPool.assign(std::size_t(std::max(0, ZozPatternLevels::answerRange(level, sublevel).size())), false);
        initQuestion();
        audioPlayer->setMusicVolume(MusicVolume);
        audioPlayer->playMusic(Music, true);
    }
    if (!skipping)
        placePieces();
    PatternGameState::begin();
    // The return from a tutorial is over: later exits close the activity again.
    tutorialReturn = false;
    skipRound(skipping);
}

void PatternZozGameState::update(unsigned ms)
{
    if (lastUpdateMs == 0)
        lastUpdateMs = ms;
    if (roundState() == ShowingAnswer && !advancing && !audioPlayer->isSpeechPlaying())
    {
        if (!anyPieceFlying())
        {
            ++questionIndex;
            if (questionIndex < std::int32_t(questionCount))
            {
                advancing = true;
                audioPlayer->playSpeech(NextAfterAnswer, AudioEvent::fromMethod<PatternGameState>(
                                                             this, &PatternGameState::gotoNextQuestCallback));
            }
            else
                finishShirt();
        }
    }
    PatternGameState::update(ms);
}

void PatternZozGameState::exit()
{
    PatternGameState::exit();
    if (!tutorialReturn)
    {
        for (PieceInfo* info : pieceInfos)
            delete info;
        pieceInfos.clear();
    }
    numberPool.clear();
    pointButtons.clear();
    pieceNames.clear();
    dashNode.reset();
    finalNode.reset();
    equationText.reset();
    targetNumberSprite.reset();
    paper.reset();
    bigSparkle.reset();
    bigSparkleController.reset();
    smallSparkle.reset();
    smallSparkleController.reset();
    outroStar.reset();
    outroStarController.reset();
    backButton.reset();
    gameRoot.reset();
    outroRoot.reset();
    outroLight.reset();
}

// Data and questions.

void PatternZozGameState::loadData()
{
    skipping = !readPatternData(dataFile, &ZozPatternLevels::problems<NRX::Value>, "Zoz's shirt game");
}

void PatternZozGameState::loadPattern(unsigned p)
{
    points.clear();
    patternIndex = std::int32_t(p);
    if (skipping)
        return;
    addTitleScene(gfxFolder);
    const NRX::Value design = patternData["pattern"][p];
    patternName = design["name"].asString();
    shirtFolder = gfxFolder + "_" + patternName;
    addTitleScene(shirtFolder);
    readEdges();
    const NRX::Value spots = design["pieces"];
    for (unsigned k = 0; k < spots.size(); ++k)
    {
        const std::string piece = spots[k][2u].asString();
        const std::string base = shirtFolder + "/" + piece;
        points.push_back(
            Vector2<tFixed>(tFixed(spots[k][0u].asInt()) + patternLeft, tFixed(spots[k][1u].asInt()) + patternBottom));
        NodePtr node(new Node());
        for (const char* look : {"_shape_hilite.png", "_empty_hilite.png", "_shape.png"})
        {
            SpritePtr sprite = sceneSprite(base + look);
            node->addChild(sprite ? SpatialPtr(sprite) : SpatialPtr(new Node()));
            show(node->getChild(node->getChildQuantity() - 1), false);
        }
        BlinkControllerPtr blink(new BlinkController(BlinkMs));
        blink->maxTime = UINT32_MAX;
        blink->endMode = BlinkController::EndHidden;
        node->getChild(HighlightLook)->addController(blink);
        node->setPosition(patternLeft, patternBottom, PointZ);
        pointNodes.push_back(node);
        gameRoot->addChild(node);
        // The spot's tap area, under the backdrop: a tap on an empty spot is answered.
        SpritePtr released = sceneSprite(base + "_shape.png");
        SpritePtr pressed = sceneSprite(base + "_shape.png");
        if (released && pressed)
        {
            ButtonPtr button(new Button(released, pressed, SpatialPtr()));
            button->tag = std::int32_t(k);
            button->setName("spot_" + std::to_string(k));
            button->releaseEvent += UIBase::UIEvent::fromMethod(this, &PatternZozGameState::deadClickCallback);
            button->setPosition(patternLeft, patternBottom, PointButtonZ);
            gameRoot->addChild(button);
            pointButtons.push_back(button);
        }
    }
    dashNode.reset(new Node());
    if (SpritePtr dash = sceneSprite(shirtFolder + "/" + patternName + "_dash.png"))
        dashNode->addChild(dash);
    dashNode->setPosition(patternLeft, patternBottom, tFixed());
    gameRoot->addChild(dashNode);
    finalNode.reset(new Node());
    if (SpritePtr done = sceneSprite(shirtFolder + "/" + patternName + "_final.png"))
        finalNode->addChild(done);
    finalNode->setPosition(patternLeft, patternBottom, tFixed());
    show(finalNode, false);
    gameRoot->addChild(finalNode);
    if (!tutorialReturn)
    {
        pointTaken.assign(points.size(), false);
        for (unsigned k = 0; k < spots.size(); ++k)
            pieceInfos.push_back(createPieceInfo(shirtFolder + "/" + spots[k][2u].asString(), int(k)));
        // All but the round's spots are filled already.
        const int n = int(points.size());
        for (int filled = 0; filled < n - int(questionCount); ++filled)
        {
            int r = std::rand() % n;
            while (!pieceInfos[std::size_t(r)]->active)
                r = std::rand() % n;
            pieceInfos[std::size_t(r)]->pattern_slot = r;
            pieceInfos[std::size_t(r)]->active = false;
            pointTaken[std::size_t(r)] = true;
        }
        PatternGameState::loadPattern(p);
    }
    for (unsigned k = 0; k < spots.size(); ++k)
        pieceNames.push_back(spots[k][2u].asString());
}

void PatternZozGameState::unloadPattern()
{
    if (gameRoot)
    {
        gameRoot->removeChild(dashNode);
        gameRoot->removeChild(finalNode);
    }
    dashNode.reset();
    finalNode.reset();
    // A tutorial's trip keeps which spots are filled for the round's return.
    const std::vector<bool> taken = pointTaken;
    PatternGameState::unloadPattern();
    if (tutorialReturn)
        pointTaken = taken;
}

tFixed PatternZozGameState::getBarPos(int slot, int axis)
{
    Debug::assertion(slot >= 0 && slot < kBarSlots && axis >= 0 && axis < 2, "No such place on the shirt game's bar");
    return tFixed(BarPlaces[slot][axis]);
}

int PatternZozGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    const int id = ZozPatternLevels::questionId(int(level), int(sublevel));
    Debug::assertion(id != -1, "INVALID LEVEL/SUBLEVEL IN ZOZ PATTERN GAME");
    return id;
}

void PatternZozGameState::clearAnswers()
{
    // The records stay in pieceInfos, the round's: only the pieces go.
    for (const DragUIPtr& piece : pieces)
    {
        PieceInfo* info = infoOf(piece.get());
        if (info && info->destination && gameRoot)
            gameRoot->removeChild(info->destination);
        if (info)
        {
            info->destination.reset();
            info->moving = false;
            info->flightPending = false;
        }
        detachRecord(piece);
    }
    PatternGameState::clearAnswers();
}

void PatternZozGameState::clearWrongAnswers()
{
    for (const DragUIPtr& piece : pieces)
    {
        PieceInfo* info = infoOf(piece.get());
        if (info && !info->isCA)
        {
            info->active = false;
            show(piece, false);
        }
    }
}

void PatternZozGameState::initQuestion()
{
    PatternGameState::initQuestion();
    std::fill(std::begin(barSlotTaken), std::end(barSlotTaken), false);
    selectCA();
    selectWA();
}

void PatternZozGameState::selectCA()
{
    const int n = int(points.size());
    const bool open =
        std::any_of(pieceInfos.begin(), pieceInfos.begin() + std::min<std::ptrdiff_t>(n, pieceInfos.size()),
                    [](const PieceInfo* info) { return info->active; });
    Debug::assertion(open, "The shirt has no empty spot left to ask for");
    targetIndex = std::rand() % n;
    while (!pieceInfos[std::size_t(targetIndex)]->active)
        targetIndex = std::rand() % n;
    const int slot = std::rand() % kBarSlots;
    pieceInfos[std::size_t(targetIndex)]->barSlot = slot;
    barSlotTaken[slot] = true;
    operand1 = -1;
    operand2 = -1;
    const ZozPatternLevels::Range range = ZozPatternLevels::answerRange(level, sublevel);
    const int drawn = Random<int>::intervalRandomExhaustive(range.low, range.high, &numberPool);
    answer = drawn;
    if (level == 1)
    {
        if (sublevel <= 1)
            operand1 = 1;
        else if (sublevel == 2 || sublevel == 4)
            answer = 2 * drawn + 1;
        else
            answer = 2 * (sublevel == 3 ? drawn : drawn + 1);
    }
    else if (level == 2)
    {
        const bool adding = sublevel % 2 == 0;
        if (adding)
        {
            const int a =
                sublevel == 0 ? Random<int>::intervalRandom(1, answer) : Random<int>::intervalRandom(11, answer - 1);
            operand1 = a;
            operand2 = answer - a;
        }
        else
        {
            const int b =
                sublevel == 1 ? Random<int>::intervalRandom(answer, 10) : Random<int>::intervalRandom(answer + 1, 20);
            operand1 = b;
            operand2 = b - answer;
        }
    }
    if (level == 0 && sublevel <= 1)
    {
        removeTargetNumber();
        targetNumberSprite = numberAt(answer, points[std::size_t(targetIndex)]);
    }
    pieceInfos[std::size_t(targetIndex)]->value = answer;
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(answer), kAskedNote));
    // The spot it is asked for, that a script drags the piece to.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(targetIndex), kSpotNote));
    kit.events.questionAsked({questionIndex, answer});
    std::cout << "Zoz's shirt asks for " << answer << " at spot " << targetIndex << std::endl;
}

void PatternZozGameState::selectWA()
{
    clearWrongAnswers();
    for (int made = 0; made < kBarSlots - 1; ++made)
    {
        int v = answer;
        while (v == answer)
        {
            if (level == 0)
            {
                v = std::rand() % 10 + 1;
                if ((sublevel == 4 && v >= answer) || (sublevel == 5 && v <= answer))
                    v = answer;
            }
            else if (level == 1 && sublevel <= 1)
                v = std::rand() % 20 + 1;
            else if (level == 1 && sublevel == 4)
                v = 2 * (std::rand() % 10 + 1);
            else if (level == 1 && sublevel == 5)
                v = 2 * (std::rand() % 10) + 1;
            else
                v = std::rand() % 21;
        }
        const std::string& name = pieceNames[std::size_t(std::rand()) % pieceNames.size()];
        PieceInfo* info = createPieceInfo(shirtFolder + "/" + name, -1);
        info->value = v;
        int slot = std::rand() % kBarSlots;
        while (barSlotTaken[slot])
            slot = std::rand() % kBarSlots;
        info->barSlot = slot;
        barSlotTaken[slot] = true;
        pieceInfos.push_back(info);
    }
}

std::string PatternZozGameState::labelPicture(int value, bool correct) const
{
    const int v = std::min(std::max(value, 0), 20);
    if (level == 1 && (sublevel == 2 || sublevel == 3) && !correct)
        return gfxFolder + "/letter_" + std::string(1, LETTERS[v]) + ".png";
    return gfxFolder + "/num_" + std::to_string(v) + ".png";
}

SpritePtr PatternZozGameState::numberAt(int value, const Vector2<tFixed>& at)
{
    SpritePtr number = sceneSprite(gfxFolder + "/num_" + std::to_string(std::min(std::max(value, 0), 20)) + ".png");
    if (number)
    {
        number->setPosition(at.x, at.y, kOnTopZ);
        gameRoot->addChild(number);
    }
    return number;
}

void PatternZozGameState::removeTargetNumber()
{
    if (targetNumberSprite && gameRoot)
        gameRoot->removeChild(targetNumberSprite);
    targetNumberSprite.reset();
}

std::string PatternZozGameState::equationLine(int level, int sublevel, int answer, int operand1, int operand2)
{
    const std::string a = std::to_string(answer);
    if (level == 1 && sublevel == 0)
        return std::to_string(answer - 3 * operand1) + ", " + std::to_string(answer - 2 * operand1) + ", " +
               std::to_string(answer - operand1) + ", _";
    if (level == 1 && sublevel == 1)
        return std::to_string(answer + 3 * operand1) + ", " + std::to_string(answer + 2 * operand1) + ", " +
               std::to_string(answer + operand1) + ", _";
    if (level != 2)
        return "";
    const std::string line =
        std::to_string(operand1) + (sublevel % 2 == 0 ? " + " : " - ") + std::to_string(operand2) + " = _";
    // A two-digit answer has a blank for each digit.
    return answer > 9 ? line + "_" : line;
}

TextPtr PatternZozGameState::makeLine(const std::string& text, tFixed z)
{
    FontPtr font = Font::fromFile(System::getPath() + "fonts/ZQRorer.ttf", FontSize);
    Debug::assertion(font != nullptr, "The shirt game's font could not be opened");
    TextPtr line(new Text(font, int(EquationWidth), int(EquationHeight), ColorRGBA<unsigned char>(0, 0, 0, 0)));
    line->horizontalAlignment = 1;
    line->verticalAlignment = 1;
    line->setText(text);
    line->setPosition(tFixed(325), tFixed(175), z);
    gameRoot->addChild(line);
    return line;
}

void PatternZozGameState::placePieces()
{
    const std::size_t n = points.size();
    for (std::size_t k = 0; k < pieceInfos.size(); ++k)
    {
        PieceInfo* info = pieceInfos[k];
        if (info->needsPiece)
        {
            DragUIPtr piece = createPiece(info);
            pieces.push_back(piece);
            gameRoot->addChild(piece);
            show(piece, false);
            info->needsPiece = false;
        }
        if (k >= pieces.size())
            continue;
        const DragUIPtr& piece = pieces[k];
        if (!info->active && k < n)
        {
            setPieceToPoint(piece.get(), points[k], true);
            PatternPiece::setDraggable(piece.get(), false);
            showFilled(int(k), true);
        }
        else if (info->active && info->barSlot != -1)
        {
            setPieceToPoint(piece.get(), barPoint(info->barSlot), false);
            show(piece, true);
        }
    }
    if (tutorialReturn)
    {
        blinkPoint(targetIndex, true);
        if (level == 0 && sublevel <= 1)
        {
            removeTargetNumber();
            targetNumberSprite = numberAt(answer, points[std::size_t(targetIndex)]);
        }
    }
    for (std::size_t k = 0; k < pieces.size() && k < pieceInfos.size(); ++k)
    {
        const PieceInfo* info = pieceInfos[k];
        // Scripts find a piece on offer by the number it carries.
        pieces[k]->setName(info->active && info->value != -1 ? "piece_" + std::to_string(info->value) : std::string());
        if (!info->active || info->value == -1 || pieces[k]->getChildQuantity() > LabelChild)
            continue;
        addLabel(pieces[k], labelPicture(info->value, info->isCA));
    }
    const std::string line = equationLine(level, sublevel, answer, operand1, operand2);
    if (!line.empty())
    {
        if (equationText && gameRoot)
            gameRoot->removeChild(equationText);
        equationText = makeLine(line, kOnTopZ);
    }
}

void PatternZozGameState::addLabel(const DragUIPtr& piece, const std::string& picture)
{
    const PieceInfo* info = infoOf(piece.get());
    if (SpritePtr label = sceneSprite(picture))
    {
        label->setPosition(info->halfWidth, info->halfHeight, LabelZ);
        piece->addChild(label);
    }
}

void PatternZozGameState::dropLabel(const DragUIPtr& piece)
{
    if (piece && piece->getChildQuantity() > LabelChild)
        piece->removeChild(piece->getChild(LabelChild));
}

void PatternZozGameState::showFilled(int k, bool shown)
{
    if (k >= 0 && std::size_t(k) < pointNodes.size())
        show(lookOf(pointNodes[std::size_t(k)], FilledLook), shown);
}

void PatternZozGameState::deadClickCallback(UIEventArgs const& args)
{
    const int k = args.sender ? args.sender->tag : -1;
    if (k >= 0 && std::size_t(k) < pointTaken.size() && !pointTaken[std::size_t(k)])
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
}

// The round.

std::string PatternZozGameState::midNumber(int n)
{
    if (n == 0)
        return britishLines() ? "KVB_BN_0232.ogg" : "KVB_BN_0230.ogg";
    char name[32];
    std::snprintf(name, sizeof name, "V9BN_OT_%02d_2.ogg", n);
    return name;
}

std::string PatternZozGameState::endNumber(int n)
{
    if (n == 0)
        return britishLines() ? "KVB_BN_0233.ogg" : "KVB_BN_0231.ogg";
    char name[32];
    std::snprintf(name, sizeof name, "V9BN_OT_%02d_3.ogg", n);
    return name;
}

void PatternZozGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || skipping)
        return;
    if (!player->getTutorialPlayed(Tutorials::Type(HowToPlayFlag)))
        howToPlay.start(FirstVisitLine);
    else
        audioPlayer->playSpeech(
            subintro_speech[std::rand() % 3],
            AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::questionPromptAudioCallback));
}

std::vector<std::string> PatternZozGameState::promptLines() const
{
    const bool first = questionIndex == 0;
    const int v = first ? 0 : std::rand() % 3;
    auto pick = [&](const char* firstLine, int again) -> Lines
    {
        char name[32];
        std::snprintf(name, sizeof name, "KVB_BN_%04d.ogg", again + v);
        return {first ? std::string(firstLine) : std::string(name)};
    };
    if (level == 0 && sublevel <= 3)
    {
        if (first)
            return {"KVB_BN_0149.ogg", endNumber(answer)};
        if (v == 0)
            return {"KVB_BN_0151.ogg", endNumber(answer)};
        return {v == 1 ? "KVB_BN_0152.ogg" : "KVB_BN_0153.ogg", midNumber(answer), "V9BN_OT_1531.ogg"};
    }
    if (level == 0 && sublevel == 4)
        return pick("KVB_BN_0154.ogg", 155);
    if (level == 0 && sublevel == 5)
        return pick("KVB_BN_0158.ogg", 159);
    if (level == 1 && sublevel == 0)
        return pick("KVB_BN_0170.ogg", 171);
    if (level == 1 && sublevel == 1)
        return pick("KVB_BN_0224.ogg", 171);
    if (level == 1 && (sublevel == 2 || sublevel == 4))
        return pick("KVB_BN_0162.ogg", 163);
    if (level == 1 && (sublevel == 3 || sublevel == 5))
        return pick("KVB_BN_0166.ogg", 167);
    if (level != 2)
        return {};
    const std::string sign = sublevel % 2 == 0 ? "KVB_BN_0176.ogg"
                             : britishLines()  ? "KVB_BN_0179.ogg"
                                               : "KVB_BN_0178.ogg";
    Lines lines = {"KVB_BN_0175.ogg", midNumber(operand1), sign, endNumber(operand2)};
    if (first)
        lines.insert(lines.end(),
                     {"KVB_BN_0228.ogg", midNumber(operand1), sign, endNumber(operand2), "KVB_BN_0229.ogg"});
    return lines;
}

void PatternZozGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished || dropJudged())
        return;
    const Lines lines = promptLines();
    if (lines.empty())
        return;
    audioPlayer->playSpeechList(
        lines, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::beginPlayAudioCallback));
    idleHint.restart();
    blinkPoint(targetIndex, true);
}

void PatternZozGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Stopped)
        hintRunning = false;
    if (args.status != AudioEventArgs::Finished)
        return;
    setRoundState(Waiting);
    hintRunning = false;
    idleHint.restart();
}

void PatternZozGameState::pieceCallback(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active || !PatternPiece::isDraggable(args.sender))
        return;
    PatternGameState::pieceCallback(args);
    if (info->pattern_slot != -1)
    {
        showFilled(info->pattern_slot, false);
        blinkPoint(targetIndex, true);
    }
}

void PatternZozGameState::dropCallback(UIEventArgs const& args)
{
    UIBase* piece = args.sender;
    PieceInfo* info = infoOf(piece);
    if (!info || !info->active || !PatternPiece::isDraggable(piece))
        return;
    const bool judging =
        roundState() == Prompting || roundState() == Waiting || (roundState() == Demonstrating && hintRunning);
    if (!judging)
    {
        setPieceToPoint(piece, barPoint(info->barSlot), false);
        return;
    }
    PatternGameState::dropCallback(args);
    if (!droppedOnPoint)
    {
        audioPlayer->playSfx(kResetSound, nullptr, kEffectVolume, false);
        return;
    }
    PatternPiece::setDraggable(piece, false);
    const bool letters = level == 1 && (sublevel == 2 || sublevel == 3);
    if (!checkCA())
    {
        judgeDrop(false, info->value);
        ++wrongCount;
        Lines lines;
        if (!letters)
            lines.push_back(endNumber(info->value));
        lines.push_back(WrongSound);
        if (wrongCount < 3)
        {
            lines.push_back(WA_encourage[Random<int>::intervalRandom(0, 4)]);
            if (wrongCount == 2)
                lines.push_back(SecondWrongLine);
        }
        else
            lines.insert(lines.end(), std::begin(ThirdWrongLines), std::end(ThirdWrongLines));
        setRoundState(WrongFeedback);
        audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PatternZozGameState::WAAudioCallback));
        return;
    }
    judgeDrop(true, info->value);
    if (level == 0 && sublevel <= 1)
        removeTargetNumber();
    if (info->index >= 0 && std::size_t(info->index) < pieces.size())
    {
        dropLabel(pieces[std::size_t(info->index)]);
        show(pieces[std::size_t(info->index)], false);
    }
    info->active = false;
    Lines lines = {kSnapSound, endNumber(answer), RightSound};
    if (praiseDue())
        lines.push_back(CA_encourage[Random<int>::intervalRandom(0, 4)]);
    if (smallSparkle && smallSparkleController && info->pattern_slot >= 0)
    {
        const Vector2<tFixed>& at = points[std::size_t(info->pattern_slot)];
        smallSparkle->setPosition(at.x + handheldOffsetX - SparkleInset, at.y + handheldOffsetY - SparkleInset,
                                  SparkleZ);
        smallSparkleController->pushAnimation("blam");
    }
    setRoundState(RightFeedback);
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &PatternZozGameState::CAAudioCallback));
    if (questionIndex + 1 >= std::int32_t(questionCount))
        shirtBadges();
}

void PatternZozGameState::WAAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Every piece on show that lies where it does not belong flies back to the bar.
    sendMisplacedBack();
    if (wrongCount < 3)
    {
        setRoundState(Prompting);
        audioPlayer->playSpeech(kHalfSecond, AudioEvent::fromMethod<PatternGameState>(
                                                 this, &PatternGameState::questionPromptAudioCallback));
        return;
    }
    // The third wrong drop: the answer flies in.
    setRoundState(ShowingAnswer);
    if (targetIndex >= 0 && std::size_t(targetIndex) < pieces.size())
    {
        UIBase* right = pieces[std::size_t(targetIndex)].get();
        infoOf(right)->pattern_slot = targetIndex;
        pointTaken[std::size_t(targetIndex)] = true;
        sendPieceToPoint(right, points[std::size_t(targetIndex)]);
    }
    wrongCount = 0;
}

void PatternZozGameState::arriveCallback(boost::shared_ptr<Object> object)
{
    PatternGameState::arriveCallback(object);
    if (roundState() != ShowingAnswer || !object || !object->isDerived(DragUI::RuntimeType))
        return;
    UIBase* piece = static_cast<UIBase*>(static_cast<DragUI*>(object.get()));
    PieceInfo* info = infoOf(piece);
    if (!info || info->pattern_slot == -1)
        return;
    // The answer shown stays where it landed.
    PatternPiece::setDraggable(piece, false);
    if (info->index >= 0 && std::size_t(info->index) < pieces.size())
        dropLabel(pieces[std::size_t(info->index)]);
    info->active = false;
}

void PatternZozGameState::CAAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    ++questionIndex;
    if (questionIndex < std::int32_t(questionCount))
        audioPlayer->playSpeech(
            kHalfSecond, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::gotoNextQuestCallback));
    else
        finishShirt();
    idleHint.restart();
}

void PatternZozGameState::finishShirt()
{
    show(dashNode, false);
    for (const NodePtr& node : pointNodes)
        show(node, false);
    show(finalNode, true);
    if (bigSparkleController)
        bigSparkleController->pushAnimation("blam");
    for (std::size_t k = 0; k < points.size() && k < pieces.size(); ++k)
    {
        setPieceToPoint(pieces[k].get(), points[k], true);
        PatternPiece::setDraggable(pieces[k].get(), false);
        showFilled(int(k), true);
    }
    removeTargetNumber();
    audioPlayer->playSpeech(OneSecond, AudioEvent::fromMethod(this, &PatternZozGameState::showShirtDoneCallback));
    setRoundState(OutroFading);
}

void PatternZozGameState::showShirtDoneCallback(AudioEventArgs const&) { startFade(); }

void PatternZozGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    advancing = false;
    initQuestion();
    placePieces();
    setRoundState(Prompting);
    audioPlayer->playSpeech(
        next_quest_prefix[std::rand() % 3],
        AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::questionPromptAudioCallback));
    PatternGameState::gotoNextQuestCallback(args);
}

std::string PatternZozGameState::idleLine() const { return IdleLine; }

void PatternZozGameState::testButtonCallback(UIEventArgs const& args)
{
    std::cout << "CC test button hit" << std::endl;
    PatternGameState::testButtonCallback(args);
}

// Hints.

void PatternZozGameState::playHint()
{
    hintLevel = (hintLevel + 1) % 3;
    hintRunning = true;
    if (hintLevel == 1)
    {
        if (!tutorialFor(level, sublevel, answer, operand1, operand2).first.empty())
        {
            playBaseTutorial();
            return;
        }
        // No module teaches this level: the demonstration comes instead.
        hintLevel = 2;
    }
    if (hintLevel == 0)
        audioPlayer->playSpeech(
            HintSound, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::questionPromptAudioCallback));
    else
        howToPlay.start(HintSound);
}

void PatternZozGameState::stopHint()
{
    if (hintRunning)
        audioPlayer->stopSpeech();
    demonstration.stop();
    if (roundState() == Demonstrating)
        howToPlay.takeDown();
    uiManager.touchEnabled = true;
    setRoundState(Waiting);
    blinkPoint(targetIndex, true);
}

// How to play, and the tutorial module.

void PatternZozGameState::loadHTP()
{
    PatternGameState::loadHTP();
    if (!skipping)
        howToPlay.load();
}

void PatternZozGameState::unloadHTP()
{
    PatternGameState::unloadHTP();
    howToPlay.unload();
}

std::pair<std::string, std::string> PatternZozGameState::tutorialFor(int level, int sublevel, int answer, int operand1,
                                                                     int operand2)
{
    const std::string number = "&myNum=" + std::to_string(answer);
    if (level == 0)
        return {TutorialModule, std::string(sublevel <= 3   ? "tutorialId=MN.1.1"
                                            : sublevel == 4 ? "tutorialId=MN.1.9"
                                                            : "tutorialId=MN.1.10") +
                                    number};
    if (level == 1)
        return {TutorialModule, std::string(sublevel == 0   ? "tutorialId=MN.1.2"
                                            : sublevel == 1 ? "tutorialId=MN.1.3"
                                                            : "tutorialId=MN.1.11") +
                                    number};
    if (level != 2)
        return {"", ""};
    const std::string tail = "&operand1=" + std::to_string(operand1) + "&operand2=" + std::to_string(operand2) +
                             "&result=" + std::to_string(answer);
    const char* id = sublevel == 0              ? "tutorialId=MF.1.1"
                     : sublevel == 1            ? "tutorialId=MF.1.2"
                     : sublevel == 2            ? "tutorialId=MF.2.1"
                     : operand1 % 10 < operand2 ? "tutorialId=MF.2.4"
                                                : "tutorialId=MF.2.3";
    return {FactsModule, id + tail};
}

void PatternZozGameState::playBaseTutorial()
{
    // The pieces are built again when the screen comes back from the module.
    for (const DragUIPtr& piece : pieces)
        if (PieceInfo* info = infoOf(piece.get()))
            info->needsPiece = true;
    const std::pair<std::string, std::string> tutorial = tutorialFor(level, sublevel, answer, operand1, operand2);
    const std::string path = std::string(CSystemData::Instance()->GetBaseTutorialPath()) + tutorial.first;
    std::cout << "tutorialPath: " << path << ", swfName: " << tutorial.first << ", vars: " << tutorial.second
              << std::endl;
    Debug::write(tutorial.second, DebugLevel::Information);
    Application::PushGameState(new FlashState(path, tutorial.second));
    tutorialReturn = true;
}

// Scene.

void PatternZozGameState::loadHardwareButtons() { backButton = loadBackButton("Zoz", BackKeyZ); }

bool PatternZozGameState::paperUp() const { return level == 0 || (level == 1 && sublevel >= 2); }

SpritePtr PatternZozGameState::paperSprite()
{
    return sceneSprite(gfxFolder + (paperUp() ? "/paper_up.png" : "/paper_down.png"));
}

void PatternZozGameState::loadPaper()
{
    paper = paperSprite();
    if (paper)
        gameRoot->addChild(paper);
}

CharacterPtr PatternZozGameState::addCharacter(const std::string& name, CharacterControllerPtr& controller)
{
    CharacterPtr character = startedCharacter(name, "idleoff", controller);
    if (character)
        orthographicRoot->addChild(character);
    return character;
}

void PatternZozGameState::loadSparkle()
{
    bigSparkle = addCharacter("sparklefull", bigSparkleController);
    if (bigSparkle)
        bigSparkle->setPosition(handheldOffsetX - tFixed(5), handheldOffsetY - tFixed(5), SparkleZ);
    smallSparkle = addCharacter("sparklesmall", smallSparkleController);
}

std::vector<std::string> PatternZozGameState::outroPictures(int colour, int animal, int print)
{
    static const char* const prints[] = {"abc", "smiley", "love", "cool", "flower", "star", "bolt", "chicken"};
    static const char* const animals[] = {"dog", "cat", "rabbit", "elephant", "pig", "bear", "monkey", "bit"};
    static const char* const endings[] = {"_blue", "_brown", "_pink", "_yellow", "_purple", "_blue", "_brown"};
    const auto pick = [](int value) { return value >= 0 && value < 8 ? value : 0; };
    const int c = pick(colour);
    return {"outro_zoz/body" + std::to_string(c + 1) + ".png",
            std::string("outro_zoz/shirt_") + prints[pick(print)] + ".png",
            std::string("outro_zoz/") + animals[pick(animal)] + (c < 7 ? endings[c] : "_blue") + ".png"};
}

void PatternZozGameState::loadOutro()
{
    PatternGameState::loadOutro();
    const std::vector<std::string> pictures = outroPictures(player->picks[0], player->picks[1], player->picks[2]);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (SpritePtr picture = sceneSprite(pictures[i]))
        {
            // The body stands to the right; the print and the animal lie where they are drawn.
            if (i == 0)
                picture->movePosition(tFixed(69), tFixed(-11), tFixed());
            outroRoot->addChild(picture);
        }
    addTitleScene("star");
    outroStar = startedCharacter("star", "idle", outroStarController);
    if (outroStar)
    {
        show(outroStar, false);
        outroRoot->addChild(outroStar);
    }
}

// Round end.

void PatternZozGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    PatternGameState::gotoRoundEndCallback(args);
    scoreRound();
}

void PatternZozGameState::scoreRound()
{
    const RoundEnd::Game game = {GameCharacter::Zoz, LS_Game::Pattern, AchievementName::Type(8),
                                 ZozPatternLevels::kReviewLevel};
    const RoundOutcome outcome = RoundEnd(*player, *this, game).finish(score, ZozPatternRule(), logEvent);
    kit.events.roundEnded(outcome);
    Lines lines;
    if (outcome.grade() == 2)
    {
        for (const char* line : GradeTwoLines[Random<int>::intervalRandom(0, 2)])
            if (line)
                lines.push_back(line);
        RoundEnd::awardStar(*player, *this, GameCharacter::Zoz, 3, lines, StarLine, FirstStarLine);
    }
    else if (outcome.grade() == 1)
        lines.push_back(GradeOneLines[Random<int>::intervalRandom(0, 2)]);
    else
        lines.assign(3, OneSecond);
    audioPlayer->playSpeechList(
        lines, AudioEvent::fromMethod<PatternGameState>(this, &PatternGameState::roundEndAudioCallback));
}

void PatternZozGameState::roundEndAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The star shows as its sound starts.
        if (outroStar && outroStarController && audioPlayer->getSpeechAtIndex(unsigned(args.index + 1)) == StarSound)
        {
            show(outroStar, true);
            outroStarController->pushAnimation("blam");
        }
        return;
    }
    if (args.status == AudioEventArgs::Finished)
        PatternGameState::roundEndAudioCallback(args);
}

void PatternZozGameState::shirtBadges()
{
    // Only a shirt the child finished with their own drop counts.
    ++player->zozPatternCount;
    if (player->zozPatternCount > 0)
        RoundEnd::grantBadge(*player, *this, BadgeName::Type(ShirtBadgeFirst));
    if (player->zozPatternCount > 4)
        RoundEnd::grantBadge(*player, *this, BadgeName::Type(ShirtBadgeFifth));
    if (player->hasAllBadges())
        RoundEnd::grantBadge(*player, *this, BadgeName::UltimateBadge);
}

} // namespace Vandrel
