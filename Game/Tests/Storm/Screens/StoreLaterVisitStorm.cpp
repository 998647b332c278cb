// A later visit to the store under the storm: the short intro, then the day.

#include "StoreStorm.h"

class StoreLaterVisitStorm : public StoreStorm
{
public:
    StoreLaterVisitStorm() : StoreStorm(false) {}
};

STORM_SCREEN(StoreLaterVisit, StoreLaterVisitStorm)
