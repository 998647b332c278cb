#pragma once
// Player is the framework's record of the person playing. It reads who is playing from
// the title manager (player slot, grade, name, the cheats setting, the player's data
// folder and the device's country), gives the product a fixed order for creating,
// loading, resetting and saving its own record, and reports progress to the platform:
// milestones, profile badges, achievement records and owned micro-downloads.
//
// A platform player id outside 0 to 2 means no profile is in use: the slot is 3, the
// record lives in memory only (load builds a new one, save writes nothing).
// Frame thread only.

#include <string>

namespace Vandrel
{

class Player
{
public:
    Player();

    // onNew, then onReset.
    void create();
    // onLoad (create for slot 3), then loadMicroDownloads.
    void load();
    // onSavePlayer, onSavePersistent, onSaveAchievements; nothing for slot 3.
    void save();
    // onReset, then loadMicroDownloads.
    void reset();
    // onLoadMicroDownloads, then loadMicroDownload(<folder>metadata/) for each owned
    // micro-download, in the platform's order.
    void loadMicroDownloads();

    void addMilestone(const std::string& name);
    bool hasMilestone(const std::string& name);
    // Reports the badge number to the current player's profile.
    void addBadge(unsigned badge);
    // Appends an achievement-earned record to the usage log.
    void addAchievement(short id);
    std::string getUploadPath(const std::string& name) const;

    int playerSlot;
    int grade; // the profile's grade + 1 for grades 0 to 8, else 0
    std::string name;
    bool cheatsEnabled;
    std::string localDataPath; // ends with a separator

    // The device locale's country: 1 "en-ca", 2 "en-gb", 3 "en-au", 4 "en-nz", else 0.
    static int country;

protected:
    // Not virtual: the record is always destroyed through its own type.
    ~Player();

    virtual void onReset() = 0;
    virtual void onNew() = 0;
    virtual void onLoad() = 0;
    virtual void onSavePlayer() = 0;
    virtual void onSavePersistent() = 0;
    virtual void onSaveAchievements() = 0;
    virtual void onLoadMicroDownloads() = 0;
    virtual void loadMicroDownload(const std::string& folder) = 0;
};

} // namespace Vandrel
