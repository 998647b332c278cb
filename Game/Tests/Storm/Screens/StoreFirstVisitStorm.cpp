// The store's first visit under the storm: the tutorial with Ali and the coin popup's
// intro.

#include "StoreStorm.h"

class StoreFirstVisitStorm : public StoreStorm
{
public:
    StoreFirstVisitStorm() : StoreStorm(true) {}
};

STORM_SCREEN(StoreFirstVisit, StoreFirstVisitStorm)
