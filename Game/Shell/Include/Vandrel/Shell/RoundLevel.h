#pragma once
// RoundLevel is a level a game keeps in a place of its own, outside the player record's
// table of game levels, for the shared round end (RoundEnd) to move: its level and
// sublevel now, and the game's ladder of one sublevel up or down (which may stay where
// it is at either end). The coin popup's change-making level is one.

namespace Vandrel
{

class RoundLevel
{
public:
    virtual ~RoundLevel() = default;

    virtual int level() const = 0;
    virtual int sublevel() const = 0;
    // One sublevel up (`by` +1) or down (-1) on the game's ladder.
    virtual void step(int by) = 0;
};

} // namespace Vandrel
