#pragma once
// Zad's map game on the product bench: the game over a screen it can leave to, begun at
// a level and sublevel, with drags through the touch path between a piece and a point
// the game holds.

#include "GameBench.h"

#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <string>
#include <utility>
#include <vector>

namespace Vandrel
{

// The screen the game was pushed over.
class ZadPatternBelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(ZadPatternBelowScreen)
};

} // namespace Vandrel

class ZadPatternBench : public GameBench
{
public:
    ZadPatternBench() : GameBench(Options()) {}
    explicit ZadPatternBench(const Options& options) : GameBench(options) {}

    // The game at `level`.`sublevel` (from 0), begun; `heard` sets the tutorial flags
    // 10 and 11 (the demonstrations heard).
    Vandrel::PatternZadGameState* startGame(int level, int sublevel, bool heard = true,
                                            Vandrel::PatternZadGameState* game = nullptr)
    {
        if (!push(new Vandrel::ZadPatternBelowScreen()))
            return nullptr;
        player()->singleStage = true;
        Setup setup;
        setup.kid = Vandrel::GameCharacter::Zad;
        setup.game = Vandrel::LS_Game::Pattern;
        setup.level = level;
        setup.sublevel = sublevel;
        setup.tutorials = {{10, heard}, {11, heard}};
        return start(game ? game : new Vandrel::PatternZadGameState(), setup);
    }

    // Frames until the game waits for a drop.
    Vandrel::PatternZadGameState* startWaiting(int level, int sublevel)
    {
        Vandrel::PatternZadGameState* game = startGame(level, sublevel);
        if (game && !waitUntil([=] { return game->roundState == Vandrel::PatternZadGameState::Waiting; },
                               "the game waiting for a drop", 1200))
            return nullptr;
        return game;
    }

    // Screen pixels of a point local to the game's root.
    std::pair<int, int> screenOf(const Vandrel::PatternZadGameState& game, Vandrel::Vector2<tFixed> point)
    {
        return {int(point.x + game.handheldOffsetX), options().screenHeight - int(point.y + game.handheldOffsetY)};
    }

    // A finger on the piece, moved until the piece's centre is over `point`, held there.
    void dragOver(const Vandrel::PatternZadGameState& game, const Vandrel::DragUIPtr& piece,
                  Vandrel::Vector2<tFixed> point)
    {
        // The finger takes the piece at its centre, so the centre follows the finger.
        const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(piece.get());
        const Vandrel::Vector3<tFixed>& at = piece->localTransform.getTranslation();
        const auto from = screenOf(game, Vandrel::Vector2<tFixed>(at.x + info->halfWidth, at.y + info->halfHeight));
        const auto to = screenOf(game, point);
        touchDown(from.first, from.second);
        frame();
        touchMove((from.first + to.first) / 2, (from.second + to.second) / 2);
        frame();
        touchMove(to.first, to.second);
        frame();
    }

    void dragTo(const Vandrel::PatternZadGameState& game, const Vandrel::DragUIPtr& piece,
                Vandrel::Vector2<tFixed> point)
    {
        dragOver(game, piece, point);
        const auto to = screenOf(game, point);
        touchUp(to.first, to.second);
        frame();
    }

    std::vector<int> exitReasons() const
    {
        std::vector<int> reasons;
        for (const Json::Value& record : records("ActivityExit"))
            reasons.push_back(record["reason"].asInt());
        return reasons;
    }
};
