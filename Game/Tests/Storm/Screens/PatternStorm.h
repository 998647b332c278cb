#pragma once
// PatternStorm drives a pattern game through a storm: a first visit (the demonstration
// runs), played right by dragging a piece the game asks for from the bar onto its own
// free point, once no piece is held or flying. The rest is the round's (RoundStorm).

#include "RoundStorm.h"

#include "../../../Games/Pattern/Tests/PatternGameBench.h"

#include "Vandrel/Pattern/PatternGameState.h"
#include "Vandrel/Shell/IdleHint.h"

#include <string>

template <class Game>
class PatternStorm : public RoundStorm<Game>
{
public:
    using typename RoundStorm<Game>::Round;
    using RoundStorm<Game>::RoundStorm;

    std::string moment() const override
    {
        const Game* pattern = this->game();
        this->noteQuit(pattern->quitRequested());
        return "round state " + std::to_string(pattern->roundState()) + ", question " +
               std::to_string(pattern->questionIndex()) + (pattern->quitDialog().isShown() ? ", dialog" : "") +
               (pattern->hintRunning() ? ", hint" : "") + (pattern->anyPieceFlying() ? ", flying" : "");
    }

    bool busy() const override
    {
        const Game* pattern = this->game();
        return pattern->roundState() == Game::Demonstrating || pattern->hintRunning() || pattern->anyPieceFlying();
    }

    unsigned idlePromptMs() const override
    {
        const Game* pattern = this->game();
        return pattern->waitingForDrop() && !pattern->quitDialog().isShown() ? Vandrel::IdleHint::kDelayMs : 0;
    }

    void play(GameBench& bench) override
    {
        Game* pattern = this->game();
        this->noteQuit(pattern->quitRequested());
        if (StormScreen::answerNo(bench, pattern->quitDialog()))
            return;
        if (!pattern->waitingForDrop() || pattern->anyPieceFlying())
            return;
        for (const Vandrel::DragUIPtr& piece : pattern->pieces())
        {
            const Vandrel::PieceInfo* info = Vandrel::PatternGameState::infoOf(piece.get());
            if (info && info->active && info->isCA && !info->moving && info->barSlot != -1 &&
                info->pattern_slot == -1 && info->index >= 0 && info->index < int(pattern->points().size()) &&
                !pattern->pointTaken()[std::size_t(info->index)])
            {
                PatternGameBench::drag(bench, *pattern, piece, pattern->points()[std::size_t(info->index)], true);
                return;
            }
        }
    }
};
