/*
 * Turns a number from 0 to 999 into the list of audio files that say it. Table 0 is indexed by 0
 * to 19, table 1 by the tens from 20 up and table 2 by the hundreds from 100 up.
 */
#include "Vandrel/Framework/JSONNumberAudio.h"

#include "NRX/Value.h"
#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

void JSONNumberAudio::loadData(const NRX::Value& root)
{
    const NRX::Value numbers = root["numbers"];
    numberTables.resize(numbers.size());
    for (unsigned i = 0; i < numbers.size(); ++i)
    {
        const NRX::Value row = numbers[i];
        for (unsigned j = 0; j < row.size(); ++j)
            numberTables[i].push_back(row[j].asString());
    }
    andAudio = root["and"].asString();
}

// A missing entry is reported and left out, and the rest of the number is still added. The number
// itself serves the message alone.
void JSONNumberAudio::append(size_t row, size_t index, int number, std::vector<std::string>& out) const
{
    if (row < numberTables.size() && index < numberTables[row].size())
    {
        out.push_back(numberTables[row][index]);
        return;
    }
    Debug::write("JSONNumberAudio: no file for " + std::to_string(number) + " (number table " + std::to_string(row) +
                     " has no entry " + std::to_string(index) + ")\n",
                 DebugLevel::Warning);
}

void JSONNumberAudio::getNumberAudio(int number, std::vector<std::string>& out) const
{
    if (number < 0)
    {
        Debug::write("JSONNumberAudio: cannot say the negative number " + std::to_string(number) + "\n",
                     DebugLevel::Warning);
        return;
    }
    // Larger numbers add nothing to the list.
    if (number >= 1000)
        return;
    int rest = number;
    if (number >= 100)
    {
        append(2, size_t(number / 100 - 1), number, out);
        rest = number % 100;
        if (rest == 0)
            return;
        if (!andAudio.empty())
            out.push_back(andAudio);
    }
    if (rest < 20)
    {
        append(0, size_t(rest), number, out);
        return;
    }
    // 342 takes entry 2 of table 2, the "and" file, entry 2 of table 1 and entry 2 of table 0. 200
    // ends after the hundreds, and 115 takes entry 15 of table 0 above.
    append(1, size_t(rest / 10 - 2), number, out);
    if (rest % 10 != 0)
        append(0, size_t(rest % 10), number, out);
}

} // namespace Vandrel
