#pragma once
// PatternRoundScore keeps a pattern round's results, one per question (-1 not judged, 1
// right at the first drop, 0 wrong at it), kept across a tutorial's return, and paces
// the praise of right drops. The round's score is the share of its questions right at
// the first drop among those judged.

#include <cstddef>
#include <vector>

namespace Vandrel
{

class PatternRoundScore
{
public:
    // Room for `count` more questions, none judged yet.
    void open(unsigned count);
    // Question `question`'s result, set by its first judgement only.
    void judge(std::size_t question, bool right);
    // The first `count` results set to `right` (a developer's shortcut).
    void setAll(unsigned count, bool right);
    // The score of the first `count` questions (0 when none was judged), traced with its
    // counts as "CA/WA: ".
    float share(unsigned count) const;
    // Whether a right drop is praised: always after three unpraised ones, at even odds
    // after two, never in between.
    bool praiseDue();

    const std::vector<int>& results() const { return entries; }
    int praiseCountdown() const { return countdown; }

private:
    std::vector<int> entries;
    int countdown = 0;
};

} // namespace Vandrel
