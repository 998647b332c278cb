#pragma once
// Host only: how the launcher learns which game state is on top. The game-state
// stack reports the top state's name and whether it has loaded at the end of
// every frame; the launcher's scripted waits read it. The launcher also tells the
// game-state loop whether loading must keep in step with the frames. Any thread.

#include <mutex>
#include <string>

class CHostStateReport
{
public:
    struct tTopState
    {
        std::string name; // "" before the first report
        bool loaded;
    };

    static void Report(const std::string& name, bool loaded);
    static tTopState Top();
    static void Clear();

    // Whether the top state is `name` and loaded. The name matches whole, or
    // its last dot-separated part ("StudioLogoState" matches "Vandrel.StudioLogoState").
    static bool IsLoaded(const std::string& name);

    // Scripted runs switch this on so that a run does not depend on the machine's
    // speed: a frame that finds a state's loader still running waits for it, so
    // loading takes no frames and no virtual time. Off by default.
    static void SetLoadingInStep(bool inStep);
    static bool IsLoadingInStep();
};
