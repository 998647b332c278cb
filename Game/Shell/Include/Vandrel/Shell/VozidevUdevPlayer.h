#pragma once
// VozidevUdevPlayer is the product's record of the current child and of the run in
// progress: the progress saved in "data.bin", the micromods in "micromods.bin", the
// badges and achievements in "achievements.bin" (the three records it derives from),
// and the fields the screens use to pass the story along. Each game's level and
// sublevel move within the constant caps, and platform milestones raise the starting
// levels whenever the record is loaded or reset.
//
// One record serves the whole run (getCurrentPlayerData); screens read and write its
// public fields directly, but change levels only through setGameLevel and
// setGameSublevel. Frame thread only; loaders may read it.

#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/AchievementRecord.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/CharacterAnimation.h"
#include "Vandrel/Shell/GameCharacter.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/MicromodRecord.h"
#include "Vandrel/Shell/MilestoneName.h"
#include "Vandrel/Shell/ProgressRecord.h"
#include "Vandrel/Shell/Tutorials.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Vandrel
{

class VozidevUdevPlayer : public Player, public ProgressRecord, public MicromodRecord, public AchievementRecord
{
public:
    // The run's record, made and loaded on first use.
    static VozidevUdevPlayer* getCurrentPlayerData();

    VozidevUdevPlayer();
    ~VozidevUdevPlayer();

    std::string getPlayerDataPath() const { return localDataPath + "data.bin"; }
    std::string getMicromodDataPath() const { return localDataPath + "micromods.bin"; }
    std::string getAchievementDataPath() const { return localDataPath + "achievements.bin"; }
    // The folder of the recorded advert "posterAudio.wav".
    std::string getRecordedAudioPath() const { return localDataPath; }

    void onReset() override;
    void onNew() override;
    void onLoad() override;
    void onSavePlayer() override;
    void onSavePersistent() override;
    void onSaveAchievements() override;
    void onLoadMicroDownloads() override {}
    // Takes note of an owned micro-download from "<folder>download.json".
    void loadMicroDownload(const std::string& folder) override;

    bool hasBadge(BadgeName::Type badge) const;
    // False when already earned; otherwise earns it, saves the achievements at once and
    // reports it to the platform profile.
    bool unlockBadge(BadgeName::Type badge);
    // Badges 0 to 18: the last badge is earned for these.
    bool hasAllBadges() const;
    std::string getBadgeName(BadgeName::Type badge) const;
    bool hasAchievement(AchievementName::Type achievement) const;
    // False when already earned, unless forced; otherwise earns it, saves the achievements
    // at once and writes the platform's achievement record (value + 21).
    bool unlockAchievement(AchievementName::Type achievement, bool force);
    bool hasMicromod(MicromodName::Type micromod) const;
    // Switches an owned micromod on or off; saved with the next save.
    void toggleMicroDownload(MicromodName::Type micromod);

    void setTutorialPlayed(Tutorials::Type tutorial, bool played);
    bool getTutorialPlayed(Tutorials::Type tutorial) const;
    void setKidPlayCount(GameCharacter::Type kid, int count);
    CharacterAnimation::Type getCharacterAnimation(int index);

    int getPlayingChapter() const { return playingChapter; }
    int getPlayingSubchapter() const { return playingSubchapter; }
    // The high score the chosen subchapter had when it was chosen.
    int getLastScore() const { return selectedHighScore; }
    int getHighScore(int chapter, int subchapter) const;

    // Levels, caps and milestones.
    int getLevelCap(GameCharacter::Type kid, LS_Game::Type game) const;
    int getSublevelCap(GameCharacter::Type kid, LS_Game::Type game, int level) const;
    // Stores the level within 0 and the cap, and lowers the sublevel to the new level's cap.
    void setGameLevel(int kid, int game, int level, bool = false);
    // Moves the sublevel, stepping to the next or previous level past either end; false
    // when refused at level 0, sublevel 0 or at the top of the game.
    bool setGameSublevel(int kid, int game, int sublevel, bool = false);
    void resetGameLevel();
    // Every played game back to the start of `levelsGrade`'s level.
    void resetAllGameLevels();
    std::string getMilestoneString(MilestoneName::Type milestone) const;
    void unlockMilestone(MilestoneName::Type milestone);
    // Raises the levels below the milestone's, when the platform holds it.
    void adjustGameLevelsByMilestones(MilestoneName::Type milestone);

    static const std::int32_t level_cap[7][3];
    static const std::int32_t sublevel_cap[7][3][5];

    // Run-time fields (not saved).
    bool singleStage = false;
    bool keepGoing = false;
    std::int32_t playStage = 0;
    std::int32_t picks[3] = {-1, -1, -1};
    std::int32_t scuttlebuttType = -1;
    std::int32_t scuttlebuttParam = -1;
    std::int32_t posterExtraCustomers = 0;
    CharacterAnimation::Type characterAnimation[3] = {};
    std::int32_t playingChapter = 3;
    std::int32_t playingSubchapter = 5;
    std::int32_t selectedHighScore = 0;
    std::int32_t upgradeChoice = 5;
    std::int32_t upgradePick = 5; // the upgrade last selected in the poster game's window
    std::int32_t scuttlebuttCompliance = 0;
    float chapterScore[3][3] = {};
    tFixed screenOffsetX;
    tFixed screenOffsetY;
    std::int32_t micromodState[9] = {2, 2, 2, 2, 2, 2, 2, 2, 2};

    static boost::shared_ptr<VozidevUdevPlayer> currentPlayer;

private:
    void initStoreData() {}
    // The parts of onNew and onReset that a load runs alone, when only that part's file
    // is bad: the badges and achievements, the micromods, or the progress.
    void newAchievements();
    void newMicromods();
    void resetProgress();
    // Checks a level-table cell; the tables have no others.
    static void checkCell(int kid, int game);
    // Marks and applies every milestone the platform holds.
    void applyMilestones();
    // Writes one record's file; nothing for the memory-only slot.
    void saveFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    // Reads one record's file: true when good. A bad file is reported and kept aside.
    bool loadFile(const std::string& path, std::size_t size, std::vector<std::uint8_t>& bytes);
    // Values used as indices brought within their range; how many were changed.
    int clampProgress();
    int clampMicromods();
    int clampAchievements();
};

} // namespace Vandrel
