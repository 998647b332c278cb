#pragma once
// Zoz's shirt game on the product bench: the game over a screen it can leave to, begun at
// a level and sublevel with the child's picks, and drags through the touch path from a
// piece (found by what it shows and whether it is the answer) to a spot, both read from
// the game.

#include "PatternGameBench.h"

#include "Vandrel/Pattern/PatternZozGameState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <string>
#include <utility>
#include <vector>

namespace Vandrel
{

// The screen the game was pushed over.
class ZozPatternBelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(ZozPatternBelowScreen)
};

} // namespace Vandrel

class ZozPatternBench : public PatternGameBench
{
public:
    typedef Vandrel::PatternZozGameState Game;

    ZozPatternBench() : PatternGameBench(Options()) {}
    explicit ZozPatternBench(const Options& options) : PatternGameBench(options) {}

    // The game at `level`.`sublevel` (from 0), begun; `heard` sets the tutorial flag 7
    // (how to play shown); `picks` the child's colour, animal and design.
    Game* startGame(int level, int sublevel, bool heard = true, const std::vector<int>& picks = {0, 0, 0},
                    Game* game = nullptr)
    {
        if (!push(new Vandrel::ZozPatternBelowScreen()))
            return nullptr;
        player()->singleStage = true;
        Setup setup;
        setup.kid = Vandrel::GameCharacter::Zoz;
        setup.game = Vandrel::LS_Game::Pattern;
        setup.level = level;
        setup.sublevel = sublevel;
        setup.tutorials = {{7, heard}};
        setup.picks = picks;
        return start(game ? game : new Game(), setup);
    }

    // Frames until the game waits for a drop.
    Game* startWaiting(int level, int sublevel, const std::vector<int>& picks = {0, 0, 0})
    {
        Game* game = startGame(level, sublevel, true, picks);
        if (game && !waitForDrop(*game))
            return nullptr;
        return game;
    }

    testing::AssertionResult waitForDrop(const Game& game, int frameLimit = 1500)
    {
        return waitUntil([&] { return game.roundState() == Game::Waiting; }, "the game waiting for a drop", frameLimit);
    }

    // The piece of the question on the bar that shows `value` and is (or is not) the answer.
    static Vandrel::DragUIPtr pieceShowing(const Game& game, int value, bool answer)
    {
        for (std::size_t k = 0; k < game.pieces().size(); ++k)
        {
            const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(game.pieces()[k].get());
            if (info && info->active && info->barSlot != -1 && info->value == value && info->isCA == answer)
                return game.pieces()[k];
        }
        return Vandrel::DragUIPtr();
    }

    // The question's wrong pieces, on the bar.
    static std::vector<Vandrel::DragUIPtr> wrongPieces(const Game& game)
    {
        std::vector<Vandrel::DragUIPtr> found;
        for (const Vandrel::DragUIPtr& piece : game.pieces())
        {
            const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(piece.get());
            if (info && info->active && !info->isCA)
                found.push_back(piece);
        }
        return found;
    }

    // The answer's piece dragged onto the flashing spot.
    void dropAnswer(const Game& game)
    {
        dragTo(game, pieceShowing(game, game.answer(), true), game.points()[std::size_t(game.targetIndex())]);
    }
};
