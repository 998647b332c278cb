#pragma once
// MultipleChoiceStorm drives a multiple-choice game through a storm: a first visit (the
// intro and how to play), played right by tapping the answer the question asks for once
// the game takes one. The game's state machine names the state that waits for a tap,
// its idle period there and the states where a demonstration or hint runs. The rest is
// the round's (RoundStorm).

#include "RoundStorm.h"

#include "Vandrel/SceneGraph/Spatial.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

template <class Game>
class MultipleChoiceStorm : public RoundStorm<Game>
{
public:
    using typename RoundStorm<Game>::Round;

    struct States
    {
        int waiting;           // the state that waits for a tap
        unsigned idleMs;       // its idle period
        std::vector<int> busy; // demonstrations, hints, tutorials, the outro's show
    };

    MultipleChoiceStorm(Round round, std::unique_ptr<Vandrel::RoundRule> rule, States states)
        : RoundStorm<Game>(std::move(round), std::move(rule)), states(std::move(states))
    {
    }

    std::string moment() const override
    {
        Game* game = this->game();
        this->noteQuit(game->quitUnderWay());
        return "state " + std::to_string(game->step()) + ", question " + std::to_string(question()) +
               (game->quitQuestion().isShown() ? ", dialog" : "");
    }

    bool busy() const override { return std::count(states.busy.begin(), states.busy.end(), this->game()->step()) > 0; }

    unsigned idlePromptMs() const override
    {
        Game* game = this->game();
        return game->step() == states.waiting && !game->quitQuestion().isShown() ? states.idleMs : 0;
    }

    void play(GameBench& bench) override
    {
        Game* game = this->game();
        this->noteQuit(game->quitUnderWay());
        if (StormScreen::answerNo(bench, game->quitQuestion()))
            return;
        if (game->step() == states.waiting && accepting())
            StormScreen::touch(bench, rightAnswer());
    }

protected:
    // The question asked, counted from 0.
    virtual int question() const = 0;
    // The game takes a tap now.
    virtual bool accepting() const = 0;
    // The button of the right answer.
    virtual const Vandrel::Spatial& rightAnswer() const = 0;

private:
    const States states;
};
