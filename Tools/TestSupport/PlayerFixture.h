#pragma once
// A data root of its own for each test, a chosen player and profile grade, records made
// and loaded as the game makes them, and the save files read back with the dump tool.

#include "Vandrel/Framework/ZQPorrineDebugTraceListener.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CLogFile.h"
#include "CMilestones.h"
#include "CSystemData.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"

#include "LogLines.h"
#include "MessageLog.h"
#include "SaveDump.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

class PlayerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As the application does: errors also reach the usage log.
        static const bool installed = []
        {
            Vandrel::Debug::addListener(new Vandrel::ZQPorrineDebugTraceListener(Vandrel::DebugLevel::Error));
            return true;
        }();
        (void)installed;
        CSystemData::Instance()->SetDataRoot(root.folder());
        CSystemData::Instance()->SetCurrentGamePackageID("VozidevUdev");
        usePlayer(0, 0);
        MessageLog::take();
    }
    void TearDown() override
    {
        CSystemData::Instance()->SetDataRoot("");
        CSystemData::Instance()->SetCurrentGamePackageID("");
        NRX::CSystem::SetCurrentPlayerID(0);
    }

    void usePlayer(int id, int profileGrade)
    {
        NRX::CSystem::SetCurrentPlayerID(id);
        NRX::CPlayerProfile(id).SetGrade(profileGrade);
    }

    // A record made and loaded as getCurrentPlayerData does.
    static std::unique_ptr<Vandrel::VozidevUdevPlayer> loaded()
    {
        std::unique_ptr<Vandrel::VozidevUdevPlayer> player(new Vandrel::VozidevUdevPlayer());
        player->load();
        return player;
    }

    std::string folder(int id = 0) const { return root / ("players/" + std::to_string(id) + "/VozidevUdev/"); }

    // The dump tool's JSON of the player's folder, and its exit status.
    Json::Value dump(int& status, int id = 0) const
    {
        const SaveDump result = SaveDump::of(folder(id));
        status = result.code;
        EXPECT_FALSE(result.json.isNull()) << result.err;
        return result.json;
    }

    std::vector<Json::Value> usageLog() const { return parseLogLines(TempFolder::read(root / CLogFile::kFileName)); }

    TempFolder root;
};
