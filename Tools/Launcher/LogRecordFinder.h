#pragma once
// LogRecordFinder lets a script wait on what the game did rather than on a guessed time:
// it reads the usage log as the game appends it and finds the first record of a name
// whose fields have the values asked, among those written after the last record it
// found. So two waits on the same record name find two records, in order, and a record
// written before the wait began is found too. Records already in the log when the
// finder is made (an earlier run's) are passed over.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class LogRecordFinder
{
public:
    typedef std::vector<std::pair<std::string, std::string>> Fields;

    // Starts after what the log at `path` holds now.
    explicit LogRecordFinder(std::string path);

    // The first record after the last one found named `name` with every field of
    // `wanted` at its value (a number compared by its decimal text). True with its
    // fields, each as text, in `found`; false while none has been written.
    bool find(const std::string& name, const Fields& wanted, std::map<std::string, std::string>& found);

private:
    std::string path;
    std::uint64_t consumed = 0; // bytes of the log up to the end of the last record found
};
