// Rud's potion mixer under the storm: a first visit at level 2, sublevel 3; the right
// answer is the placard that replaces the equation's "?".

#include "MultipleChoiceStorm.h"

#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"

using Rud = Vandrel::MultipleChoiceRudGameState;

class MultipleChoiceRudStorm : public MultipleChoiceStorm<Rud>
{
public:
    MultipleChoiceRudStorm()
        : MultipleChoiceStorm(Round{"MultipleChoiceRudGameState",
                                    Vandrel::GameCharacter::Rud,
                                    Vandrel::LS_Game::MultipleChoice,
                                    28,
                                    "RUD1",
                                    1,
                                    2,
                                    {{Rud::kIntroFlag, false}},
                                    {0}},
                              std::unique_ptr<Vandrel::RoundRule>(new Vandrel::AverageOfTwoRule()),
                              States{Rud::WAIT_FOR_ANSWER,
                                     Rud::kIdleMs,
                                     {Rud::HOW_TO_PLAY, Rud::HINT, Rud::MIX_POTION, Rud::MIX_REPEAT}})
    {
    }

    // A first visit played right lasts a little longer.
    int stormWithinFrames() const override { return 4000; }

protected:
    int question() const override { return game()->questionNumber(); }
    bool accepting() const override { return game()->takesAnswers(); }
    const Vandrel::Spatial& rightAnswer() const override
    {
        return *game()->potionScene().placards().at(std::size_t(game()->asked().correctSlot));
    }
};

STORM_SCREEN(MultipleChoiceRud, MultipleChoiceRudStorm)
