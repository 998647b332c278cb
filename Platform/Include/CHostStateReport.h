#pragma once
// Host only: how the launcher learns which game state is on top. The game-state
// stack reports the top state's name and whether it has loaded at the end of
// every frame; the launcher's scripted waits read it. The launcher also tells the
// game-state loop whether loading must keep in step with the frames. Any thread.

#include <functional>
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

    // Where a named object of the top state shows, for the launcher's taps by name:
    // screen pixels from the top-left corner. When nothing by that name shows, `known`
    // lists the names a tap could use there.
    struct tNamedPoint
    {
        bool found;
        int x;
        int y;
        std::string known;
    };
    typedef std::function<tNamedPoint(const std::string& name)> tObjectFinder;
    // The game-state stack installs the finder while it lives; an empty one removes it.
    static void SetObjectFinder(tObjectFinder finder);
    // Frame thread, between frames. Not found, with nothing known, before a finder is set.
    static tNamedPoint FindObject(const std::string& name);
};
