#pragma once
// Demonstration runs a screen's demonstration or tutorial: a list of DemonstrationStep
// rows, one after the other. Each step shows and hides its nodes, makes the screen's
// move, speaks its line on the speech channel, sends the stylus to its target, then
// waits for its line, a time or the screen's condition before the next step. After the
// last step `ended` tells the screen. A line cut short (stopped or replaced) holds the
// demonstration where it is; stop() ends it for good, puts the stylus away and drops
// whatever of the run is still on its way (line ends, the stylus's arrival).
//
// The screen owns it with its stylus guide and calls update() each frame when a step
// may wait for a time or a condition. Frame thread only.

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/DemonstrationStep.h"
#include "Vandrel/Shell/StylusGuide.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vandrel
{

class Demonstration
{
public:
    // `stylus` belongs to the same screen and outlives the demonstration.
    explicit Demonstration(StylusGuide& stylus);
    Demonstration(const Demonstration&) = delete;
    Demonstration& operator=(const Demonstration&) = delete;

    // Runs `steps` from the first, on `speech`, in place of any run before. `counted`
    // steps came before these (a replay of a demonstration's end) and are counted in
    // step().
    void start(AudioPlayer& speech, const std::vector<DemonstrationStep>& steps, std::size_t counted = 0);
    // Ends the run without `ended` and puts the stylus away.
    void stop();
    // The frame's time: ends the waits on a time or a condition.
    void update(unsigned ms);

    bool isRunning() const { return running; }
    // The number of the step running, from 1 (counting the steps before this run); 0
    // before the first run and after stop().
    std::size_t step() const { return number; }

    // After the last step's wait.
    Event<void, Demonstration&> ended;

private:
    class LineEnded;
    class Tapped;

    void begin(std::size_t index);
    void next();
    void lineEnded(std::uint32_t run, AudioEventArgs const& args);
    void tapped(std::uint32_t run, std::size_t index, const boost::shared_ptr<Object>& object);

    // Raw: the guide is a member of the same screen.
    StylusGuide* stylus;
    // Raw: the screen's audio player, kept while the run lasts.
    AudioPlayer* speech;
    std::vector<DemonstrationStep> steps;
    std::size_t current;
    std::size_t counted;
    std::size_t number;
    // Changes with every start and stop, so that what an earlier run left on its way is
    // told apart.
    std::uint32_t run;
    bool running;
    // The step's first frame has been seen (its time counts from there).
    bool timing;
    unsigned stepStart;
};

} // namespace Vandrel
