// The main menu's micromods window under the storm, played right by backing out.

#include "MenuStorm.h"

class MicromodsWindowStorm : public MenuStorm
{
public:
    MicromodsWindowStorm() : MenuStorm(1) {}
};

STORM_SCREEN(MicromodsWindow, MicromodsWindowStorm)
