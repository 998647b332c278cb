#pragma once
// ChangeItLevel is one change-making level as its file gives it: the coins the bank
// offers, the range the amount is drawn from, the 1-cent coins already lying in the change
// area, and what the question asks (`questionType` 0 to 4; -1 when nothing was read).

namespace Vandrel
{

struct ChangeItLevel
{
    int coinTypesAvailable = 0; // coin bits, ChangeItLevels::kCoinBits
    int minCoins = 0;           // the amount's range, and the bank's coins of each type
    int maxCoins = 0;
    int existingCoinsMin = 0;
    int existingCoinsMax = 0;
    int questionType = -1;
    int minValue = 0; // types 1 and 4: the answer's range
    int maxValue = 0;
    int minuendMax = 0; // type 4: the highest first number of the subtraction
};

} // namespace Vandrel
