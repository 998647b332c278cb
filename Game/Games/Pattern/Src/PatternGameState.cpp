/*
 * Runs one round of a pattern game: pieces are dragged from a bar onto target points and judged,
 * and the round is scored at the end. The constructor ties the steps that follow spoken lines to
 * actions, while update() polls for the rest: the fade, a landed answer and the end of the round.
 * A piece's pattern_slot and the pointHeld flags describe the same occupancy, so code that changes
 * one has to change the other. Hidden pieces count as settled: the restacking, checking and
 * sending-back loops pass over them, and the point's filled look stands in their place.
 */
#include "Vandrel/Pattern/PatternGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Pattern/PatternHowToPlay.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "NRX/CJSonFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Vandrel
{

const Rtti PatternGameState::RuntimeType("Vandrel.PatternGameState", &VozidevUdevGameState::RuntimeType);

const char* const PatternGameState::kResetSound = "h_SX_ShapeResetSfx_6.ogg";
const char* const PatternGameState::kSnapSound = "h_SX_ShapeSnappingInSfx_6.ogg";
const char* const PatternGameState::kHalfSecond = "half_second_silence.ogg";

const tFixed PatternGameState::kRestZ = tFixed(2);
// Raw 0x1999 is 6553/65536, just under 0.1. Stacked from 2, the eleventh shown piece lies at about
// 2.9999, still under kLiftedZ; a twelfth would lie at about 3.1, above a lifted piece.
const tFixed PatternGameState::kStackStep = tFixed::fromRaw(0x1999);
const tFixed PatternGameState::kLiftedZ = tFixed(3);
const tFixed PatternGameState::kSnappedZ = tFixed(-3);

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

// The link to the next question after a shown answer.
const char* const NextAfterAnswer = "ZOHBN0321.ogg";
const tFixed RootZ = tFixed(-2);
const tFixed BackgroundZ = tFixed(-1.5);
const tFixed QuitDialogZ = tFixed(5);
// The tablet's help key, which the outro hides.
const std::size_t HelpKey = 2;
// The highlight of a point flashes four times a second.
const unsigned BlinkMs = 250;
// A piece snaps when its centre is nearer a free point than this share of its half diagonal.
const float SnapShare = 0.75f;

// Pixels to raw 16.16 fixed point, cut toward zero: 1.5 gives 98304. The cast needs a value that
// fits, so pixels must stay within about 32767 either way.
std::int32_t truncated(float pixels) { return static_cast<std::int32_t>(pixels * 65536.0f); }

} // namespace

// idleHint holds a reference to lastFrameMs and demonstration one to guide, so both work on this
// object's live members. howToPlayBoard stays null unless a game sets it, and its users here test
// for that.
PatternGameState::PatternGameState()
    : lastFrameMs(0), hinting(false), hintLevel(-1), level(0), sublevel(0), asked(0), questionCount(0),
      roundShare(0.0f), wrongDrops(0), gameIdx(0), design(0), landedOnPoint(false), departing(false), quitChosen(false),
      kit(audioPlayer), demonstration(guide), idleHint(*this, lastFrameMs), quitAsk(*this), howToPlayBoard(nullptr),
      phase(0), answerDone(false)
{
    useKit(kit);
    // Either answer holds the advance and the home key until its line has been heard; no
    // gives them back, yes leaves through the dialog's pop (exit records the activity).
    quitAsk.closing = [this](bool yes)
    {
        // update() leaves a finished round only while departing is false, and answerKeys() ignores
        // the home key while it is true, so this one flag holds both back.
        departing = true;
        quitChosen = yes;
    };
    quitAsk.answered = [this](bool yes)
    {
        if (!yes)
            departing = false;
    };
    quitAsk.activity = [this] { idleHint.restart(); };
    quitAsk.pauses(idleHint);
    kit.steps.setRows({
        {IntroAudio, [this] { enterIntroAudio(); }},
        {QuestionPromptAudio,
         [this]
         {
             if (!dropJudged())
                 enterQuestionPromptAudio();
         }},
        {BeginPlayAudio, [this] { enterBeginPlayAudio(); }},
        {BeginPlayStopped, [this] { hinting = false; }},
        {GotoNextQuest,
         [this]
         {
             hintLevel = -1;
             enterGotoNextQuest();
         }},
        {CAAudio,
         [this]
         {
             // The game's own handling of the right answer runs first, then nextQuestion() decides
             // between another question and the end of the round.
             enterCAAudio();
             nextQuestion(kHalfSecond);
             idleHint.restart();
         }},
        {WAAudio, [this] { enterWAAudio(); }},
        {IdleHintAudio, [this] { idleHint.restart(); }},
        {StartFade, [this] { startFade(); }},
        {GotoRoundEnd,
         [this]
         {
             // The share has to be stored before scoreRound(), because finishRound() takes the
             // result from roundShare.
             roundShare = roundScore.share(questionCount);
             scoreRound();
         }},
        {GotoRoundEndStopped, [this] { roundShare = roundScore.share(questionCount); }},
        {RoundEndAudio, [this] { setRoundState(RoundOver); }},
    });
}

// exit() empties allPieces, so after a normal exit nothing is released here a second time.
PatternGameState::~PatternGameState()
{
    for (const DragUIPtr& piece : allPieces)
        PatternPiece::release(piece, gameScene);
}

// Life cycle.

void PatternGameState::loadScene()
{
    // The order matters: the roots must exist before points and pieces are added to them, and the
    // data must be loaded before chosenPattern() looks into it. The outro's root starts hidden and
    // is shown by changeScene().
    roundScore.open(questionCount);
    uiManager.setActiveUIScene(orthographicRoot, true);
    gameScene.reset(new Node());
    gameScene->setPosition(handheldOffsetX, handheldOffsetY, RootZ);
    orthographicRoot->addChild(gameScene);
    outroScene.reset(new Node());
    outroScene->setPosition(handheldOffsetX, handheldOffsetY, RootZ);
    outroScene->cullMode = Spatial::CullHidden;
    orthographicRoot->addChild(outroScene);
    loadData();
    design = std::int32_t(chosenPattern());
    loadPattern(unsigned(design));
    loadBG();
    loadHTP();
    loadQC();
}

// The player's three picks are shared out by game index, so game 4 uses pick 1. A pick below 0 or
// past the list gives pattern 0, as pick 8 does with eight patterns; so does an empty list, and
// the caller cannot tell that case from a real pick of 0.
unsigned PatternGameState::chosenPattern() const
{
    const int pick = player->picks[gameIdx % 3];
    const NRX::Value patterns = designData["pattern"];
    if (pick >= 0 && unsigned(pick) < patterns.size())
        return unsigned(pick);
    Debug::write("The pattern pick " + std::to_string(pick) + " is not one of the " + std::to_string(patterns.size()) +
                     " patterns: pattern 0 is played",
                 4);
    return 0;
}

// Loads the game's data and checks it with the rules passed in. A path starting with a slash is
// used as it is, others are taken from the system path. On failure the reason goes into unplayable
// (the first broken rule only), designData is emptied so that no half-valid data is used later,
// and gameIdx and gfxFolder keep their old values.
bool PatternGameState::readPatternData(const std::string& dataFile,
                                       const std::function<std::vector<std::string>(const NRX::Value&)>& rules,
                                       const std::string& game)
{
    const std::string path = !dataFile.empty() && dataFile[0] == '/' ? dataFile : System::getPath() + dataFile;
    NRX::CJSonFile file(Glib::ustring(path), 0);
    const bool read = file.Load();
    designData = file.GetRoot()["pattern_data"];
    if (!read)
        unplayable = "cannot read " + path;
    else
    {
        const std::vector<std::string> problems = rules(designData);
        if (!problems.empty())
            unplayable = path + ", pattern_data: " + problems.front();
    }
    if (!unplayable.empty())
    {
        designData = NRX::Value();
        Debug::write(game + " skipped: " + unplayable + "\n", DebugLevel::Warning);
        return false;
    }
    gameIdx = designData["game_idx"].asInt();
    gfxFolder = designData["gfx_folder"].asString();
    return true;
}

// Turns the four edges into 16.16 fixed point, so 0.5 becomes raw 32768. Points are positioned
// from the left and bottom edges and drops are tested against all four, so this has to run before
// either.
void PatternGameState::readEdges()
{
    const NRX::Value edges = designData["pattern_edges"];
    const auto edge = [&](const char* side) { return tFixed::fromRaw(std::int32_t(edges[side].asDouble() * 65536.0)); };
    patternLeft = edge("left");
    patternRight = edge("right");
    patternBottom = edge("bottom");
    patternTop = edge("top");
}

void PatternGameState::begin()
{
    // Back from a tutorial the round goes on where it was.
    if (!tutorialReturn)
    {
        setRoundState(0);
        // Data that cannot be played leaves the round as it ends: nothing comes in.
        say({kHalfSecond}, skipping() ? StepRunner::kStay : IntroAudio);
    }
    // lastFrameMs is written in update(), so here it is still 0 or the time of a frame before the
    // tutorial. Counting the idle time from it would bring the hint too early.
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void PatternGameState::update(unsigned ms)
{
    // 0 stands for no frame yet. Taking the current time makes the first step 0 ms long instead of
    // the whole clock reading.
    if (lastFrameMs == 0)
        lastFrameMs = ms;
    if (phase == OutroFading && fade.isFading())
        updateFade(float(ms - lastFrameMs));
    if (phase == RoundOver && !departing)
    {
        // Set before advancing, so the next frames do not advance again.
        departing = true;
        AdvanceToNextGameStage();
    }
    // The shown answer is finished when both its line and its flight are over, whichever ends
    // later. answerDone is set first because the phase may still be ShowingAnswer on the next
    // frame, which would otherwise call answerShown() again.
    if (phase == ShowingAnswer && !answerDone && !isSpeechPlaying() && !anyPieceFlying())
    {
        answerDone = true;
        answerShown();
    }
    // sendPieceToPoint() only marks a flight as pending; it gets under way from here.
    for (const DragUIPtr& piece : allPieces)
        PatternPiece::startFlight(*piece);
    demonstration.update(ms);
    idleHint.update(ms, waitingForDrop() && !quitAsk.isShown());
    // Kept until after the fade and the idle hint, which both measure from the previous frame's
    // time.
    lastFrameMs = ms;
    VozidevUdevGameState::update(ms);
}

void PatternGameState::exit()
{
    // The loader thread may still be building the scene, so it has to finish before anything is
    // taken apart.
    joinLoader();
    // A tutorial's trip keeps the activity open for the round's return.
    if (!tutorialReturn)
        RoundEnd::closeActivity(logEvent, ExitReason::Left);
    std::cout << "PatternGameState::Exit" << std::endl;
    demonstration.stop();
    clearAnswers();
    unloadPattern();
    unloadHTP();
    unloadQC();
    VozidevUdevGameState::exit();
}

void PatternGameState::setRoundState(std::int32_t state)
{
    // Entering the current phase again does nothing: listeners get no second stepEntered and
    // answerDone is not reset.
    if (state == phase)
        return;
    phase = state;
    if (state == ShowingAnswer)
        answerDone = false;
    kit.events.stepEntered(state);
}

// Pieces and points.

DragUIPtr PatternGameState::createPiece(PieceInfo* info)
{
    Debug::assertion(info != nullptr, "A pattern piece needs its record");
    PatternPiecePtr piece(
        new PatternPiece(sceneSprite(info->name + ".png"), sceneSprite(info->name + "_hilite.png"), info));
    piece->pressEvent += UIBase::UIEvent::fromMethod(this, &PatternGameState::pieceCallback);
    piece->releaseEvent += UIBase::UIEvent::fromMethod(this, &PatternGameState::dropCallback);
    piece->centerOnPress = false;
    // sendPieceToPoint() asserts that this mover exists, so a piece made in another way needs one
    // too before it can fly.
    PatternPiece::addFlightMover(*piece);
    return piece;
}

// Builds a target point as a node with three hidden looks. The order of `looks` must match the
// indexes HighlightLook and FilledLook, and the order of calls gives the point its number in
// targetNodes, which must agree with targetPoints.
NodePtr PatternGameState::addPointNode(const std::string& base, const char* const (&looks)[3], std::int32_t blinkEnd,
                                       tFixed z)
{
    NodePtr node(new Node());
    for (const char* look : looks)
    {
        SpritePtr sprite = sceneSprite(base + look);
        // A missing picture gets an empty node, so the looks after it keep their indexes.
        node->addChild(sprite ? SpatialPtr(sprite) : SpatialPtr(new Node()));
        show(node->getChild(node->getChildQuantity() - 1), false);
    }
    BlinkControllerPtr blink(new BlinkController(BlinkMs));
    // With the largest time limit the blink is in effect ended by settlePoint() or blinkPoint(),
    // which expect it as controller 0 of the highlight.
    blink->maxTime = UINT32_MAX;
    blink->endMode = blinkEnd;
    node->getChild(HighlightLook)->addController(blink);
    node->setPosition(patternLeft, patternBottom, z);
    targetNodes.push_back(node);
    gameScene->addChild(node);
    return node;
}

// Draws from 0 to n - 1 until `fits` accepts. n must be above 0, and at least one value must fit,
// or the loop never ends. With n = 3 and only 2 fitting, draws of 0 and 1 are thrown away.
int PatternGameState::drawUntil(int n, const std::function<bool(int)>& fits)
{
    int k = std::rand() % n;
    while (!fits(k))
        k = std::rand() % n;
    return k;
}

void PatternGameState::clearAnswers()
{
    for (const DragUIPtr& piece : allPieces)
        PatternPiece::release(piece, gameScene);
    allPieces.clear();
}

void PatternGameState::unloadPattern()
{
    std::cout << "unloadpattern" << std::endl;
    targetPoints.clear();
    clearAnswers();
    for (const NodePtr& point : targetNodes)
        if (point && gameScene)
            gameScene->removeChild(point);
    targetNodes.clear();
    pointHeld.clear();
}

// A piece's position is its corner, so the centre is the position plus half the size, and the
// radius is half the diagonal. With half sizes 30 and 40 at (100, 200), the centre is (130, 240)
// and the radius 50.
void PatternGameState::getCenter(UIBase* piece, float& x, float& y, float& radius)
{
    const PieceInfo* info = infoOf(piece);
    Debug::assertion(info != nullptr, "Only a pattern piece has a centre");
    const float hx = float(info->halfWidth);
    const float hy = float(info->halfHeight);
    radius = std::sqrt(hx * hx + hy * hy);
    const Vector3<tFixed>& at = piece->localTransform.getTranslation();
    x = float(tFixed(hx).raw() + at.x.raw()) / 65536.0f;
    y = float(tFixed(hy).raw() + at.y.raw()) / 65536.0f;
}

// Finds the nearest free point to a centre, or -1 when none is near enough. With a radius of 50
// the distance must be below 37.5; exactly 37.5 does not snap. Held points are passed over,
// including the one the dragged piece itself still holds.
int PatternGameState::findNearestPoint(float x, float y, float radius)
{
    int best = -1;
    float bestDistance = -1.0f;
    for (std::size_t k = 0; k < targetPoints.size(); ++k)
    {
        if (k < pointHeld.size() && pointHeld[k])
            continue;
        const float dx = float(truncated(x) - targetPoints[k].x.raw()) / 65536.0f;
        const float dy = float(truncated(y) - targetPoints[k].y.raw()) / 65536.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The first of equally near points keeps its place.
        if (best == -1 || d < bestDistance)
        {
            best = int(k);
            bestDistance = d;
        }
    }
    return best != -1 && SnapShare * radius > bestDistance ? best : -1;
}

// `point` is where the piece's centre goes, hence the half sizes taken off. A snapped piece goes
// to -3, beneath the background's -1.5, and the point's filled look shows in its place.
void PatternGameState::setPieceToPoint(UIBase* piece, Vector2<tFixed> point, bool snapped)
{
    const PieceInfo* info = infoOf(piece);
    Debug::assertion(info != nullptr, "Only a pattern piece goes to a point");
    piece->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, snapped ? kSnappedZ : kLiftedZ);
}

// Prepares a flight that update() starts. Set pattern_slot before calling: arriveCallback() reads
// it to tell a landing on a point from a return to the bar (-1). The piece cannot be dragged on
// the way and flies at the lifted depth, over the stacked ones.
void PatternGameState::sendPieceToPoint(UIBase* piece, Vector2<tFixed> point)
{
    PieceInfo* info = infoOf(piece);
    const MoveControllerPtr mover = PatternPiece::flightMover(*piece);
    Debug::assertion(info != nullptr && mover != nullptr, "Only a pattern piece flies");
    if (info->destination)
        gameScene->removeChild(info->destination);
    info->destination.reset(new Node());
    info->destination->setPosition(point.x - info->halfWidth, point.y - info->halfHeight, kLiftedZ);
    gameScene->addChild(info->destination);
    mover->stop();
    // The mover is reused, so the old handler has to go; otherwise one landing would be handled
    // several times.
    mover->arrivalEvent.clear();
    mover->arrivalEvent +=
        Event<void, const boost::shared_ptr<Object>>::fromMethod(this, &PatternGameState::arriveCallback);
    info->moving = true;
    info->flightPending = true;
    PatternPiece::setDraggable(piece, false);
    PatternPiece::setDepth(*piece, kLiftedZ);
}

// Ends a flight. Back on the bar the piece just returns to the resting depth; on a point it is
// hidden and the point's filled look takes over, with the snap sound.
void PatternGameState::arriveCallback(boost::shared_ptr<Object> object)
{
    if (!object || !object->isDerived(DragUI::RuntimeType))
        return;
    DragUI& piece = static_cast<DragUI&>(*object);
    PieceInfo* info = infoOf(&piece);
    if (!info)
        return;
    if (info->destination && gameScene)
        gameScene->removeChild(info->destination);
    info->destination.reset();
    info->moving = false;
    if (info->active)
        piece.draggable = true;
    const int k = info->pattern_slot;
    if (k == -1)
    {
        PatternPiece::setDepth(piece, kRestZ);
        return;
    }
    settlePoint(k, true);
    audioPlayer->playSfx(kSnapSound, nullptr, kEffectVolume, false);
    piece.cullMode = Spatial::CullHidden;
    if (phase == ShowingAnswer)
    {
        // The shown answer stays where it landed.
        piece.draggable = false;
        info->active = false;
        answerLanded(*info);
    }
}

void PatternGameState::settlePoint(int k, bool filled)
{
    Debug::assertion(k >= 0 && std::size_t(k) < targetNodes.size() && targetNodes[k], "No such target point");
    const NodePtr& point = targetNodes[k];
    show(point->getChild(FilledLook), filled);
    // The blink is stopped before the highlight is hidden, or its next flash could bring the
    // highlight back.
    const SpatialPtr highlight = point->getChild(HighlightLook);
    if (highlight && highlight->getControllerQuantity() > 0)
        highlight->getController(0)->stop();
    show(highlight, false);
}

// Puts the piece back at once, without a flight. It stays at the lifted depth until the next press
// restacks the pieces.
void PatternGameState::returnToBar(UIBase* piece, const PieceInfo& info)
{
    setPieceToPoint(piece, barPoint(info.barSlot), false);
}

SpatialPtr PatternGameState::lookOf(const NodePtr& point, int look)
{
    return point && look < point->getChildQuantity() ? point->getChild(look) : SpatialPtr();
}

// A number outside the list is ignored here, while settlePoint() asserts on it. Switching off also
// hides the highlight, since the blink may stop on a lit flash.
void PatternGameState::blinkPoint(int k, bool on)
{
    if (k < 0 || std::size_t(k) >= targetNodes.size())
        return;
    const SpatialPtr highlight = lookOf(targetNodes[std::size_t(k)], HighlightLook);
    if (highlight && highlight->getControllerQuantity() > 0)
    {
        if (on)
            highlight->getController(0)->play();
        else
            highlight->getController(0)->stop();
    }
    if (!on)
        show(highlight, false);
}

// True while no visible piece is wrongly placed, so it is also true when nothing has been placed
// yet. A decoy on any point fails, and so does a right piece from the bar on another point or
// still turned: index 2 on point 3 fails, as does index 2 on point 2 with a rotation of 90.
bool PatternGameState::checkCA()
{
    for (const DragUIPtr& piece : allPieces)
    {
        const PieceInfo* info = infoOf(piece.get());
        if (!info || piece->cullMode == Spatial::CullHidden)
            continue;
        if (!info->isCA && info->pattern_slot != -1)
            return false;
        // A right piece with no bar place is not checked; the same exception stands in
        // sendMisplacedBack().
        if (info->isCA && info->barSlot != -1 && info->pattern_slot != -1 &&
            (info->pattern_slot != info->index || info->rotation != 0))
            return false;
    }
    return true;
}

void PatternGameState::pieceCallback(UIEventArgs const& args)
{
    const PieceInfo* info = infoOf(args.sender);
    if (!info || !info->active || !PatternPiece::isDraggable(args.sender))
        return;
    // The shown pieces, lowest first (the earlier on equal depths), stacked from kRestZ.
    std::vector<DragUI*> shown;
    for (const DragUIPtr& piece : allPieces)
        if (piece->cullMode != Spatial::CullHidden)
            shown.push_back(piece.get());
    std::stable_sort(shown.begin(), shown.end(),
                     [](const DragUI* a, const DragUI* b)
                     { return a->localTransform.getTranslation().z < b->localTransform.getTranslation().z; });
    tFixed z = kRestZ;
    for (DragUI* piece : shown)
    {
        PatternPiece::setDepth(*piece, z);
        z = z + kStackStep;
    }
    // The pressed piece was stacked with the others and is now raised above them, so the rest keep
    // their order and it comes down on top at the next press.
    PatternPiece::setDepth(*args.sender, kLiftedZ);
}

// Settles a released piece in three ways: outside the pattern's edges it goes to the bar and gives
// up its point; inside but near no free point it goes back where it came from; otherwise it takes
// the nearest point, right or wrong.
void PatternGameState::dropCallback(UIEventArgs const& args)
{
    UIBase* piece = args.sender;
    PieceInfo* info = infoOf(piece);
    if (!info || !info->active || !PatternPiece::isDraggable(piece))
        return;
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    getCenter(piece, x, y, radius);
    landedOnPoint = false;
    const tFixed cx = tFixed::fromRaw(truncated(x));
    const tFixed cy = tFixed::fromRaw(truncated(y));
    if (cx < patternLeft || cx > patternRight || cy < patternBottom || cy > patternTop)
    {
        audioPlayer->playSfx(kResetSound, nullptr, kEffectVolume, false);
        returnToBar(piece, *info);
        if (info->pattern_slot != -1)
        {
            settlePoint(info->pattern_slot, false);
            pointHeld[info->pattern_slot] = false;
            info->pattern_slot = -1;
        }
        return;
    }
    const int d = findNearestPoint(x, y, radius);
    if (d == -1)
    {
        audioPlayer->playSfx(kResetSound, nullptr, kEffectVolume, false);
        if (info->pattern_slot == -1)
            returnToBar(piece, *info);
        else
        {
            // Its own point was taken by itself: it goes back there, looking placed.
            settlePoint(info->pattern_slot, true);
            setPieceToPoint(piece, targetPoints[info->pattern_slot], true);
            landedOnPoint = true;
        }
        return;
    }
    landedOnPoint = true;
    // The old point is freed only now that a new one is found, since without one the piece returns
    // to it.
    if (info->pattern_slot != -1)
        pointHeld[info->pattern_slot] = false;
    info->pattern_slot = d;
    std::cout << "temp_info->isCA: " << info->isCA << std::endl;
    std::cout << "temp_info->index: " << info->index << std::endl;
    std::cout << "temp_info->pattern_slot: " << info->pattern_slot << std::endl;
    // This trace runs customDropCheck() as well as the test below, so an override must change
    // nothing and give the same answer twice.
    std::cout << "customDropCheck( args ): " << customDropCheck(args) << std::endl;
    // A right drop needs a right piece, its own point and the game's own check, such as index 2
    // landing on point 2. A wrong piece stays visible on the point at the lifted depth.
    if (info->isCA && info->index == d && customDropCheck(args))
    {
        setPieceToPoint(piece, targetPoints[d], true);
        const SpatialPtr highlight = targetNodes[d]->getChild(HighlightLook);
        std::cout << "stopping piece ctrl #" << d << std::endl;
        std::cout << (highlight && highlight->getControllerQuantity() > 0 ? highlight->getController(0).get() : nullptr)
                  << std::endl;
        settlePoint(d, true);
        customDropCAEffect(args);
    }
    else
        setPieceToPoint(piece, targetPoints[d], false);
    // Wrong pieces hold their point too, so no other piece can snap there until it is freed.
    pointHeld[d] = true;
}

// Scene.

void PatternGameState::loadBG()
{
    if (!gfxFolder.empty())
        addTitleScene(gfxFolder);
    if (SpritePtr background = sceneSprite(gfxFolder + "/bg.png"))
    {
        background->movePosition(tFixed(), tFixed(), BackgroundZ);
        gameScene->addChild(background);
    }
}

void PatternGameState::loadHTP()
{
    sceneManager.addSceneInfo("shared");
    guide.build(sceneSprite("shared/stylus.png"), Vector3<tFixed>(tFixed(28), tFixed(22), tFixed(3.5)),
                Vector3<tFixed>(tFixed(200), tFixed(200), tFixed()), gameScene);
    // Refused data has no spots for the board to build on.
    if (howToPlayBoard && !skipping())
        howToPlayBoard->load();
}

void PatternGameState::unloadHTP()
{
    // The demonstration moves the guide, so it is stopped before the guide is released.
    demonstration.stop();
    guide.release();
    if (howToPlayBoard)
        howToPlayBoard->release();
}

void PatternGameState::loadOutro()
{
    addTitleScene("outro_zoz");
    fade.light(*orthographicRoot);
    if (SpritePtr background = sceneSprite("outro_zoz/bg.png"))
    {
        background->movePosition(tFixed(), tFixed(), BackgroundZ);
        outroScene->addChild(background);
    }
}

// Called when the fade is at its darkest, so the swap from game to outro is not seen.
void PatternGameState::changeScene()
{
    show(gameScene, false);
    if (Application::isHalvix() && emulationButtons.size() > HelpKey)
        show(emulationButtons[HelpKey], false);
    show(outroScene, true);
}

// This does not set the phase, and update() moves the fade on only during OutroFading, so that
// phase has to be entered as well.
void PatternGameState::startFade()
{
    fade.start();
    uiManager.buttonsEnabled = false;
}

void PatternGameState::updateFade(float elapsedMs)
{
    const PatternOutroFade::Moment moment = fade.update(elapsedMs);
    if (moment == PatternOutroFade::Dark)
        changeScene();
    else if (moment == PatternOutroFade::Lit)
        say({kHalfSecond}, GotoRoundEnd, GotoRoundEndStopped);
}

// The round's drops.

void PatternGameState::judgeDrop(bool right, int choice)
{
    if (logEvent)
    {
        if (right)
            logEvent->correctAnswer("", "");
        else
            logEvent->wrongAnswer("", "");
    }
    // The result is filed under `asked` as it stands now, so judge before moving on to another
    // question.
    roundScore.judge(std::size_t(asked), right);
    kit.events.answerJudged({right, choice});
}

// Frees the point of each visible misplaced piece and flies the piece back to its bar place.
// Returns the point left by the last one found, or -1 for none: with misplaced pieces on points 1
// and then 4 in list order, it gives 4.
int PatternGameState::sendMisplacedBack()
{
    int left = -1;
    for (const DragUIPtr& piece : allPieces)
    {
        PieceInfo* info = infoOf(piece.get());
        if (!info || piece->cullMode == Spatial::CullHidden || info->pattern_slot == -1)
            continue;
        const bool misplaced =
            !info->isCA || (info->barSlot != -1 && (info->pattern_slot != info->index || info->rotation != 0));
        if (!misplaced)
            continue;
        left = info->pattern_slot;
        show(lookOf(targetNodes[std::size_t(left)], FilledLook), false);
        pointHeld[std::size_t(left)] = false;
        // Cleared before the flight, so that the landing is handled as a return to the bar.
        info->pattern_slot = -1;
        sendPieceToPoint(piece.get(), barPoint(info->barSlot));
    }
    return left;
}

// At the level cap the round is played at a random lower level, never level 0: a cap of 3 gives 1
// or 2. The cap must be at least 2, as the draw divides by cap - 1. After a tutorial the level
// already drawn is kept.
void PatternGameState::replayLowerLevel(GameCharacter::Type kid, LS_Game::Type game)
{
    const int cap = player->getLevelCap(kid, game);
    if (tutorialReturn || level != cap)
        return;
    level = 1 + std::rand() % (cap - 1);
    sublevel = std::rand() % (player->getSublevelCap(kid, game, level) + 1);
}

// Hands its argument back so the caller can leave early. RoundOver makes the next update()
// advance, with no score taken.
bool PatternGameState::skipRound(bool skipping)
{
    if (skipping)
    {
        RoundEnd::closeActivity(logEvent, ExitReason::Left);
        setRoundState(RoundOver);
    }
    return skipping;
}

void PatternGameState::openActivity(GameCharacter::Type kid, const char* code, int questionId(int, int))
{
    // exit() left the activity open for the tutorial, so opening another would lose the running
    // one along with its level.
    if (tutorialReturn)
        return;
    level = player->gameLevel[kid][LS_Game::Pattern];
    sublevel = player->gameSublevel[kid][LS_Game::Pattern];
    logEvent = RoundEnd::openActivity(code, level, sublevel, questionId(level, sublevel));
}

// Flies the right piece to point k, which relies on allPieces[k] being the piece for
// targetPoints[k]. With k out of range it returns null, but the phase has changed all the same, so
// update() still moves on once the speech ends.
UIBase* PatternGameState::showAnswer(int k)
{
    setRoundState(ShowingAnswer);
    wrongDrops = 0;
    if (k < 0 || std::size_t(k) >= targetPoints.size())
        return nullptr;
    UIBase* answer = allPieces[std::size_t(k)].get();
    infoOf(answer)->pattern_slot = k;
    pointHeld[std::size_t(k)] = true;
    sendPieceToPoint(answer, targetPoints[std::size_t(k)]);
    return answer;
}

RoundOutcome PatternGameState::finishRound(const RoundEnd::Game& game, const RoundRule& rule)
{
    const RoundOutcome outcome = RoundEnd(*player, *this, game).finish(roundShare, rule, logEvent);
    kit.events.roundEnded(outcome);
    return outcome;
}

void PatternGameState::giveIdleHint()
{
    const std::string line = idleLine();
    if (!line.empty())
        say({line}, IdleHintAudio);
}

// Round end.

void PatternGameState::nextQuestion(const char* line)
{
    if (asked < std::int32_t(questionCount))
        say({line}, GotoNextQuest);
    else
        roundComplete();
}

void PatternGameState::answerShown() { nextQuestion(NextAfterAnswer); }

// Hints.

void PatternGameState::stopHint()
{
    if (hinting)
        audioPlayer->stopSpeech();
    demonstration.stop();
    // The phase is tested before it becomes Waiting below; the other way round the demonstration's
    // board would stay up.
    if (phase == Demonstrating && howToPlayBoard)
        howToPlayBoard->takeDown();
    uiManager.touchEnabled = true;
    setRoundState(Waiting);
    hintStopped();
}

// Keys.

void PatternGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    if (player->cheatsEnabled && phase <= 7)
    {
        if (keys & kAllRightKey)
            endRoundNow(1);
        if (keys & kAllWrongKey)
            endRoundNow(0);
    }
    answerKeys(keys);
    idleHint.restart();
}

// Ends the round at once with a full score for 1 and none for other values. OutroFading is entered
// without starting the fade, and the silence leads straight to the scoring.
void PatternGameState::endRoundNow(int result)
{
    setRoundState(OutroFading);
    playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    roundScore.setAll(questionCount, result == 1);
    say({kHalfSecond}, GotoRoundEnd, GotoRoundEndStopped);
}

// One kind of key is handled per event: an unused key pressed together with hint or home hides
// both, and hint hides home.
void PatternGameState::answerKeys(std::uint32_t keys)
{
    if (keys & kUnusedKeys)
    {
        playWrongKey(phase == WaitingDrop);
        return;
    }
    if (keys & Tovarin::Quenta::kButtonHint)
    {
        // A hint that is already running may be asked for again: stopHint() ends it and restores
        // the waiting state before playHint() starts afresh.
        if (phase == WaitingDrop || (phase == HintPhase && hinting))
        {
            if (logEvent)
                logEvent->requestHint("");
            player->unlockAchievement(AchievementName::Type(2), true);
            stopHint();
            playHint();
        }
        return;
    }
    if ((keys & Tovarin::Quenta::kButtonHome) && !departing && !outroRunning() && !quitAsk.isShown())
        PlayQuitConfirmationSpeech();
}

// The quit question.

void PatternGameState::loadQC()
{
    quitAsk.load(orthographicRoot);
    // Depth 5 under the main root keeps the dialog in front of a lifted piece, which lies at -2 +
    // 3 = 1.
    quitAsk.dialog->setPosition(handheldOffsetX, handheldOffsetY, QuitDialogZ);
    if (Application::isHalvix())
        setHardwareButtons(12);
}

void PatternGameState::unloadQC()
{
    quitAsk.unload();
    releaseKeys();
}

} // namespace Vandrel
