#pragma once
// RoundEnd is the end of a round that every game shares: the round's score is kept as the
// game's last, the game's level rule (RoundRule) decides on it with the stored scores,
// the sublevel moves through the player record's setGameSublevel with a "levelUp" or
// "levelDown" record of the new "level.sublevel", the mastery achievement and the rule's
// extras are granted, a raised level queues the "Level Up" pop-up, and the round's
// activity record is closed as completed. What is each game's own (its place in the
// record, its mastery, its rule) is given by the caller. A game whose level lives
// outside the record's table (RoundLevel) has it moved there, by its own ladder, and
// keeps no chapter score.
//
// Made for one round end and dropped after it. Frame thread.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Framework/ExitReason.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/MilestoneName.h"
#include "Vandrel/Shell/RoundOutcome.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Vandrel
{

class AchievementPopUps;
class RoundLevel;
class RoundRule;
class VozidevUdevPlayer;

class RoundEnd
{
public:
    // The game whose round ends: its cell of the player record, and the level that
    // masters it with the achievement for reaching it.
    struct Game
    {
        GameCharacter::Type kid;
        LS_Game::Type game;
        AchievementName::Type mastery;
        int masteredLevel;
    };

    RoundEnd(VozidevUdevPlayer& player, AchievementPopUps& popUps, const Game& game);
    // A game whose level is `level` (which outlives the round end), mastered at
    // `masteredLevel` with `mastery`; its rule is given no stored scores (both -1).
    RoundEnd(VozidevUdevPlayer& player, AchievementPopUps& popUps, RoundLevel& level, AchievementName::Type mastery,
             int masteredLevel);

    // Scores the round (`score` from 0 to 1) by `rule` and closes `activity` as completed
    // (an empty one only skips its records).
    RoundOutcome finish(float score, const RoundRule& rule, boost::shared_ptr<ActivityLogEvent>& activity);

    // Grants an achievement the child does not hold yet.
    void grant(AchievementName::Type achievement);
    // When the platform does not hold `milestone` yet: grants `achievement` and the milestone.
    void reachMilestone(MilestoneName::Type milestone, AchievementName::Type achievement);

    VozidevUdevPlayer& player() { return record; }

    // The badge, with its pop-up, for a child who does not hold it yet.
    static void grantBadge(VozidevUdevPlayer& player, AchievementPopUps& popUps, BadgeName::Type badge);
    // A star for a perfect run: when the kid's first `games` games of the chapter all
    // scored above 0.99, appends the star's sound, `starLine` and (for the first star)
    // `firstStarLine` to `lines`, counts the star (at most 99) and grants the badges of
    // twenty stars and of all the others. False, with nothing done, for another run.
    static bool awardStar(VozidevUdevPlayer& player, AchievementPopUps& popUps, GameCharacter::Type kid, int games,
                          std::vector<std::string>& lines, const std::string& starLine,
                          const std::string& firstStarLine);

    // "L.S", counted from 1: level 0, sublevel 0 is "1.1".
    static std::string levelText(int level, int sublevel);
    // The activity record of a round at `level`.`sublevel` asking `questionId`, not yet
    // exited.
    static boost::shared_ptr<ActivityLogEvent> openActivity(const char* code, int level, int sublevel, int questionId);
    // Records the exit of `activity`, if still held, and lets it go.
    static void closeActivity(boost::shared_ptr<ActivityLogEvent>& activity, ExitReason::Type reason);

private:
    class GameCell;

    RoundOutcome finishAt(float score, const RoundRule& rule, RoundLevel& place, float (&stored)[2],
                          boost::shared_ptr<ActivityLogEvent>& activity);

    // The screen's record and pop-ups outlive the round end made for one call.
    VozidevUdevPlayer& record;
    AchievementPopUps& popUps;
    const Game game;
    // Raw: the game's own level, when it has one, outlives the round end.
    RoundLevel* ownLevel = nullptr;
};

} // namespace Vandrel
