#include "Vandrel/Pattern/PatternHowToPlay.h"

#include "Vandrel/Pattern/PatternGameState.h"
#include "Vandrel/Pattern/PatternPiece.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

// The dragged piece keeps the pace of the stylus that drags it.
const float DragPace = 80.0f;
const float DragEndPace = 50.0f;
const tFixed MarkerZ = tFixed(2);

} // namespace

PatternHowToPlay::PatternHowToPlay(PatternGameState& game, bool prompting)
    : game(game), flag(Tutorials::Type(0)), prompting(prompting), point(0)
{
    game.howToPlayBoard = this;
}

PatternHowToPlay::~PatternHowToPlay()
{
    release();
    game.howToPlayBoard = nullptr;
}

void PatternHowToPlay::addPiece(const DragUIPtr& piece, int slot)
{
    PieceInfo* info = PatternGameState::infoOf(piece.get());
    game.setPieceToPoint(piece.get(), game.barPoint(slot), false);
    info->barSlot = slot;
    show(piece, false);
    PatternPiece::setDraggable(piece.get(), false);
    board.push_back(piece);
    game.gameScene->addChild(piece);
}

void PatternHowToPlay::own(const SpatialPtr& node)
{
    if (node)
        owned.push_back(node);
}

void PatternHowToPlay::prepareDrag(int target)
{
    const DragUIPtr& piece = board.front();
    const PieceInfo* info = PatternGameState::infoOf(piece.get());
    point = target;
    dragMover.reset(new MoveController());
    dragMover->speed = DragPace;
    dragMover->endSpeed = DragEndPace;
    piece->addController(dragMover);
    const Vector2<tFixed>& at = game.targetPoints[std::size_t(target)];
    dropNode.reset(new Node());
    dropNode->setPosition(at.x - info->halfWidth, at.y - info->halfHeight, MarkerZ);
    game.gameScene->addChild(dropNode);
}

void PatternHowToPlay::release()
{
    if (dragMover)
    {
        dragMover->stop();
        dragMover->arrivalEvent.clear();
    }
    for (const DragUIPtr& piece : board)
        PatternPiece::release(piece, game.gameScene);
    board.clear();
    if (game.gameScene)
        for (const SpatialPtr& node : owned)
            game.gameScene->removeChild(node);
    owned.clear();
    if (dropNode && game.gameScene)
        game.gameScene->removeChild(dropNode);
    dropNode.reset();
    dragMover.reset();
}

void PatternHowToPlay::run(const std::vector<DemonstrationStep>& steps, Tutorials::Type tutorial)
{
    flag = tutorial;
    game.demonstration.ended.clear();
    game.demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &PatternHowToPlay::finished);
    game.demonstration.start(*game.audioPlayer, steps);
}

DemonstrationStep PatternHowToPlay::dragStep(const std::string& line)
{
    DemonstrationStep row = step(line, this, &PatternHowToPlay::dragStarts);
    if (!board.empty())
    {
        row.stylus = StylusTarget(NodePtr(board.front()));
        row.tapped += StylusGuide::ArrivalEvent::fromMethod(this, &PatternHowToPlay::stylusArrivePiece);
    }
    return row;
}

bool PatternHowToPlay::stillAsked(Demonstration& demonstration)
{
    if (!game.dropJudged())
        return true;
    demonstration.stop();
    return false;
}

void PatternHowToPlay::dragStarts(Demonstration& demonstration)
{
    if (!stillAsked(demonstration))
        return;
    boardUp();
    if (!board.empty())
        game.blinkPoint(point, true);
}

void PatternHowToPlay::stylusArrivePiece(boost::shared_ptr<Object>)
{
    // The piece travels with the stylus.
    game.guide.glideTo(StylusTarget(dropNode),
                       StylusGuide::ArrivalEvent::fromMethod(this, &PatternHowToPlay::stylusArrivePattern));
    if (dragMover)
    {
        dragMover->setDestination(dropNode);
        dragMover->play();
    }
}

void PatternHowToPlay::stylusArrivePattern(boost::shared_ptr<Object>)
{
    game.blinkPoint(point, false);
    const NodePtr& node = game.targetNodes[std::size_t(point)];
    show(PatternGameState::lookOf(node, PatternGameState::HighlightLook), false);
    show(PatternGameState::lookOf(node, PatternGameState::HoleLook), false);
    show(PatternGameState::lookOf(node, PatternGameState::FilledLook), true);
    show(board.front(), false);
}

void PatternHowToPlay::putAway()
{
    game.guide.hide();
    if (!board.empty())
    {
        if (dragMover)
            dragMover->stop();
        game.setPieceToPoint(board.front().get(), game.barPoint(0), false);
    }
    for (const DragUIPtr& piece : board)
        show(piece, false);
}

void PatternHowToPlay::finished(Demonstration&)
{
    if (game.dropJudged())
        return;
    // A first visit's run goes on to the question; a hint's leaves the round to stopHint.
    const bool firstVisit = !game.hinting;
    if (firstVisit)
    {
        game.say({PatternGameState::kHalfSecond}, PatternGameState::QuestionPromptAudio);
        game.player->setTutorialPlayed(flag, true);
    }
    game.stopHint();
    if (firstVisit && prompting)
        game.setRoundState(PatternGameState::Prompting);
}

} // namespace Vandrel
