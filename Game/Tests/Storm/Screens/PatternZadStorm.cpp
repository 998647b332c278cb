// Zad's map game under the storm: level 1, sublevel 2 (two shapes to place, none turned).

#include "PatternStorm.h"

#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Pattern/ZadPatternRule.h"

class PatternZadStorm : public PatternStorm<Vandrel::PatternZadGameState>
{
public:
    PatternZadStorm()
        : PatternStorm(Round{"PatternZadGameState",
                             Vandrel::GameCharacter::Zad,
                             Vandrel::LS_Game::Pattern,
                             17,
                             "ZAD1",
                             0,
                             1,
                             {{10, false}, {11, false}},
                             {}},
                       std::unique_ptr<Vandrel::RoundRule>(new Vandrel::ZadPatternRule()))
    {
    }

    // A first visit played right lasts a little longer.
    int stormWithinFrames() const override { return 1300; }

    bool busy() const override { return PatternStorm::busy() || game()->heldPiece(); }
};

STORM_SCREEN(PatternZad, PatternZadStorm)
