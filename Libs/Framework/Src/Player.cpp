/*
 * Ties the game's player to the current platform profile. The constructor reads the profile once;
 * loading, saving and resetting then run through the on... hooks, which do the game's own work.
 * Slot 3 stands for any player id outside 0 to 2 and is not kept: load() creates it anew and
 * save() returns without writing.
 */
#include "Vandrel/Framework/Player.h"

#include "CLogFile.h"
#include "CMilestones.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"
#include "NRX/CMicroDownloads.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"
#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

int Player::country = 0;

namespace
{
// Matches the whole lower-case locale string; any other locale gives 0.
int countryOf(const std::string& locale)
{
    if (locale == "en-ca")
        return 1;
    if (locale == "en-gb")
        return 2;
    if (locale == "en-au")
        return 3;
    if (locale == "en-nz")
        return 4;
    return 0;
}
} // namespace

Player::Player()
{
    NRX::CSystem system;
    // Static, so it is shared: the player constructed last sets it for all.
    country = countryOf(system.GetLocale());
    const int id = system.GetCurrentPlayerID();
    playerSlot = id >= 0 && id <= 2 ? id : 3;
    NRX::CPlayerProfile profile(id);
    const int profileGrade = profile.GetGrade();
    // Grades 0 to 8 are stored as 1 to 9, which leaves 0 for a profile whose grade is out of
    // range.
    grade = profileGrade >= 0 && profileGrade <= 8 ? profileGrade + 1 : 0;
    name = profile.GetName();
    cheatsEnabled = system.AreCheatsEnabled();
    CSystemData* data = CSystemData::Instance();
    localDataPath = data->GetLocalDataPath(id, data->GetCurrentGamePackageID());
}

Player::~Player() = default;

void Player::create()
{
    onNew();
    onReset();
}

void Player::load()
{
    if (playerSlot == 3)
        create();
    else
        onLoad();
    loadMicroDownloads();
}

void Player::save()
{
    if (playerSlot == 3)
        return;
    onSavePlayer();
    onSavePersistent();
    onSaveAchievements();
}

void Player::reset()
{
    onReset();
    loadMicroDownloads();
}

void Player::loadMicroDownloads()
{
    onLoadMicroDownloads();
    // The list's entries must end in a slash, since "metadata/" is joined on directly.
    for (const Glib::ustring& folder : NRX::CMicroDownloads(NRX::CSystem().GetCurrentPlayerID()).GetList())
        loadMicroDownload(std::string(folder) + "metadata/");
}

void Player::addMilestone(const std::string& milestone) { CMilestones::Instance()->Add(milestone); }

bool Player::hasMilestone(const std::string& milestone)
{
    for (const Glib::ustring& entry : CMilestones::Instance()->Get())
    {
        if (std::string(entry) == milestone)
        {
            Debug::write("hasMilestone() for " + milestone + " is true.", DebugLevel::Information);
            return true;
        }
    }
    return false;
}

void Player::addBadge(unsigned badge)
{
    NRX::CPlayerProfile profile(NRX::CSystem().GetCurrentPlayerID());
    profile.AddBadge(badge);
}

void Player::addAchievement(short id)
{
    // The cast keeps the bits of a negative id: -1 is logged as 65535.
    CLogFile::Instance()->Append(LogData::Sarvo::CAchievementEarned((unsigned short)id));
}

std::string Player::getUploadPath(const std::string& upload) const
{
    return CSystemData::Instance()->GetUploadDataPath(upload);
}

} // namespace Vandrel
