#pragma once
// SvgRenderer turns vector pictures into the asset build's pixels: an SVG document
// rendered by librsvg onto a cairo image of the asked size, returned as a Canvas
// (straight alpha, row 0 at the top). Nothing in the rendering depends on the time or
// a random draw, so the same source always gives the same pixels.

#include "Canvas.h"

#include <string>

namespace AssetBuild
{

class SvgRenderer
{
public:
    // Renders `svg` scaled to fill `width` x `height`; `origin` names the source in the
    // AssetError thrown when it cannot be parsed.
    static Canvas render(const std::string& svg, int width, int height, const std::string& origin);
};

} // namespace AssetBuild
