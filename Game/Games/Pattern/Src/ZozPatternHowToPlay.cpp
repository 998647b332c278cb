/*
 * Shows how the shirt game is played, using a fixed sum and a board of its own laid over the
 * running round. load() prepares the hidden text, paper and pieces, and start() queues the spoken
 * steps whose callbacks swap the round's picture for the demonstration's. takeDown() reverses the
 * swap. What is filled, shown or blinking belongs to the game object, so whatever showStarts()
 * hides there has to come back in takeDown().
 */
#include "Vandrel/Pattern/ZozPatternHowToPlay.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Pattern/PatternZozGameState.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

namespace
{

const char* const ShowLine = "VRU_BN_0046.ogg";
const char* const WatchLine = "VRE_NA_0002.ogg";
const char* const DragLine = "KVB_BN_0147.ogg";
// The sum and DemoAnswer are separate constants that must agree: 3 + 5 gives 8, and the piece
// labelled 8 is the one dragged.
const char* const Sum = "3 + 5 = _";
const int DemoAnswer = 8;
const int HowToPlayFlag = 7;

} // namespace

ZozPatternHowToPlay::ZozPatternHowToPlay(PatternZozGameState& game) : PatternHowToPlay(game, false), zoz(game) {}

void ZozPatternHowToPlay::load()
{
    // A copy of the filled spots as they are now. The free spot is chosen from it and showStarts()
    // paints the shirt from it, so the two agree.
    htpPointTaken = zoz.pointHeld;
    const bool paperUp = zoz.scene.paperUp();
    htpText = zoz.scene.makeLine(Sum, paperUp ? PatternZozGameState::kUnderZ : PatternZozGameState::kOnTopZ);
    show(htpText, false);
    own(htpText);
    const int n = int(zoz.targetPoints.size());
    int target = 0;
    // A full shirt has no spot for the first piece, and with a single spot the other pieces could
    // never draw one different from the target.
    if (std::find(htpPointTaken.begin(), htpPointTaken.end(), false) == htpPointTaken.end() || n < 2)
        Debug::write("The shirt has no free spot to show how to play on\n", DebugLevel::Warning);
    else
        for (int i = 0; i < PatternZozGameState::kBarSlots; ++i)
        {
            // The first piece is the answer on a free spot; the others show other numbers.
            const int point = PatternGameState::drawUntil(
                n, [&](int k) { return i == 0 ? !htpPointTaken[std::size_t(k)] : k != target; });
            // The others refuse 8, so the demonstration has one right piece only.
            const int value =
                i == 0 ? DemoAnswer : PatternGameState::drawUntil(11, [](int v) { return v != DemoAnswer; });
            // The drawing test reads target by reference, so setting it here keeps the later
            // pieces off this spot.
            if (i == 0)
                target = point;
            const std::string& name = zoz.spotNames[std::size_t(i == 0 ? target : point)];
            std::cout << "HTP_piece: " << target << std::endl << zoz.shirtPictures << "/" << name << std::endl;
            PieceInfo* info = zoz.createPieceInfo(zoz.shirtPictures + "/" + name, -1);
            info->value = value;
            DragUIPtr piece = zoz.createPiece(info);
            zoz.addLabel(piece, zoz.gfxFolder + "/num_" + std::to_string(value) + ".png");
            addPiece(piece, i);
        }
    // Without pieces, target is still its starting 0 and names no chosen spot.
    if (!board.empty())
        prepareDrag(target);
    htpPaper = zoz.scene.paperSprite();
    if (htpPaper)
    {
        show(htpPaper, false);
        zoz.gameScene->addChild(htpPaper);
        own(htpPaper);
    }
}

void ZozPatternHowToPlay::start(const std::string& leadIn)
{
    DemonstrationStep first;
    first.line = {leadIn};
    // The lead-in step has no callback, so the round's picture stays up until ShowLine's step
    // begins.
    run({first, step(ShowLine, this, &ZozPatternHowToPlay::showStarts),
         step(WatchLine, this, &ZozPatternHowToPlay::watchStarts), dragStep(DragLine)},
        Tutorials::Type(HowToPlayFlag));
}

void ZozPatternHowToPlay::showStarts(Demonstration& demonstration)
{
    if (!stillAsked(demonstration))
        return;
    zoz.setRoundState(PatternZozGameState::Demonstrating);
    for (std::size_t k = 0; k < zoz.targetNodes.size(); ++k)
        zoz.showFilled(int(k), k < htpPointTaken.size() && htpPointTaken[k]);
    show(zoz.scene.paper(), false);
    show(zoz.equation, false);
    show(zoz.numberOnSpot, false);
    show(htpPaper, true);
    show(htpText, true);
    if (zoz.spotAsked != PatternZozGameState::kNoTarget)
        zoz.blinkPoint(zoz.spotAsked, false);
    // Only active pieces are hidden; the others keep whatever look they have.
    for (const DragUIPtr& piece : zoz.allPieces)
    {
        const PieceInfo* info = PatternGameState::infoOf(piece.get());
        if (info && info->active)
            show(piece, false);
    }
    for (const DragUIPtr& piece : board)
        show(piece, true);
}

void ZozPatternHowToPlay::watchStarts(Demonstration& demonstration)
{
    if (stillAsked(demonstration))
        zoz.guide.setShown(true);
}

void ZozPatternHowToPlay::takeDown()
{
    putAway();
    zoz.blinkPoint(dropPoint(), false);
    show(htpText, false);
    show(htpPaper, false);
    // Brings back the active pieces that own a bar slot; one with slot -1 is not shown here.
    for (const DragUIPtr& piece : zoz.allPieces)
    {
        const PieceInfo* info = PatternGameState::infoOf(piece.get());
        if (info && info->active && info->barSlot != -1)
            show(piece, true);
    }
    // Repaints from the game's live pointHeld, not from the copy load() took. A spot beyond the
    // end of that list counts as empty.
    for (std::size_t k = 0; k < zoz.targetNodes.size(); ++k)
        zoz.showFilled(int(k), k < zoz.pointHeld.size() && zoz.pointHeld[k]);
    show(zoz.scene.paper(), true);
    show(zoz.equation, true);
    show(zoz.numberOnSpot, true);
}

} // namespace Vandrel
