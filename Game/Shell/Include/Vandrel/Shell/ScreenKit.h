#pragma once
// ScreenKit is what a game screen paces itself with, one object the screen owns as a
// member (as does a window that is no game state): its steps as rows with their
// reminders (StepRunner), the stylus's repeating stroke (StylusSweep), the moments
// tests and scripts watch (ScreenEvents), and its lines on the screen's speech channel.
// The screen ticks it once a frame; the steps it enters are raised as events.
//
// Frame thread.

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/ScreenEvents.h"
#include "Vandrel/Shell/StepRunner.h"
#include "Vandrel/Shell/StylusSweep.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Vandrel
{

class ScreenKit
{
public:
    // `speech`: the screen's audio player (made on its first enter), which outlives the kit.
    explicit ScreenKit(const std::unique_ptr<AudioPlayer>& speech);
    ScreenKit(const ScreenKit&) = delete;
    ScreenKit& operator=(const ScreenKit&) = delete;

    // The frame: the steps move on; the first frame only starts the clock.
    void update(std::uint32_t ms) { steps.update(ms); }

    // Says `lines` as one list; `then` (owned; may be null) hears its end.
    void say(const std::vector<std::string>& lines, AudioPlayer::BaseDelegate* then = nullptr);
    // Says `lines` and moves to step `next` once they are played to their end.
    void say(const std::vector<std::string>& lines, int next);
    // Says `lines`; the screen's `heard` hears each item's end and the list's, with
    // itemsHeard() counting the items ended so far (from 0 as the list starts).
    template <typename Screen>
    void say(const std::vector<std::string>& lines, Screen* screen, void (Screen::*heard)(AudioEventArgs const&))
    {
        sayCounted(lines, AudioPlayer::AudioEvent::fromMethod(screen, heard));
    }
    // Says `lines` and runs `finished` once they are played to their end (a closing line
    // that leaves the screen).
    void sayThen(const std::vector<std::string>& lines, std::function<void()> finished);
    // The items ended, with more to follow, of the last list said to the screen.
    int itemsHeard() const { return items; }

    StepRunner steps;
    StylusSweep sweep;
    ScreenEvents events;

private:
    class Heard;
    class Finished;

    void stepEntered(int number);
    void sayCounted(const std::vector<std::string>& lines, AudioPlayer::BaseDelegate* heard);

    // Raw: the screen's own player, kept in the screen that owns this kit.
    const std::unique_ptr<AudioPlayer>& speech;
    int items = 0;
};

} // namespace Vandrel
