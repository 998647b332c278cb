#pragma once
// Storm plays one storm on one screen of one model: the screen's driver starts it, then
// random presses fall on it (every key the model has, taps and drags at random points
// and on the buttons it shows) at random frames, crowding the frames where a sound has
// just played out (its completion not yet dispatched: the next frame drains input
// first), the screen's moment changes or a demonstration runs. Then the screen must
// prompt a child left alone, be played by its driver to its end within five minutes of
// game time, and have ended once. A failure names the screen, model, seed, the presses
// and the command that replays them; the same seed plays the same storm.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Storm
{
public:
    // "tablet" (480x272) and "handheld" (320x240).
    static const std::vector<std::string>& models();

    struct Result
    {
        bool passed = true;
        std::uint64_t gameMs = 0; // game time the storm and the play took
        int presses = 0;
        std::string failure; // the report, when it failed
    };

    Storm(const std::string& screen, const std::string& model, unsigned seed);

    // Plays it; a failure is also added to the running test.
    Result run();

    // The command that plays this storm again.
    std::string replayCommand() const;
    // The environment variable a replay reads: "<screen>/<model>/<seed>".
    static const char* const kReplayVariable;
    // With a replay: the number of presses to make of the storm, to narrow a failure.
    static const char* const kPressesVariable;
    // With a replay: the numbers of presses to leave out ("3,7").
    static const char* const kSkipVariable;

private:
    struct Press;
    void fail(Result& result, const std::string& what);
    std::string report(const std::string& what) const;
    void noteProgress() const;

    const std::string screen;
    const std::string model;
    const unsigned seed;
    std::vector<std::string> presses; // "#<n> f<frame> [why critical] <what>", and the releases
};
