#pragma once
// ChangeItQuestion is the coin popup's question: the level it is drawn from (read from its
// level file, or the built-in level when the file is missing or refused), the amount
// asked, the 1-cent coins already in the change area, the two numbers of a subtraction,
// and the judging of the coins the child put in. Amounts asked are flagged so that a
// level does not repeat a question until its choices are used up; the flags outlive the
// questions (one set for the popup's whole load, shared by every level).

#include "Vandrel/Store/ChangeItLevel.h"
#include "Vandrel/Store/ChangeItLevels.h"

#include <string>
#include <vector>

namespace Vandrel
{

class ChangeItQuestion
{
public:
    ChangeItQuestion();

    // Drops the level and the drawn values (type -1); the used amounts stay.
    void clear();
    // Every amount may be asked again.
    void forgetAmounts();
    // Reads the level file at `path` (a full path), the file of `place`; a missing or
    // refused file is reported by name and rule, and the built-in level is used. False
    // when the built-in level is used.
    bool read(const std::string& path, ChangeItLevels::Place place);
    // Sets the level directly.
    void use(const ChangeItLevel& level) { settings = level; }

    // Draws the amount, the coins already there and, for a subtraction, its numbers.
    void generate();

    // The total of the change area that answers the question; a type outside 0 to 4 is
    // a fatal fault.
    int expectedTotal() const;
    // Whether `changeTotal` cents put in as `coinsAdded` coins answer it; at `place` 1.0
    // the amount must be a single coin.
    bool isRight(int changeTotal, int coinsAdded, ChangeItLevels::Place place) const;
    // What the question shows: the amount, the coins already there + the amount, or
    // "a - b = ?".
    std::string text() const;

    const ChangeItLevel& level() const { return settings; }
    int result = 0;
    int existingCoins = 0;
    int operand1 = 0;
    int operand2 = 0;
    std::vector<bool> usedTargets;

private:
    // An amount from `low` to `high` whose flag is clear, then flagged. When every draw
    // keeps finding flagged amounts, the range is cleared after each failure past the
    // fiftieth.
    int drawUnused(int low, int high);
    // One of the offered coin values whose flag is clear; after ten failures their flags
    // are cleared.
    int drawCoin();

    ChangeItLevel settings;
};

} // namespace Vandrel
