/*
 * Plays a list of steps in order, each of which shows and hides things, may speak a line and glide
 * the stylus, and then waits for the line's end, a time or a condition. begin carries out a step;
 * lineEnded, update or begin itself calls next, which begins the following step or raises `ended`.
 * Speech and stylus answer later, so their delegates carry the run number they were made under.
 * start and stop raise that number, which makes answers from an earlier run void.
 */
#include "Vandrel/Shell/Demonstration.h"

#include "Vandrel/Shell/ScreenBasics.h"

namespace Vandrel
{

namespace
{

void setCull(const std::vector<SpatialPtr>& spatials, bool shown)
{
    for (const SpatialPtr& spatial : spatials)
        show(spatial, shown);
}

} // namespace

// A line's end, for the run that spoke it.
class Demonstration::LineEnded : public AudioPlayer::BaseDelegate
{
public:
    LineEnded(Demonstration* owner, std::uint32_t run) : owner(owner), run(run) {}
    void operator()(AudioEventArgs const& args) override { owner->lineEnded(run, args); }

private:
    // Raw: the demonstration outlives the lines of its screen's audio player.
    Demonstration* owner;
    std::uint32_t run;
};

// The stylus's arrival at a step's target, for the run that sent it.
class Demonstration::Tapped : public StylusGuide::ArrivalEvent::BaseDelegate
{
public:
    Tapped(Demonstration* owner, std::uint32_t run, std::size_t index) : owner(owner), run(run), index(index) {}
    void operator()(const boost::shared_ptr<Object> object) override { owner->tapped(run, index, object); }

private:
    // Raw: the demonstration outlives its stylus's glides.
    Demonstration* owner;
    std::uint32_t run;
    std::size_t index;
};

Demonstration::Demonstration(StylusGuide& stylus)
    : stylus(&stylus), speech(nullptr), current(0), counted(0), number(0), run(0), running(false), timing(false),
      stepStart(0)
{
}

// `before` is the count of steps already shown elsewhere, and only shifts `number`: with 3 before,
// the first step here is number 4. An empty list raises `ended` at once.
void Demonstration::start(AudioPlayer& player, const std::vector<DemonstrationStep>& rows, std::size_t before)
{
    ++run;
    speech = &player;
    steps = rows;
    counted = before;
    running = !steps.empty();
    if (running)
        begin(0);
    else
    {
        Event<void, Demonstration&> end = ended;
        end(*this);
    }
}

// Does not raise `ended` or silence the line being spoken; the raised run number makes that line's
// end go unheeded.
void Demonstration::stop()
{
    ++run;
    running = false;
    number = 0;
    stylus->hide();
}

void Demonstration::begin(std::size_t index)
{
    const std::uint32_t mine = run;
    current = index;
    number = counted + index + 1;
    timing = false;
    DemonstrationStep& step = steps[index];
    setCull(step.hides, false);
    setCull(step.shows, true);
    // Copies: a move may start or stop the demonstration, which replaces the steps.
    DemonstrationStep::Move started = step.started;
    const std::vector<std::string> line = step.line;
    const StylusTarget target = step.stylus;
    const unsigned glideMs = step.glideMs;
    // With no line there is no line's end to wait for, so such a step moves on by itself once its
    // glide has been sent.
    const bool goesOn = step.wait == DemonstrationStep::LineEnd && line.empty();
    started(*this);
    if (run != mine)
        return;
    if (!line.empty())
        speech->playSpeechList(line, new LineEnded(this, run));
    // Checked again, so that a run replaced while the line was being started does not send the
    // stylus for a step that no longer counts.
    if (run != mine)
        return;
    if (!target.isNone() && glideMs > 0)
        stylus->glideTo(target, glideMs, new Tapped(this, run, index));
    else if (!target.isNone())
        stylus->glideTo(target, new Tapped(this, run, index));
    if (goesOn)
        next();
}

void Demonstration::next()
{
    if (current + 1 < steps.size())
    {
        begin(current + 1);
        return;
    }
    // Cleared before the event, so that a handler may call start without its new run being
    // switched off here.
    running = false;
    Event<void, Demonstration&> end = ended;
    end(*this);
}

void Demonstration::lineEnded(std::uint32_t lineRun, AudioEventArgs const& args)
{
    // Only a line that played to its end moves the steps on. The delegate does not know its step,
    // so the current step must itself be waiting for a line.
    if (lineRun != run || !running || args.status != AudioEventArgs::Finished ||
        steps[current].wait != DemonstrationStep::LineEnd)
        return;
    next();
}

void Demonstration::tapped(std::uint32_t tapRun, std::size_t index, const boost::shared_ptr<Object>& object)
{
    // A finished run still taps: its last glide may arrive after its last line.
    if (tapRun != run || index >= steps.size())
        return;
    // Uses the step that sent the glide, not `current`, which may have moved on. The move is
    // copied because it may call start and replace the steps.
    stylus->tap(steps[index].pressed);
    StylusGuide::ArrivalEvent move = steps[index].tapped;
    move(object);
}

void Demonstration::update(unsigned ms)
{
    if (!running)
        return;
    DemonstrationStep& step = steps[current];
    if (step.wait == DemonstrationStep::Time)
    {
        // `ms` is a running clock, and begin has no access to it, so the wait counts from the
        // step's first update. First seen at 5000 with a waitMs of 800, the step ends at the first
        // update from 5800 on.
        if (!timing)
        {
            timing = true;
            stepStart = ms;
        }
        if (ms - stepStart >= step.waitMs)
            next();
    }
    else if (step.wait == DemonstrationStep::Condition)
    {
        DemonstrationStep::Test ready = step.ready;
        if (ready(*this))
            next();
    }
}

} // namespace Vandrel
