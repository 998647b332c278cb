// The main menu's options window under the storm, played right by answering its erase
// question no and backing out.

#include "MenuStorm.h"

class OptionsWindowStorm : public MenuStorm
{
public:
    OptionsWindowStorm() : MenuStorm(3) {}
};

STORM_SCREEN(OptionsWindow, OptionsWindowStorm)
