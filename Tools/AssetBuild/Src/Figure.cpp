/*
 * Reads which figure an entry asks for and draws it as SVG text for a given size, look and pose.
 * parse checks the figure's keys against the sets below and keeps the defaults for absent ones.
 * svg opens the document, wraps the figure in a group that carries the pose's movement and
 * opacity, and passes on to one drawing function per kind. These share a Writer, whose stream
 * collects the elements in paint order, so later elements cover earlier ones, and whose paint
 * applies the pose's light and press to the colours.
 */
#include "Figure.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <map>
#include <sstream>

namespace AssetBuild
{

namespace
{

// A kind added here also needs a branch in Figure::svg, which draws whatever it does not recognise
// as a thing.
const std::set<std::string> Kinds = {"kid", "critter", "thing", "burst"};
// One list serves all kinds, so a shape can pass the check and still have no drawing of its own:
// outline falls back to a rectangle, and kid to an elliptical body.
const std::set<std::string> Shapes = {"box",   "round", "square", "dress",   "bar",  "bottle", "flame",
                                      "cloud", "star",  "castle", "volcano", "barn", "shirt"};
// The empty string stands for no feature and may be written out in a source.
const std::set<std::string> Features = {"",      "antenna", "cap",  "bunches", "hat",   "mask", "patch",
                                        "crown", "robot",   "beak", "ears",    "horns", "tail"};

// Moves from a at t = 0 to b at t = 1 and keeps a's alpha. Channels are rounded, not cut off: from
// 255 to 128 at 0.7 gives 166.1, so 166. A t outside 0 to 1 could leave the byte range.
Color mix(const Color& a, const Color& b, double t)
{
    auto channel = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
    return Color{channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), a.a};
}

const Color White{255, 255, 255, 255};
const Color Ink{40, 30, 40, 255};
const Color Grey{128, 128, 128, 255};

// Writes SVG elements with fixed two-decimal numbers, whatever the program's locale.
class Writer
{
public:
    // The pose is kept by reference and must outlive the writer.
    Writer(const Pose& pose) : pose(pose)
    {
        // The classic locale gives a decimal point and no digit grouping in streamed numbers,
        // which SVG needs; a comma would be read as a separator between two numbers.
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(2);
    }

    // A colour as the pose lights it, with its opacity.
    std::string paint(const char* attribute, const Color& color) const
    {
        // Dimming comes first, up to 70 percent towards grey when lit is 0; a full press then goes
        // 20 percent of the way to ink. White at lit 0 without a press comes out as 166 in each
        // channel.
        const Color lit = mix(mix(color, Grey, (1 - pose.lit) * 0.7), Ink, pose.press * 0.2);
        char text[64];
        std::snprintf(text, sizeof text, " %s=\"#%02x%02x%02x\"", attribute, lit.r, lit.g, lit.b);
        std::string result = text;
        // An opaque colour needs no opacity attribute, as 1 is SVG's default. An alpha of 160
        // gives about 0.627.
        if (color.a != 255)
        {
            std::snprintf(text, sizeof text, " %s-opacity=\"%.3f\"", attribute, color.a / 255.0);
            result += text;
        }
        return result;
    }
    std::string fill(const Color& c) const { return paint("fill", c); }
    std::string stroke(const Color& c, double width) const
    {
        // This stream is a separate one, so it needs the same locale and precision as out.
        std::ostringstream s;
        s.imbue(std::locale::classic());
        s << std::fixed << std::setprecision(2) << paint("stroke", c) << " stroke-width=\"" << width
          << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
        return s.str();
    }

    std::ostringstream out;
    const Pose& pose;
};

// One arm from its shoulder: hanging a little outwards, raised over the head at 1.
void arm(Writer& w, double x, double y, double length, double width, double raise, bool left, const Color& sleeve,
         const Color& hand, const Color& edge)
{
    // The arm is drawn straight down from the origin and then turned. SVG's y axis points down, so
    // a positive angle swings it to the picture's left. Raise 0 gives 20 degrees, slightly
    // outwards; raise 1 gives 170, almost straight up.
    const double angle = (20 + 150 * raise) * (left ? 1 : -1);
    w.out << "<g id=\"" << (left ? "arm-left" : "arm-right") << "\" transform=\"translate(" << x << ' ' << y
          << ") rotate(" << angle << ")\"><rect x=\"" << -width / 2 << "\" y=\"0\" width=\"" << width << "\" height=\""
          << length << "\" rx=\"" << width / 2 << "\"" << w.fill(sleeve) << w.stroke(edge, 1.2)
          << "/><circle cx=\"0\" cy=\"" << length << "\" r=\"" << width * 0.65 << "\"" << w.fill(hand)
          << w.stroke(edge, 1) << "/></g>";
}

void eyes(Writer& w, double cx, double cy, double apart, double size, bool shut)
{
    w.out << "<g id=\"" << (shut ? "eyes-shut" : "eyes-open") << "\">";
    // Both eyes are placed evenly about cx: with cx 32 and apart 14 they sit at 25 and 39. A shut
    // eye is a single curve sagging below the eye line; an open one has its pupil a little below
    // the centre.
    for (double x : {cx - apart / 2, cx + apart / 2})
        if (shut)
            w.out << "<path d=\"M" << x - size << ' ' << cy << " Q" << x << ' ' << cy + size * 0.8 << ' ' << x + size
                  << ' ' << cy << "\" fill=\"none\"" << w.stroke(Ink, size * 0.35) << "/>";
        else
            w.out << "<ellipse cx=\"" << x << "\" cy=\"" << cy << "\" rx=\"" << size << "\" ry=\"" << size * 1.2 << "\""
                  << w.fill(White) << w.stroke(Ink, size * 0.2) << "/><circle cx=\"" << x << "\" cy=\""
                  << cy + size * 0.2 << "\" r=\"" << size * 0.55 << "\"" << w.fill(Ink) << "/>";
    w.out << "</g>";
}

void mouth(Writer& w, double cx, double cy, double width, double open)
{
    // Three ranges of open choose the drawing: below -0.05 a frown, up to 0.05 a closed smile,
    // above that an open ellipse. At width 10 and open -1 the frown's ends lie 2.5 below cy and
    // its control point 2 above, and min stops it from bending further. At open 1 the ellipse has
    // radii 5.5 and 5.7.
    if (open < -0.05)
        w.out << "<path id=\"mouth-sad\" d=\"M" << cx - width / 2 << ' ' << cy + width * 0.25 << " Q" << cx << ' '
              << cy + width * 0.25 - width * 0.45 * std::min(1.0, -open) << ' ' << cx + width / 2 << ' '
              << cy + width * 0.25 << "\" fill=\"none\"" << w.stroke(Ink, width * 0.18) << "/>";
    else if (open < 0.05)
        w.out << "<path id=\"mouth-shut\" d=\"M" << cx - width / 2 << ' ' << cy << " Q" << cx << ' '
              << cy + width * 0.45 << ' ' << cx + width / 2 << ' ' << cy << "\" fill=\"none\""
              << w.stroke(Ink, width * 0.18) << "/>";
    else
        w.out << "<ellipse id=\"mouth-open\" cx=\"" << cx << "\" cy=\"" << cy + width * 0.15 << "\" rx=\""
              << width * (0.35 + 0.2 * open) << "\" ry=\"" << width * (0.12 + 0.45 * open) << "\""
              << w.fill(Color{150, 30, 50, 255}) << w.stroke(Ink, width * 0.12) << "/>";
}

// The headgear or trait a figure is known by, drawn over its head (centre cx, cy, radius r).
void feature(Writer& w, const std::string& name, double cx, double cy, double r, const Color& accent)
{
    auto& o = w.out;
    // Sizes below are multiples of the head radius r, so the same drawing fits a kid's head and a
    // critter's body. The group is written even if the name is empty, and then holds nothing.
    o << "<g id=\"feature\">";
    if (name == "antenna")
        o << "<path d=\"M" << cx << ' ' << cy - r << " L" << cx + r * 0.3 << ' ' << cy - r * 1.45 << "\""
          << w.stroke(Ink, r * 0.1) << "/><circle cx=\"" << cx + r * 0.3 << "\" cy=\"" << cy - r * 1.5 << "\" r=\""
          << r * 0.22 << "\"" << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/>";
    else if (name == "cap")
        o << "<path d=\"M" << cx - r * 0.95 << ' ' << cy - r * 0.3 << " A" << r << ' ' << r << " 0 0 1 "
          << cx + r * 0.95 << ' ' << cy - r * 0.3 << " Z\"" << w.fill(accent) << w.stroke(Ink, r * 0.06)
          << "/><rect x=\"" << cx << "\" y=\"" << cy - r * 0.42 << "\" width=\"" << r * 1.35 << "\" height=\""
          << r * 0.2 << "\" rx=\"" << r * 0.1 << "\"" << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/>";
    else if (name == "bunches")
        for (double side : {-1.0, 1.0})
            o << "<circle cx=\"" << cx + side * r * 1.05 << "\" cy=\"" << cy - r * 0.2 << "\" r=\"" << r * 0.38 << "\""
              << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/>";
    // This starts a second chain on purpose of the drawing: "bunches" matches in both, first for
    // the two side circles and here for the hair that is painted over them. The names handled
    // above match nothing here.
    if (name == "bunches")
        o << "<path d=\"M" << cx - r * 0.9 << ' ' << cy - r * 0.35 << " Q" << cx << ' ' << cy - r * 1.5 << ' '
          << cx + r * 0.9 << ' ' << cy - r * 0.35 << " Q" << cx << ' ' << cy - r * 0.75 << ' ' << cx - r * 0.9 << ' '
          << cy - r * 0.35 << "Z\"" << w.fill(accent) << "/>";
    else if (name == "hat")
        o << "<ellipse cx=\"" << cx << "\" cy=\"" << cy - r * 0.6 << "\" rx=\"" << r * 1.4 << "\" ry=\"" << r * 0.22
          << "\"" << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/><rect x=\"" << cx - r * 0.6 << "\" y=\""
          << cy - r * 1.25 << "\" width=\"" << r * 1.2 << "\" height=\"" << r * 0.7 << "\" rx=\"" << r * 0.2 << "\""
          << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/>";
    else if (name == "mask")
        o << "<path d=\"M" << cx - r << ' ' << cy - r * 0.05 << " A" << r << ' ' << r << " 0 0 1 " << cx + r << ' '
          << cy - r * 0.05 << " Z\"" << w.fill(accent) << "/><rect x=\"" << cx - r << "\" y=\"" << cy + r * 0.45
          << "\" width=\"" << r * 2 << "\" height=\"" << r * 0.55 << "\"" << w.fill(accent) << "/>";
    else if (name == "patch")
        o << "<path d=\"M" << cx - r * 0.95 << ' ' << cy - r * 0.3 << " A" << r << ' ' << r << " 0 0 1 "
          << cx + r * 0.95 << ' ' << cy - r * 0.3 << " Z\"" << w.fill(accent) << w.stroke(Ink, r * 0.06)
          << "/><circle cx=\"" << cx + r * 0.35 << "\" cy=\"" << cy - r * 0.05 << "\" r=\"" << r * 0.25 << "\""
          << w.fill(Ink) << "/>";
    else if (name == "crown")
        o << "<path d=\"M" << cx - r * 0.6 << ' ' << cy - r * 0.75 << " L" << cx - r * 0.6 << ' ' << cy - r * 1.35
          << " L" << cx - r * 0.3 << ' ' << cy - r * 1.0 << " L" << cx << ' ' << cy - r * 1.45 << " L" << cx + r * 0.3
          << ' ' << cy - r * 1.0 << " L" << cx + r * 0.6 << ' ' << cy - r * 1.35 << " L" << cx + r * 0.6 << ' '
          << cy - r * 0.75 << " Z\"" << w.fill(accent) << w.stroke(Ink, r * 0.06) << "/>";
    else if (name == "ears" || name == "horns")
        for (double side : {-1.0, 1.0})
            o << "<ellipse cx=\"" << cx + side * r * 0.7 << "\" cy=\"" << cy - r * 0.85 << "\" rx=\""
              << r * (name == "ears" ? 0.32 : 0.18) << "\" ry=\"" << r * 0.38 << "\"" << w.fill(accent)
              << w.stroke(Ink, r * 0.06) << "/>";
    else if (name == "robot")
        o << "<path d=\"M" << cx << ' ' << cy - r << " L" << cx << ' ' << cy - r * 1.4 << "\"" << w.stroke(Ink, r * 0.1)
          << "/><circle cx=\"" << cx << "\" cy=\"" << cy - r * 1.45 << "\" r=\"" << r * 0.18 << "\"" << w.fill(accent)
          << "/>";
    o << "</g>";
}

void kid(Writer& w, const Figure& f, const Look& look, const Pose& pose)
{
    // Drawn in a 64 x 100 box, head up.
    auto& o = w.out;
    // A robot has no skin: its face is the body's fill, taken 45 percent of the way to white.
    const Color face = f.feature == "robot" ? mix(look.fill, White, 0.45) : f.skin;
    // Without an outline colour in the look, the edges are drawn in ink.
    const Color edge = look.hasOutline ? look.outline : Ink;
    // Legs and arms come before the body, which then covers the places where they join it.
    o << "<g id=\"legs\">";
    // side is -1 and then 1, which puts the legs at x 25 and 39 and turns them opposite ways: a
    // step of 1 gives -18 and 18 degrees about the hips.
    for (double side : {-1.0, 1.0})
        o << "<rect x=\"-3.5\" y=\"0\" width=\"7\" height=\"18\" rx=\"3\" transform=\"translate(" << 32 + side * 7
          << " 78) rotate(" << side * pose.step * 18 << ")\"" << w.fill(mix(edge, Ink, 0.3)) << "/>";
    o << "</g>";
    // The figure faces the viewer, so its right arm is the one on the picture's left. The left
    // flag and the element id follow the picture's side.
    arm(w, 14, 56, 20, 6, pose.armRight, true, look.fill, face, edge);
    arm(w, 50, 56, 20, 6, pose.armLeft, false, look.fill, face, edge);
    o << "<g id=\"body\">";
    // Each branch leaves its element open, so the shared line after them can add fill and stroke
    // and close it.
    if (f.shape == "square")
        o << "<rect x=\"13\" y=\"50\" width=\"38\" height=\"32\" rx=\"6\"";
    else if (f.shape == "dress")
        o << "<path d=\"M24 50 L40 50 L54 84 Q32 90 10 84 Z\"";
    else
        o << "<ellipse cx=\"32\" cy=\"67\" rx=\"20\" ry=\"17\"";
    o << w.fill(look.fill) << w.stroke(edge, 2) << "/></g>";
    o << "<g id=\"head\">";
    // The robot's box and the round head share the centre 32, 30, which is also what feature is
    // given below with radius 20.
    if (f.feature == "robot")
        o << "<rect x=\"12\" y=\"10\" width=\"40\" height=\"38\" rx=\"8\"" << w.fill(face) << w.stroke(edge, 2) << "/>";
    else
        o << "<circle cx=\"32\" cy=\"30\" r=\"20\"" << w.fill(face) << w.stroke(edge, 2) << "/>";
    o << "<circle cx=\"20\" cy=\"37\" r=\"3.5\"" << w.fill(Color{255, 140, 150, 160})
      << "/><circle cx=\"44\" cy=\"37\" "
      << "r=\"3.5\"" << w.fill(Color{255, 140, 150, 160}) << "/></g>";
    // The feature goes over the head but under the eyes and mouth, so a mask or a cap cannot hide
    // the face's expression.
    feature(w, f.feature, 32, 30, 20, f.accent);
    eyes(w, 32, 28, 14, 4.5, pose.eyesShut);
    mouth(w, 32, 39, 10, pose.mouth);
}

void critter(Writer& w, const Figure& f, const Look& look, const Pose& pose)
{
    // Drawn in a 50 x 50 box: a round body that is also the head.
    auto& o = w.out;
    const Color edge = look.hasOutline ? look.outline : Ink;
    // The feet are painted first, so the body overlaps their upper part.
    for (double side : {-1.0, 1.0})
        o << "<ellipse cx=\"" << 25 + side * 7 << "\" cy=\"46\" rx=\"5\" ry=\"2.5\"" << w.fill(f.accent) << "/>";
    // Hands take the body colour, as a critter has no separate skin. As in kid, the figure's right
    // arm is on the picture's left.
    arm(w, 10, 30, 10, 6, pose.armRight, true, look.fill, look.fill, edge);
    arm(w, 40, 30, 10, 6, pose.armLeft, false, look.fill, look.fill, edge);
    o << "<circle id=\"body\" cx=\"25\" cy=\"28\" r=\"17\"" << w.fill(look.fill) << w.stroke(edge, 1.6) << "/>";
    // A beak takes the place of the mouth, so it is drawn further down, after the eyes.
    if (f.feature != "beak")
        feature(w, f.feature, 25, 28, 17, f.accent);
    eyes(w, 25, 23, 12, 3.5, pose.eyesShut);
    if (f.feature == "beak")
    {
        // A shut or sad beak keeps a gap of 1, with its tips at y 28.5 and 34. A mouth of 1 widens
        // the gap to 5 and moves them to 26.5 and 38. Negative values count as 0, so a beak has no
        // frown.
        const double gap = 1 + 4 * std::max(0.0, pose.mouth);
        o << "<path id=\"" << (pose.mouth < 0.05 ? "mouth-shut" : "mouth-open") << "\" d=\"M20 30 L25 " << 29 - gap / 2
          << " L30 30 L25 " << 33 + gap << " Z\"" << w.fill(f.accent) << w.stroke(Ink, 0.8) << "/>";
    }
    else
        mouth(w, 25, 31, 8, pose.mouth);
}

// A thing's outline as an SVG shape element's opening, for a w x h box.
std::string outline(const std::string& shape, double w, double h, double inset)
{
    // The result ends before the closing of the element. The caller appends its own attributes and
    // the end, and can thus use the same shape for clipping, filling and stroking.
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << std::fixed << std::setprecision(2);
    // The inset pulls the shape in from the box on all sides, which leaves room for the outer half
    // of a stroke centred on its edge.
    const double x0 = inset, y0 = inset, x1 = w - inset, y1 = h - inset, cx = w / 2;
    if (shape == "round")
        s << "<ellipse cx=\"" << cx << "\" cy=\"" << h / 2 << "\" rx=\"" << cx - inset << "\" ry=\"" << h / 2 - inset
          << "\"";
    else if (shape == "bottle")
        s << "<path d=\"M" << cx - w * 0.14 << ' ' << y0 << " L" << cx + w * 0.14 << ' ' << y0 << " L" << cx + w * 0.14
          << ' ' << h * 0.28 << " Q" << x1 << ' ' << h * 0.34 << ' ' << x1 << ' ' << h * 0.5 << " L" << x1 << ' '
          << y1 - 4 << " Q" << x1 << ' ' << y1 << ' ' << x1 - 4 << ' ' << y1 << " L" << x0 + 4 << ' ' << y1 << " Q"
          << x0 << ' ' << y1 << ' ' << x0 << ' ' << y1 - 4 << " L" << x0 << ' ' << h * 0.5 << " Q" << x0 << ' '
          << h * 0.34 << ' ' << cx - w * 0.14 << ' ' << h * 0.28 << " Z\"";
    else if (shape == "flame")
        s << "<path d=\"M" << cx << ' ' << y0 << " C" << x1 << ' ' << h * 0.45 << ' ' << x1 << ' ' << y1 << ' ' << cx
          << ' ' << y1 << " C" << x0 << ' ' << y1 << ' ' << x0 << ' ' << h * 0.45 << ' ' << cx << ' ' << y0 << " Z\"";
    else if (shape == "cloud")
        s << "<path d=\"M" << x0 + h * 0.3 << ' ' << y1 << " A" << h * 0.3 << ' ' << h * 0.3 << " 0 0 1 "
          << x0 + h * 0.3 << ' ' << h * 0.4 << " A" << w * 0.22 << ' ' << h * 0.35 << " 0 0 1 " << x1 - h * 0.3 << ' '
          << h * 0.4 << " A" << h * 0.3 << ' ' << h * 0.3 << " 0 0 1 " << x1 - h * 0.3 << ' ' << y1 << " Z\"";
    else if (shape == "castle")
    {
        // Two towers and a wall between them with its battlements.
        const double tower = w * 0.22, wall = h * 0.36, notch = h * 0.08;
        s << "<path d=\"M" << x0 << ' ' << y1 << " L" << x0 << ' ' << y0 << " L" << tower << ' ' << y0 << " L" << tower
          << ' ' << wall;
        for (int i = 1; i <= 5; ++i)
        {
            const double x = tower + (w - 2 * tower) * i / 6;
            s << " L" << x << ' ' << (i % 2 ? wall : wall - notch) << " L" << x << ' ' << (i % 2 ? wall - notch : wall);
        }
        s << " L" << w - tower << ' ' << wall << " L" << w - tower << ' ' << y0 << " L" << x1 << ' ' << y0 << " L" << x1
          << ' ' << y1 << " Z\"";
    }
    else if (shape == "volcano")
        s << "<path d=\"M" << x0 << ' ' << y1 << " L" << w * 0.38 << ' ' << y0 + h * 0.08 << " L" << w * 0.45 << ' '
          << y0 + h * 0.16 << " L" << w * 0.55 << ' ' << y0 + h * 0.16 << " L" << w * 0.62 << ' ' << y0 + h * 0.08
          << " L" << x1 << ' ' << y1 << " Z\"";
    else if (shape == "barn")
        s << "<path d=\"M" << x0 << ' ' << y1 << " L" << x0 << ' ' << h * 0.42 << " L" << cx << ' ' << y0 << " L" << x1
          << ' ' << h * 0.42 << " L" << x1 << ' ' << y1 << " Z\"";
    else if (shape == "shirt")
        // A T-shirt: sleeves out from the shoulders, a round neck between them.
        s << "<path d=\"M" << w * 0.36 << ' ' << y0 << " Q" << cx << ' ' << h * 0.14 << ' ' << w * 0.64 << ' ' << y0
          << " L" << x1 << ' ' << h * 0.16 << " L" << w * 0.86 << ' ' << h * 0.36 << " L" << w * 0.76 << ' ' << h * 0.3
          << " L" << w * 0.76 << ' ' << y1 << " L" << w * 0.24 << ' ' << y1 << " L" << w * 0.24 << ' ' << h * 0.3
          << " L" << w * 0.14 << ' ' << h * 0.36 << " L" << x0 << ' ' << h * 0.16 << " Z\"";
    else if (shape == "star")
    {
        s << "<path d=\"";
        for (int i = 0; i < 10; ++i)
        {
            // Ten points, 36 degrees apart, starting straight up at -90 degrees.
            const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
            // Even points are the tips and odd ones the notches at 42 percent of the radius. The
            // centre sits at 0.53 of the height because the lower tips reach only 0.81 of the
            // radius down: in a box 100 high without inset the star runs from y 3 to about 93.5.
            const double r = i % 2 ? 0.42 : 1.0;
            s << (i ? " L" : "M") << cx + std::cos(a) * r * (cx - inset) << ' '
              << h * 0.53 + std::sin(a) * r * (h / 2 - inset);
        }
        s << " Z\"";
    }
    else
    {
        // Shapes without a branch of their own end here. A bar has sharp corners; the others are
        // rounded by 22 percent of the shorter side, so 11 for a 100 x 50 box.
        const double radius = shape == "bar" ? 0 : std::min(w, h) * 0.22;
        s << "<rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << x1 - x0 << "\" height=\"" << y1 - y0
          << "\" rx=\"" << radius << "\"";
    }
    return s.str();
}

void thing(Writer& w, const Figure& f, const Look& look, const Pose& pose, double width, double height)
{
    auto& o = w.out;
    // Zero stands for no outline; the shape then fills the box up to its border and the last step
    // draws no stroke.
    const double edge = look.hasOutline ? look.outlineWidth : 0;
    // Half the stroke falls outside the path it follows, so an outline 4 wide needs an inset of 2
    // to stay within the picture.
    const std::string shape = outline(f.shape, width, height, edge / 2);
    // The drawing inside the thing is clipped to this path. The id is fixed, which works because a
    // document holds a single figure.
    o << "<clipPath id=\"inside\">" << shape << "/></clipPath>";
    o << shape << " id=\"body\"" << w.fill(look.fill) << "/>";
    // A pose level of 0 or more overrides the figure's own; a negative one means that the pose has
    // no say. Contents rise from the bottom: level 0.25 at height 80 fills from y 60 down to 80.
    const double level = pose.level >= 0 ? pose.level : f.level;
    if (level > 0)
        o << "<rect id=\"contents\" clip-path=\"url(#inside)\" x=\"0\" y=\"" << height * (1 - level) << "\" width=\""
          << width << "\" height=\"" << height * level << "\"" << w.fill(f.accent) << "/>";
    // A shine across the top keeps flat shapes from looking like boxes; a clear thing that
    // carries its own drawing is that drawing alone.
    if (look.fill.a != 0 || look.art.empty())
        o << "<rect clip-path=\"url(#inside)\" x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height * 0.3
          << "\"" << w.fill(Color{255, 255, 255, 56}) << "/>";
    if (f.shape == "castle" || f.shape == "barn")
    {
        // The way in: an arched door at the foot of the middle, in the accent colour.
        const double doorW = width * 0.2, doorH = height * 0.36, x = width / 2 - doorW / 2, y = height - edge / 2;
        // The sides go up to where the arch begins, and a half circle of radius doorW / 2 closes
        // the top. In a 100 x 100 box without outline the door is 20 wide, its sides end at y 74
        // and its top is at y 64. It stands on the inner path's bottom edge, so the outline still
        // runs beneath it.
        o << "<path id=\"door\" d=\"M" << x << ' ' << y << " L" << x << ' ' << y - doorH + doorW / 2 << " A"
          << doorW / 2 << ' ' << doorW / 2 << " 0 0 1 " << x + doorW << ' ' << y - doorH + doorW / 2 << " L"
          << x + doorW << ' ' << y << " Z\"" << w.fill(f.accent) << "/>";
    }
    else if (f.shape == "volcano")
        // Lava glowing in the crater and running down the slopes.
        o << "<path id=\"lava\" clip-path=\"url(#inside)\" d=\"M" << width * 0.36 << ' ' << 0 << " L" << width * 0.64
          << ' ' << 0 << " L" << width * 0.6 << ' ' << height * 0.45 << " L" << width * 0.55 << ' ' << height * 0.3
          << " L" << width * 0.48 << ' ' << height * 0.5 << " L" << width * 0.42 << ' ' << height * 0.28 << " Z\""
          << w.fill(f.accent) << "/>";
    // The thing's own drawing, from its source, within its outline.
    if (!look.art.empty())
        o << "<g id=\"art\" clip-path=\"url(#inside)\">" << look.art << "</g>";
    // The opening has a fixed height and grows in width alone, up to 80 percent of the box at open
    // 1. It is painted over the art, as a hole in the thing would be.
    if (pose.open > 0)
        o << "<ellipse id=\"opening\" clip-path=\"url(#inside)\" cx=\"" << width / 2 << "\" cy=\"" << height / 2
          << "\" rx=\"" << width * 0.4 * pose.open << "\" ry=\"" << height * 0.3 << "\"" << w.fill(Ink) << "/>";
    // The outline is stroked last and without a fill, so contents, art and opening cannot cover
    // its inner half.
    if (edge > 0)
        o << shape << " fill=\"none\"" << w.stroke(look.outline, edge) << "/>";
}

void burst(Writer& w, const Figure& f, const Look& look, const Pose& pose, double width, double height)
{
    // Eight sparks flying out and fading, round a bright centre that shrinks.
    auto& o = w.out;
    // At full spread the largest spark ends at 1.18 times reach, which is 0.496 of the shorter
    // side, so the sparks just stay within the box.
    const double cx = width / 2, cy = height / 2, reach = std::min(width, height) * 0.42;
    // Sparks start at a quarter of their reach, outside the exact centre, and arrive at the full
    // reach when burst is 1. Over the same time the group's opacity falls from 1 to 0.4.
    const double spread = 0.25 + 0.75 * pose.burst;
    o << "<g id=\"sparks\" opacity=\"" << 1 - 0.6 * pose.burst << "\">";
    for (int i = 0; i < 8; ++i)
    {
        // Eight directions, 45 degrees apart. Even sparks are larger and use the look's fill; odd
        // ones are smaller and use the accent.
        const double a = i * 3.14159265358979 / 4;
        o << "<circle cx=\"" << cx + std::cos(a) * reach * spread << "\" cy=\"" << cy + std::sin(a) * reach * spread
          << "\" r=\"" << reach * (i % 2 ? 0.12 : 0.18) << "\"" << w.fill(i % 2 ? f.accent : look.fill) << "/>";
    }
    o << "</g>";
    // The core lies outside the sparks' group, so it does not fade with them; it shrinks from 0.3
    // to 0.09 of the reach instead.
    o << "<circle id=\"core\" cx=\"" << cx << "\" cy=\"" << cy << "\" r=\"" << reach * 0.3 * (1 - 0.7 * pose.burst)
      << "\"" << w.fill(White) << "/>";
}

} // namespace

// The keys that parse reads below. CharacterManifest removes them from an entry before it is read
// as a sprite, so a key added to parse has to be added here too, or it would be passed on to the
// scene parser.
const std::set<std::string>& Figure::keys()
{
    static const std::set<std::string> names = {"figure", "shape", "feature", "accent", "skin", "level"};
    return names;
}

Figure Figure::parse(const Json::Value& entry, const std::string& where)
{
    Figure figure;
    // An absent key leaves the member's default alone; a present one must be a string from the
    // allowed set.
    auto pick = [&](const char* key, const std::set<std::string>& allowed, std::string& value)
    {
        if (!entry.isMember(key))
            return;
        if (!entry[key].isString() || !allowed.count(entry[key].asString()))
            throw AssetError(where + ": \"" + key + "\" \"" + entry[key].asString() + "\" is not one this build draws");
        value = entry[key].asString();
    };
    pick("figure", Kinds, figure.kind);
    pick("shape", Shapes, figure.shape);
    pick("feature", Features, figure.feature);
    // A colour is read by wrapping it as the fill of a small sprite entry, so accent and skin
    // accept the same notation as a sprite's fill. The key goes into the fault's place, since
    // parseLook knows it only as a fill.
    auto colour = [&](const char* key, Color& value)
    {
        if (!entry.isMember(key))
            return;
        Json::Value probe;
        probe["fill"] = entry[key];
        probe["name"] = key;
        value = Manifest::parseLook(probe, where + " \"" + key + "\"").fill;
    };
    colour("accent", figure.accent);
    colour("skin", figure.skin);
    if (entry.isMember("level"))
    {
        // The type test stands before asDouble, which throws its own exception on a string. Both
        // ends of the range are accepted.
        if (!entry["level"].isNumeric() || entry["level"].asDouble() < 0 || entry["level"].asDouble() > 1)
            throw AssetError(where + ": \"level\" must be a number from 0 to 1");
        figure.level = entry["level"].asDouble();
    }
    return figure;
}

std::string Figure::svg(int width, int height, const Look& look, const Pose& pose) const
{
    // The writer keeps a reference to pose, which lives until this call returns.
    Writer w(pose);
    auto& o = w.out;
    // Size and view box agree, so one unit is one pixel. In the group that follows, transforms
    // apply from right to left: the middle is moved to x 0, squashed there and moved back with the
    // sway. At width 100, dx 0.1 and squash 0.5 the sides 0 and 100 land on 35 and 85. A positive
    // dy lifts the figure, hence its minus sign. An unlit figure keeps 55 percent of its opacity.
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">";
    // The pose moves the whole figure: sway and lift, a push, a turn about the middle.
    o << "<g opacity=\"" << std::clamp(pose.shown, 0.0, 1.0) * (0.55 + 0.45 * std::clamp(pose.lit, 0.0, 1.0))
      << "\" transform=\"translate(" << pose.dx * width + width / 2.0 << ' '
      << -pose.dy * height + pose.press * height * 0.06 << ") scale(" << pose.squash << " 1) translate(" << -width / 2.0
      << " 0)\">";
    if (kind == "kid" || kind == "critter")
    {
        // The design box, scaled evenly to fit and standing on the bottom edge.
        const double boxW = kind == "kid" ? 64 : 50, boxH = kind == "kid" ? 100 : 50;
        // The smaller ratio keeps the whole box inside the picture without distortion.
        const double scale = std::min(width / boxW, height / boxH);
        // Spare width is split between both sides, while spare height is left above. A kid at 100
        // x 200 has scale 1.5625, no shift in x and 43.75 in y, so its box ends at the bottom
        // edge.
        o << "<g transform=\"translate(" << (width - boxW * scale) / 2 << ' ' << height - boxH * scale << ") scale("
          << scale << ")\">";
        if (kind == "kid")
            kid(w, *this, look, pose);
        else
            critter(w, *this, look, pose);
        o << "</g>";
    }
    else if (kind == "burst")
        burst(w, *this, look, pose, width, height);
    else
        thing(w, *this, look, pose, width, height);
    // Closes the pose's group and the document; the inner scaling group was closed in its own
    // branch.
    o << "</g></svg>";
    return o.str();
}

} // namespace AssetBuild
