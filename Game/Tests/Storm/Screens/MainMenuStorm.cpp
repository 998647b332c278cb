// The main menu under the storm, played right by choosing play.

#include "MenuStorm.h"

class MainMenuStorm : public MenuStorm
{
public:
    MainMenuStorm() : MenuStorm(0) {}
};

STORM_SCREEN(MainMenu, MainMenuStorm)
