#pragma once
// IdleHint is the reminder a screen gives a child who has done nothing for a while. The
// screen owns one, restarts it on each of the child's actions (and at the end of each
// line that waited for the child), and ticks it from every update, telling it whether
// the screen waits for a choice. Once the child has been quiet for longer than the
// delay and no speech is playing, it asks the screen's delegate for the hint; that hint
// starts a new quiet spell, so the child hears at most one hint per delay. A screen
// pauses it while a dialog is open; resuming starts a new quiet spell. Whether a spell of
// exactly the delay is long enough is the screen's: most hint when it is over, some when
// it has at least lasted the delay.
//
// Times are the screen's game milliseconds. A restart takes the time of the screen's
// previous update, as the actions between two updates happen at that frame; a restart
// before the first update, or restartAtNextUpdate(), takes the next update's time.

#include <cstdint>

namespace Vandrel
{

class IdleHint
{
public:
    // How long the child must be quiet before a hint.
    static constexpr std::uint32_t kDelayMs = 10000;

    // How the quiet spell is measured against the delay.
    enum Comparison
    {
        Over,
        AtLeast
    };

    // What the screen does for its hint.
    class Delegate
    {
    public:
        virtual ~Delegate() = default;
        // Speech is playing: the hint waits for it to end.
        virtual bool isSpeechPlaying() const = 0;
        // The hint is due: say it and show what goes with it.
        virtual void giveIdleHint() = 0;
    };

    // `delegate` and `lastUpdateMs` (the screen's time of its previous update, 0 before
    // the first) belong to the screen that owns this object and outlive it. `delayMs`: a
    // screen that reminds sooner or later than most.
    IdleHint(Delegate& delegate, const std::uint32_t& lastUpdateMs, std::uint32_t delayMs = kDelayMs,
             Comparison comparison = Over);

    // Another delay from the next update on, for a screen whose steps remind at their own pace.
    void setDelay(std::uint32_t delayMs, Comparison comparison);

    // The child did something: the quiet spell starts again at the previous update.
    void restart();
    // The quiet spell starts at the next update (a screen's begin, or its clock set back).
    void restartAtNextUpdate();
    // Every update of the screen; `waiting`: the screen waits for the child's choice, the
    // only time a hint is given. Gives the hint when it is due.
    void update(std::uint32_t ms, bool waiting);

    // No hint until resume(), which starts a new quiet spell.
    void pause();
    void resume();
    bool isPaused() const { return paused; }

    // The start of the current quiet spell (0: the next update's time).
    std::uint32_t quietSince() const { return since; }

private:
    // Raw: the screen owns this object and outlives it.
    Delegate& delegate;
    const std::uint32_t& lastUpdateMs;
    std::uint32_t since;
    std::uint32_t delay;
    Comparison comparison;
    bool paused;
};

} // namespace Vandrel
