#pragma once
// ScreenObjectFinder answers where a named object of a game state shows on the screen,
// so that a scripted tap can aim at a button, a sprite or a character by name on
// either screen model, through the same touch queue as a finger. A name is a button's
// (the picture name it was made from, or one its screen gave it), a sprite's picture
// name (".png" may be left out) or a character's name; a '*' in it stands for any run of
// characters ("shape_*_2"). Only the pixel pass is searched, and nothing hidden: what is
// found is what a finger could touch. Of several matches the last drawn, which lies on
// top, wins.
//
// Frame thread only, between frames.

#include <string>
#include <vector>

namespace Vandrel
{

class GameState;
class Spatial;
class UIBase;

class ScreenObjectFinder
{
public:
    struct Found
    {
        bool found = false;
        int x = 0; // screen pixels from the left
        int y = 0; // screen pixels from the top
        // When nothing is found: the names of the buttons showing, in drawing order.
        std::vector<std::string> buttons;
    };

    static Found find(const GameState& state, const std::string& name, int screenHeight);

    // Where an object of the pixel pass shows: the centre of its world bound (for a
    // sprite, its world position), in screen pixels from the top-left corner.
    static void screenPoint(const Spatial& object, int screenHeight, int& x, int& y);

    // A button's name: its own, else (a button made straight from pictures) its released
    // picture's.
    static std::string buttonName(const UIBase& button);

private:
    static void search(const Spatial& object, const std::string& name, int screenHeight, Found& result);
};

} // namespace Vandrel
