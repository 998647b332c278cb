#pragma once
// Storm plays one storm on one screen of one model: the screen's driver starts it and
// plays it right for a while, then random presses fall on it (every key the model has,
// taps and drags at random points and on the buttons it shows) at random frames,
// crowding the frames where a sound has just played out (its completion not yet
// dispatched: the next frame drains input first), the screen's moment changes or a
// demonstration runs. Then the screen must prompt a child left alone, be played by its
// driver to its end within five minutes of game time, and have ended once. A failure
// names the screen, model, seed, the presses and the command that replays them; the
// same seed plays the same storm.
//
// A story (kStory) starts on the main menu and storms each screen that follows in turn.
//
// A quit storm (Quit) puts the screen over a screen below, breaks the storm off after
// any of its presses and presses home, then "yes" to the quit question at once: the yes
// must lead back to the screen below, the play stage as it was when the question was
// asked. Where the screen asks nothing (it has ended, or is on its way out), the storm
// goes on as a played-out one.

#include "StormScreen.h"

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Tovarin
{
namespace Quenta
{
class CAudioMPI;
}
} // namespace Tovarin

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

    // How the storm ends: the screen played right to its end, or home and "yes".
    enum Ending
    {
        PlayedOut,
        Quit
    };

    Storm(const std::string& screen, const std::string& model, unsigned seed, Ending ending = PlayedOut);
    ~Storm();

    // Plays it; a failure is also added to the running test.
    Result run();

    // The command that plays this storm again.
    std::string replayCommand() const;
    // The environment variable a replay reads: "<screen>/<model>/<seed>", and "/quit" after
    // it for a quit storm.
    static const char* const kReplayVariable;
    // With a replay: the number of presses to make of the storm, to narrow a failure.
    static const char* const kPressesVariable;
    // With a replay: the numbers of presses to leave out ("3,7").
    static const char* const kSkipVariable;
    // The screen name of a story: from the main menu, each screen that follows is stormed
    // in turn while it has a driver that takes a screen the story put there. Only freezes,
    // assertions and sanitizer reports are checked on those screens, as their drivers did
    // not set the player up.
    static const char* const kStory;

private:
    // One screen: a while of right play, the storm, the prompt of a child left alone,
    // and right play to its end; then, for a screen its driver `started`, its end checked.
    void leg(bool started);
    void storm();
    void leftAlone();
    void playToEnd();
    // Home and "yes" once the question is asked; false when it is not asked.
    bool quit();
    // The story's next screen taken by its driver; false when the story is over.
    bool nextInStory();

    // One frame; true when a sound played out in its clock step.
    bool frame();
    bool chance(double p);
    int upTo(int most);
    void fail(const std::string& what);
    std::string report(const std::string& what) const;
    void noteProgress() const;

    const std::string screen;
    const std::string model;
    const unsigned seed;
    const Ending ending;
    std::vector<std::string> presses; // "#<n> f<frame> [why critical] <what>", and the releases

    // The run under way, from run()'s start to its end.
    GameBench* bench = nullptr;          // raw: run() keeps the bench on its stack meanwhile
    Vandrel::GameState* below = nullptr; // raw: a quit storm's screen below, the stack owns it
    std::unique_ptr<StormScreen> driver;
    std::unique_ptr<Tovarin::Quenta::CAudioMPI> audio;
    std::mt19937 random;
    std::set<std::uint32_t> beforeStep; // the sounds playing before the clock's step
    std::set<int> skipped;              // the presses a replay leaves out
    std::string lastMoment;
    std::uint64_t startMs = 0;
    std::size_t soundsTraced = 0;
    int made = 0; // presses made so far
    bool trace = false;
    Result result;
};
