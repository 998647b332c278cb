#pragma once
// ChangeItProgress is the coin popup's level rule for the shared round end: a question is
// a round scored 1 at the first try and 0 otherwise; three first-try questions since the
// last decision raise the change-making level a sublevel, one or none of three lower it,
// and a wrong answer lowers it at once, along the change-making ladder
// (ChangeItLevels::stepUp and stepDown). The level is the player record's change-making
// level. The review level is the mastered one; reaching subtraction grants its
// achievements and milestone, and first-try answers the badges of the change-making
// level. Pop-ups show only through a store host. Made for one question's end and
// dropped after it. Frame thread.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Shell/RoundLevel.h"
#include "Vandrel/Shell/RoundOutcome.h"
#include "Vandrel/Shell/RoundRule.h"
#include "Vandrel/Store/ChangeItLevels.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

class AchievementPopUps;
class VozidevUdevPlayer;

class ChangeItProgress : public RoundRule, private RoundLevel
{
public:
    static const int kRoundsInAssessment = 3;

    // `storeHost` is null when no store hosts the popup (no pop-ups are shown then).
    ChangeItProgress(VozidevUdevPlayer& player, AchievementPopUps* storeHost);

    // The whole end of a question answered right or shown: the correct-answer record, the
    // round end with this rule (its level record, rewards, the activity closed as
    // completed), then the badges of a first-try answer.
    RoundOutcome finish(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity);

    RoundDecision decide(float score, float (&stored)[2]) const override;
    void grantExtras(RoundEnd& end, const RoundOutcome& outcome) const override;

    // The level played at the review level: a file of levels 1 and 2, its sublevel drawn
    // first; any other level plays itself.
    static ChangeItLevels::Place played(ChangeItLevels::Place place);

private:
    int level() const override;
    int sublevel() const override;
    void step(int by) override;
    void grantBadge(int badge);

    // The record and the store host outlive the object made for one question's end.
    VozidevUdevPlayer& player;
    AchievementPopUps* storeHost;
};

} // namespace Vandrel
