/*
 * Runs a round of a number game in which the child drags numbered pieces from a bar onto the open
 * spots of a shirt. loadPattern makes one record per spot and marks some as filled; each question
 * then picks an open spot, gives its piece the answer and adds wrong pieces. pieceInfos and
 * allPieces run in step: entry k of both belongs to spot k while k is below the spot count, and
 * wrong pieces follow. The audio steps lead from prompt to drop to feedback. A trip to a tutorial
 * module leaves and re-enters the state, with tutorialReturn keeping the question alive.
 */
#include "Vandrel/Pattern/PatternZozGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Pattern/ZozPatternLevels.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PatternZozGameState::RuntimeType("Vandrel.PatternZozGameState", &PatternGameState::RuntimeType);

const char* const PatternZozGameState::kDataFile = "data/zoz_data.json";
const char* const PatternZozGameState::kAskedNote = "shirt question asked";
const char* const PatternZozGameState::kSpotNote = "shirt spot asked";
// Raw values have 65536 units to one, as LabelZ's 3276 for 0.05 shows, so this is about 2.05 and
// kUnderZ about -12.05.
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

// The bar's seven places, where the pieces' centres wait.
const int BarPlaces[PatternZozGameState::kBarSlots][2] = {{275, 120}, {325, 120}, {375, 120}, {300, 80},
                                                          {350, 80},  {300, 40},  {350, 40}};

const char* const FirstVisitLine = "KVB_ZOZ_0149.ogg";
const char* const IdleLine = "KVB_BN_0180.ogg";
const char* const SecondWrongLine = "KVB_BN_0206.ogg";
const char* const ThirdWrongLines[] = {"KVB_ZOZ_0043.ogg", "KVB_BN_0050.ogg"};
const char* const OneSecond = "one_second_silence.ogg";
const char* const Music = "h_SX_ZozGame1Music_6.ogg";
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
const char* const GradeTwoLines[][2] = {
    {"KVB_ZOZ_0166.ogg", nullptr}, {"KVB_CHK_0008.ogg", "KVB_ZOZ_0169.ogg"}, {"KVB_ZOZ_0170.ogg", nullptr}};
const char* const GradeOneLines[] = {"KVB_ZOZ_0174.ogg", "KVB_ZOZ_0175.ogg", "KVB_ZOZ_0178.ogg"};
const char* const StarLine = "KVB_ZOZ_0172.ogg";
const char* const FirstStarLine = "KVB_ZOZ_0173.ogg";

const int HowToPlayFlag = 7;
// Children count from 0, so the label is a piece's third child, and a child count above 2 means
// the piece already has one.
const int LabelChild = 2;
const int ShirtBadgeFirst = 0;               // the first shirt
const int ShirtBadgeFifth = 1;               // the fifth
const tFixed LabelZ = tFixed::fromRaw(3276); // 0.05

// Frees a piece's record that the game keeps itself: the piece no longer points at it.
void detachRecord(const DragUIPtr& piece)
{
    // Null pieces and other kinds of drag object are passed over; the static cast is valid only
    // after the type check.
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
    : dataFile(dataFile), spotAsked(kNoTarget), scene(*this), howToPlay(*this)
{
    std::fill(std::begin(barSlotTaken), std::end(barSlotTaken), false);
}

PatternZozGameState::~PatternZozGameState()
{
    // The records are the game's: the pieces let go of them before they are freed.
    for (const DragUIPtr& piece : allPieces)
        detachRecord(piece);
    // A normal exit has already emptied the list, so this frees records only when the state ends
    // without one, such as during a tutorial trip.
    for (PieceInfo* info : pieceInfos)
        delete info;
}

// Life cycle.

void PatternZozGameState::enter()
{
    if (tutorialReturn)
        hinting = false;
    // determineQuestionID is static, so it can be handed over as a plain function pointer.
    openActivity(GameCharacter::Zoz, "ZOZ3", &determineQuestionID);
    VozidevUdevGameState::enter();
}

void PatternZozGameState::load()
{
    std::cout << "level/sublevel in: " << RoundEnd::levelText(level, sublevel) << std::endl;
    replayLowerLevel(GameCharacter::Zoz, LS_Game::Pattern);
    // Must be set before loadPattern runs, which subtracts it from the number of spots to decide
    // how many start filled.
    questionCount = ZozPatternLevels::kQuestions;
    loadScene();
    if (!skipping())
    {
        scene.load();
        loadOutro();
    }
    VozidevUdevGameState::load();
}

void PatternZozGameState::begin()
{
    // Read once at the start, because the flag itself is cleared further down. On the way back the
    // old question is kept, so nothing is drawn again.
    const bool back = tutorialReturn;
    if (!back && !skipping())
    {
        // One entry per possible answer, all unused. It must be sized before initQuestion, whose
        // draw takes the pool; the clamp to 0 stops a negative size from turning into a huge
        // unsigned one.
        numberPool.assign(std::size_t(std::max(0, ZozPatternLevels::answerRange(level, sublevel).size())), false);
        initQuestion();
        audioPlayer->setMusicVolume(kMusicVolume);
        audioPlayer->playMusic(Music, true);
    }
    // Runs after initQuestion on a fresh round, since it places pieces by the bar places and
    // values chosen there. On a tutorial's return it rebuilds the pieces from the kept records.
    if (!skipping())
        placePieces();
    PatternGameState::begin();
    // The return from a tutorial is over: later exits close the activity again.
    tutorialReturn = false;
    skipRound(skipping());
}

void PatternZozGameState::answerShown()
{
    // Raised before the base class runs, so that code run from there already reads the new count.
    ++asked;
    PatternGameState::answerShown();
}

void PatternZozGameState::exit()
{
    PatternGameState::exit();
    // On a tutorial trip the records survive with their values, bar places and active flags, which
    // is what lets placePieces show the same question again.
    if (!tutorialReturn)
    {
        for (PieceInfo* info : pieceInfos)
            delete info;
        pieceInfos.clear();
    }
    numberPool.clear();
    spotNames.clear();
    equation.reset();
    numberOnSpot.reset();
    scene.release();
    gameScene.reset();
    outroScene.reset();
    fade.release();
}

// Data and questions.

void PatternZozGameState::loadData()
{
    readPatternData(dataFile, &ZozPatternLevels::problems<NRX::Value>, "Zoz's shirt game");
}

void PatternZozGameState::loadPattern(unsigned p)
{
    targetPoints.clear();
    design = std::int32_t(p);
    // A skipped round builds no shirt, so targetPoints stays empty.
    if (skipping())
        return;
    addTitleScene(gfxFolder);
    // From here on the local design, the JSON entry, hides the member of the same name that was
    // just set to p.
    const NRX::Value design = designData["pattern"][p];
    designName = design["name"].asString();
    shirtPictures = gfxFolder + "_" + designName;
    addTitleScene(shirtPictures);
    readEdges();
    const NRX::Value spots = design["pieces"];
    // Each spot is an array of x, y and picture name, with x and y relative to the pattern's
    // corner: x 40 with patternLeft 100 gives 140.
    for (unsigned k = 0; k < spots.size(); ++k)
        targetPoints.push_back(
            Vector2<tFixed>(tFixed(spots[k][0u].asInt()) + patternLeft, tFixed(spots[k][1u].asInt()) + patternBottom));
    scene.buildShirt(spots);
    // On a tutorial's return the records and the filled spots are those of the running round;
    // making them again would lose the question and double the list.
    if (!tutorialReturn)
    {
        pointHeld.assign(targetPoints.size(), false);
        // These must be the first records pushed: the rest of the class takes record k for spot k,
        // and the second argument stores that index in the record.
        for (unsigned k = 0; k < spots.size(); ++k)
            pieceInfos.push_back(createPieceInfo(shirtPictures + "/" + spots[k][2u].asString(), int(k)));
        // All but the round's spots are filled already.
        const int n = int(targetPoints.size());
        // Leaves one open spot per question. With 12 spots and 5 questions, 7 are filled; with no
        // more spots than questions, none are.
        for (int filled = 0; filled < n - int(questionCount); ++filled)
        {
            // Asks for a spot still active, so that the same spot is not filled twice and the
            // count of open ones comes out right.
            const int r = drawUntil(n, [this](int r) { return pieceInfos[std::size_t(r)]->active; });
            pieceInfos[std::size_t(r)]->pattern_slot = r;
            pieceInfos[std::size_t(r)]->active = false;
            pointHeld[std::size_t(r)] = true;
        }
        PatternGameState::loadPattern(p);
    }
    // Stands outside the tutorialReturn test because exit empties the names on a tutorial trip
    // too, and selectWA needs them for the next question.
    for (unsigned k = 0; k < spots.size(); ++k)
        spotNames.push_back(spots[k][2u].asString());
}

void PatternZozGameState::unloadPattern()
{
    scene.unloadShirt();
    // A tutorial's trip keeps which spots are filled for the round's return.
    const std::vector<bool> taken = pointHeld;
    PatternGameState::unloadPattern();
    if (tutorialReturn)
        pointHeld = taken;
}

tFixed PatternZozGameState::getBarPos(int slot, int axis)
{
    // Axis 0 is x and axis 1 is y: slot 3, axis 1 gives 80.
    Debug::assertion(slot >= 0 && slot < kBarSlots && axis >= 0 && axis < 2, "No such place on the shirt game's bar");
    return tFixed(BarPlaces[slot][axis]);
}

int PatternZozGameState::determineQuestionID(int level, int sublevel)
{
    const int id = ZozPatternLevels::questionId(level, sublevel);
    Debug::assertion(id != -1, "INVALID LEVEL/SUBLEVEL IN ZOZ PATTERN GAME");
    return id;
}

void PatternZozGameState::clearAnswers()
{
    // The records stay in pieceInfos, the round's: only the pieces go.
    for (const DragUIPtr& piece : allPieces)
    {
        // The record has to be fetched before detachRecord cuts the piece's link to it.
        PieceInfo* info = infoOf(piece.get());
        if (info && info->destination && gameScene)
            gameScene->removeChild(info->destination);
        if (info)
        {
            // The record can outlive its piece, so its flight state is reset here; otherwise a
            // rebuilt piece would start with the old flight's flags and target.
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
    // Wrong pieces are switched off and hidden but not erased. Erasing them would shift the later
    // entries and break the match between pieceInfos and allPieces.
    for (const DragUIPtr& piece : allPieces)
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
    // The bar is emptied first, then the right piece takes a place, then the wrong ones share what
    // is left. selectWA also needs the question that selectCA draws.
    std::fill(std::begin(barSlotTaken), std::end(barSlotTaken), false);
    selectCA();
    selectWA();
}

void PatternZozGameState::selectCA()
{
    const int n = int(targetPoints.size());
    // Only the first n records belong to spots, so wrong pieces further back must not count as
    // open ones. The min keeps the range inside the list if it is shorter than n.
    const bool open =
        std::any_of(pieceInfos.begin(), pieceInfos.begin() + std::min<std::ptrdiff_t>(n, pieceInfos.size()),
                    [](const PieceInfo* info) { return info->active; });
    Debug::assertion(open, "The shirt has no empty spot left to ask for");
    spotAsked = drawUntil(n, [this](int k) { return pieceInfos[std::size_t(k)]->active; });
    const int slot = std::rand() % kBarSlots;
    pieceInfos[std::size_t(spotAsked)]->barSlot = slot;
    barSlotTaken[slot] = true;
    question.draw(level, sublevel, numberPool);
    // Levels count from 0: in the first two sublevels of the first level the answer is also
    // written on the spot itself, so the old number goes before the new one is made.
    if (level == 0 && sublevel <= 1)
    {
        removeTargetNumber();
        numberOnSpot = scene.numberAt(question.answer, targetPoints[std::size_t(spotAsked)]);
    }
    // Until now the spot's record had no part in a question; with a bar place and a value it
    // becomes the piece on offer.
    pieceInfos[std::size_t(spotAsked)]->value = question.answer;
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(question.answer), kAskedNote));
    // The spot it is asked for, that a script drags the piece to.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(spotAsked), kSpotNote));
    kit.events.questionAsked({asked, question.answer});
    std::cout << "Zoz's shirt asks for " << question.answer << " at spot " << spotAsked << std::endl;
}

void PatternZozGameState::selectWA()
{
    clearWrongAnswers();
    // Six wrong pieces and the right one fill the seven bar places. The records go on the end of
    // the list: with 10 spots the first question adds entries 10 to 15, the second 16 to 21.
    for (int made = 0; made < kBarSlots - 1; ++made)
    {
        const int v = question.wrongValue();
        // The picture is drawn from the shirt's own pieces, so a wrong piece can look just like
        // the right one and the number has to decide.
        const std::string& name = spotNames[std::size_t(std::rand()) % spotNames.size()];
        // Index -1 marks a piece that belongs to no spot; code that looks up a piece by index
        // tests for it.
        PieceInfo* info = createPieceInfo(shirtPictures + "/" + name, -1);
        info->value = v;
        const int slot = drawUntil(kBarSlots, [this](int slot) { return !barSlotTaken[slot]; });
        info->barSlot = slot;
        barSlotTaken[slot] = true;
        pieceInfos.push_back(info);
    }
}

void PatternZozGameState::removeTargetNumber()
{
    if (numberOnSpot && gameScene)
        gameScene->removeChild(numberOnSpot);
    numberOnSpot.reset();
}

void PatternZozGameState::placePieces()
{
    const std::size_t n = targetPoints.size();
    for (std::size_t k = 0; k < pieceInfos.size(); ++k)
    {
        PieceInfo* info = pieceInfos[k];
        // Walking the records in order and appending keeps allPieces in step with pieceInfos. New
        // records need a piece, and playBaseTutorial sets the flag again for those whose pieces
        // will be rebuilt.
        if (info->needsPiece)
        {
            DragUIPtr piece = createPiece(info);
            allPieces.push_back(piece);
            gameScene->addChild(piece);
            show(piece, false);
            info->needsPiece = false;
        }
        if (k >= allPieces.size())
            continue;
        const DragUIPtr& piece = allPieces[k];
        // An inactive record below n is a filled spot. Inactive wrong pieces, from n on, match
        // neither branch and stay hidden, as do open spots not asked for yet, whose barSlot is
        // still -1.
        if (!info->active && k < n)
        {
            setPieceToPoint(piece.get(), targetPoints[k], true);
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
        // exit dropped the number on the spot, so the asked spot's marks are made again for the
        // kept question.
        blinkPoint(spotAsked, true);
        if (level == 0 && sublevel <= 1)
        {
            removeTargetNumber();
            numberOnSpot = scene.numberAt(question.answer, targetPoints[std::size_t(spotAsked)]);
        }
    }
    for (std::size_t k = 0; k < allPieces.size() && k < pieceInfos.size(); ++k)
    {
        // An active piece with the value 7 is named "piece_7"; others get an empty name, so a
        // number from an earlier question is not found by mistake.
        const PieceInfo* info = pieceInfos[k];
        // Scripts find a piece on offer by the number it carries.
        allPieces[k]->setName(info->active && info->value != -1 ? "piece_" + std::to_string(info->value)
                                                                : std::string());
        // Runs over old pieces as well as new ones, so the child count keeps a second label off a
        // piece that has one. The value -1 means no number was given.
        if (!info->active || info->value == -1 || allPieces[k]->getChildQuantity() > LabelChild)
            continue;
        addLabel(allPieces[k], question.labelPicture(gfxFolder, info->value, info->isCA));
    }
    const std::string line = question.equationLine();
    if (!line.empty())
    {
        // The line from the question before is taken out first, or the two would lie on top of
        // each other. An empty line leaves the equation as it is.
        if (equation && gameScene)
            gameScene->removeChild(equation);
        equation = scene.makeLine(line, kOnTopZ);
    }
}

void PatternZozGameState::addLabel(const DragUIPtr& piece, const std::string& picture)
{
    const PieceInfo* info = infoOf(piece.get());
    if (SpritePtr label = sceneSprite(picture))
    {
        // Half the width and half the height put the label at the piece's middle.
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
    // Takes -1 and indices past the last spot without doing anything, so callers may pass a spot
    // unchecked.
    if (k >= 0 && std::size_t(k) < targetNodes.size())
        show(lookOf(targetNodes[std::size_t(k)], FilledLook), shown);
}

void PatternZozGameState::deadClickCallback(UIEventArgs const& args)
{
    // The sender's tag is the spot's index. A missing sender gives -1, and spots that already hold
    // a piece stay silent.
    const int k = args.sender ? args.sender->tag : -1;
    if (k >= 0 && std::size_t(k) < pointHeld.size() && !pointHeld[std::size_t(k)])
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
}

// The round.

void PatternZozGameState::enterIntroAudio()
{
    // The first visit starts the how-to-play demonstration; later visits say one of the three
    // opening lines and go on to the question.
    if (!player->getTutorialPlayed(Tutorials::Type(HowToPlayFlag)))
        howToPlay.start(FirstVisitLine);
    else
        say({subintro_speech[std::rand() % 3]}, QuestionPromptAudio);
}

void PatternZozGameState::enterQuestionPromptAudio()
{
    const Lines lines = question.promptLines(asked == 0);
    if (lines.empty())
        return;
    // Two steps are named: one for the speech running to its end, one for it being stopped.
    say(lines, BeginPlayAudio, BeginPlayStopped);
    idleHint.restart();
    blinkPoint(spotAsked, true);
}

void PatternZozGameState::enterBeginPlayAudio()
{
    setRoundState(Waiting);
    // Ends the special case in dropCallback that judges drops during a hint's demonstration.
    hinting = false;
    idleHint.restart();
}

void PatternZozGameState::pieceCallback(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active || !PatternPiece::isDraggable(args.sender))
        return;
    PatternGameState::pieceCallback(args);
    // The piece is being lifted off a spot, so the spot's filled look goes and the asked spot is
    // marked again.
    if (info->pattern_slot != -1)
    {
        showFilled(info->pattern_slot, false);
        blinkPoint(spotAsked, true);
    }
}

void PatternZozGameState::dropCallback(UIEventArgs const& args)
{
    UIBase* piece = args.sender;
    PieceInfo* info = infoOf(piece);
    if (!info || !info->active || !PatternPiece::isDraggable(piece))
        return;
    // A drop counts while the question is spoken, while the game waits, and during a demonstration
    // started as a hint. At other times, such as during feedback, the piece just returns to its
    // bar place.
    const bool judging =
        roundState() == Prompting || roundState() == Waiting || (roundState() == Demonstrating && hinting);
    if (!judging)
    {
        setPieceToPoint(piece, barPoint(info->barSlot), false);
        return;
    }
    PatternGameState::dropCallback(args);
    // The base class decides whether the piece hit a spot. A miss costs nothing: it is not judged
    // and does not raise wrongDrops.
    if (!landedOnPoint)
    {
        audioPlayer->playSfx(kResetSound, nullptr, kEffectVolume, false);
        return;
    }
    // Locked before judging, so the piece cannot be dragged off again while the feedback plays.
    PatternPiece::setDraggable(piece, false);
    const bool letters = question.letters();
    if (!checkCA())
    {
        judgeDrop(false, info->value);
        ++wrongDrops;
        Lines lines;
        // Questions asked in letters leave out the spoken number of the wrong piece.
        if (!letters)
            lines.push_back(ZozPatternQuestion::endNumber(info->value));
        lines.push_back(kWrongSound);
        // First wrong drop: one encouragement. Second: an encouragement and SecondWrongLine.
        // Third: both ThirdWrongLines instead, after which enterWAAudio shows the answer.
        if (wrongDrops < 3)
        {
            lines.push_back(WA_encourage[Random<int>::intervalRandom(0, 4)]);
            if (wrongDrops == 2)
                lines.push_back(SecondWrongLine);
        }
        else
            lines.insert(lines.end(), std::begin(ThirdWrongLines), std::end(ThirdWrongLines));
        setRoundState(WrongFeedback);
        say(lines, WAAudio);
        return;
    }
    judgeDrop(true, info->value);
    if (level == 0 && sublevel <= 1)
        removeTargetNumber();
    if (info->index >= 0 && std::size_t(info->index) < allPieces.size())
    {
        dropLabel(allPieces[std::size_t(info->index)]);
        show(allPieces[std::size_t(info->index)], false);
    }
    // An inactive spot record cannot be asked for again by selectCA, and placePieces treats its
    // spot as filled from now on.
    info->active = false;
    Lines lines = {kSnapSound, ZozPatternQuestion::endNumber(question.answer), kRightSound};
    if (roundScore.praiseDue())
        lines.push_back(CA_encourage[Random<int>::intervalRandom(0, 4)]);
    if (info->pattern_slot >= 0)
        scene.sparkleAt(targetPoints[std::size_t(info->pattern_slot)]);
    setRoundState(RightFeedback);
    say(lines, CAAudio);
    // asked is raised only later, in enterCAAudio, hence the + 1: on the last of 5 questions it is
    // still 4 here.
    if (asked + 1 >= std::int32_t(questionCount))
        shirtBadges();
}

void PatternZozGameState::enterWAAudio()
{
    // Every piece on show that lies where it does not belong flies back to the bar.
    sendMisplacedBack();
    // After the first and second wrong drop the same question is asked again, following half a
    // second of silence.
    if (wrongDrops < 3)
    {
        setRoundState(Prompting);
        say({kHalfSecond}, QuestionPromptAudio);
        return;
    }
    // The third wrong drop: the answer flies in.
    showAnswer(spotAsked);
}

void PatternZozGameState::answerLanded(const PieceInfo& info)
{
    if (info.index >= 0 && std::size_t(info.index) < allPieces.size())
        dropLabel(allPieces[std::size_t(info.index)]);
}

void PatternZozGameState::enterCAAudio() { ++asked; }

void PatternZozGameState::roundComplete()
{
    scene.finish();
    // Puts each spot's own piece in place, including any the child had not placed there. Stopping
    // at targetPoints.size() leaves out the wrong pieces behind them.
    for (std::size_t k = 0; k < targetPoints.size() && k < allPieces.size(); ++k)
    {
        setPieceToPoint(allPieces[k].get(), targetPoints[k], true);
        PatternPiece::setDraggable(allPieces[k].get(), false);
        showFilled(int(k), true);
    }
    removeTargetNumber();
    // The finished shirt shown, the outro's fade starts.
    say({OneSecond}, StartFade, StartFade);
    setRoundState(OutroFading);
}

void PatternZozGameState::enterGotoNextQuest()
{
    initQuestion();
    // Must follow initQuestion, which adds the records that still need pieces and sets the bar
    // places used here.
    placePieces();
    setRoundState(Prompting);
    say({next_quest_prefix[std::rand() % 3]}, QuestionPromptAudio);
}

std::string PatternZozGameState::idleLine() const { return IdleLine; }

// Hints.

void PatternZozGameState::playHint()
{
    // Hints go round in three: 1 opens the tutorial module, 2 demonstrates, 0 repeats the
    // question. From 0, a level with a module gives 1, 2, 0; one without gives 2, 0, 2, since 1 is
    // turned into 2 below.
    hintLevel = (hintLevel + 1) % 3;
    hinting = true;
    if (hintLevel == 1)
    {
        if (!question.tutorial().first.empty())
        {
            playBaseTutorial();
            return;
        }
        // No module teaches this level: the demonstration comes instead.
        hintLevel = 2;
    }
    if (hintLevel == 0)
        say({kHintSound}, QuestionPromptAudio);
    else
        howToPlay.start(kHintSound);
}

void PatternZozGameState::hintStopped() { blinkPoint(spotAsked, true); }

// The tutorial module.

void PatternZozGameState::playBaseTutorial()
{
    // The pieces are built again when the screen comes back from the module.
    for (const DragUIPtr& piece : allPieces)
        if (PieceInfo* info = infoOf(piece.get()))
            info->needsPiece = true;
    const std::pair<std::string, std::string> tutorial = question.tutorial();
    const std::string path = std::string(CSystemData::Instance()->GetBaseTutorialPath()) + tutorial.first;
    std::cout << "tutorialPath: " << path << ", swfName: " << tutorial.first << ", vars: " << tutorial.second
              << std::endl;
    Debug::write(tutorial.second, DebugLevel::Information);
    Application::PushGameState(new FlashState(path, tutorial.second));
    // With this set, exit keeps the records, unloadPattern keeps the filled spots, and loadPattern
    // and begin do not start a new round. begin clears it on the way back.
    tutorialReturn = true;
}

// Scene.

void PatternZozGameState::loadOutro()
{
    PatternGameState::loadOutro();
    scene.loadOutro();
}

// Round end.

void PatternZozGameState::scoreRound()
{
    const RoundOutcome outcome =
        finishRound({GameCharacter::Zoz, LS_Game::Pattern, AchievementName::Type(8), ZozPatternLevels::kReviewLevel},
                    ZozPatternRule());
    Lines lines;
    if (outcome.grade() == 2)
    {
        // Each row holds one or two lines, with null filling the short ones, so nulls are skipped.
        for (const char* line : GradeTwoLines[Random<int>::intervalRandom(0, 2)])
            if (line)
                lines.push_back(line);
        RoundEnd::awardStar(*player, *this, GameCharacter::Zoz, 3, lines, StarLine, FirstStarLine);
    }
    else if (outcome.grade() == 1)
        lines.push_back(GradeOneLines[Random<int>::intervalRandom(0, 2)]);
    else
        lines.assign(3, OneSecond);
    // Speaks through a callback of its own instead of naming a next step, because the star has to
    // appear partway through the list.
    kit.say(lines, AudioPlayer::AudioEvent::fromMethod(this, &PatternZozGameState::roundEndAudioCallback));
}

void PatternZozGameState::roundEndAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // The star shows as its sound starts.
        if (audioPlayer->getSpeechAtIndex(unsigned(args.index + 1)) == StarSound)
            scene.showStar();
        return;
    }
    if (args.status == AudioEventArgs::Finished)
        kit.steps.enterNow(RoundEndAudio);
}

void PatternZozGameState::shirtBadges()
{
    // Only a shirt the child finished with their own drop counts.
    ++player->zozPatternCount;
    // The tests are "at least", not "exactly": the first badge is asked for from the first shirt
    // on, the other from the fifth, and again on later shirts.
    if (player->zozPatternCount > 0)
        RoundEnd::grantBadge(*player, *this, BadgeName::Type(ShirtBadgeFirst));
    if (player->zozPatternCount > 4)
        RoundEnd::grantBadge(*player, *this, BadgeName::Type(ShirtBadgeFifth));
    // Checked last, because a badge granted just above may be the one that completes the set.
    if (player->hasAllBadges())
        RoundEnd::grantBadge(*player, *this, BadgeName::UltimateBadge);
}

} // namespace Vandrel
