#pragma once
// JSONNumberAudio composes the speech files that say a number from 0 to 999, from the
// tables of a file's "numbers" array (row 0: 0 to 19; row 1: 20, 30, ... 90; row 2:
// 100, 200, ... 900) and the file for "and".

#include "Vandrel/Framework/JSONData.h"

#include <string>
#include <vector>

namespace Vandrel
{

class JSONNumberAudio : public JSONData
{
public:
    void loadData(const NRX::Value& root) override;

    // Appends the files that say `number`; nothing for 1000 or more. A negative number, or
    // a table too short for the number, appends nothing for the missing part, with a message.
    void getNumberAudio(int number, std::vector<std::string>& out) const;
    std::string getAndAudio() const { return andAudio; }

    // Kept for the data format's other parsers; they do nothing.
    void inPlaceParser(int, std::vector<std::string>&) {}
    void recursiveParser(int, int, std::vector<std::string>&) {}

    std::string andAudio;
    std::vector<std::vector<std::string>> numberTables;

private:
    // Appends row `row` entry `index`, or writes a message when the table lacks it.
    void append(size_t row, size_t index, int number, std::vector<std::string>& out) const;
};

} // namespace Vandrel
