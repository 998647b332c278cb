#pragma once
// RoundDecision is a game's level rule's verdict on one round: how the sublevel moves and
// how that was decided.

namespace Vandrel
{

struct RoundDecision
{
    enum Kind
    {
        // The score is stored to be judged with a later round's; the sublevel stays.
        Waits,
        // The round drops the sublevel at once, without an average.
        Drops,
        // The stored scores and this one were averaged, and the stored ones let go.
        Averaged
    };

    Kind kind = Waits;
    // -1 one sublevel down, 0 none, +1 one sublevel up.
    int step = 0;
};

} // namespace Vandrel
