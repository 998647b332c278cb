#include "Vandrel/Pattern/PatternZadGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/ZadPatternLevels.h"
#include "Vandrel/Pattern/ZadPatternRule.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PatternZadGameState::RuntimeType("Vandrel.PatternZadGameState", &PatternGameState::RuntimeType);

const char* const PatternZadGameState::kDataFile = "data/zad_data.json";
const char* const PatternZadGameState::kHoleNote = "zad map hole asked";

int PatternZadGameState::last_selected_CA_idx = 0;

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

const char* const subintro_speech[] = {"KVB_ZAD_0172.ogg", "KVB_ZAD_0173.ogg", "KVB_ZAD_0174.ogg"};
const char* const CA_encourage[] = {"KVB_ZAD_0178.ogg", "KVB_ZAD_0179.ogg", "KVB_ZAD_0180.ogg", "KVB_ZAD_0181.ogg",
                                    "KVB_ZAD_0182.ogg"};
const char* const WA_encourage[] = {"KVB_ZAD_0187.ogg", "KVB_ZAD_0188.ogg", "KVB_ZAD_0189.ogg", "KVB_ZAD_0194.ogg"};
const char* const end_up[] = {"KVB_ZAD_0195.ogg", "KVB_ZAD_0196.ogg", "KVB_ZAD_0200.ogg"};
const char* const end_stay[] = {"KVB_ZAD_0204.ogg", "KVB_ZAD_0205.ogg", "KVB_ZAD_0206.ogg"};
const char* const end_down[] = {"KVB_ZAD_2001.ogg"};
const char* const next_quest_prompt[] = {"KVB_BN_0482.ogg", "KVB_BN_0483.ogg", "KVB_BN_0484.ogg",
                                         "KVB_BN_0485.ogg", "KVB_BN_0486.ogg", "KVB_BN_0487.ogg"};
// The line naming placed shape k (21 and 22 are named in code).
const char* const shape_fact[] = {"KVB_ZAD_0343.ogg", "KVB_ZAD_0348.ogg", "KVB_ZAD_0348.ogg", "KVB_ZAD_0347.ogg",
                                  "KVB_ZAD_0347.ogg", "KVB_ZAD_0349.ogg", "KVB_ZAD_0349.ogg", "KVB_ZAD_0345.ogg",
                                  "KVB_ZAD_0345.ogg", "KVB_ZAD_0346.ogg", "KVB_ZAD_0346.ogg", "KVB_ZAD_0344.ogg",
                                  "KVB_ZAD_0344.ogg", "KVB_ZAD_0342.ogg", "KVB_ZAD_0340.ogg", "KVB_ZAD_0355.ogg",
                                  "KVB_ZAD_0355.ogg", "KVB_ZAD_0353.ogg", "KVB_ZAD_0353.ogg", "KVB_ZAD_0354.ogg",
                                  "KVB_ZAD_0354.ogg"};
const int ShapeFacts = int(sizeof(shape_fact) / sizeof(shape_fact[0]));

const char* const BasicLeadIn = "KVB_ZAD_0168.ogg";
const char* const QuestionPrompt = "KVB_BN_0476.ogg";
const char* const FlashingHoleLine = "KVB_BN_0489.ogg";
const char* const ThirdWrongLines[] = {"KVB_ZAD_0190.ogg", "KVB_BN_0493.ogg"};
const char* const BigShapeName = "JOPBN0010.ogg";
const char* const BritishEraser = "KVB_BN_0564.ogg";
const char* const Music = "h_SX_ZadGame1Music_6.ogg";
const char* const BackSound = "h_WIXL_BackSfx_6.ogg";
const char* const SparkleSound = "h_SX_SparkleSfx_6.ogg";
const char* const RotateSound = "h_SX_ShapeRotateSfx_6.ogg";
const char* const RotationLeadIn = "KVB_ZAD_0169.ogg";
const char* const TurnReminder = "KVB_BN_0479.ogg";
const char* const TurnedRightLine = "KVB_BN_0490.ogg";
const char* const SelectFirstLine = "KVB_BN_0488.ogg";
// A press and release closer than this are a tap, which selects a piece for turning.
const unsigned TapMs = 200;
// The tilt that turns the selected piece, and the level it must come back within first.
const int TiltTurn = 11;
const int TiltLevel = 4;

bool isBritishOrAustralian() { return Player::country == 2 || Player::country == 3; }

} // namespace

PatternZadGameState::PatternZadGameState(const std::string& dataFile)
    : dataFile(dataFile), flashingHole(-1), lastWrongHole(-1), tiltLatched(false), pieceHeld(nullptr), map(*this),
      scene(*this), howToPlay(*this)
{
    barSlotUsed.fill(false);
}

PatternZadGameState::~PatternZadGameState() = default;

// Life cycle.

void PatternZadGameState::enter()
{
    openActivity(GameCharacter::Zad, "ZAD1", &determineQuestionID);
    VozidevUdevGameState::enter();
}

void PatternZadGameState::load()
{
    std::cout << "level/sublevel in: " << RoundEnd::levelText(level, sublevel) << std::endl;
    replayLowerLevel(GameCharacter::Zad, LS_Game::Pattern);
    std::cout << "level/sublevel rand: " << RoundEnd::levelText(level, sublevel) << std::endl;
    questionCount = unsigned(ZadPatternLevels::correctPieces(level, sublevel));
    loadScene();
    if (!skipping() && isRotationRound())
        scene.loadRotateButton();
    if (!skipping())
        scene.loadBackButton();
    VozidevUdevGameState::load();
}

void PatternZadGameState::begin()
{
    PatternGameState::begin();
    if (skipRound(skipping()))
        return;
    initQuestion();
    audioPlayer->setMusicVolume(kMusicVolume);
    audioPlayer->playMusic(Music, true);
}

void PatternZadGameState::exit()
{
    PatternGameState::exit();
    scene.release();
}

// Data and questions.

void PatternZadGameState::loadData()
{
    readPatternData(dataFile, &ZadPatternLevels::problems<NRX::Value>, "Zad's map game");
}

std::string PatternZadGameState::scenePrefix() const { return gfxFolder + "_" + designName; }

void PatternZadGameState::loadPattern(unsigned p)
{
    map.build(p);
    PatternGameState::loadPattern(p);
}

std::string PatternZadGameState::shapeSpeech(int k) const
{
    if (k == 14 && level != 3)
        return BigShapeName;
    if ((k == 21 || k == 22) && isBritishOrAustralian())
        return BritishEraser;
    return designData["shape_speech"][unsigned(k)].asString();
}

std::vector<std::string> PatternZadGameState::shapeLine(int k) const
{
    if (k == 13)
        return {level == 3 ? shape_fact[13] : "KVB_ZAD_0341.ogg"};
    if (k == 14)
        return {level == 3 ? shape_fact[14] : "KVB_ZAD_0339.ogg"};
    if (k == 21 || k == 22)
        return {isBritishOrAustralian() ? "KVB_ZAD_0352.ogg" : "KVB_ZAD_0350.ogg", "KVB_ZAD_0351.ogg"};
    if (k >= 0 && k < ShapeFacts)
        return {shape_fact[k]};
    return {};
}

bool PatternZadGameState::isRotationRound() const { return ZadPatternLevels::isRotation(level, sublevel); }

void PatternZadGameState::clearAnswers()
{
    PatternGameState::clearAnswers();
    pieceInfos.clear();
}

tFixed PatternZadGameState::getBarPos(int slot, int axis)
{
    return tFixed(axis == 0 ? ZadPatternLevels::barX(slot) : ZadPatternLevels::barY(slot));
}

int PatternZadGameState::determineQuestionID(int level, int sublevel)
{
    const int id = ZadPatternLevels::questionId(level, sublevel);
    Debug::assertion(id != -1, "INVALID LEVEL/SUBLEVEL IN ZAD PATTERN GAME");
    return id;
}

void PatternZadGameState::initQuestion()
{
    PatternGameState::initQuestion();
    barSlotUsed.fill(false);
    map.selectCA();
    map.selectWA();
    tellNextHole();
}

void PatternZadGameState::tellNextHole()
{
    // Scripts answer each hole as it is asked, as they answer the other games' questions.
    for (int hole : holesAsked)
        if (!pointHeld[std::size_t(hole)])
        {
            CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(hole), kHoleNote));
            kit.events.questionAsked({asked, hole});
            return;
        }
}

// Drops and hints.

void PatternZadGameState::pieceCallback(UIEventArgs const& args)
{
    PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active)
        return;
    info->pressMs = int(lastFrameMs);
    if (!PatternPiece::isDraggable(args.sender))
        return;
    pieceHeld = args.sender;
    PatternGameState::pieceCallback(args);
    if (info->pattern_slot != -1)
        show(lookOf(targetNodes[std::size_t(info->pattern_slot)], FilledLook), false);
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    if (!audioPlayer->isSpeechPlaying() && !info->speech.empty())
        audioPlayer->playSpeech(info->speech);
}

void PatternZadGameState::dropCallback(UIEventArgs const& args)
{
    pieceHeld = nullptr;
    UIBase* piece = args.sender;
    PieceInfo* info = infoOf(piece);
    if (!info || !info->active || !PatternPiece::isDraggable(piece))
        return;
    const bool accepted =
        ((roundState() >= Prompting && roundState() <= WrongFeedback) || (roundState() == Demonstrating && hinting)) &&
        wrongDrops < 3;
    if (!accepted)
    {
        setPieceToPoint(piece, barPoint(info->barSlot), false);
        return;
    }
    // A shape held through the hint's demonstration ends it: the drop is judged on the
    // question's board, which no later step of the demonstration would give back.
    if (roundState() == Demonstrating)
        stopHint();
    if (isRotationRound() && lastFrameMs - unsigned(info->pressMs) < TapMs)
        select(piece, !info->selected);
    PatternGameState::dropCallback(args);
    if (!landedOnPoint)
    {
        // The release showed the released look: a selected piece keeps its highlight.
        if (info->selected && piece->getChildQuantity() > 1)
        {
            show(piece->getChild(0), false);
            show(piece->getChild(1), true);
        }
        return;
    }
    if (isRotationRound())
        select(piece, false);
    PatternPiece::setDraggable(piece, false);
    idleHint.restart();
    if (checkCA())
    {
        if (isRotationRound())
            select(nullptr, false);
        judgeDrop(true, info->pattern_slot);
        ++asked;
        piece->cullMode = Spatial::CullHidden;
        info->active = false;
        std::vector<std::string> lines = {BackSound, kRightSound};
        if (roundScore.praiseDue())
            lines.push_back(CA_encourage[Random<int>::intervalRandom(0, 4)]);
        for (const std::string& line : shapeLine(info->index))
            lines.push_back(line);
        hinting = false;
        setRoundState(RightFeedback);
        wrongDrops = 0;
        say(lines, CAAudio, CAAudio);
    }
    else
    {
        judgeDrop(false, info->pattern_slot);
        ++wrongDrops;
        std::vector<std::string> lines = {kWrongSound};
        if (wrongDrops < 3)
            lines.push_back(WA_encourage[Random<int>::intervalRandom(0, 3)]);
        else
        {
            lines.insert(lines.end(), std::begin(ThirdWrongLines), std::end(ThirdWrongLines));
            ++asked;
        }
        hinting = false;
        setRoundState(WrongFeedback);
        say(lines, WAAudio);
        // Every misplaced piece on show goes back to the bar.
        const int left = sendMisplacedBack();
        if (left != -1)
            lastWrongHole = left;
    }
    repaintPoints();
}

bool PatternZadGameState::customDropCheck(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    return info && info->rotation == 0;
}

void PatternZadGameState::customDropCAEffect(UIEventArgs const& args)
{
    if (args.sender && args.sender->getChildQuantity() > 0)
        show(args.sender->getChild(0), false);
}

void PatternZadGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    PatternGameState::processTouchEvent(touch);
    if (touch.touchState != 1 || !pieceHeld)
        return;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    getCenter(pieceHeld, x, y, radius);
    const int k = findNearestPoint(x, y, radius);
    repaintPoints();
    if (k != -1)
    {
        // The hole the piece would snap into lights up.
        show(lookOf(targetNodes[std::size_t(k)], HoleLook), false);
        show(lookOf(targetNodes[std::size_t(k)], HighlightLook), true);
        show(lookOf(targetNodes[std::size_t(k)], FilledLook), false);
    }
}

void PatternZadGameState::repaintPoints()
{
    for (std::size_t k = 0; k < targetNodes.size(); ++k)
    {
        const bool taken = k < pointHeld.size() && pointHeld[k];
        show(lookOf(targetNodes[k], HoleLook), !taken);
        show(lookOf(targetNodes[k], HighlightLook), false);
        show(lookOf(targetNodes[k], FilledLook), taken);
    }
}

void PatternZadGameState::showMap()
{
    // The map's panel is plain: its shapes are the points' filled looks, its gaps their holes.
    for (const NodePtr& node : targetNodes)
        show(node, true);
}

int PatternZadGameState::randomFreePoint()
{
    if (std::find(pointHeld.begin(), pointHeld.end(), false) == pointHeld.end())
        return -1;
    return drawUntil(int(targetPoints.size()), [this](int k) { return !pointHeld[std::size_t(k)]; });
}

void PatternZadGameState::playHint()
{
    hintLevel = (hintLevel + 1) % 3;
    hinting = true;
    if (hintLevel == 0)
    {
        say({kHintSound}, QuestionPromptAudio);
        return;
    }
    if (hintLevel == 1)
    {
        flashingHole = randomFreePoint();
        blinkPoint(flashingHole, true);
        std::vector<std::string> lines = {kHintSound, FlashingHoleLine, QuestionPrompt};
        if (isRotationRound())
            lines.push_back(TurnedRightLine);
        say(lines, BeginPlayAudio);
        return;
    }
    howToPlay.start(kHintSound, isRotationRound());
}

void PatternZadGameState::hintStopped()
{
    for (std::size_t k = 0; k < targetNodes.size(); ++k)
        blinkPoint(int(k), false);
}

std::string PatternZadGameState::idleLine() const { return QuestionPrompt; }

// Scene.

void PatternZadGameState::loadBG()
{
    if (skipping())
        return;
    scene.load();
    PatternGameState::loadBG();
}

void PatternZadGameState::mapComesIn()
{
    showMap();
    for (const DragUIPtr& piece : allPieces)
        if (infoOf(piece.get())->active)
            show(piece, true);
}

void PatternZadGameState::boardComesIn()
{
    if (demonstrationDue())
        howToPlay.showBoard();
}

bool PatternZadGameState::demonstrationDue() const
{
    return !player->getTutorialPlayed(Tutorials::Type(10)) ||
           (isRotationRound() && !player->getTutorialPlayed(Tutorials::Type(11)));
}

// The round.

void PatternZadGameState::enterIntroAudio()
{
    // The HUD comes in with the intro line.
    scene.comeIn();
    if (isRotationRound() && !player->getTutorialPlayed(Tutorials::Type(11)))
        howToPlay.start(RotationLeadIn, true);
    else if (!player->getTutorialPlayed(Tutorials::Type(10)))
        howToPlay.start(BasicLeadIn, false);
    else
        say({subintro_speech[Random<int>::intervalRandom(0, 2)]}, QuestionPromptAudio);
}

void PatternZadGameState::enterQuestionPromptAudio()
{
    std::vector<std::string> lines = {QuestionPrompt};
    if (isRotationRound())
        lines.push_back(TurnReminder);
    say(lines, BeginPlayAudio);
    idleHint.restart();
    if (!hinting)
        setRoundState(Prompting);
}

void PatternZadGameState::enterBeginPlayAudio()
{
    blinkPoint(flashingHole, false);
    setRoundState(Waiting);
    idleHint.restart();
}

void PatternZadGameState::answerShown()
{
    if (asked < std::int32_t(questionCount))
        setRoundState(Prompting);
    PatternGameState::answerShown();
}

void PatternZadGameState::roundComplete()
{
    setRoundState(OutroFading);
    say({kHalfSecond}, GotoRoundEnd, GotoRoundEndStopped);
}

void PatternZadGameState::enterWAAudio()
{
    if (wrongDrops == 1)
    {
        setRoundState(Prompting);
        say({kHalfSecond}, QuestionPromptAudio);
        return;
    }
    if (wrongDrops == 2)
    {
        // With every point taken no hole is lit.
        flashingHole = randomFreePoint();
        blinkPoint(flashingHole, true);
        std::vector<std::string> lines = {FlashingHoleLine};
        if (isRotationRound())
            lines.push_back(TurnedRightLine);
        say(lines, BeginPlayAudio);
        return;
    }
    // The third wrong drop: the answer flies in, upright, and is named.
    UIBase* answer = showAnswer(lastWrongHole);
    if (!answer)
        return;
    PieceInfo* info = infoOf(answer);
    info->rotation = 0;
    ZadPatternMap::turnImages(answer, 0);
    audioPlayer->playSpeechList(shapeLine(info->index));
}

void PatternZadGameState::enterGotoNextQuest()
{
    setRoundState(Prompting);
    say({next_quest_prompt[std::rand() % 6]}, BeginPlayAudio);
    tellNextHole();
}

void PatternZadGameState::scoreRound()
{
    const RoundOutcome outcome =
        finishRound({GameCharacter::Zad, LS_Game::Pattern, AchievementName::Type(9), ZadPatternLevels::kMasteredLevel},
                    ZadPatternRule());
    // The end line goes by this round's score alone.
    const char* line = outcome.decision.kind == RoundDecision::Drops ? end_down[0]
                       : outcome.grade() == 2                        ? end_up[Random<int>::intervalRandom(0, 2)]
                       : outcome.grade() == 1                        ? end_stay[Random<int>::intervalRandom(0, 2)]
                                                                     : end_down[0];
    say({line}, RoundEndAudio);
    for (const NodePtr& node : targetNodes)
        show(node, false);
    audioPlayer->playSfx(SparkleSound, nullptr, kEffectVolume, false);
    scene.burst();
}

// Turning.

void PatternZadGameState::select(UIBase* piece, bool selected)
{
    // One piece at most is selected: a new selection drops the old one.
    if (selected || !piece)
        for (const DragUIPtr& other : allPieces)
        {
            infoOf(other.get())->selected = false;
            if (other->getChildQuantity() > 1)
            {
                show(other->getChild(0), true);
                show(other->getChild(1), false);
            }
        }
    if (piece)
    {
        infoOf(piece)->selected = selected;
        if (piece->getChildQuantity() > 1)
        {
            show(piece->getChild(0), !selected);
            show(piece->getChild(1), selected);
        }
    }
    showRotateButton();
}

void PatternZadGameState::showRotateButton()
{
    const bool any = std::any_of(allPieces.begin(), allPieces.end(),
                                 [](const DragUIPtr& piece) { return infoOf(piece.get())->selected; });
    scene.showRotateButton(any);
}

void PatternZadGameState::turnSelected(int by)
{
    for (const DragUIPtr& piece : allPieces)
    {
        PieceInfo* info = infoOf(piece.get());
        if (!info->selected)
            continue;
        info->rotation = (info->rotation + by) % 360;
        ZadPatternMap::turnImages(piece.get(), info->rotation);
        audioPlayer->playSfx(RotateSound, nullptr, kEffectVolume, false);
    }
}

void PatternZadGameState::rotatePress(UIEventArgs const&)
{
    // The highlight rests while the button is held.
    scene.holdRotateButton(true);
}

void PatternZadGameState::rotatePieces(UIEventArgs const&)
{
    scene.holdRotateButton(false);
    turnSelected(270);
}

void PatternZadGameState::rotatePiecesNo(UIEventArgs const&)
{
    playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    if (!audioPlayer->isSpeechPlaying())
        audioPlayer->playSpeech(SelectFirstLine);
}

void PatternZadGameState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    const int tilt = sample.accelX;
    if (!tiltLatched && (tilt < -TiltTurn || tilt > TiltTurn))
    {
        // The latch holds only when a piece turned.
        tiltLatched = std::any_of(allPieces.begin(), allPieces.end(),
                                  [](const DragUIPtr& piece) { return infoOf(piece.get())->selected; });
        turnSelected(tilt < -TiltTurn ? 270 : 90);
    }
    if (tiltLatched && tilt >= -TiltLevel && tilt <= TiltLevel)
        tiltLatched = false;
}

void PatternZadGameState::rolloffCallback(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active || !isRotationRound() || !info->selected || args.sender->getChildQuantity() < 2)
        return;
    show(args.sender->getChild(0), false);
    show(args.sender->getChild(1), true);
}

} // namespace Vandrel
