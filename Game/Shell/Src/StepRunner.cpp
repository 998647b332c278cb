/*
 * Runs a screen's script as numbered steps taken from a table of rows. go() requests a step that
 * the next update() enters, while enterNow() enters it on the spot. Once entered, a step gets its
 * frame function on each later update and can have a hint for a quiet spell. The delegates from
 * afterLine() and afterLineNow() let the end of a spoken line choose the next step.
 */
#include "Vandrel/Shell/StepRunner.h"

namespace Vandrel
{

// A line's end, moving the runner on by its rule.
class StepRunner::AfterLine : public AudioPlayer::BaseDelegate
{
public:
    AfterLine(StepRunner* runner, int next, LineEnd rule, int from) : runner(runner), next(next), rule(rule), from(from)
    {
    }
    void operator()(AudioEventArgs const& args) override
    {
        // Under the Finished rule a line that was cut short does not count; any other rule accepts
        // whatever ended() accepts.
        const bool over = rule == Finished ? args.status == AudioEventArgs::Finished : args.ended();
        // With a step given in from, a line that ends after the runner has left that step changes
        // nothing.
        if (over && (from == kAnyStep || runner->is(from)))
            runner->go(next);
    }

private:
    // Raw: the runner belongs to the screen whose audio player holds this delegate, and
    // the screen's exit stops its lines before the runner goes.
    StepRunner* runner;
    int next;
    LineEnd rule;
    int from;
};

// A line's end, entering a step at once by how the line ended.
class StepRunner::AfterLineNow : public AudioPlayer::BaseDelegate
{
public:
    AfterLineNow(StepRunner* runner, int finished, int stopped) : runner(runner), finished(finished), stopped(stopped)
    {
    }
    void operator()(AudioEventArgs const& args) override
    {
        const int next = args.status == AudioEventArgs::Finished  ? finished
                         : args.status == AudioEventArgs::Stopped ? stopped
                                                                  : kStay;
        if (next != kStay)
            runner->enterNow(next);
    }

private:
    // Raw: as AfterLine's.
    StepRunner* runner;
    int finished;
    int stopped;
};

StepRunner::StepRunner() : idle(*this, lastMs) {}

void StepRunner::setRows(std::vector<Row> table) { rows = std::move(table); }

const StepRunner::Row* StepRunner::rowOf(int number) const
{
    for (const Row& row : rows)
        if (row.number == number)
            return &row;
    return nullptr;
}

void StepRunner::go(int next)
{
    // Asking for the current step does not enter it again; enterNow() does.
    if (next == step)
        return;
    step = next;
    pending = true;
}

void StepRunner::restartClock()
{
    lastMs = 0;
    idle.restartAtNextUpdate();
}

void StepRunner::update(std::uint32_t ms)
{
    // Zero marks a clock not yet started. This update just notes the time, so the first elapsed
    // value does not reach back to time zero; a pending step waits for the next update.
    if (lastMs == 0)
    {
        lastMs = ms;
        idle.update(ms, false);
        return;
    }
    const std::uint32_t elapsed = ms - lastMs;
    const Row* row = rowOf(step);
    if (pending)
        enterCurrent(ms);
    else if (row)
    {
        if (row->frame)
        {
            const std::function<void(unsigned)> frame = row->frame;
            frame(elapsed);
        }
        // If frame() called go(), pending is set and the quiet time of the step being left is not
        // counted.
        idle.update(ms, row->quietMs > 0 && !pending);
    }
    lastMs = ms;
}

void StepRunner::enterNow(int next)
{
    // No pending check is made, and enterCurrent() clears any go() still waiting, so this step
    // wins over it.
    step = next;
    enterCurrent(lastMs);
}

void StepRunner::enterCurrent(std::uint32_t ms)
{
    pending = false;
    // Kept because enter() may change step, and entered() has to be told the step that was entered
    // here.
    const int number = step;
    const Row* row = rowOf(step);
    if (row && row->quietMs > 0)
    {
        idle.setDelay(row->quietMs, row->comparison);
        idle.restartAtNextUpdate();
    }
    if (row && row->enter)
    {
        // A copy: entering may replace the rows.
        const std::function<void()> enter = row->enter;
        enter();
    }
    entered(number);
    idle.update(ms, false);
}

void StepRunner::giveIdleHint()
{
    if (const Row* row = rowOf(step))
        if (row->quiet)
        {
            // A copy, for the same reason as in enterCurrent().
            const std::function<void()> quiet = row->quiet;
            quiet();
        }
}

AudioPlayer::BaseDelegate* StepRunner::afterLine(int next, LineEnd rule, int from)
{
    return new AfterLine(this, next, rule, from);
}

AudioPlayer::BaseDelegate* StepRunner::afterLineNow(int finished, int stopped)
{
    return new AfterLineNow(this, finished, stopped);
}

} // namespace Vandrel
