#pragma once
// The first usage-log record of every launcher run, so that runs appended to one log
// can be told apart and repeated: when the run started (wall clock, UTC), the
// launcher's arguments, and the random seed ("clock" when none was fixed).
//   {"options":"--module m.so --seed 7","record":"RunStart","seed":7,"time":0,
//    "wallClock":"2026-05-04T10:11:12Z"}

#include "CLogData.h"

#include <ctime>
#include <string>

class RunStartRecord : public CLogData
{
public:
    RunStartRecord(const std::string& options, bool seeded, unsigned seed) : CLogData("RunStart")
    {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char wallClock[32] = "";
        std::strftime(wallClock, sizeof wallClock, "%Y-%m-%dT%H:%M:%SZ", &utc);
        AddText("wallClock", wallClock);
        AddText("options", options.c_str());
        if (seeded)
            AddNumber("seed", seed);
        else
            AddText("seed", "clock");
    }
};
