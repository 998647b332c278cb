#pragma once
// ScreenKit is what a game screen paces itself with, one object the screen owns as a
// member (as does a window that is no game state): its steps as rows with their
// reminders (StepRunner), the stylus's repeating stroke (StylusSweep), the moments
// tests and scripts watch (ScreenEvents), and its lines. The screen ticks it once a
// frame; the steps it enters are raised as events.
//
// Frame thread.

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/ScreenEvents.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Shell/StylusSweep.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class ScreenKit
{
public:
    ScreenKit();
    ScreenKit(const ScreenKit&) = delete;
    ScreenKit& operator=(const ScreenKit&) = delete;

    // The frame: the steps move on; the first frame only starts the clock.
    void update(std::uint32_t ms) { steps.update(ms); }

    // Says `lines` as one list on the speech channel; `then` (owned; may be null) hears its end.
    static void say(AudioPlayer& speech, const std::vector<std::string>& lines,
                    AudioPlayer::BaseDelegate* then = nullptr);
    // Says `lines` and moves to `next` once they are played to their end.
    void sayThenGo(AudioPlayer& speech, const std::vector<std::string>& lines, int next);

    StepRunner steps;
    StylusSweep sweep;
    ScreenEvents events;

private:
    void stepEntered(int number);
};

} // namespace Vandrel
