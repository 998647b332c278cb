// Zoz's face finder under the storm: a first visit at level 2, sublevel 3; the right
// answer is the drawer the question asks for.

#include "MultipleChoiceStorm.h"

#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"

using Zoz = Vandrel::MultipleChoiceZozGameState;

// Supplies the Zoz round's setup and answers to MultipleChoiceStorm, which does the driving. On
// each play call the base first deals with the quit question, then touches rightAnswer() only
// while the game's step is WAIT_FOR_ANSWER and accepting() holds.
class MultipleChoiceZozStorm : public MultipleChoiceStorm<Zoz>
{
public:
    // The 1 and 2 after "ZOZ2" are level 2 and sublevel 3, counted from 0. The four states listed
    // last are those in which busy() reports true.
    MultipleChoiceZozStorm()
        : MultipleChoiceStorm(Round{"MultipleChoiceZozGameState",
                                    Vandrel::GameCharacter::Zoz,
                                    Vandrel::LS_Game::MultipleChoice,
                                    8,
                                    "ZOZ2",
                                    1,
                                    2,
                                    {{Zoz::kIntroFlag, false}},
                                    {2, 2}},
                              std::unique_ptr<Vandrel::RoundRule>(new Vandrel::AverageOfTwoRule()),
                              States{Zoz::WAIT_FOR_ANSWER,
                                     Zoz::kIdleMs,
                                     {Zoz::HOW_TO_PLAY, Zoz::HINT, Zoz::TUTORIAL_RUNNING, Zoz::SHOW_ANIMAL}})
    {
    }

    // A first visit played right lasts a little longer.
    int stormWithinFrames() const override { return 3500; }

protected:
    int question() const override { return game()->questionNumber(); }
    bool accepting() const override { return game()->takesAnswers(); }
    const Vandrel::Spatial& rightAnswer() const override
    {
        // The question is looked up afresh on each call, so the drawer follows the round as it
        // advances. An answer outside the keys, negative ones included once cast to size_t, makes
        // at() throw.
        return *game()->faceFinderScene().drawerKeys().at(
            std::size_t(game()->roundQuestion(game()->questionNumber()).answer));
    }
};

STORM_SCREEN(MultipleChoiceZoz, MultipleChoiceZozStorm)
