/*
 * Turns an animation name and a frame number into a Pose. Pose::of() lower-cases the name, works
 * out a Moment, which is the frame's place in the animation expressed in several ways, and hands
 * it to the first entry of rules() that matches. That entry overwrites only the fields it is about
 * in a default Pose, so a name that matches nothing gives the figure at rest in full colour.
 * Nothing but the constant table is kept between calls, so frames can be asked for in any order.
 */
#include "Pose.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <vector>

namespace AssetBuild
{

namespace
{

const double Pi = 3.14159265358979323846;

// The clocks a rule can move by. `t` suits a change that ends somewhere else, `up` one that goes
// out and comes back, and `cycle` one that loops. For frame 2 of 4, t is 1/3, up is about 0.95 and
// cycle is a quarter turn.
struct Moment
{
    int k;        // 1 to n
    int n;        // frames
    double t;     // 0 at the first frame, 1 at the last
    double up;    // rises and falls back: 0 at the ends' outsides, 1 in the middle
    double cycle; // one full turn over the frames: 0 at frame 1
};

// One row of the table. `name` must be in lower case, as it is compared with the lowered animation
// name.
struct Rule
{
    const char* name;
    bool prefix; // matches names starting with `name`
    std::function<void(Pose&, const Moment&)> apply;
};

// Ordered: the first rule that matches wins, so exact names come before prefixes.
const std::vector<Rule>& rules()
{
    // Several rows are made to join: "tohighpoint" ends at the 0.08 that "highpoint" holds and
    // "fromhighpoint" starts from, and "ufull" holds the 0.8 that "underfill" reaches, so such
    // numbers have to change together. The casts to double in the k / n rows matter, because
    // whole-number division would give 0 on every frame but the last.
    static const std::vector<Rule> table = {
        {"idleoff", false, [](Pose& p, const Moment&) { p.lit = 0; }},
        {"blank", false, [](Pose& p, const Moment&) { p.shown = 0; }},
        {"emptyidle", false, [](Pose& p, const Moment&) { p.shown = 0; }},
        {"idleon", false, [](Pose& p, const Moment& m) { p.dy = 0.02 * std::sin(m.cycle); }},
        {"idleopen", false, [](Pose& p, const Moment&) { p.open = 1; }},
        {"idledown", false, [](Pose& p, const Moment& m) { p.dy = -0.04 - 0.02 * std::sin(m.cycle); }},
        {"idle", true,
         [](Pose& p, const Moment& m)
         {
             // Sways to both sides but only rises: with four frames dx goes 0, 0.03, 0, -0.03 and
             // dy goes 0, 0.015, 0.03, 0.015.
             p.dx = 0.03 * std::sin(m.cycle);
             p.dy = 0.015 * (1 - std::cos(m.cycle));
         }},
        {"on", false, [](Pose& p, const Moment& m) { p.lit = m.t; }},
        // A frame coming on in two steps: it unrolls from its middle, then lights up with a flash.
        {"on1", false,
         [](Pose& p, const Moment& m)
         {
             p.squash = 0.1 + 0.9 * m.t;
             // Stays grey throughout; the colour comes with "on2", whose last frame is forced to 1
             // so that it ends lit whatever the count. Five frames of it give 0.5, 1, 0.5, 1, 1.
             p.lit = 0;
         }},
        {"on2", false, [](Pose& p, const Moment& m) { p.lit = m.k < m.n ? (m.k % 2 ? 0.5 : 1) : 1; }},
        // A drawer front swings open on its left hinge, and shut again.
        {"open", false,
         [](Pose& p, const Moment& m)
         {
             p.squash = 1 - 0.85 * m.t;
             // Narrowing about the middle pulls the left edge in by half the lost width, and this
             // shift puts it back: at the end squash is 0.15 and dx is -0.425.
             p.dx = (p.squash - 1) / 2;
         }},
        {"close", false,
         [](Pose& p, const Moment& m)
         {
             p.squash = 0.15 + 0.85 * m.t;
             // The same formula as in "open", so the hinge stays put and the two animations run
             // one path in opposite directions.
             p.dx = (p.squash - 1) / 2;
         }},
        {"off", false, [](Pose& p, const Moment& m) { p.lit = 1 - m.t; }},
        {"blink", false, [](Pose& p, const Moment&) { p.eyesShut = true; }},
        {"sleep", false, [](Pose& p, const Moment&) { p.eyesShut = true; }},
        {"lipflap", false, [](Pose& p, const Moment& m) { p.mouth = 1 - m.t; }},
        {"talk", false, [](Pose& p, const Moment& m) { p.mouth = 1 - m.t; }},
        {"wave", false, [](Pose& p, const Moment& m) { p.armRight = 0.75 + 0.25 * std::sin(m.cycle); }},
        {"celebrate", false,
         [](Pose& p, const Moment& m)
         {
             p.armLeft = p.armRight = 1;
             p.dy = 0.08 * m.up;
             p.mouth = 0.6;
         }},
        {"jump", true,
         [](Pose& p, const Moment& m)
         {
             // `up` is above 0 on the first and last frame too: three frames give 0.71, 1, 0.71 of
             // the full height, so the figure is in the air throughout.
             p.dy = 0.12 * m.up;
             p.armLeft = p.armRight = 0.6 * m.up;
         }},
        {"hop", false, [](Pose& p, const Moment& m) { p.dy = 0.15 * m.up; }},
        {"walk", false, [](Pose& p, const Moment& m) { p.step = std::sin(m.cycle + Pi / 2); }},
        {"run", false,
         [](Pose& p, const Moment& m)
         {
             // A sine a quarter turn ahead is a cosine, so the stride starts at its widest: four
             // frames give 1, 0, -1, 0.
             p.step = std::sin(m.cycle + Pi / 2);
             // The absolute value lifts the body twice in a turn, once for each leg.
             p.dy = 0.03 * std::fabs(p.step);
         }},
        {"hitflash", false, [](Pose& p, const Moment& m) { p.shown = m.k % 2 ? 0.35 : 1; }},
        {"press", false, [](Pose& p, const Moment& m) { p.press = m.k < m.n ? 1 : 0.5; }},
        {"clamp", false, [](Pose& p, const Moment& m) { p.open = 1 - m.t; }},
        {"unclamp", false, [](Pose& p, const Moment& m) { p.open = m.t; }},
        {"flip", true, [](Pose& p, const Moment& m) { p.squash = std::max(0.1, std::fabs(std::cos(Pi * m.k / m.n))); }},
        {"rotate", false,
         [](Pose& p, const Moment& m) { p.squash = std::max(0.1, std::fabs(std::cos(Pi * m.k / m.n))); }},
        {"switch", false,
         [](Pose& p, const Moment& m) { p.squash = std::max(0.1, std::fabs(std::cos(Pi * m.k / m.n))); }},
        {"empty", false, [](Pose& p, const Moment&) { p.level = 0; }},
        {"underfill", false, [](Pose& p, const Moment& m) { p.level = 0.8 * m.k / m.n; }},
        {"ufull", false, [](Pose& p, const Moment&) { p.level = 0.8; }},
        {"fill", true, [](Pose& p, const Moment& m) { p.level = static_cast<double>(m.k) / m.n; }},
        {"full", true, [](Pose& p, const Moment&) { p.level = 1; }},
        {"drain", true, [](Pose& p, const Moment& m) { p.level = 1 - static_cast<double>(m.k) / m.n; }},
        {"blam", false, [](Pose& p, const Moment& m) { p.burst = static_cast<double>(m.k) / m.n; }},
        {"flash", false, [](Pose& p, const Moment& m) { p.lit = m.k % 2 ? 1 : 0.2; }},
        {"x", false, [](Pose& p, const Moment& m) { p.lit = m.k % 2 ? 1 : 0.3; }},
        {"warp", false,
         [](Pose& p, const Moment& m)
         {
             // Beams in: fades up from a thin sliver to the full figure.
             p.shown = static_cast<double>(m.k) / m.n;
             // Reaches 1 together with `shown` on the last frame, so the figure ends whole. The
             // first of four frames has 0.2 of the width at an opacity of 0.25.
             p.squash = 0.2 + 0.8 * m.t;
         }},
        {"start", false, [](Pose& p, const Moment& m) { p.shown = static_cast<double>(m.k) / m.n; }},
        {"loop", false, [](Pose& p, const Moment& m) { p.squash = 0.85 + 0.15 * std::cos(m.cycle); }},
        {"drop", false, [](Pose& p, const Moment& m) { p.dy = -0.5 * m.t; }},
        {"rise", false, [](Pose& p, const Moment& m) { p.dy = -0.5 * (1 - m.t); }},
        // The poster game's telescope rises and sinks; its elephant lifts its trunk and nods.
        {"highpoint", false, [](Pose& p, const Moment&) { p.dy = 0.08; }},
        {"tohighpoint", false, [](Pose& p, const Moment& m) { p.dy = 0.08 * m.t; }},
        {"fromhighpoint", false, [](Pose& p, const Moment& m) { p.dy = 0.08 * (1 - m.t); }},
        {"trunkup", false, [](Pose& p, const Moment&) { p.dx = 0.04; }},
        {"totrunkup", false, [](Pose& p, const Moment& m) { p.dx = 0.04 * m.t; }},
        {"totrunkdown", false, [](Pose& p, const Moment& m) { p.dx = 0.04 * (1 - m.t); }},
        {"headdown", false, [](Pose& p, const Moment&) { p.dy = -0.05; }},
        {"toheaddown", false, [](Pose& p, const Moment& m) { p.dy = -0.05 * m.t; }},
        {"fromheaddown", false, [](Pose& p, const Moment& m) { p.dy = -0.05 * (1 - m.t); }},
        {"headup", false, [](Pose& p, const Moment&) { p.dy = 0.05; }},
        {"toheadup", false, [](Pose& p, const Moment& m) { p.dy = 0.05 * m.t; }},
        {"fromheadup", false, [](Pose& p, const Moment& m) { p.dy = 0.05 * (1 - m.t); }},
        {"to", false, [](Pose& p, const Moment& m) { p.dy = -0.06 * m.t; }},
        {"from", false, [](Pose& p, const Moment& m) { p.dy = -0.06 * (1 - m.t); }},
        {"settle", false, [](Pose& p, const Moment& m) { p.dy = 0.03 * (1 - m.t); }},
        {"play", true,
         [](Pose& p, const Moment& m)
         {
             // Opens and closes within the one animation, and is still partly open on its first
             // and last frame.
             p.open = m.up;
             p.dx = 0.03 * std::sin(m.cycle);
         }},
        // The potion mixer: bubbles on the vat and rising in it, the rail nodding to a
        // dropper, a dropper squeezed and let go, the splash and the mixing glow.
        {"surface", false, [](Pose& p, const Moment& m) { p.dy = 0.08 * std::sin(m.cycle); }},
        {"tube", false,
         [](Pose& p, const Moment& m)
         {
             // Starts one and a half figure heights below its place and ends in it.
             p.dy = -1.5 * (1 - m.t);
             p.shown = 0.4 + 0.6 * m.t;
         }},
        {"left", false, [](Pose& p, const Moment& m) { p.dx = -0.12 * m.up; }},
        {"mid", false, [](Pose& p, const Moment& m) { p.dy = 0.4 * m.up; }},
        {"right", false, [](Pose& p, const Moment& m) { p.dx = 0.12 * m.up; }},
        {"action", false,
         [](Pose& p, const Moment& m)
         {
             p.dy = -0.25 * m.up;
             // Follows `up` as dy does, so the figure is narrowest where it is lowest.
             p.squash = 1 - 0.25 * m.up;
         }},
        {"action1", false, [](Pose& p, const Moment& m) { p.dy = -0.1 * (1 - m.t); }},
        // A right answer: a burst spreads, a figure throws its arms up and cheers.
        {"ca", false,
         [](Pose& p, const Moment& m)
         {
             // Over several frames the burst keeps spreading to the last one, while the arms and
             // mouth follow `up` and are already on their way back by then.
             p.burst = m.t;
             p.armLeft = p.armRight = m.up;
             p.mouth = 0.6 * m.up;
         }},
        {"wa", false,
         [](Pose& p, const Moment& m)
         {
             p.burst = 0.3;
             p.lit = m.k % 2 ? 1 : 0.2;
         }},
        {"roundend", false, [](Pose& p, const Moment& m) { p.burst = m.up; }},
        {"tint", false, [](Pose& p, const Moment& m) { p.shown = m.up; }},
        // The store: a customer stops walking and stands, breathes, talks, shakes its head,
        // droops when it gave up waiting; its thought bubble grows; a coin spins, the coin
        // meter waves hello and the star sparkles.
        {"walk-p1", false, [](Pose& p, const Moment& m) { p.step = (1 - m.t) * std::sin(m.cycle + Pi / 2); }},
        {"p1_idle", false, [](Pose& p, const Moment& m) { p.dy = 0.012 * (1 - std::cos(m.cycle)); }},
        {"p1lf", false, [](Pose& p, const Moment& m) { p.mouth = 1 - m.t; }},
        {"no", false, [](Pose& p, const Moment& m) { p.dx = 0.06 * std::sin(2 * m.cycle); }},
        {"timeout", false,
         [](Pose& p, const Moment& m)
         {
             p.dy = -0.04 * m.t;
             // Goes below 0, into the frown, and ends at its saddest.
             p.mouth = -m.t;
             // Whole-number division: with five frames n / 2 is 2, so the eyes are shut from frame
             // 3 on.
             p.eyesShut = m.k > m.n / 2;
         }},
        {"grow", false,
         [](Pose& p, const Moment& m)
         {
             p.squash = 0.3 + 0.7 * m.t;
             p.shown = 0.4 + 0.6 * m.t;
         }},
        {"spin", false,
         [](Pose& p, const Moment& m)
         {
             // The turn that "flip", "rotate" and "switch" use too. The cosine passes through 0
             // where the panel is edge-on, and the floor of 0.1 keeps a sliver visible there: four
             // frames give 0.71, 0.1, 0.71, 1.
             p.squash = std::max(0.1, std::fabs(std::cos(Pi * m.k / m.n)));
             p.dy = 0.3 * m.up;
             p.shown = m.k < m.n ? 1 : 0; // into the drawer: gone on the frame it stops on
         }},
        {"hi", false,
         [](Pose& p, const Moment& m)
         {
             p.dy = 0.1 * m.up;
             p.armLeft = p.armRight = m.up;
             p.mouth = 0.5 * m.up;
         }},
        {"sparkle", false,
         [](Pose& p, const Moment& m)
         {
             p.burst = m.t;
             p.lit = m.k % 2 ? 1 : 0.6;
             // Hidden on the last frame, where the burst is at its widest, so that no spark is
             // left standing. A single frame counts as the last.
             p.shown = m.k < m.n ? 1 : 0;
         }},
    };
    return table;
}

} // namespace

Pose Pose::of(const std::string& animation, int frame, int count)
{
    std::string name = animation;
    // tolower() is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Input out of range is clamped, not refused: frame 9 of 4 is taken as frame 4, and a count of
    // 0 as 1, which keeps the divisions by n below defined.
    const int n = std::max(count, 1);
    const int k = std::min(std::max(frame, 1), n);
    Moment m;
    m.k = k;
    m.n = n;
    // A single frame would divide by 0 here, so it gets 1 and shows the end of its movement.
    m.t = n > 1 ? static_cast<double>(k - 1) / (n - 1) : 1;
    // Dividing by n + 1 puts the zeros one frame outside the animation, at k = 0 and k = n + 1.
    m.up = std::sin(Pi * k / (n + 1));
    // Divided by n and not n - 1, so the last frame stops one step short of a full turn and a loop
    // does not show the same pose twice in a row where it restarts.
    m.cycle = 2 * Pi * (k - 1) / n;
    Pose pose;
    for (const Rule& rule : rules())
    {
        const std::size_t length = std::char_traits<char>::length(rule.name);
        // compare() stops at the end of a shorter name, so "pla" does not match the prefix "play".
        if (rule.prefix ? name.compare(0, length, rule.name) == 0 : name == rule.name)
        {
            rule.apply(pose, m);
            // Stopping here is what makes the table's order count: without it "idleon" would go on
            // to the "idle" row and have its dx and dy overwritten.
            break;
        }
    }
    return pose;
}

} // namespace AssetBuild
