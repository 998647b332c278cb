// Zad's anim station under the storm: a first visit at level 2, sublevel 3; the right
// answer is the number the question asks for.

#include "MultipleChoiceStorm.h"

#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"

using Zad = Vandrel::MultipleChoiceZadGameState;

class MultipleChoiceZadStorm : public MultipleChoiceStorm<Zad>
{
public:
    MultipleChoiceZadStorm()
        : MultipleChoiceStorm(Round{"MultipleChoiceZadGameState",
                                    Vandrel::GameCharacter::Zad,
                                    Vandrel::LS_Game::MultipleChoice,
                                    19,
                                    "ZAD2",
                                    1,
                                    2,
                                    {{Zad::kIntroFlag, false}},
                                    {0, 0, 0}},
                              std::unique_ptr<Vandrel::RoundRule>(new Vandrel::AverageOfTwoRule()),
                              States{Zad::AwaitTap,
                                     Zad::NORMAL_IP_TIME,
                                     {Zad::HowToPlay, Zad::HintPassing, Zad::TutorialAway, Zad::OutroMoves}})
    {
    }

    // A first visit played right lasts a little longer.
    int stormWithinFrames() const override { return 2600; }

protected:
    int question() const override { return game()->questionNumber(); }
    bool accepting() const override { return game()->takesAnswers(); }
    const Vandrel::Spatial& rightAnswer() const override
    {
        return *game()->stationScene().row().at(std::size_t(game()->question().answer));
    }
};

STORM_SCREEN(MultipleChoiceZad, MultipleChoiceZadStorm)
