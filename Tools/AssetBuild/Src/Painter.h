#pragma once
// Painter draws the pictures a manifest describes. A look becomes an SVG document
// (its fill in the look's shape, an optional checker pattern, its own drawing and
// its outline), a character frame brings the SVG of its figure's pose; either is
// rendered by SvgRenderer and the label is drawn over it, centred in the game font at
// the largest size (28 pixels at most) that fits. A label may hold line feeds; each
// line is centred on its own. Words of a fixed size at places of their own come last.
// An artist's picture of the same name in the art folder replaces the drawn one when
// its size is the same; any other size stops the build.

#include "Canvas.h"

#include "Vandrel/SceneGraph/Font.h"

#include <map>
#include <string>
#include <vector>

namespace AssetBuild
{

class Painter
{
public:
    // `fontPath`: the TrueType font labels are drawn with.
    explicit Painter(const std::string& fontPath);

    // The folder of artists' pictures ("" for none): "<folder>/<name>" replaces the
    // picture `name`.
    void setArtFolder(const std::string& folder) { artFolder = folder; }

    Canvas draw(int width, int height, const Look& look);
    // The picture `name`: the artist's file, or `svg` (the look's own when empty) with
    // the look's label.
    Canvas draw(const std::string& name, int width, int height, const Look& look, const std::string& svg);

    // The SVG document of a look without its label.
    static std::string lookSvg(int width, int height, const Look& look);

private:
    void drawLabel(Canvas& canvas, const Look& look, int inset);
    // `lines` one under another from `top`, each centred on half of `doubleCentreX`
    // (twice the centre, so an odd width centres as the label always has).
    static void drawLines(Canvas& canvas, const std::vector<std::string>& lines, const Vandrel::FontPtr& font,
                          int doubleCentreX, int top, const Color& color);
    Vandrel::FontPtr fontOfSize(int size);

    std::string fontPath;
    std::string artFolder;
    std::map<int, Vandrel::FontPtr> fonts;
};

} // namespace AssetBuild
