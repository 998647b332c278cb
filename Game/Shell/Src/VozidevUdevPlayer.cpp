/*
 * Keeps one player's saved state in memory and moves it to and from three files: achievements with
 * badges, micromods, and game progress. A load decodes each file, brings its values into range, or
 * starts that part anew, then resets the levels if the grade changed and lastly applies
 * milestones. Levels and sublevels are bounded by two cap tables, and setGameLevel and
 * setGameSublevel keep each pair inside them. Micromods have a stored state and a session state;
 * loadMicroDownload joins the two, so it has to run after the load. Changes stay in memory until
 * one of the save methods runs.
 */
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CFileUtils.h"
#include "FileAtomic.h"
#include "NRX/CJSonFile.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/SaveFile.h"

#include <cmath>

namespace Vandrel
{

// Owns the one player object. It is empty until getCurrentPlayerData is first called.
boost::shared_ptr<VozidevUdevPlayer> VozidevUdevPlayer::currentPlayer;

namespace
{
// Indexed by BadgeName, so the order here must follow that enum.
const char* const kBadgeNames[BadgeName::Count] = {
    "I'M STUFFED!",    "PLUSH PALS",      "GAME MAKER",   "GAME MASTER",      "TUB TIME",
    "SCENT-SATIONAL!", "TRENDSETTER",     "ADVERTISER",   "PERFECT POSTERS",  "FUNDRAISER",
    "TONS OF FUNDS",   "TWINKLE TWINKLE", "CHANGE IT UP", "PRESTO CHANGE-O!", "MEGA SMILES",
    "PROMO PRO",       "BOUNCE-A-LOT",    "KA-BOOM",      "CUDDLE RANCH",     "THE ULTIMATE BADGE",
};

// Indexed by MilestoneName. These strings are the keys given to hasMilestone and addMilestone, so
// changing one means milestones recorded under the old text are no longer found.
const char* const kMilestoneStrings[MilestoneName::Count] = {"MANU30009", "NEW_MATH(2077)", "TEMP875", "NEW_MATH(2267)",
                                                             "NEW_MATH(2010)"};

// Brings `value` within [low, high]; counts a change.
template <typename T>
void clampInto(T& value, int low, int high, int& changed)
{
    // The comparison is made in int, so byte arrays and 32-bit arrays share one rule. With the
    // range 0 to 1, a stored byte of 200 becomes 1 and adds one to the count.
    if (int(value) < low || int(value) > high)
    {
        value = T(int(value) < low ? low : high);
        ++changed;
    }
}

// One message per file for the values a good file held out of range.
void reportClamped(const std::string& path, int changed)
{
    if (changed > 0)
        Debug::write(path + ": values out of range were brought within range (" + std::to_string(changed) + ")\n",
                     DebugLevel::Error);
}

// The record's grade as a parent knows it: 0 before school, 1 kindergarten, n the
// (n - 1)th grade.
std::string gradeName(int grade)
{
    if (grade <= 0)
        return "Pre-K";
    if (grade == 1)
        return "K";
    // Numbers above 9 are printed as they are stored, without the shift by one used below: 9 gives
    // "8th grade" but 10 gives "grade 10".
    if (grade > 9)
        return "grade " + std::to_string(grade);
    const int n = grade - 1;
    // Enough for n from 1 to 8, the only values that get here; numbers such as 21 would need more
    // cases.
    const char* const suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix + " grade";
}

template <typename T, std::size_t N>
void clampAll(T (&values)[N], int low, int high, int& changed)
{
    for (T& value : values)
        clampInto(value, low, high, changed);
}
} // namespace

// Highest level index per kid row and game column.
const std::int32_t VozidevUdevPlayer::level_cap[7][3] = {
    {3, 3, 3}, {3, 3, 4}, {3, 3, 0}, {2, 0, 2}, {4, 3, 2}, {2, 2, 2}, {2, 2, 2},
};

// Highest sublevel index of each level (0 to 4) per kid row and game column.
const std::int32_t VozidevUdevPlayer::sublevel_cap[7][3][5] = {
    {{5, 5, 4, 0, 0}, {3, 7, 6, 0, 0}, {5, 5, 3, 0, 0}}, {{5, 5, 4, 0, 0}, {3, 9, 5, 0, 0}, {3, 2, 3, 4, 0}},
    {{5, 5, 4, 0, 0}, {3, 3, 3, 0, 0}, {0, 0, 0, 0, 0}}, {{2, 2, 2, 0, 0}, {3, 0, 0, 0, 0}, {4, 4, 4, 0, 0}},
    {{0, 0, 0, 0, 0}, {2, 3, 3, 0, 0}, {0, 0, 0, 0, 0}}, {{4, 4, 4, 0, 0}, {4, 4, 4, 0, 0}, {4, 4, 4, 0, 0}},
    {{4, 4, 4, 0, 0}, {4, 4, 4, 0, 0}, {4, 4, 4, 0, 0}},
};

// Creates and loads the player on first use. The caller gets a plain pointer that stays owned by
// currentPlayer, so it must not be deleted.
VozidevUdevPlayer* VozidevUdevPlayer::getCurrentPlayerData()
{
    if (!currentPlayer)
    {
        // Stored before load() runs, so that code called during the load that asks for the current
        // player gets this object and does not start a second load.
        currentPlayer.reset(new VozidevUdevPlayer());
        currentPlayer->load();
    }
    return currentPlayer.get();
}

VozidevUdevPlayer::VozidevUdevPlayer()
{
    if (Application::isHalvix())
    {
        screenOffsetX = tFixed(80.0);
        screenOffsetY = tFixed(16.0);
    }
}

VozidevUdevPlayer::~VozidevUdevPlayer() = default;

void VozidevUdevPlayer::onNew()
{
    newAchievements();
    newMicromods();
    initStoreData();
}

// Clears the flags in memory only; the file changes at the next onSaveAchievements. The version is
// stamped too, as no decoded record supplies one here.
void VozidevUdevPlayer::newAchievements()
{
    achievementsVersion = SaveFile::kVersion;
    for (std::uint8_t& badge : badges)
        badge = 0;
    for (std::uint8_t& achievement : achievements)
        achievement = 0;
}

void VozidevUdevPlayer::newMicromods()
{
    micromodVersion = SaveFile::kVersion;
    // Both copies are cleared together. If the stored one kept an old state, loadMicroDownload
    // would take the pack for one owned before.
    for (int i = 0; i < MicromodName::Count; ++i)
        storedMicromodState[i] = micromodState[i] = MicromodName::NotOwned;
}

// Starts progress and micromods anew in memory. Badges and achievements are left as they are, and
// nothing is written to the save files here.
void VozidevUdevPlayer::onReset()
{
    resetProgress();
    for (int i = 0; i < MicromodName::Count; ++i)
        micromodState[i] = storedMicromodState[i] = MicromodName::NotOwned;
    // A parent's reset takes the advert too. A load that starts the progress anew (its
    // file missing or damaged) runs resetProgress alone and keeps the child's advert.
    // Without a player folder there is no advert of this player's to remove.
    if (!localDataPath.empty())
        CFileUtils::RecursiveRm(getRecordedAudioPath() + "posterAudio.wav");
}

void VozidevUdevPlayer::resetProgress()
{
    dataVersion = SaveFile::kVersion;
    reserved5 = 1;
    reserved4 = 25;
    for (auto& row : highScore)
        for (std::int32_t& score : row)
            score = 0;
    for (std::uint8_t& played : tutorialPlayed)
        played = 0;
    for (auto& row : optionUnlocked)
        for (std::int32_t& option : row)
            option = 0;
    upgradeState[0] = upgradeState[1] = 2;
    upgradeState[2] = upgradeState[3] = upgradeState[4] = 0;
    changeItLevel = changeItSublevel = changeItCorrectRounds = changeItRounds = 0;
    starCount = 0;

    // Clears every cell first, because resetAllGameLevels sets only some of them and leaves the
    // rest as it finds them.
    resetGameLevel();
    // Must come before resetAllGameLevels, which reads levelsGrade and not grade. It also keeps
    // onLoad from seeing a grade change right after a fresh start.
    levelsGrade = grade;
    resetAllGameLevels();
    // Comes after the levels are set, since milestones raise a cell from its present level.
    // Applied earlier, their raises would be overwritten by the reset.
    applyMilestones();
    zozPatternCount = zadFillCount = labelPickCount = perfectPosterCount = 0;
    changeNoMistakeCount = storeOutroCount = upgradesBought = coinsEarned = 0;
    for (std::int32_t& count : kidPlayCount)
        count = 0;
}

// Can be run repeatedly: each milestone only lifts a level that is below its target, so a second
// pass finds nothing to raise.
void VozidevUdevPlayer::applyMilestones()
{
    for (int m = 0; m < MilestoneName::Count; ++m)
    {
        if (hasMilestone(getMilestoneString(MilestoneName::Type(m))))
        {
            milestoneReached[m] = 1;
            adjustGameLevelsByMilestones(MilestoneName::Type(m));
        }
    }
}

// Returns true only when the file was read as Good, and the caller may decode `bytes` only then.
// On false the caller has to start its part anew. A missing file passes silently, while other
// failures are logged.
bool VozidevUdevPlayer::loadFile(const std::string& path, std::size_t size, std::vector<std::uint8_t>& bytes)
{
    std::string why;
    const SaveFile::Status status = SaveFile::read(path, size, bytes, why);
    if (status == SaveFile::Good)
        return true;
    if (status == SaveFile::Missing) // a first start
        return false;
    std::string keptWhy;
    // The bad file is kept before anything else happens, because the next save writes to the same
    // path.
    const std::string kept = CFileUtils::KeepBadCopy(path, keptWhy);
    Debug::write("Save file " + path + " is " + SaveFile::statusName(status) + " (" + why + "); it is started anew" +
                     (kept.empty() ? " (it could not be kept: " + keptWhy + ")" : ", the old file kept as " + kept) +
                     "\n",
                 2);
    return false;
}

void VozidevUdevPlayer::onLoad()
{
    for (const std::string& path : {getAchievementDataPath(), getMicromodDataPath(), getPlayerDataPath()})
        fremoveAtomicLeftovers(path.c_str());
    // Each file stands on its own: a bad one starts only its own part anew, so a good
    // "micromods.bin" keeps what the child switched on and off whatever became of the
    // other two.
    std::vector<std::uint8_t> bytes;
    if (loadFile(getAchievementDataPath(), AchievementRecord::kFileSize, bytes))
    {
        SaveFile::decode<AchievementRecord>(bytes, *this);
        reportClamped(getAchievementDataPath(), clampAchievements());
    }
    else
        newAchievements();
    // The session states start as NotOwned even when the file is good, since the file fills only
    // the stored states. A micromod becomes owned in this session once loadMicroDownload has seen
    // its folder.
    for (std::int32_t& state : micromodState)
        state = MicromodName::NotOwned;
    if (loadFile(getMicromodDataPath(), MicromodRecord::kFileSize, bytes))
    {
        SaveFile::decode<MicromodRecord>(bytes, *this);
        reportClamped(getMicromodDataPath(), clampMicromods());
    }
    else
        newMicromods();
    if (loadFile(getPlayerDataPath(), ProgressRecord::kFileSize, bytes))
    {
        SaveFile::decode<ProgressRecord>(bytes, *this);
        reportClamped(getPlayerDataPath(), clampProgress());
    }
    else
        resetProgress();
    // levelsGrade is the grade the saved levels were set for. When the player's grade has moved
    // on, the levels are reset but high scores, stars and unlocked options stay.
    if (levelsGrade != grade)
    {
        // Said, so that whoever looks at the log sees why every game's level moved.
        Debug::write("The player's grade changed from " + gradeName(levelsGrade) + " to " + gradeName(grade) +
                         "; every game starts again at the new grade's level\n",
                     DebugLevel::Warning);
        levelsGrade = grade;
        resetAllGameLevels();
    }
    // Runs on every load, after any grade reset, so that milestones gained since the last save
    // count and a reset does not drop below them.
    applyMilestones();
}

// Repairs decoded progress in place and returns how many repairs were made, which reportClamped
// turns into a single log line.
int VozidevUdevPlayer::clampProgress()
{
    int changed = 0;
    for (auto& kid : previousScores)
        for (auto& game : kid)
            for (float& score : game)
                if (!std::isfinite(score))
                {
                    // NaN and infinity become -1, the same value resetGameLevel puts in a cleared
                    // slot. Finite scores are left alone.
                    score = -1.0f;
                    ++changed;
                }
    for (int kid = 0; kid < GameCharacter::Count; ++kid)
        for (int game = 0; game < LS_Game::Count; ++game)
        {
            // The level must be clamped before the sublevel, as it is the index into sublevel_cap
            // on the next line. For kid 0, game 0, a saved level 7 with sublevel 4 becomes level
            // 3, whose cap is 0, so the sublevel becomes 0 and two changes are counted.
            clampInto(gameLevel[kid][game], 0, level_cap[kid][game], changed);
            clampInto(gameSublevel[kid][game], 0, sublevel_cap[kid][game][gameLevel[kid][game]], changed);
        }
    // Clamped first because the sublevel's limit depends on it: 2 at level 0, 3 at the higher
    // levels.
    clampInto(changeItLevel, 0, 3, changed);
    // The coin popup asks no question at a sublevel its level lacks.
    clampInto(changeItSublevel, 0, changeItLevel == 0 ? 2 : 3, changed);
    // The coin popup decides its level at its third round and then counts from 0 again;
    // it counts only while every round is right (a wrong one clears both), so a pair that
    // differs starts the assessment again.
    clampInto(changeItRounds, 0, 2, changed);
    clampInto(changeItCorrectRounds, 0, 2, changed);
    // Compared after both clamps: 2 rounds with 5 correct has become 2 and 2 and is kept, while 2
    // and 1 is cleared to 0 and 0.
    if (changeItCorrectRounds != changeItRounds)
    {
        changeItRounds = changeItCorrectRounds = 0;
        ++changed;
    }
    // 0 is locked, 1 is unlocked by a newly owned pack, and 2 is unlocked and already seen.
    for (auto& game : optionUnlocked)
        clampAll(game, 0, 2, changed);
    clampAll(tutorialPlayed, 0, 1, changed);
    clampAll(milestoneReached, 0, 1, changed);
    clampInto(starCount, 0, 99, changed);
    return changed;
}

int VozidevUdevPlayer::clampMicromods()
{
    int changed = 0;
    // Only the stored states come from the file, so the session states need no check here.
    clampAll(storedMicromodState, 0, 2, changed);
    return changed;
}

int VozidevUdevPlayer::clampAchievements()
{
    int changed = 0;
    clampAll(badges, 0, 1, changed);
    clampAll(achievements, 0, 1, changed);
    return changed;
}

// The common way to disk for all three save methods. Slot 3 is left out, so what its player does
// lasts only as long as the object in memory.
void VozidevUdevPlayer::saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (playerSlot != 3)
        SaveFile::write(path, bytes);
}

void VozidevUdevPlayer::onSavePlayer() { saveFile(getPlayerDataPath(), SaveFile::encode<ProgressRecord>(*this)); }

void VozidevUdevPlayer::onSavePersistent()
{
    // The session states replace the stored ones, NotOwned included. Installed packs must
    // therefore have gone through loadMicroDownload before this is called, or their saved on and
    // off choices are lost.
    for (int i = 0; i < MicromodName::Count; ++i)
        storedMicromodState[i] = micromodState[i];
    saveFile(getMicromodDataPath(), SaveFile::encode<MicromodRecord>(*this));
}

void VozidevUdevPlayer::onSaveAchievements()
{
    saveFile(getAchievementDataPath(), SaveFile::encode<AchievementRecord>(*this));
}

// Takes one download folder, whose path must end in a separator because the file name is appended
// directly. It needs the stored states and unlocked options already loaded, as it decides from
// them whether the pack is new.
void VozidevUdevPlayer::loadMicroDownload(const std::string& folder)
{
    NRX::CJSonFile file(folder + "download.json", 0);
    file.Load(); // a file that cannot be read says so and reads as empty
    const NRX::Value& root = file.GetRoot();
    if (root["type"].asString() != "Micromod")
    {
        Debug::write("Micro-download " + folder + " is not a micromod; it is ignored\n", DebugLevel::Information);
        return;
    }
    Debug::write(root["name"].asString(), DebugLevel::Information);
    const NRX::Value index = root["index"];
    if (!index.isIntegral() || index.asInt() < 0 || index.asInt() >= MicromodName::Count)
    {
        Debug::write("Micro-download " + folder + "download.json: \"index\" must be a whole number from 0 to 8; it " +
                         "is ignored\n",
                     2);
        return;
    }
    const int i = index.asInt();
    // A kid's pack unlocks that kid's picker options when it is first owned.
    static const int kUnlocks[3][3][2] = {
        {{0, 7}, {1, 3}, {2, 7}},
        {{3, 7}, {4, 0}, {5, 7}},
        {{6, 7}, {7, 7}, {8, 6}},
    };
    // The three packs must stay consecutive in the enum, since the distance from ZozPack picks the
    // row of kUnlocks. Each pair there is a row and a column of optionUnlocked, so the middle pack
    // opens [3][7], [4][0] and [5][7].
    const bool kidPack = i >= MicromodName::ZozPack && i <= MicromodName::RudPack;
    // The stored state is not changed here, so a pack counts as new until onSavePersistent has
    // run.
    if (storedMicromodState[i] == MicromodName::NotOwned)
    {
        if (kidPack)
            for (const auto& option : kUnlocks[i - MicromodName::ZozPack])
                optionUnlocked[option[0]][option[1]] = 1;
        micromodState[i] = MicromodName::On;
    }
    else
    {
        // Owned before: a progress started anew beside a good "micromods.bin" still opens
        // the pack's options, as ones already seen.
        if (kidPack)
            for (const auto& option : kUnlocks[i - MicromodName::ZozPack])
                if (optionUnlocked[option[0]][option[1]] == 0)
                    optionUnlocked[option[0]][option[1]] = 2;
        // Brings back the child's own choice, so a pack that was switched off stays off.
        micromodState[i] = storedMicromodState[i];
    }
}

bool VozidevUdevPlayer::hasBadge(BadgeName::Type badge) const
{
    Debug::assertion(badge >= 0 && badge < BadgeName::Count, "Invalid badge");
    return badges[badge] != 0;
}

// Returns true only when the badge is new. It is saved at once, without waiting for the next
// progress save.
bool VozidevUdevPlayer::unlockBadge(BadgeName::Type badge)
{
    if (hasBadge(badge))
        return false;
    badges[badge] = 1;
    onSaveAchievements();
    // addBadge is given numbers that start at 1, so badge 0 is sent as 1.
    addBadge(unsigned(badge) + 1);
    return true;
}

bool VozidevUdevPlayer::hasAllBadges() const
{
    // Stops before UltimateBadge, so the final badge is not a condition for itself. This relies on
    // it being the last in the enum.
    for (int badge = 0; badge < BadgeName::UltimateBadge; ++badge)
        if (!badges[badge])
            return false;
    return true;
}

std::string VozidevUdevPlayer::getBadgeName(BadgeName::Type badge) const
{
    // An index out of range gives an empty name here, where the other badge methods assert.
    return badge >= 0 && badge < BadgeName::Count ? kBadgeNames[badge] : "";
}

bool VozidevUdevPlayer::hasAchievement(AchievementName::Type achievement) const
{
    Debug::assertion(achievement >= 0 && achievement < AchievementName::Count, "Invalid achievement");
    return achievements[achievement] != 0;
}

// With `force`, an achievement already held is saved and passed on again. Without it, a repeat
// returns false and does nothing.
bool VozidevUdevPlayer::unlockAchievement(AchievementName::Type achievement, bool force)
{
    // Checked also when forced: the flag is written below.
    if (hasAchievement(achievement) && !force)
        return false;
    achievements[achievement] = 1;
    onSaveAchievements();
    // The offset applies only to the number passed on; the local array uses the plain enum value.
    addAchievement(short(achievement + AchievementName::kPlatformOffset));
    return true;
}

bool VozidevUdevPlayer::hasMicromod(MicromodName::Type micromod) const
{
    Debug::assertion(micromod >= 0 && micromod < MicromodName::Count, "Invalid micromod");
    // A micromod that is switched off still counts as owned.
    return micromodState[micromod] != MicromodName::NotOwned;
}

// Flips an owned micromod between On and Off for this session; the choice reaches the file with
// onSavePersistent.
void VozidevUdevPlayer::toggleMicroDownload(MicromodName::Type micromod)
{
    if (!hasMicromod(micromod))
        return;
    micromodState[micromod] = micromodState[micromod] == MicromodName::On ? MicromodName::Off : MicromodName::On;
}

void VozidevUdevPlayer::setTutorialPlayed(Tutorials::Type tutorial, bool played)
{
    Debug::assertion(tutorial >= 0 && tutorial < Tutorials::Count, "index is out of range");
    tutorialPlayed[tutorial] = played ? 1 : 0;
}

bool VozidevUdevPlayer::getTutorialPlayed(Tutorials::Type tutorial) const
{
    Debug::assertion(tutorial >= 0 && tutorial < Tutorials::Count, "index is out of range");
    return tutorialPlayed[tutorial] != 0;
}

void VozidevUdevPlayer::setKidPlayCount(GameCharacter::Type kid, int count)
{
    Debug::assertion(kid >= 0 && kid < 3, "CHARACTER OUT OF RANGE");
    kidPlayCount[kid] = count;
}

CharacterAnimation::Type VozidevUdevPlayer::getCharacterAnimation(int index)
{
    Debug::assertion(index >= 0 && index <= 2, "anim index out of bounds");
    return characterAnimation[index];
}

int VozidevUdevPlayer::getHighScore(int chapter, int subchapter) const
{
    Debug::assertion(chapter >= 0 && chapter < 3 && subchapter >= 0 && subchapter < 5,
                     "high score chapter or subchapter out of range");
    return highScore[chapter][subchapter];
}

// Guards the indices shared by level_cap, sublevel_cap, gameLevel and gameSublevel. Call it before
// touching any of them with values from a caller.
void VozidevUdevPlayer::checkCell(int kid, int game)
{
    Debug::assertion(kid >= 0 && kid < GameCharacter::Count && game >= 0 && game < LS_Game::Count,
                     "game level cell out of range");
}

int VozidevUdevPlayer::getLevelCap(GameCharacter::Type kid, LS_Game::Type game) const
{
    checkCell(kid, game);
    return level_cap[kid][game];
}

int VozidevUdevPlayer::getSublevelCap(GameCharacter::Type kid, LS_Game::Type game, int level) const
{
    checkCell(kid, game);
    Debug::assertion(level >= 0 && level < 5, "game level out of range");
    // A level from 0 to 4 above the cell's own cap is accepted too and gives 0.
    return sublevel_cap[kid][game][level];
}

// Brings the level into 0 to the cell's cap, then lowers the sublevel if the new level has fewer.
// Kid 1, game 1 at level 1, sublevel 9 moved to level 2 ends at sublevel 5. A sublevel that fits
// is kept.
void VozidevUdevPlayer::setGameLevel(int kid, int game, int level, bool)
{
    checkCell(kid, game);
    std::int32_t& stored = gameLevel[kid][game];
    stored = level < 0 ? 0 : level;
    if (stored > level_cap[kid][game])
        stored = level_cap[kid][game];
    std::int32_t& sublevel = gameSublevel[kid][game];
    if (sublevel > sublevel_cap[kid][game][stored])
        sublevel = sublevel_cap[kid][game][stored];
}

// Sets the sublevel and carries into the neighbouring level when it runs past an end. For kid 0,
// game 0, sublevel 6 at level 0 leads to level 1, sublevel 0, and -1 at level 1 leads back to
// level 0, sublevel 5. It moves one level at most, however far out the number is.
bool VozidevUdevPlayer::setGameSublevel(int kid, int game, int sublevel, bool)
{
    checkCell(kid, game);
    const int level = gameLevel[kid][game];
    const int cap = sublevel_cap[kid][game][level];
    // Below the first level and above the last there is nowhere to carry to, so the call returns
    // false and leaves the cell unchanged.
    if (level == 0 && sublevel < 0)
        return false;
    if (level == level_cap[kid][game] && sublevel > cap)
        return false;
    gameSublevel[kid][game] = sublevel;
    if (sublevel < 0)
    {
        // The level moves first, because the next line looks up the cap of the new level and then
        // replaces the negative sublevel stored above.
        setGameLevel(kid, game, level - 1);
        gameSublevel[kid][game] = sublevel_cap[kid][game][gameLevel[kid][game]];
    }
    else if (sublevel > cap)
    {
        setGameLevel(kid, game, level + 1);
        // Written after setGameLevel, which may have cut the overflowing value down to the new
        // level's cap instead of 0.
        gameSublevel[kid][game] = 0;
    }
    return true;
}

void VozidevUdevPlayer::resetGameLevel()
{
    for (auto& kid : previousScores)
        for (auto& game : kid)
            for (float& score : game)
                score = -1.0f;
    for (int kid = 0; kid < GameCharacter::Count; ++kid)
        for (int game = 0; game < LS_Game::Count; ++game)
            gameLevel[kid][game] = gameSublevel[kid][game] = 0;
}

// Sets the starting levels from levelsGrade, which the caller must have updated: 0 gives level 0,
// 1 gives level 1, and 2 or more gives level 2. Cells not named here keep their values.
void VozidevUdevPlayer::resetAllGameLevels()
{
    const int g = levelsGrade;
    const int level = g <= 0 ? 0 : g == 1 ? 1 : 2;
    Debug::write(g <= 0   ? "Setting all curricular levels to Pre-K."
                 : g == 1 ? "Setting all curricular levels to K."
                          : "Setting all curricular levels to 1st Grade.",
                 DebugLevel::Information);
    for (int game : {0, 1, 2})
    {
        // The level goes first, as setGameSublevel judges its argument against the level then in
        // force.
        setGameLevel(GameCharacter::Zoz, game, level);
        setGameSublevel(GameCharacter::Zoz, game, 0);
    }
    for (int game : {2, 1, 0})
    {
        setGameLevel(GameCharacter::Zad, game, level);
        setGameSublevel(GameCharacter::Zad, game, 0);
    }
    // This game starts at level 0 whatever the grade.
    setGameLevel(GameCharacter::Rud, LS_Game::MultipleChoice, 0);
    setGameSublevel(GameCharacter::Rud, LS_Game::MultipleChoice, 0);
    setGameLevel(GameCharacter::Rud, LS_Game::Fill, level);
    setGameSublevel(GameCharacter::Rud, LS_Game::Fill, 0);
    // Giving change starts no higher than level 1, even for grades whose other games start at
    // level 2.
    changeItLevel = g != 0 ? 1 : 0;
    changeItSublevel = 0;
    for (int kid = 0; kid < 3; ++kid)
        for (int game = 0; game < LS_Game::Count; ++game)
            previousScores[kid][game][0] = -1.0f;
    changeItCorrectRounds = changeItRounds = 0;
}

std::string VozidevUdevPlayer::getMilestoneString(MilestoneName::Type milestone) const
{
    Debug::assertion(milestone >= 0 && milestone < MilestoneName::Count, "Invalid milestone");
    return kMilestoneStrings[milestone];
}

// Records a milestone and applies its level raises at once. It does not save the progress.
void VozidevUdevPlayer::unlockMilestone(MilestoneName::Type milestone)
{
    const std::string name = getMilestoneString(milestone);
    milestoneReached[milestone] = 1;
    // Must come before the adjustment, which returns early while hasMilestone does not know the
    // name.
    addMilestone(name);
    adjustGameLevelsByMilestones(milestone);
}

// Lifts levels to what a reached milestone stands for and does not lower any. The messages count
// from 1, so level 0, sublevel 5 reads "Level 1.6". Their game numbers are not always the column
// plus one: column 2 of kid 1 is "Zad Game 1".
void VozidevUdevPlayer::adjustGameLevelsByMilestones(MilestoneName::Type milestone)
{
    const std::string name = getMilestoneString(milestone);
    if (!hasMilestone(name))
        return;
    Debug::write("MILESTONE " + name + " FOUND", DebugLevel::Information);
    // Raises the cell to (level, sublevel) when `below` holds for its current pair.
    auto raise = [this](int kid, int game, bool below, int level, int sublevel, const char* message)
    {
        if (!below)
            return;
        Debug::write(message, DebugLevel::Information);
        // Level before sublevel, so that the target sublevel is checked against the target level's
        // cap.
        setGameLevel(kid, game, level);
        setGameSublevel(kid, game, sublevel);
    };
    auto at = [this](int kid, int game, int level, int maxSublevel)
    { return gameLevel[kid][game] == level && gameSublevel[kid][game] <= maxSublevel; };
    switch (milestone)
    {
    case MilestoneName::Manu30009:
        // A cell at level 0, sublevel 2 moves to sublevel 5, while one already at level 1 is left
        // alone.
        raise(0, 0, at(0, 0, 0, 4), 0, 5, "  Setting Zoz Game 1 to Level 1.6.");
        raise(0, 1, at(0, 1, 0, 2), 0, 3, "  Setting Zoz Game 2 to Level 1.4.");
        raise(1, 0, at(1, 0, 0, 4), 0, 5, "  Setting Zad Game 3 to Level 1.6.");
        raise(2, 0, at(2, 0, 0, 4), 0, 5, "  Setting Rud Game 2 to Level 1.6.");
        break;
    case MilestoneName::NewMath2077:
        // Below the target means any level under 2, or level 2 with sublevel 0 or 1, so level 1,
        // sublevel 5 moves to level 2, sublevel 2.
        raise(0, 2, gameLevel[0][2] < 2 || at(0, 2, 2, 1), 2, 2, "  Setting Zoz Game 3 to Level 3.3.");
        break;
    case MilestoneName::Temp875:
        raise(1, 2, gameLevel[1][2] < 1 || at(1, 2, 1, 1), 1, 2, "  Setting Zad Game 1 to Level 2.3.");
        break;
    case MilestoneName::NewMath2267:
        // Aims at the same cell as Temp875 but higher. With both reached the cell ends at level 3,
        // sublevel 1 or above, in whichever order they are applied.
        raise(1, 2, gameLevel[1][2] < 3 || at(1, 2, 3, 0), 3, 1, "  Setting Zad Game 1 to Level 4.2.");
        break;
    case MilestoneName::NewMath2010:
        // This game has no cell in the cap tables, so its fields are set directly. The target,
        // sublevel 3, is the highest that clampProgress allows at level 1.
        if (changeItLevel == 0 || (changeItLevel == 1 && changeItSublevel <= 2))
        {
            Debug::write("  Setting Giving Change Game to Level 2.4.", DebugLevel::Information);
            changeItLevel = 1;
            changeItSublevel = 3;
        }
        break;
    default: break;
    }
}

} // namespace Vandrel
