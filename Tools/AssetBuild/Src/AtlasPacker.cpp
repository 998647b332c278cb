/*
 * Tracks the used area as steps ordered from left to right that together span the full atlas
 * width. insert asks fitAt about every step in both orientations, then has occupy raise the
 * skyline under the winner. Room buried below a raised step is not used again.
 */
#include "AtlasPacker.h"

#include <algorithm>

namespace AssetBuild
{

AtlasPacker::AtlasPacker(int size, int padding) : size(size), padding(padding) { skyline.push_back(Step{0, 0, size}); }

int AtlasPacker::fitAt(std::size_t index, int w, int h) const
{
    const int x = skyline[index].x;
    if (x + w > size)
        return -1;
    // The gap belongs to the rectangle: it must clear the skyline too.
    const int reserved = std::min(w + padding, size - x);
    int y = 0;
    int covered = 0;
    // Clipping the gap at the right edge keeps this loop within the list: at size 100 and padding
    // 2, a width of 99 at x 0 reserves 100, not 101.
    for (std::size_t i = index; covered < reserved; ++i)
    {
        y = std::max(y, skyline[i].y);
        covered += skyline[i].width;
    }
    return y + h <= size ? y : -1;
}

bool AtlasPacker::insert(int width, int height, Placement& placement)
{
    // One past the size loses to any placement that fits, and still standing at the end it means
    // none did.
    int bestBottom = size + 1, bestX = 0, bestY = 0;
    bool bestTurned = false;
    for (int turn = 0; turn < 2; ++turn)
    {
        const int w = turn ? height : width;
        const int h = turn ? width : height;
        if (turn && w == h)
            break;
        for (std::size_t i = 0; i < skyline.size(); ++i)
        {
            const int y = fitAt(i, w, h);
            if (y < 0)
                continue;
            const int bottom = y + h;
            // Equal bottoms go to the smaller x; on a full tie the unturned placement stays, since
            // it was tried first.
            if (bottom < bestBottom || (bottom == bestBottom && skyline[i].x < bestX))
            {
                bestBottom = bottom;
                bestX = skyline[i].x;
                bestY = y;
                bestTurned = turn != 0;
            }
        }
    }
    if (bestBottom > size)
        return false;

    placement.x = bestX;
    placement.y = bestY;
    placement.turned = bestTurned;
    const int w = bestTurned ? height : width;
    const int h = bestTurned ? width : height;
    occupy(bestX, bestY, std::min(w + padding, size - bestX), std::min(h + padding, size - bestY));
    return true;
}

void AtlasPacker::occupy(int x, int y, int w, int h)
{
    std::vector<Step> next;
    next.reserve(skyline.size() + 2);
    for (const Step& step : skyline)
    {
        const int end = step.x + step.width;
        if (end <= x || step.x >= x + w)
        {
            next.push_back(step);
            continue;
        }
        if (step.x < x)
            next.push_back(Step{step.x, step.y, x - step.x});
        // The raised step is added once, at the first overlapped step. Occupying 32 x 42 at x 0
        // turns {0, 0, 100} into {0, 42, 32} and {32, 0, 68}.
        if (next.empty() || next.back().x + next.back().width <= x)
            next.push_back(Step{x, y + h, w});
        if (end > x + w)
            next.push_back(Step{x + w, step.y, end - (x + w)});
    }
    // Merge neighbours of equal height so the search stays short.
    skyline.clear();
    for (const Step& step : next)
    {
        if (!skyline.empty() && skyline.back().y == step.y)
            skyline.back().width += step.width;
        else
            skyline.push_back(step);
    }
}

} // namespace AssetBuild
