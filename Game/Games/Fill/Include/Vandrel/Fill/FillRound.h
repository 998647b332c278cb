#pragma once
// FillRound is what tells the kids' fill rounds apart and how such a round is scored:
// each kid's activity code, questions a round and activity question ids, and the round
// end through the shell's RoundEnd with the fill games' level rule and the kid's
// achievements, milestone and star rule.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/RoundOutcome.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class AchievementPopUps;
class VozidevUdevPlayer;

class FillRound
{
public:
    // The activity record's question id of a kid's pair; fatal outside the table.
    static unsigned questionID(GameCharacter::Type kid, unsigned level, unsigned sublevel);
    // "ZOZ1", "ZAD3" or "RUD2".
    static const char* activityCode(GameCharacter::Type kid);
    // Questions a round: Zoz 3, Zad 3, Rud 5.
    static unsigned roundLength(GameCharacter::Type kid);

    // The first-try ratio of a round's `results` (1 right, 0 wrong, -1 undecided), or
    // `kept` when no question was decided.
    static float ratio(const std::vector<std::int32_t>& results, float kept);
    // The round end of `kid`'s fill game at `score`: the level rule, achievements,
    // milestone, pop-ups and the activity record's close.
    static RoundOutcome finish(VozidevUdevPlayer& player, AchievementPopUps& popUps, GameCharacter::Type kid,
                               float score, boost::shared_ptr<ActivityLogEvent>& activity);
    // The kid's games that must all have been perfect for a star (RoundEnd::awardStar):
    // Zad 3, Rud 2; Zoz 0, no star rule.
    static int starGames(GameCharacter::Type kid);
};

} // namespace Vandrel
