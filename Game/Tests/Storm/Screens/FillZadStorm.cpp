// Zad's fill game under the storm.

#include "FillStorm.h"

#include "Vandrel/Fill/FillZadGameState.h"

// Binds the shared fill storm to Zad's game at story stage 21, with both tutorial flags taken from
// the game class.
class FillZadStorm : public FillStorm<Vandrel::FillZadGameState>
{
public:
    FillZadStorm()
        : FillStorm("FillZadGameState", Vandrel::GameCharacter::Zad, 21, Vandrel::FillZadGameState::kDemonstrationFlag,
                    Vandrel::FillZadGameState::kPumpHintFlag)
    {
    }
};

STORM_SCREEN(FillZad, FillZadStorm)
