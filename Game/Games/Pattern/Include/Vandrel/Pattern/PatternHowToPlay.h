#pragma once
// PatternHowToPlay is the board a pattern game's demonstration plays on: pieces of its
// own on the bar, the first of which the stylus fetches and drags onto a free point of
// the pattern, and the demonstration's rows, which the game's Demonstration runs. A game
// derives its own board (which pieces, which points, which lines); this keeps what both
// games share: the dragged piece with its own mover and the marker it heads for, the
// stylus's two legs, the board put away, the pieces released, and the demonstration's
// end (the question asked after a first visit's run, its tutorial flag set).
//
// A line that ends after the child's drop has been judged belongs to the question
// before: the next step does not start. Built on the loader thread with the game's
// scene; everything else runs on the frame thread.

#include "Vandrel/Framework/MoveController.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/DemonstrationStep.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/UI/DragUI.h"

#include <string>
#include <vector>

namespace Vandrel
{

class PatternGameState;
struct PieceInfo;

class PatternHowToPlay
{
public:
    // `game` owns this board as a member, and its loadHTP, unloadHTP and stopHint use it.
    // `prompting`: after a first visit's run the game is prompting (not waiting for a
    // drop) while the question is asked again.
    PatternHowToPlay(PatternGameState& game, bool prompting);
    virtual ~PatternHowToPlay();
    PatternHowToPlay(const PatternHowToPlay&) = delete;
    PatternHowToPlay& operator=(const PatternHowToPlay&) = delete;

    // The demonstration's pieces, in the order they were made; the first is dragged.
    const std::vector<DragUIPtr>& pieces() const { return board; }
    // The point the dragged piece is put on.
    int dropPoint() const { return point; }
    // Frees the pieces with their records and takes them, the marker and what the board
    // owns out of the scene.
    void release();
    // Builds the board on the game's scene (loader thread).
    virtual void load() = 0;
    // The question's board back in place of the demonstration's.
    virtual void takeDown() = 0;

protected:
    // Adds `piece` (its record now this board's) hidden and still at its bar place `slot`.
    void addPiece(const DragUIPtr& piece, int slot);
    // `node` (none: nothing), in the game's scene, is the board's own: release takes it out.
    void own(const SpatialPtr& node);
    // The first piece is dragged onto `target`: a mover of its own, and a marker where its
    // origin lands with its centre on the point.
    void prepareDrag(int target);
    // Runs `steps` in place of any demonstration before, with this board's end; a first
    // visit's run sets tutorial `flag` when it is over.
    void run(const std::vector<DemonstrationStep>& steps, Tutorials::Type flag);
    // A step saying `line` while the stylus fetches the dragged piece (stylusArrivePiece)
    // and drags it onto its point, which flashes (stylusArrivePattern).
    DemonstrationStep dragStep(const std::string& line);
    // A step that starts with `started`, a method of the derived board taking the run.
    template <typename Board>
    static DemonstrationStep step(const std::string& line, Board* board, void (Board::*started)(Demonstration&))
    {
        DemonstrationStep row;
        row.line = {line};
        row.started += DemonstrationStep::Move::fromMethod(board, started);
        return row;
    }
    // The question's drop was judged: the run ends here (false).
    bool stillAsked(Demonstration& demonstration);
    // The dragged piece back at its bar place, every piece hidden, the stylus put away.
    void putAway();
    // As the dragging step starts, before the stylus sets off: the game's board.
    virtual void boardUp() {}

    // Raw: the game owns this board as a member.
    PatternGameState& game;
    std::vector<DragUIPtr> board;

private:
    void dragStarts(Demonstration& demonstration);
    void stylusArrivePiece(boost::shared_ptr<Object> object);
    void stylusArrivePattern(boost::shared_ptr<Object> object);
    void finished(Demonstration& demonstration);

    Tutorials::Type flag;
    const bool prompting;
    MoveControllerPtr dragMover;
    NodePtr dropNode;
    std::vector<SpatialPtr> owned;
    int point;
};

} // namespace Vandrel
