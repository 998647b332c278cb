#pragma once
// The pattern tests' bench: the tests' board game over a screen it can leave to, begun,
// on either model, and played by drags (PatternGameBench).

#include "PatternGameBench.h"
#include "TestPatternGame.h"

#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <string>
#include <vector>

namespace Vandrel
{

// The screen the game was pushed over.
class PatternBelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(PatternBelowScreen)
};

} // namespace Vandrel

struct Model
{
    const char* name;
    ProductBench::Options options;
};

inline std::vector<Model> models()
{
    return {{"tablet", ProductBench::Options()}, {"handheld", ProductBench::handheld()}};
}

class PatternBench : public PatternGameBench
{
public:
    PatternBench() : PatternGameBench(Options()) {}
    explicit PatternBench(const Options& options) : PatternGameBench(options) {}

    // The tests' data file of the board game's row.
    static std::string boardData() { return std::string(PATTERN_FIXTURES) + "pattern_test.json"; }

    // The board game of `dataFile`, begun, its opening silence not yet over; how to play
    // shown after it unless `heard`.
    Vandrel::TestPatternGame* startGame(const std::vector<int>& picks = {}, bool heard = true,
                                        const std::string& dataFile = boardData())
    {
        if (!push(new Vandrel::PatternBelowScreen()))
            return nullptr;
        Setup setup;
        setup.kid = Vandrel::GameCharacter::Zoz;
        setup.game = Vandrel::LS_Game::Pattern;
        setup.picks = picks;
        setup.tutorials = {{Vandrel::TestPatternGame::kHowToPlayFlag, heard}};
        return start(new Vandrel::TestPatternGame(dataFile), setup);
    }

    // The board game begun, and frames until the opening silence has ended and the game
    // waits for drops.
    Vandrel::TestPatternGame* startWaiting(const std::vector<int>& picks = {},
                                           const std::string& dataFile = boardData())
    {
        Vandrel::TestPatternGame* game = startGame(picks, true, dataFile);
        if (game && !waitUntil([=] { return game->roundState() == Vandrel::PatternGameState::WaitingDrop; },
                               "the game waiting for drops"))
            return nullptr;
        return game;
    }
};
