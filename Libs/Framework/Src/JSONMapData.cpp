/*
 * Keeps the strings of a flat JSON array as pairs in one vector, each key at an even index with
 * its value right after it, and looks them up from the front, so the first of two equal keys wins.
 */
#include "Vandrel/Framework/JSONMapData.h"

#include "NRX/Value.h"
#include "Vandrel/Foundation/Debug.h"

#include <cstdlib>

namespace Vandrel
{

void JSONMapData::loadData(const NRX::Value& root)
{
    const NRX::Value map = root["map"];
    if (!map.isArray())
        return;
    const unsigned size = map.size();
    // Written as k + 1 < size because size - 1 would wrap around for an empty array.
    for (unsigned k = 0; k + 1 < size; k += 2)
    {
        entries.push_back(map[k].asString());
        entries.push_back(map[k + 1].asString());
    }
    if (size % 2 != 0)
        Debug::write("JSONMapData: the key \"" + std::string(map[size - 1].asString()) +
                         "\" at the end of \"map\" has no value; it is left out\n",
                     DebugLevel::Warning);
}

bool JSONMapData::isKey(const std::string& key) const
{
    for (size_t k = 0; k + 1 < entries.size(); k += 2)
        if (entries[k] == key)
            return true;
    return false;
}

// An unknown key gives an empty string, just like a key with an empty value; isKey() tells them
// apart.
std::string JSONMapData::getKeyValue(const std::string& key) const
{
    for (size_t k = 0; k + 1 < entries.size(); k += 2)
        if (entries[k] == key)
            return entries[k + 1];
    return std::string();
}

std::string JSONMapData::getRandomValue() const
{
    const size_t pairs = entries.size() / 2;
    if (pairs == 0)
        return std::string();
    // Picks a pair and then its value: three pairs give index 1, 3 or 5.
    return entries[2 * (size_t(std::rand()) % pairs) + 1];
}

} // namespace Vandrel
