#pragma once
// Why a logged span ended, as LogEvent::exit records it.

namespace Vandrel
{

struct ExitReason
{
    enum Type
    {
        Completed = 1, // the activity ended normally; for the title: quit from the main menu
        Quit = 3,      // the player quit through the quit dialog
        Left = 5,      // the screen was left otherwise, or the event was destroyed still entered
    };
};

} // namespace Vandrel
