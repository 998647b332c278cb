// The main menu's badges window under the storm, played right by backing out.

#include "MenuStorm.h"

class BadgesWindowStorm : public MenuStorm
{
public:
    BadgesWindowStorm() : MenuStorm(2) {}
};

STORM_SCREEN(BadgesWindow, BadgesWindowStorm)
