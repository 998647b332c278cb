/*
 * Plays one pattern round for the tests on top of PatternGameState, with its scene, points and
 * pieces built from a JSON file. loadData keeps the parsed data that loadPattern later turns into
 * point nodes and bar pieces, so it has to run first. From then on the round state decides what a
 * drop does: dropCallback judges it, answer records it and either lets the round go on or starts
 * the outro. Spoken lines tie the steps together, since say is given the step that follows the
 * line. The public counters record how often the intro, hints, drop checks and scoring ran.
 */
#include "TestPatternGame.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BlinkController.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "NRX/CJSonFile.h"

#include <boost/make_shared.hpp>

namespace Vandrel
{

const Rtti TestPatternGame::RuntimeType("Vandrel.TestPatternGame", &PatternGameState::RuntimeType);

TestPatternGame::TestPatternGame(const std::string& dataFile) : dataFile(dataFile) { questionCount = 3; }

void TestPatternGame::enter()
{
    // Back from a tutorial the activity goes on.
    if (!logEvent)
        logEvent = boost::make_shared<ActivityLogEvent>("PAT", "", RoundEnd::levelText(0, 0));
    // The qualified call goes straight to VozidevUdevGameState, so an enter defined by
    // PatternGameState would not run; load does the same.
    VozidevUdevGameState::enter();
}

void TestPatternGame::load()
{
    loadScene();
    SpritePtr released = sceneSprite("shared/Zoz_Back_default.png");
    SpritePtr pressed = sceneSprite("shared/Zoz_Back_press.png");
    if (released && pressed)
    {
        backButton.reset(new Button(released, pressed, SpatialPtr()));
        backButton->tag = 1;
        backButton->setPosition(tFixed(84), tFixed(206), tFixed(4));
        // The on-screen button shares the hardware button's release handler, so both leave the
        // game by one path.
        backButton->releaseEvent += UIBase::UIEvent::fromMethod<VozidevUdevGameState>(
            this, &VozidevUdevGameState::HardwareButtonReleasedCallback);
        gameScene->addChild(backButton);
    }
    VozidevUdevGameState::load();
}

void TestPatternGame::begin()
{
    PatternGameState::begin();
    // The return from the tutorial is over: a later exit closes the activity.
    tutorialReturn = false;
}

void TestPatternGame::exit()
{
    backButton.reset();
    PatternGameState::exit();
}

void TestPatternGame::loadData()
{
    NRX::CJSonFile file(Glib::ustring(dataFile), 0);
    file.Load();
    designData = file.GetRoot()["pattern_data"];
    gameIdx = designData["game_idx"].asInt();
    gfxFolder = designData["gfx_folder"].asString();
    const NRX::Value edges = designData["pattern_edges"];
    patternLeft = tFixed(edges["left"].asDouble());
    patternRight = tFixed(edges["right"].asDouble());
    patternBottom = tFixed(edges["bottom"].asDouble());
    patternTop = tFixed(edges["top"].asDouble());
    addTitleScene(gfxFolder);
}

// Appends to targetPoints, pointHeld and targetNodes together, so index k means the same point in
// all three.
void TestPatternGame::loadPattern(unsigned index)
{
    const NRX::Value pattern = designData["pattern"][index];
    designName = pattern["name"].asString();
    const NRX::Value where = pattern["points"];
    for (unsigned k = 0; k < where.size(); ++k)
    {
        const Vector2<tFixed> point(tFixed(where[k][0].asInt()), tFixed(where[k][1].asInt()));
        targetPoints.push_back(point);
        pointHeld.push_back(false);
        NodePtr node(new Node());
        // The node lies 33 below the point's value on both axes: a point at (100, 120) puts its
        // node at (67, 87).
        node->setPosition(point.x - tFixed(33), point.y - tFixed(33), tFixed(1));
        // The filled picture counts from 1, so point 0 uses "filled_1".
        const std::string looks[3] = {"hole", "hole_hilite", "filled_" + std::to_string(k + 1)};
        for (const std::string& look : looks)
        {
            SpritePtr sprite = sceneSprite(gfxFolder + "/" + look + ".png");
            // An empty node stands in for a missing picture. Without it the later children would
            // move up, and getChild(1) and getChild(2) below would reach the wrong one or none.
            node->addChild(sprite ? SpatialPtr(sprite) : SpatialPtr(new Node()));
        }
        BlinkControllerPtr blink(new BlinkController(250));
        blink->maxTime = UINT32_MAX;
        node->getChild(1)->addController(blink);
        show(node->getChild(1), false);
        show(node->getChild(2), false);
        gameScene->addChild(node);
        targetNodes.push_back(node);
    }
    const NRX::Value bar = pattern["pieces"];
    for (unsigned slot = 0; slot < bar.size(); ++slot)
    {
        PieceInfo* info = createPieceInfo(gfxFolder + "/" + bar[slot][0].asString().raw(), bar[slot][1].asInt());
        info->barSlot = int(slot);
        info->needsPiece = false;
        DragUIPtr piece = createPiece(info);
        setPieceToPoint(piece.get(), Vector2<tFixed>(getBarPos(int(slot), 0), getBarPos(int(slot), 1)), false);
        // Keeps the x and y that setPieceToPoint gave and changes only the depth to kRestZ.
        piece->setPosition(piece->localTransform.getTranslation().x, piece->localTransform.getTranslation().y, kRestZ);
        gameScene->addChild(piece);
        allPieces.push_back(piece);
        pieceInfos.push_back(info);
    }
}

void TestPatternGame::clearAnswers()
{
    PatternGameState::clearAnswers();
    pieceInfos.clear();
}

void TestPatternGame::unloadPattern()
{
    PatternGameState::unloadPattern();
    pieceInfos.clear();
}

tFixed TestPatternGame::getBarPos(int slot, int axis)
{
    // Slot 2 gives x = 125 + 80 * 2 = 285; y is 55 for every slot.
    return axis == 0 ? tFixed(kBarLeft + kBarStep * slot) : tFixed(kBarY);
}

void TestPatternGame::enterIntroAudio()
{
    ++introsHeard;
    const Tutorials::Type flag = Tutorials::Type(kHowToPlayFlag);
    if (player->getTutorialPlayed(flag))
    {
        setRoundState(WaitingDrop);
        return;
    }
    // How to play, once; not a hint, so the hint key waits for its end.
    player->setTutorialPlayed(flag, true);
    setRoundState(Demonstrating);
    say({kHowToPlayLine}, BeginPlayAudio);
}

void TestPatternGame::playHint()
{
    // Counts before comparing, so hints 1 and 2 are spoken and the third opens the module instead.
    // The test is for equality, so a fourth would be spoken again.
    if (++hintsPlayed == kTutorialHint)
    {
        // As the games open their tutorial module: the screen comes back to the same round.
        Application::PushGameState(new FlashState(kTutorialModule, ""));
        tutorialReturn = true;
        return;
    }
    hinting = true;
    setRoundState(HintPhase);
    // Where the pieces go: the free points flash.
    for (std::size_t k = 0; k < pointHeld.size(); ++k)
        if (!pointHeld[k])
            blinkPoint(int(k), true);
    say({kHintSound}, BeginPlayAudio, BeginPlayStopped);
}

void TestPatternGame::stopHint()
{
    ++hintsStopped;
    PatternGameState::stopHint();
}

// The how-to-play line, the hint and the praise for a right drop all name this step as their
// follow-up, so it clears hinting whichever of them ended.
void TestPatternGame::enterBeginPlayAudio()
{
    hinting = false;
    setRoundState(WaitingDrop);
}

// Setting dropCheck to false also makes dropCallback treat a piece on its own point as wrong.
bool TestPatternGame::customDropCheck(UIEventArgs const&)
{
    ++dropChecks;
    return dropCheck;
}

DragUIPtr TestPatternGame::pieceFor(int index) const
{
    for (const DragUIPtr& piece : allPieces)
        if (infoOf(piece.get()) && infoOf(piece.get())->index == index)
            return piece;
    // An empty pointer tells the caller that no piece has a record with this index.
    return DragUIPtr();
}

void TestPatternGame::dropCallback(UIEventArgs const& args)
{
    PieceInfo* info = infoOf(args.sender);
    // A placed piece stays; drops count while waiting and while a wrong drop is answered.
    if (!info || !info->active || (roundState() != WaitingDrop && roundState() != WrongFeedback))
        return;
    PatternGameState::dropCallback(args);
    if (!landedOnPoint)
        return;
    const int k = info->pattern_slot;
    if (info->isCA && info->index == k && dropCheck)
    {
        // An inactive piece fails the check at the top, so later drops of it are ignored.
        info->active = false;
        // wrongDrops is compared before answer resets it. It is not kept per point: a miss on
        // point 2 followed by a right drop on point 0 scores point 0 as not first try.
        if (answer(k, wrongDrops == 0))
        {
            setRoundState(RightFeedback);
            say({kRightSound}, BeginPlayAudio);
        }
        return;
    }
    ++wrongDrops;
    // A further wrong drop during the wrong line overwrites this, so the shown answer goes to the
    // latest point.
    wrongPoint = k;
    setRoundState(WrongFeedback);
    say({kWrongSound}, WAAudio);
}

void TestPatternGame::enterWAAudio()
{
    sendMisplacedBack();
    // Drops also count while the wrong line plays, so the total can pass 3 before this step runs;
    // hence "at least" and not "equal".
    if (wrongDrops >= 3)
        showAnswer(wrongPoint);
    else
        setRoundState(WaitingDrop);
}

void TestPatternGame::answerShown()
{
    // When this was the last point, answer has already set OutroFading, and setting WaitingDrop
    // here would undo it.
    if (answer(wrongPoint, false))
        setRoundState(WaitingDrop);
}

bool TestPatternGame::answer(int k, bool firstTry)
{
    roundScore.judge(std::size_t(k), firstTry);
    wrongDrops = 0;
    // With three points the first two answers give 1 < 3 and 2 < 3 and the round goes on; the
    // third gives 3 < 3, which is false, and falls through to the outro.
    if (++placed < int(targetPoints.size()))
        return true;
    // The outro lights the whole scene: only from here on.
    setRoundState(OutroFading);
    loadOutro();
    startFade();
    return false;
}

void TestPatternGame::scoreRound()
{
    ++roundsScored;
    say({kHalfSecond}, RoundEndAudio);
}

} // namespace Vandrel
