/*
 * Makes one change-making question and judges its answer. read loads the level's settings,
 * generate draws the amounts from them, and text and expectedTotal then pick the drawn numbers by
 * question type, so they must follow generate. usedTargets remembers amounts from one question to
 * the next: clear leaves it alone, forgetAmounts wipes it.
 */
#include "Vandrel/Store/ChangeItQuestion.h"

#include "Vandrel/Foundation/Debug.h"

#include "NRX/CJSonFile.h"

#include <cstdlib>

namespace Vandrel
{

namespace
{

// One more than the largest amount, so that the amount itself can be the index.
const int kAmountCount = ChangeItLevels::kLargestAmount + 1;
const int kRangeFailures = 50;
const int kCoinFailures = 10;
const char* const kUnsupported = "Change it question not supported";

} // namespace

ChangeItQuestion::ChangeItQuestion() : usedTargets(kAmountCount, false) {}

void ChangeItQuestion::clear()
{
    settings = ChangeItLevel();
    result = existingCoins = operand1 = operand2 = 0;
}

void ChangeItQuestion::forgetAmounts() { usedTargets.assign(kAmountCount, false); }

bool ChangeItQuestion::read(const std::string& path, ChangeItLevels::Place place)
{
    clear();
    NRX::CJSonFile json(Glib::ustring(path), 0);
    const std::string problem =
        json.Load() ? ChangeItLevels::fileProblem(json.GetRoot(), place, settings) : "it cannot be read";
    if (problem.empty())
        return true;
    Debug::write("Change-making level " + path + " refused: " + problem + "; the question uses the built-in level\n",
                 DebugLevel::Warning);
    // False still leaves usable settings: whatever fileProblem put there is replaced by the
    // built-in level.
    settings = ChangeItLevels::safeLevel(place);
    return false;
}

int ChangeItQuestion::drawUnused(int low, int high)
{
    int failures = 0;
    // Needs low no greater than high. For 5 to 9 the remainder by 5 is 0 to 4, so both ends can
    // come up.
    int value = low + std::rand() % (high - low + 1);
    while (usedTargets[unsigned(value)])
    {
        // The 51st used draw frees the whole range, so the next one ends the loop even when each
        // amount had been taken.
        if (++failures > kRangeFailures)
            for (int amount = low; amount <= high; ++amount)
                usedTargets[unsigned(amount)] = false;
        value = low + std::rand() % (high - low + 1);
    }
    usedTargets[unsigned(value)] = true;
    return value;
}

int ChangeItQuestion::drawCoin()
{
    const std::vector<int> values = ChangeItLevels::coinValues(settings.coinTypesAvailable);
    Debug::assertion(!values.empty(), "a one-coin question needs a coin type");
    const int count = int(values.size());
    int failures = 0;
    int value = values[unsigned(std::rand() % count)];
    while (usedTargets[unsigned(value)])
    {
        if (++failures >= kCoinFailures)
        {
            // Only the coin values are freed; other amounts in the shared usedTargets stay used.
            for (int coin : values)
                usedTargets[unsigned(coin)] = false;
            failures = 0;
        }
        value = values[unsigned(std::rand() % count)];
    }
    usedTargets[unsigned(value)] = true;
    return value;
}

void ChangeItQuestion::generate()
{
    // Types 0 and 2 keep this result; types 1, 3 and 4 replace it below.
    result = settings.maxCoins - settings.minCoins > 0 ? drawUnused(settings.minCoins, settings.maxCoins)
                                                       : settings.maxCoins;
    const int spread = settings.existingCoinsMax - settings.existingCoinsMin;
    existingCoins = spread < 1 ? settings.existingCoinsMin : settings.existingCoinsMin + std::rand() % (spread + 1);
    operand1 = operand2 = 0;
    switch (settings.questionType)
    {
    case 1: result = drawUnused(settings.minValue, settings.maxValue); break;
    case 3: result = drawCoin(); break;
    case 4:
    {
        result = drawUnused(settings.minValue, settings.maxValue);
        // minuendMax must be above result for the remainder to work. With result 30 and minuendMax
        // 50, k is at most 19, which asks 50 - 20; k = 0 asks 31 - 1.
        const int k = std::rand() % (settings.minuendMax - result);
        operand1 = result + k + 1;
        operand2 = k + 1;
        break;
    }
    default: break;
    }
}

int ChangeItQuestion::expectedTotal() const
{
    switch (settings.questionType)
    {
    case 0:
    case 1:
    case 3:
    case 4: return result;
    case 2: return result + existingCoins;
    default: Debug::assertion(false, kUnsupported); return 0;
    }
}

bool ChangeItQuestion::isRight(int changeTotal, int coinsAdded, ChangeItLevels::Place place) const
{
    // The right sum in several coins still fails where the place asks for one coin.
    return changeTotal == expectedTotal() && (!ChangeItLevels::asksOneCoin(place) || coinsAdded == 1);
}

std::string ChangeItQuestion::text() const
{
    switch (settings.questionType)
    {
    case 0:
    case 1:
    case 3: return std::to_string(result);
    case 2: return std::to_string(existingCoins) + " + " + std::to_string(result);
    case 4: return std::to_string(operand1) + " - " + std::to_string(operand2) + " = ?";
    default: Debug::assertion(false, kUnsupported); return "";
    }
}

} // namespace Vandrel
