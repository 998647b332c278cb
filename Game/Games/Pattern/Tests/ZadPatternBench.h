#pragma once
// Zad's map game on the product bench: the game over a screen it can leave to, begun at
// a level and sublevel (drags and exit reasons: PatternGameBench).

#include "PatternGameBench.h"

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

class ZadPatternBench : public PatternGameBench
{
public:
    ZadPatternBench() : PatternGameBench(Options()) {}
    explicit ZadPatternBench(const Options& options) : PatternGameBench(options) {}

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
        if (game && !waitUntil([=] { return game->roundState() == Vandrel::PatternZadGameState::Waiting; },
                               "the game waiting for a drop", 1200))
            return nullptr;
        return game;
    }
};
