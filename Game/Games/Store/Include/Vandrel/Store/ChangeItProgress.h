#pragma once
// ChangeItProgress is the coin popup's end of a question in the player record: the
// change-making level moves after each question (three first-try questions since the
// last decision raise it a sublevel, one or none of three lower it, a wrong answer lowers
// it at once), the move is written on the question's activity, and the achievements,
// milestone and badges of the change-making level are granted, their pop-ups shown only
// through a store host. Made for one question's end and dropped after it. Frame thread.

#include "Vandrel/Framework/ActivityLogEvent.h"
#include "Vandrel/Store/ChangeItLevels.h"

#include <boost/shared_ptr.hpp>

namespace Vandrel
{

class AchievementPopUps;
class VozidevUdevPlayer;

class ChangeItProgress
{
public:
    static const int kRoundsInAssessment = 3;

    // `storeHost` is null when no store hosts the popup (no pop-ups are shown then).
    ChangeItProgress(VozidevUdevPlayer& player, AchievementPopUps* storeHost);

    // The whole end of a question answered right or shown: the correct-answer record, the
    // level decision, the rewards, and the activity closed as completed.
    void finish(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity);

    // The level decision alone, with its level record on `activity` (may be null).
    void decide(int wrongCount, ActivityLogEvent* activity);
    // The rewards of the decision just made; `activity` is closed as completed before
    // the badges of a first-try answer.
    void reward(int wrongCount, boost::shared_ptr<ActivityLogEvent>& activity);

    ChangeItLevels::Place before() const { return old; }
    ChangeItLevels::Place after() const;

private:
    void grantBadge(int badge);

    // The record and the store host outlive the object made for one question's end.
    VozidevUdevPlayer& player;
    AchievementPopUps* storeHost;
    ChangeItLevels::Place old;
};

} // namespace Vandrel
