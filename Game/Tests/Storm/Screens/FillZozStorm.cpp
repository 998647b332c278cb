// Zoz's fill game under the storm.

#include "FillStorm.h"

#include "Vandrel/Fill/FillZozGameState.h"

// Runs the shared fill storm on Zoz's game from story stage 6, using the game class's own tutorial
// flags.
class FillZozStorm : public FillStorm<Vandrel::FillZozGameState>
{
public:
    FillZozStorm()
        : FillStorm("FillZozGameState", Vandrel::GameCharacter::Zoz, 6, Vandrel::FillZozGameState::kDemonstrationFlag,
                    Vandrel::FillZozGameState::kPumpHintFlag)
    {
    }
};

STORM_SCREEN(FillZoz, FillZozStorm)
