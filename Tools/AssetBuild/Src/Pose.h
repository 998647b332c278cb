#pragma once
// Pose is one frame of a character's animation: how far each named part of its
// figure moves. Pose::of is the one table from animation names to poses that every
// character shares, so an animation of a given name moves every figure the same way
// (a lip flap opens and closes the mouth, a blink shuts the eyes, "on" lights the
// figure up). Frame 1 of an idle is the figure at rest; other animations change only
// the parts they are about.

#include <string>

namespace AssetBuild
{

struct Pose
{
    double shown = 1;  // opacity of the whole figure, 0 to 1
    double lit = 1;    // 1 in full colour; 0 dimmed to a switched-off grey
    double dx = 0;     // shift right, in parts of the figure's width
    double dy = 0;     // shift up, in parts of the figure's height
    double squash = 1; // horizontal scale, for a panel turning over
    bool eyesShut = false;
    double mouth = 0;    // 0 shut to 1 wide open; below 0 a frown, -1 the saddest
    double armLeft = 0;  // 0 hanging to 1 raised above the head
    double armRight = 0; // (the figure's right, on the viewer's left)
    double step = 0;     // legs apart while walking, -1 to 1
    double press = 0;    // 0 to 1: a button pushed in
    double open = 0;     // 0 shut to 1 open: jaws, flaps, trapdoors
    double level = -1;   // a vessel's fill, 0 to 1; -1 keeps the figure's own
    double burst = 0;    // 0 to 1: a sparkle or firework spreading out

    // Frame `frame` (1 to `count`) of the animation `animation`.
    static Pose of(const std::string& animation, int frame, int count);
};

} // namespace AssetBuild
