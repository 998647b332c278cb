#pragma once
// RoundStorm is the part of a storm driver that every game of one scored round shares:
// the player record set up for the game at a level and sublevel from the story's stage
// for that game (stored scores and the chapter's score empty, so a second scoring
// shows), a tutorial module the game launches counted as the game still running, and
// the check that the round ended once: its activity opened and closed once, its score
// stored once by the game's level rule, and the stage moved once when the round was
// completed (not when a quit answered yes left it).
//
// A game's driver derives from it, makes its screen, and reads its state through game();
// a story that reaches the game takes the driver on with the screen the story made.

#include "../StormScreen.h"

#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Shell/RoundRule.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

template <class Game>
class RoundStorm : public StormScreen
{
public:
    struct Round
    {
        std::string type; // the game's run-time type name, read before any game's is made
        Vandrel::GameCharacter::Type kid;
        Vandrel::LS_Game::Type game;
        int stage;            // the story's play stage of the game
        std::string activity; // its activity code ("ZOZ2")
        int level, sublevel;  // away from the level's ends, so one step stays in it
        std::vector<std::pair<int, bool>> tutorials;
        std::vector<int> picks;
    };

    RoundStorm(Round round, std::unique_ptr<Vandrel::RoundRule> rule) : round(std::move(round)), rule(std::move(rule))
    {
    }

    Vandrel::GameState* start(GameBench& bench) override
    {
        GameBench::Setup setup{round.kid, round.game, round.level, round.sublevel, round.tutorials, round.picks};
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = round.stage;
        record->singleStage = false;
        record->previousScores[round.kid][round.game][0] = -1.0f;
        record->previousScores[round.kid][round.game][1] = -1.0f;
        record->chapterScore[round.kid][round.game] = kNoScore;
        return bench.start(make(), setup);
    }

    // A story that reaches the game storms it too.
    std::string stateType() const override { return round.type; }

    // A tutorial module the game pushed runs over it (the game is entered again after it).
    bool ended(const GameBench& bench) const override
    {
        const Vandrel::GameState* top = bench.top();
        return top != screen && !(top && top->getType().isDerived(Vandrel::FlashState::RuntimeType));
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        int reason = -1;
        const testing::AssertionResult activity = activityOnce(bench, round.activity, reason);
        if (!activity)
            return activity;
        const bool completed = reason == 1;
        const Vandrel::VozidevUdevPlayer& record = *bench.player();
        const float score = record.chapterScore[round.kid][round.game];
        const float* stored = record.previousScores[round.kid][round.game];
        const int level = record.gameLevel[round.kid][round.game];
        const int sublevel = record.gameSublevel[round.kid][round.game];
        // What the rule makes of the round's score once, from empty stored scores; scored
        // twice, the stored scores or the sublevel would differ. A completed round is
        // scored; a quit one may be too, when the yes came as its last answer was scored
        // (the game plays on while the goodbye is said).
        const bool scored = score != kNoScore;
        float expected[2] = {-1.0f, -1.0f};
        int expectedSublevel = round.sublevel;
        if (scored)
            expectedSublevel += rule->decide(score, expected).step;
        const bool right = (scored || !completed) && stored[0] == expected[0] && stored[1] == expected[1] &&
                           level == round.level && sublevel == expectedSublevel;
        if (!right)
            return testing::AssertionFailure()
                   << "the round (exit reason " << reason << ") left score " << score << ", stored scores " << stored[0]
                   << " and " << stored[1] << ", level " << level << "." << sublevel << " from " << round.level << "."
                   << round.sublevel << "; scored once it would be " << expected[0] << " and " << expected[1]
                   << ", level " << round.level << "." << expectedSublevel;
        return stageMoved(bench, round.stage, completed && !quitSeen);
    }

protected:
    Game* game() const { return static_cast<Game*>(screen); }
    virtual Game* make() const { return new Game(); }

    // Notes a yes to the quit question: a round scored before it leaves without moving
    // the stage. Called from moment(), which the storm asks every frame.
    void noteQuit(bool yes) const { quitSeen = quitSeen || yes; }

    const Round round;

private:
    static constexpr float kNoScore = -2.0f;

    const std::unique_ptr<Vandrel::RoundRule> rule;
    mutable bool quitSeen = false;
};
