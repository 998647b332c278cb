#pragma once
// AtlasPacker places rectangles in one square atlas with a skyline: for each
// rectangle it tries both orientations at every skyline step and keeps the
// placement whose bottom edge is highest (lowest y, rows counted from the top),
// so a tall narrow sprite is stored turned a quarter-turn when that leaves more
// room below. A gap of `padding` transparent pixels is kept to the right of and
// below every rectangle so that filtering never mixes neighbouring sprites.

#include <vector>

namespace AssetBuild
{

class AtlasPacker
{
public:
    struct Placement
    {
        int x = 0;           // left column in the atlas
        int y = 0;           // top row in the atlas
        bool turned = false; // stored a quarter-turn clockwise: width and height swap
    };

    AtlasPacker(int size, int padding);

    // Places a width x height rectangle; false when it fits nowhere.
    bool insert(int width, int height, Placement& placement);

private:
    struct Step
    {
        int x;
        int y; // first free row below the skyline at this step
        int width;
    };

    // Row at which a w-wide rectangle would sit from step `index`, or -1.
    int fitAt(std::size_t index, int w, int h) const;
    void occupy(int x, int y, int w, int h);

    int size;
    int padding;
    std::vector<Step> skyline;
};

} // namespace AssetBuild
