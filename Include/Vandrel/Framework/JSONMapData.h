#pragma once
// JSONMapData is a list of key and value strings read from a file's "map" array, whose
// entries alternate key, value. Lookups compare keys exactly; the first equal key wins.

#include "Vandrel/Framework/JSONData.h"

#include <string>
#include <vector>

namespace Vandrel
{

class JSONMapData : public JSONData
{
public:
    // Appends the pairs of root["map"]; a last key without a value is left out with a message.
    void loadData(const NRX::Value& root) override;

    bool isKey(const std::string& key) const;
    // The value of the first key equal to `key`, or "".
    std::string getKeyValue(const std::string& key) const;
    // The value of a pair chosen with rand(); "" when there is none.
    std::string getRandomValue() const;

    // key 0, value 0, key 1, value 1, ... in file order.
    std::vector<std::string> entries;
};

} // namespace Vandrel
