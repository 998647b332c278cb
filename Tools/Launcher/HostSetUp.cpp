/*
 * Brings the process-wide services into the state one run needs, from the launcher's options. The
 * services are shared singletons or static settings, so what an earlier run in the same process
 * left behind is set again or cleared here. Steps that can fail stop the set-up with a reason, and
 * the steps before them stay done.
 */
#include "HostSetUp.h"

#include "RunStartRecord.h"

#include "CAppManager.h"
#include "CDisplayMPI.h"
#include "CHostStateReport.h"
#include "CKernelMPI.h"
#include "CLogFile.h"
#include "CRandomSeed.h"
#include "CSystemData.h"
#include "HasPlatformCapability.h"
#include "HostDisplay.h"
#include "NRX/CMicroDownloads.h"
#include "NRX/CPlayerProfile.h"
#include "NRX/CSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>

using namespace Tovarin::Quenta;

std::string HostSetUp::packageIdOf(const std::string& modulePath)
{
    // The folder goes first, then a leading "lib", then everything from the first dot:
    // "out/libAbc.1.so" gives "Abc". A name without these parts comes back unchanged.
    const size_t slash = modulePath.rfind('/');
    std::string name = slash == std::string::npos ? modulePath : modulePath.substr(slash + 1);
    if (name.compare(0, 3, "lib") == 0)
        name.erase(0, 3);
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool HostSetUp::apply(const LauncherOptions& options, bool virtualClock, std::string& error)
{
    std::error_code failure;
    // A folder that already exists is no error here, so the same data root serves run after run.
    std::filesystem::create_directories(options.dataRoot, failure);
    if (failure)
    {
        error = "cannot make the data root " + options.dataRoot + ": " + failure.message();
        return false;
    }
    CSystemData* system = CSystemData::Instance();
    if (!options.titleFolder.empty())
        system->SetCurrentTitlePath(options.titleFolder);
    system->SetDataRoot(options.dataRoot);
    system->SetCurrentGamePackageID(packageIdOf(options.module));
    static const char* const knownLocales[] = {"en-us", "en-gb", "en-au", "en-ca", "en-nz"};
    // An unknown locale only warns and is still passed on below, so a run can try the game's
    // fallback.
    if (std::find(std::begin(knownLocales), std::end(knownLocales), options.locale) == std::end(knownLocales))
        std::fprintf(stderr,
                     "launcher: warning: --locale '%s' is not one the game knows (en-us, en-gb, en-au, en-ca, "
                     "en-nz); it is read as \"other\"\n",
                     options.locale.c_str());
    NRX::CSystem::SetLocale(options.locale);
    NRX::CSystem::SetCurrentPlayerID(options.player);
    NRX::CSystem::SetCheatsEnabled(options.cheats);
    // A negative grade means none was given. With neither grade nor name the profile is not
    // opened, and the player's stored values stay as they are.
    if (options.grade >= 0 || options.nameGiven)
    {
        NRX::CPlayerProfile profile(options.player);
        if (options.grade >= 0)
            profile.SetGrade(options.grade);
        if (options.nameGiven)
            profile.SetName(options.name);
    }
    // The first folder that fails ends the set-up; those before it are already installed.
    for (const std::string& folder : options.microdownloads)
    {
        std::string why;
        if (!NRX::CMicroDownloads::Install(options.player, folder, why))
        {
            error = "--install-microdownload: " + why;
            return false;
        }
    }
    CDisplayMPI::SetScreenSize(uint16_t(options.screenWidth), uint16_t(options.screenHeight));
    SetPlatformCapability(kCapabilityCamera, options.camera);
    SetPlatformCapability(kCapabilityAccelerometer, options.accelerometer);
    SetPlatformCapability(kCapabilityMicrophone, options.microphone);
    // The else branch matters when one process makes several runs: a seed fixed for one would
    // otherwise carry over to the next.
    if (options.seeded)
        CRandomSeed::SetFixed(options.seed);
    else
        CRandomSeed::ClearFixed();
    if (virtualClock)
        CKernelMPI::EnableVirtualClock();
    // Loading then takes no frames, however fast the machine: a run repeats exactly.
    CHostStateReport::SetLoadingInStep(virtualClock);
    // Such a run draws, headless, only the frames it writes.
    HostDisplay::Instance()->setDrawingOnDemand(virtualClock && !options.drawEveryFrame);
    // Set before the first record is appended, so that record is already stamped by this run's
    // clock.
    CLogFile::Instance()->SetClock([] { return CKernelMPI::NowMs(); });
    CLogFile::Instance()->Append(RunStartRecord(options.commandLine, options.seeded, options.seed));
    CAppManager::Instance()->Reset();
    CHostStateReport::Clear();
    return true;
}
