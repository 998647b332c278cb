#pragma once
// DialogBoxType names the kinds of question a dialog box is built for. Every kind shows
// the same popup; the kind is kept for the owner.

namespace Vandrel
{

struct DialogBoxType
{
    enum Type
    {
        Quit = 1,   // the game screens' question about leaving
        NewGame = 2 // the options window's new-game question
    };
};

} // namespace Vandrel
