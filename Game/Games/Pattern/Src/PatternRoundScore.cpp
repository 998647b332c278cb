#include "Vandrel/Pattern/PatternRoundScore.h"

#include "Vandrel/Mathematics/Random.h"

#include <algorithm>
#include <iostream>

namespace Vandrel
{

void PatternRoundScore::open(unsigned count) { entries.insert(entries.end(), count, -1); }

void PatternRoundScore::judge(std::size_t question, bool right)
{
    if (question < entries.size() && entries[question] == -1)
        entries[question] = right ? 1 : 0;
}

void PatternRoundScore::setAll(unsigned count, bool right)
{
    std::fill(entries.begin(), entries.begin() + std::min<std::size_t>(count, entries.size()), right ? 1 : 0);
}

float PatternRoundScore::share(unsigned count) const
{
    int ca = 0;
    int wa = 0;
    for (std::size_t i = 0; i < count && i < entries.size(); ++i)
    {
        ca += entries[i] == 1;
        wa += entries[i] == 0;
    }
    // A round with nothing judged scores 0, not 0/0.
    const float score = ca + wa > 0 ? float(ca) / float(ca + wa) : 0.0f;
    std::cout << "CA/WA: " << ca << "/" << wa << ": " << score << "%" << std::endl;
    return score;
}

bool PatternRoundScore::praiseDue()
{
    bool praise = countdown <= 0;
    if (countdown == 1)
    {
        praise = Random<int>::intervalRandom(0, 1) != 0;
        if (!praise)
            countdown = 0;
    }
    else if (countdown >= 2)
        --countdown;
    if (praise)
        countdown = 3;
    return praise;
}

} // namespace Vandrel
