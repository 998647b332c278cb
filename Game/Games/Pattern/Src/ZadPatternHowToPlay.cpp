/*
 * Runs the spoken, stylus-led demonstration on the game's own scene, with three pieces of its own.
 * load builds those pieces, the list of hidden points and, for rotation rounds, a rotate button
 * and a marker for the stylus; start then picks the steps to run. showBoard puts the
 * demonstration's pieces and points in place of the question's, and takeDown brings the question's
 * back from the records kept in zad. In rotation rounds one stylus arrival leads to the next: the
 * second piece, then the button, then the pictures turn upright.
 */
#include "Vandrel/Pattern/ZadPatternHowToPlay.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

namespace
{

const char* const DragLine = "KVB_BN_0465.ogg";
const char* const TurnButtonLine = "KVB_BN_0468.ogg";
const char* const NoTiltLine = "KVB_BN_0471.ogg";
const char* const TiltLine = "KVB_BN_4002.ogg";
const char* const TabletTiltLine = "KVB_BN_0474.ogg";
// The points the board shows; the first piece is dragged onto the first of them.
const int ShownPoints[] = {0, 13, 14};
// The map's shapes the three pieces copy.
const int Sources[] = {0, 14, 13};
// Where the stylus presses the rotate button: its middle.
const int RotateX = 210;
const int RotateY = 237;
const tFixed RotateButtonZ = tFixed(-2);
const tFixed MarkerZ = tFixed(2);

} // namespace

ZadPatternHowToPlay::ZadPatternHowToPlay(PatternZadGameState& game) : PatternHowToPlay(game, true), zad(game) {}

void ZadPatternHowToPlay::load()
{
    // The length comes from pointHeld, which ZadPatternMap::build fills with one entry per shape,
    // so the map must be built first. With fifteen shapes, points 0, 13 and 14 are cleared here
    // and 1 to 12 stay hidden.
    demoHiddenPoints.assign(zad.pointHeld.size(), true);
    for (int k : ShownPoints)
        if (std::size_t(k) < demoHiddenPoints.size())
            demoHiddenPoints[std::size_t(k)] = false;
    const NRX::Value shapes = zad.designData["pattern"][unsigned(zad.design)]["CA_pieces"];
    for (int k = 0; k < 3; ++k)
    {
        const std::string name = shapes[unsigned(Sources[k])][2u].asString();
        // createPiece appends the new record to zad.pieceInfos, so it is the last entry when
        // pop_back runs; nothing may add another record in between.
        DragUIPtr piece = zad.map.createPiece(zad.scenePrefix() + "/" + name + "_Piece", -1);
        // The demonstration's pieces are not the question's: this board frees their records.
        zad.pieceInfos.pop_back();
        addPiece(piece, k);
        // Waits for the second piece, because turnSecond does nothing while the board holds fewer
        // than two.
        if (k == 1 && zad.isRotationRound())
            turnSecond(90);
    }
    prepareDrag(ShownPoints[0]);
    if (!zad.isRotationRound())
        return;
    demoRotateButton = zad.sceneButton(zad.gfxFolder + "/RotateButtonOn", false);
    if (demoRotateButton)
    {
        demoRotateButton->setPosition(tFixed(), tFixed(), RotateButtonZ);
        show(demoRotateButton, false);
        zad.gameScene->addChild(demoRotateButton);
        own(demoRotateButton);
    }
    // An empty node that draws nothing; it gives the stylus something to glide to.
    demoRotateNode.reset(new Node());
    demoRotateNode->setPosition(tFixed(RotateX), tFixed(RotateY), MarkerZ);
    zad.gameScene->addChild(demoRotateNode);
}

void ZadPatternHowToPlay::turnSecond(int degrees)
{
    if (board.size() < 2)
        return;
    // The record and the pictures are set together so that they agree on the angle.
    PatternGameState::infoOf(board[1].get())->rotation = degrees;
    ZadPatternMap::turnImages(board[1].get(), degrees);
}

void ZadPatternHowToPlay::showBoard()
{
    // Type 11 is the rotation demonstration, as start passes it to run. Once it has been played,
    // the button waits for stylus2ArrivePiece2.
    if (zad.isRotationRound() && !zad.player->getTutorialPlayed(Tutorials::Type(11)))
        show(demoRotateButton, true);
    for (const DragUIPtr& piece : zad.allPieces)
        show(piece, false);
    for (const DragUIPtr& piece : board)
        show(piece, true);
    for (std::size_t k = 0; k < zad.targetNodes.size(); ++k)
    {
        const NodePtr& node = zad.targetNodes[k];
        // The length test comes first, so a point past the end of the list counts as hidden and is
        // never read.
        const bool shown = k < demoHiddenPoints.size() && !demoHiddenPoints[k];
        show(node, shown);
        if (shown)
        {
            // The map may have left this point filled, so all three looks are set and just the
            // open hole remains.
            show(PatternGameState::lookOf(node, PatternGameState::HoleLook), true);
            show(PatternGameState::lookOf(node, PatternGameState::HighlightLook), false);
            show(PatternGameState::lookOf(node, PatternGameState::FilledLook), false);
        }
    }
}

void ZadPatternHowToPlay::start(const std::string& leadIn, bool rotation)
{
    run(rotation ? howToPlay2Rows(leadIn) : howToPlay1Rows(leadIn), Tutorials::Type(rotation ? 11 : 10));
}

std::vector<DemonstrationStep> ZadPatternHowToPlay::howToPlay1Rows(const std::string& leadIn)
{
    DemonstrationStep first;
    first.line = {leadIn};
    return {first, dragStep(DragLine)};
}

std::vector<DemonstrationStep> ZadPatternHowToPlay::howToPlay2Rows(const std::string& leadIn)
{
    // The rotation demonstration begins with the same lead-in and drag, then adds turning by
    // button and by tilting.
    std::vector<DemonstrationStep> steps = howToPlay1Rows(leadIn);
    DemonstrationStep turn = step(TurnButtonLine, this, &ZadPatternHowToPlay::turnStarts);
    if (board.size() > 1)
    {
        // With no second piece the step keeps its spoken line but has no stylus target and starts
        // no chain.
        turn.stylus = StylusTarget(NodePtr(board[1]));
        turn.tapped += StylusGuide::ArrivalEvent::fromMethod(this, &ZadPatternHowToPlay::stylus2ArrivePiece2);
    }
    steps.push_back(turn);
    const char* line = NoTiltLine;
    // Without an accelerometer NoTiltLine stays; with one, isHalvix chooses between the two tilt
    // lines.
    if (Application::hasAccelerometer())
        line = Application::isHalvix() ? TabletTiltLine : TiltLine;
    steps.push_back(step(line, this, &ZadPatternHowToPlay::tiltStarts));
    return steps;
}

void ZadPatternHowToPlay::boardUp()
{
    // stylus1ArrivePiece's start: the board, with the second piece turned again.
    showBoard();
    zad.setRoundState(PatternZadGameState::Demonstrating);
    if (zad.isRotationRound())
        turnSecond(90);
}

void ZadPatternHowToPlay::turnStarts(Demonstration& demonstration) { stillAsked(demonstration); }

// stillAsked stands first in the test so that it also runs on devices without an accelerometer.
void ZadPatternHowToPlay::tiltStarts(Demonstration& demonstration)
{
    // The device's own way of turning is told without the stylus.
    if (stillAsked(demonstration) && Application::hasAccelerometer())
        zad.guide.setShown(false);
}

void ZadPatternHowToPlay::stylus2ArrivePiece2(boost::shared_ptr<Object>)
{
    show(demoRotateButton, true);
    if (demoRotateNode)
        zad.guide.glideTo(StylusTarget(demoRotateNode),
                          StylusGuide::ArrivalEvent::fromMethod(this, &ZadPatternHowToPlay::stylus2ArrivePiece3));
    if (board.size() > 1 && board[1]->getChildQuantity() > 1)
    {
        // Child 0 is the released picture and child 1 the pressed one, so the piece looks picked
        // while the stylus moves on to the button.
        show(board[1]->getChild(0), false);
        show(board[1]->getChild(1), true);
    }
}

void ZadPatternHowToPlay::stylus2ArrivePiece3(boost::shared_ptr<Object>)
{
    if (board.size() > 1)
        ZadPatternMap::turnImages(board[1].get(), 0);
}

void ZadPatternHowToPlay::takeDown()
{
    putAway();
    zad.blinkPoint(dropPoint(), false);
    // The question's pieces still on the bar, the map and its open holes.
    for (int k : zad.holesAsked)
    {
        const PieceInfo* info = PatternGameState::infoOf(zad.allPieces[std::size_t(k)].get());
        show(zad.allPieces[std::size_t(k)], info->active && info->barSlot != -1);
    }
    zad.showMap();
    // Indexes from targetPoints.size() on are the decoys that selectWA appended: with 15 points
    // and 3 decoys, 15 to 17.
    for (std::size_t k = zad.targetPoints.size(); k < zad.allPieces.size(); ++k)
    {
        const PieceInfo* info = PatternGameState::infoOf(zad.allPieces[k].get());
        show(zad.allPieces[k], info->active && info->barSlot != -1);
    }
    for (std::size_t k = 0; k < zad.targetNodes.size(); ++k)
        zad.blinkPoint(int(k), false);
    zad.repaintPoints();
    if (zad.isRotationRound() && board.size() > 1)
    {
        // Undoes what the stylus chain did to the second piece, which may have been cut short at
        // any stage.
        show(board[1]->getChild(0), true);
        show(board[1]->getChild(1), false);
        ZadPatternMap::turnImages(board[1].get(), 0);
        show(demoRotateButton, false);
    }
}

} // namespace Vandrel
