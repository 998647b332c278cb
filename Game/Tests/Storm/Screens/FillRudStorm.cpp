// Rud's fill game under the storm.

#include "FillStorm.h"

#include "Vandrel/Fill/FillRudGameState.h"

class FillRudStorm : public FillStorm<Vandrel::FillRudGameState>
{
public:
    FillRudStorm() : FillStorm("FillRudGameState", Vandrel::GameCharacter::Rud, 30, 21, 22) {}
};

STORM_SCREEN(FillRud, FillRudStorm)
