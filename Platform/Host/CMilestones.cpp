/*
 * Keeps a list of milestone names for the current player in a JSON file. Nothing is cached: each
 * call asks who the current player is and reads the file again, so a change of player takes effect
 * at once.
 */
#include "CMilestones.h"

#include "NRX/CSystem.h"
#include "TitleFiles.h"

namespace
{
const char* const kMilestonesFile = "milestones.json";

// The current player's list as stored; anything but an array is kept aside and read as empty.
Json::Value load(int playerId)
{
    const Json::Value file = TitleFiles::loadPlayerFile(playerId, kMilestonesFile);
    if (file.isArray())
        return file;
    // Null counts as an ordinary empty list and is not reported.
    if (!file.isNull())
        TitleFiles::report("milestones.json of player " + std::to_string(playerId) +
                           " is not an array; read as empty, " + TitleFiles::keepBad(playerId, kMilestonesFile));
    return Json::Value(Json::arrayValue);
}
} // namespace

CMilestones* CMilestones::Instance()
{
    static CMilestones instance;
    return &instance;
}

void CMilestones::Add(const Glib::ustring& name)
{
    const int playerId = NRX::CSystem().GetCurrentPlayerID();
    Json::Value names = load(playerId);
    // A name already stored ends the call without a write, so adding it again is harmless and the
    // order of first adding is kept.
    for (const Json::Value& entry : names)
        if (entry.isString() && entry.asString() == std::string(name))
            return;
    names.append(std::string(name));
    TitleFiles::storePlayerFile(playerId, kMilestonesFile, names);
}

std::vector<Glib::ustring> CMilestones::Get() const
{
    std::vector<Glib::ustring> list;
    // Entries that are not strings are skipped here, but Add leaves them in the file.
    for (const Json::Value& entry : load(NRX::CSystem().GetCurrentPlayerID()))
        if (entry.isString())
            list.push_back(entry.asString());
    return list;
}
