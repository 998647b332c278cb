#pragma once
// Placeholder draws the stand-in picture a manifest describes: a flat fill, an
// optional checker pattern, an optional outline and the label centred in the
// game font at the largest size (28 pixels at most) that fits. A label may
// hold line feeds; each line is centred on its own.

#include "Canvas.h"

#include "Vandrel/SceneGraph/Font.h"

#include <map>
#include <string>

namespace AssetBuild
{

class Placeholder
{
public:
    // `fontPath`: the TrueType font labels are drawn with.
    explicit Placeholder(const std::string& fontPath);

    Canvas draw(int width, int height, const Look& look);

private:
    void drawLabel(Canvas& canvas, const Look& look, int inset);
    Vandrel::FontPtr fontOfSize(int size);

    std::string fontPath;
    std::map<int, Vandrel::FontPtr> fonts;
};

} // namespace AssetBuild
