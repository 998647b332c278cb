// Zoz's shirt game under the storm: level 1, sublevel 3.

#include "PatternStorm.h"

#include "Vandrel/Pattern/PatternZozGameState.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"

class PatternZozStorm : public PatternStorm<Vandrel::PatternZozGameState>
{
public:
    PatternZozStorm()
        : PatternStorm(Round{"PatternZozGameState",
                             Vandrel::GameCharacter::Zoz,
                             Vandrel::LS_Game::Pattern,
                             10,
                             "ZOZ3",
                             0,
                             2,
                             {{7, false}},
                             {0, 0, 0}},
                       std::unique_ptr<Vandrel::RoundRule>(new Vandrel::AverageOfTwoRule()))
    {
    }

    // A first visit played right lasts a little longer.
    int stormWithinFrames() const override { return 1900; }
};

STORM_SCREEN(PatternZoz, PatternZozStorm)
