#pragma once
// StepRunner paces a screen through its numbered steps, given as rows: what a step does
// as it is entered, what it does on each later frame, and the reminder a quiet spell in
// it brings (an IdleHint, measured from the step's entry and from the child's last
// action). A step chosen with go() is entered at the runner's next update, so a line's
// end or a press between two frames moves the screen at the next frame; going to the
// step the screen is at does nothing. A line moves the screen on through afterLine(), by
// the rule of the step that spoke it, never by a chain of callbacks.
//
// The screen owns it through its ScreenKit and ticks it once a frame; the first frame
// only starts its clock. Frame thread.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/IdleHint.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Vandrel
{

class StepRunner : private IdleHint::Delegate
{
public:
    // The step of a screen that waits for a line, a move or a press to choose the next.
    static constexpr int kWaiting = -1;
    // afterLine's `from` for a move whatever the step.
    static constexpr int kAnyStep = -2;
    // afterLineNow's step for a line's end that moves nothing.
    static constexpr int kStay = -3;

    // When a line moves the screen on.
    enum LineEnd
    {
        // Played to its end: a line cut short leaves the screen where it is.
        Finished,
        // Played to its end or stopped.
        Ended
    };

    struct Row
    {
        Row(int number, std::function<void()> enter = nullptr, std::function<void(unsigned)> frame = nullptr,
            std::uint32_t quietMs = 0, IdleHint::Comparison comparison = IdleHint::Over,
            std::function<void()> quiet = nullptr)
            : number(number), enter(std::move(enter)), frame(std::move(frame)), quietMs(quietMs),
              comparison(comparison), quiet(std::move(quiet))
        {
        }

        int number;
        // As the step is entered, at the frame after go().
        std::function<void()> enter;
        // Each later frame while the step lasts, with the frame's milliseconds.
        std::function<void(unsigned elapsedMs)> frame;
        // The reminder after `quietMs` of quiet (0: none), measured by `comparison`;
        // the reminder starts the next spell. It is due on time, speech or not (unless
        // quietWaitsWhile says otherwise).
        std::uint32_t quietMs;
        IdleHint::Comparison comparison;
        std::function<void()> quiet;
    };

    StepRunner();
    StepRunner(const StepRunner&) = delete;
    StepRunner& operator=(const StepRunner&) = delete;

    // The screen's rows; a step without a row is entered and left doing nothing.
    void setRows(std::vector<Row> rows);

    // The screen moves to `step` at the next update.
    void go(int step);
    // Enters a chosen step, or runs the current step's frame and its quiet spell.
    void update(std::uint32_t ms);
    // Enters `step` at once, even the step the screen is at, in place of any step chosen
    // with go(): for a screen whose line ends act in the frame they are heard, before the
    // frame's own work.
    void enterNow(int step);

    // The child did something: the quiet spell starts again.
    void quietRestart() { idle.restart(); }
    // From now on a reminder that falls due while `busy` (a line is being said) waits
    // for it to end, for a screen whose reminders never talk over its lines.
    void quietWaitsWhile(std::function<bool()> busy) { quietBusy = std::move(busy); }
    // The start of the current quiet spell (0: the next update's time).
    std::uint32_t quietSince() const { return idle.quietSince(); }
    // The clock starts again at the next update, as at the first (a screen that stood
    // still under a dialog); so does the quiet spell.
    void restartClock();
    // The screen stood still this frame (under a window it hosts): the clock moves on to
    // `ms` with no step entered and no frame run, so the next update counts from here.
    void holdClock(std::uint32_t ms) { lastMs = ms; }

    int current() const { return step; }
    bool is(int number) const { return step == number; }
    // A step was chosen and is entered at the next update.
    bool isPending() const { return pending; }
    // The time of the previous update (0 before the clock started).
    std::uint32_t lastUpdate() const { return lastMs; }

    // A delegate for a line (owned by the audio player it is given to) that moves the
    // screen to `next` when the line ends by `rule`, if the screen is still at `from`.
    AudioPlayer::BaseDelegate* afterLine(int next, LineEnd rule = Finished, int from = kAnyStep);
    // A delegate for a line (owned as afterLine's) that enters `finished` at once
    // (enterNow) when the line plays to its end, and `stopped` when it is stopped;
    // kStay for either moves nothing.
    AudioPlayer::BaseDelegate* afterLineNow(int finished, int stopped = kStay);

    // Each step entered, with its number.
    Event<void, int> entered;

private:
    class AfterLine;
    class AfterLineNow;

    bool isSpeechPlaying() const override { return quietBusy && quietBusy(); }
    void giveIdleHint() override;
    const Row* rowOf(int number) const;
    // Enters the current step, chosen with go() or enterNow(), at `ms`.
    void enterCurrent(std::uint32_t ms);

    std::vector<Row> rows;
    int step = kWaiting;
    bool pending = false;
    std::uint32_t lastMs = 0;
    IdleHint idle;
    std::function<bool()> quietBusy;
};

} // namespace Vandrel
