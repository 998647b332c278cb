#pragma once
// The host services set up for one run of a game module, before its Enter: what the
// launcher does for a run and what the in-process test bench does for each test. The
// title manager gets the title folder, the data root (made when missing), the player,
// locale, cheats, profile and micro-downloads; the display service the screen size; the
// platform its capabilities and random seed. A repeatable run switches the kernel
// clock and loading to step with the frames. The usage log then takes the run's clock
// and its first record, and the application manager and state report start empty.
// The display itself is opened by the caller (a window or headless).

#include "LauncherOptions.h"

#include <string>

class HostSetUp
{
public:
    // False with the reason in `error` when the data root cannot be made or a
    // micro-download cannot be installed. A usage log that cannot be written is left
    // for the caller to check (CLogFile::HasFailed).
    static bool apply(const LauncherOptions& options, bool virtualClock, std::string& error);

    // The package a module file holds: "libVozidevUdev.so" -> "VozidevUdev".
    static std::string packageIdOf(const std::string& modulePath);
};
