#include "Vandrel/Fill/FillRound.h"

#include "Vandrel/Fill/FillLevels.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/RoundEnd.h"

#include <algorithm>

namespace Vandrel
{

namespace
{

// What differs between the kids at the round end.
struct KidRules
{
    const char* code;
    unsigned questions;
    AchievementName::Type mastery;     // reaching the mastered level
    AchievementName::Type topSublevel; // reaching level 2, sublevel 4
    AchievementName::Type milestone;   // stepping from level 0 to level 1
    int starGames;                     // games of the kid that must be perfect for a star; 0: no star rule
};

const KidRules& rulesOf(GameCharacter::Type kid)
{
    static const KidRules rules[] = {
        {"ZOZ1", 3, AchievementName::Type(6), AchievementName::Type(21), AchievementName::Type(28), 0},
        {"ZAD3", 3, AchievementName::Type(11), AchievementName::Type(25), AchievementName::Type(33), 3},
        {"RUD2", 5, AchievementName::Type(13), AchievementName::Type(26), AchievementName::Type(34), 2},
    };
    Debug::assertion(kid >= GameCharacter::Zoz && kid <= GameCharacter::Rud, "A fill game is Zoz's, Zad's or Rud's");
    return rules[kid];
}

// The fill games' level rule, with each kid's achievements for level 2, sublevel 4 and
// for the step from level 0 to level 1.
class FillRoundRule : public AverageOfTwoRule
{
public:
    explicit FillRoundRule(const KidRules& rules) : rules(rules) {}

    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override
    {
        if (outcome.level == 2 && outcome.sublevel == 4)
            end.grant(rules.topSublevel);
        if (outcome.levelBefore == 0 && outcome.sublevelBefore == 5 && outcome.level == 1)
            end.reachMilestone(MilestoneName::Manu30009, rules.milestone);
    }

private:
    const KidRules& rules;
};

} // namespace

unsigned FillRound::questionID(GameCharacter::Type kid, unsigned level, unsigned sublevel)
{
    // Rows: level 0 sublevels 0 to 5, level 1 sublevels 0 to 5, level 2 sublevels 0 to 4,
    // then level 3; columns Zoz, Zad, Rud.
    static const unsigned ids[18][3] = {
        {242, 238, 240}, {243, 239, 241}, {4, 147, 192},  {22, 148, 193}, {23, 149, 194}, {24, 150, 195},
        {25, 151, 196},  {26, 152, 197},  {27, 153, 198}, {28, 154, 199}, {29, 155, 200}, {30, 156, 201},
        {31, 157, 202},  {32, 158, 203},  {33, 159, 204}, {34, 160, 205}, {35, 161, 206}, {36, 162, 237},
    };
    static const char* const messages[3] = {"INVALID LEVEL/SUBLEVEL IN ZOZ FILL GAME",
                                            "INVALID LEVEL/SUBLEVEL IN ZAD FILL GAME",
                                            "INVALID LEVEL/SUBLEVEL IN RUD FILL GAME"};
    rulesOf(kid); // fatal for a kid without a fill game
    int row = -1;
    if (level == 3)
        row = 17;
    else if (level < 3 && int(sublevel) <= FillLevels::topSublevel(int(level)))
        row = int(level) * 6 + int(sublevel);
    Debug::assertion(row >= 0, messages[kid]);
    return ids[row][kid];
}

const char* FillRound::activityCode(GameCharacter::Type kid) { return rulesOf(kid).code; }

unsigned FillRound::roundLength(GameCharacter::Type kid) { return rulesOf(kid).questions; }

float FillRound::ratio(const std::vector<std::int32_t>& results, float kept)
{
    const auto right = std::count(results.begin(), results.end(), 1);
    const auto wrong = std::count(results.begin(), results.end(), 0);
    return right + wrong > 0 ? float(right) / float(right + wrong) : kept;
}

RoundOutcome FillRound::finish(VozidevUdevPlayer& player, AchievementPopUps& popUps, GameCharacter::Type kid,
                               float score, boost::shared_ptr<ActivityLogEvent>& activity)
{
    const KidRules& rules = rulesOf(kid);
    const RoundEnd::Game game = {kid, LS_Game::Fill, rules.mastery, FillLevels::kMasteredLevel};
    return RoundEnd(player, popUps, game).finish(score, FillRoundRule(rules), activity);
}

int FillRound::starGames(GameCharacter::Type kid) { return rulesOf(kid).starGames; }

} // namespace Vandrel
