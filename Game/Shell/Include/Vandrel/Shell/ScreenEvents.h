#pragma once
// ScreenEvents are the moments of a game screen that tests and scripts watch, raised by
// the screen where they happen: a question asked (its number in the round and the right
// choice), an answer judged (right or wrong, and the choice), a step entered (its
// number) and the round ended (its score and what the shared round end made of it). The activity log keeps its own
// records beside them.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Shell/RoundOutcome.h"

namespace Vandrel
{

struct ScreenEvents
{
    struct Question
    {
        // From 0 in the round.
        int index;
        // The right choice: a position, a slot or a drawer, as the screen numbers them.
        int answer;
        bool operator==(const Question& other) const { return index == other.index && answer == other.answer; }
    };
    struct Judgement
    {
        bool right;
        int choice;
        bool operator==(const Judgement& other) const { return right == other.right && choice == other.choice; }
    };

    Event<void, const Question&> questionAsked;
    Event<void, const Judgement&> answerJudged;
    Event<void, int> stepEntered;
    Event<void, const RoundOutcome&> roundEnded;
};

} // namespace Vandrel
