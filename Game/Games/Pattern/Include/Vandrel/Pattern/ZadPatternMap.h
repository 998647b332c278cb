#pragma once
// ZadPatternMap builds Zad's map and draws its questions: one target point per shape of
// the picked pattern (its hole, lit hole and filled looks) with the shape's piece on it,
// and for each round the shapes taken out of the map (set apart enough not to overlap),
// their places on the bar and the look-alike decoys beside them, turned at random on the
// rotation levels. The pieces and points it makes are the game's (`pieces`, `pointNodes`).

#include "Vandrel/UI/DragUI.h"

#include <string>

namespace Vandrel
{

class PatternZadGameState;

class ZadPatternMap
{
public:
    explicit ZadPatternMap(PatternZadGameState& game);

    // The whole map of pattern `p`, every shape in its place (loader thread).
    void build(unsigned p);
    // A piece with the pictures base + ".png" and base + "_Hi.png" and a record of the
    // game's own for point `index` (-1: none); the caller places it and adds it to the scene.
    DragUIPtr createPiece(const std::string& base, int index);
    // The round's shapes taken out and put on the bar.
    void selectCA();
    // The round's decoys on the bar, hidden until the map comes in.
    void selectWA();
    // Turns the piece's pictures to `degrees`, about the piece's centre.
    static void turnImages(UIBase* piece, int degrees);

private:
    // A bar place below `slots` that no piece of the round holds, drawn at random.
    int drawFreeSlot(int slots) const;

    // Raw: the game owns this map as a member.
    PatternZadGameState& zad;
};

} // namespace Vandrel
