#pragma once
// ZadWorld is what Zad's games share of his world: the themes and costumes his picks
// choose, the three parallax layers that scroll behind the costumed hero, and the hero's
// moves (runs, jumps, celebrations) with their sounds and the mirroring of his frames when
// he turns. Each game builds the scene in its own place and plays the moves in its own
// time; the tables and the arithmetic are the same for all of them.

#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Sprite.h"

#include <string>
#include <vector>

namespace Vandrel
{

class ZadWorld
{
public:
    // Themes, costumes and sound themes a pick chooses from.
    static const int kPickChoices = 8;
    // The costume whose jump is "jumpInPlace".
    static const int kMonkey = 2;
    // A layer's tile width, and the distance a wrap moves it back.
    static const int kLayerWidth = 320;
    // Front, mid and back, in pixels a second.
    static const float kLayerSpeeds[3];
    // The hero's three sounds: running, jumping, celebrating.
    static const char* const kHeroSounds[3];

    // A pick within the tables: anything outside 0..7 (-1: no pick made) is 0.
    static int repairedPick(int pick);
    // The scene of a background pick ("zad_forest"), its art prefix ("Forest"), and a
    // costume's name ("robot").
    static std::string themeScene(int pick);
    static std::string themePrefix(int pick);
    static std::string costumeName(int pick);

    // One parallax layer's new offset after `elapsedMs` at `speed` pixels a second in
    // `direction` (1 left, 2 right, else still): one 320-pixel wrap below -320 or above
    // 160, no limit on the step.
    static tFixed scrolledOffset(tFixed offset, float speed, int direction, unsigned elapsedMs);
    // Scrolls one layer's tiles: the first at the new offset's whole pixels, each next one
    // a tile width further, keeping their heights and depths.
    static void scrollLayer(std::vector<SpritePtr>& tiles, tFixed& offset, float speed, int direction,
                            unsigned elapsedMs);

    // What one of the hero's animation kinds (0 to 5) does.
    struct Moves
    {
        int turn = 0;    // 1 face right, -1 face left, 0 as he is
        int effect = -1; // the first sound, an index of kHeroSounds
        std::vector<std::string> queued;
        int direction = 0; // the scroll while they play
    };
    // The moves of `kind` for `costume`, celebrating `celebrations` times; false for a kind
    // outside 0 to 5.
    static bool moves(int kind, int costume, int celebrations, Moves& found);
    // Turns the hero as `moves` asks and queues its animations on `controller`.
    static void perform(const Moves& moves, const CharacterPtr& hero, CharacterController& controller, int costume,
                        bool& facingLeft);
    // The sound of an animation that starts (an index of kHeroSounds); -1 for none.
    static int effectOf(const std::string& animation);

    // Turns the hero right (`right`) or left, mirroring his running and jumping frames (and
    // the monkey's jump in place) only when he faces the other way; `facingLeft` follows.
    static void turn(const CharacterPtr& hero, int costume, bool& facingLeft, bool right);
};

} // namespace Vandrel
