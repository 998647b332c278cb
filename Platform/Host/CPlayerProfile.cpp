/*
 * Holds a player's name, grade and badges, read from a JSON file at construction and written back
 * whole after each change. Fields are checked one by one, so a bad one does not cost the others.
 * An object does not read the file again, so it does not see what another object for the same
 * player saves later.
 */
#include "NRX/CPlayerProfile.h"

#include "TitleFiles.h"

#include <algorithm>

namespace NRX
{

namespace
{
const char* const kProfileFile = "profile.json";
}

CPlayerProfile::CPlayerProfile(int playerId) : playerId(playerId)
{
    const Json::Value file = TitleFiles::loadPlayerFile(playerId, kProfileFile);
    // The members keep their initial values, and nothing is written until the first change.
    if (file.isNull())
        return;
    const std::string where = "profile.json of player " + std::to_string(playerId);
    if (!file.isObject())
    {
        TitleFiles::report(where + " is not an object; read as a new profile, " +
                           TitleFiles::keepBad(playerId, kProfileFile));
        return;
    }
    // The file value is const, so looking up a missing key gives null and adds nothing; a missing
    // field is therefore told from a wrong one and not reported.
    const Json::Value& fileName = file["name"];
    if (fileName.isString())
        name = fileName.asString();
    else if (!fileName.isNull())
        TitleFiles::report(where + ": \"name\" is not a string; read as \"\"");
    const Json::Value& fileGrade = file["grade"];
    if (fileGrade.isInt())
        grade = fileGrade.asInt();
    else if (!fileGrade.isNull())
        TitleFiles::report(where + ": \"grade\" is not an integer; read as 0");
    const Json::Value& fileBadges = file["badges"];
    // The array test comes first, so a missing list gives no badges. In [3, "x", 5] the entry at
    // index 1 is reported and 3 and 5 are kept.
    for (Json::ArrayIndex i = 0; fileBadges.isArray() && i < fileBadges.size(); ++i)
    {
        if (fileBadges[i].isUInt())
            badges.push_back(fileBadges[i].asUInt());
        else
            TitleFiles::report(where + ": badge " + std::to_string(i) + " is not a number; left out");
    }
}

void CPlayerProfile::AddBadge(unsigned int badge)
{
    // A badge already held needs no write.
    if (std::find(badges.begin(), badges.end(), badge) != badges.end())
        return;
    badges.push_back(badge);
    save();
}

void CPlayerProfile::SetName(const Glib::ustring& newName)
{
    name = newName;
    save();
}

void CPlayerProfile::SetGrade(int newGrade)
{
    grade = newGrade;
    save();
}

void CPlayerProfile::save() const
{
    // The file is built anew from the members, so a new field must be added both here and in the
    // constructor, or the next save drops it.
    Json::Value file(Json::objectValue);
    file["name"] = std::string(name);
    file["grade"] = grade;
    file["badges"] = Json::Value(Json::arrayValue);
    for (unsigned int badge : badges)
        file["badges"].append(badge);
    TitleFiles::storePlayerFile(playerId, kProfileFile, file);
}

} // namespace NRX
