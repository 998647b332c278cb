#pragma once
// Figure describes how one character is drawn, once, as named parts (body, head,
// eyes open and shut, mouth, arms, legs, a feature of its own) and writes the SVG
// of any pose of it. A kind chooses the parts: "kid" (a child with a face; the
// robot, the customers and the cutscene cast are kids with another feature),
// "critter" (a round animal), "thing" (an object in a shape of its own, with its
// word drawn over it by the label) and "burst" (a sparkle or firework). Colours
// come from the character's look: the fill for the body, the outline for edges,
// `accent` for the feature and a vessel's contents, `skin` for a kid's face and hands.

#include "Manifest.h"
#include "Pose.h"

#include <set>
#include <string>

namespace Json
{
class Value;
}

namespace AssetBuild
{

class Figure
{
public:
    std::string kind = "thing";
    std::string shape = "box"; // a kid's body, a thing's outline
    std::string feature;       // hair, hat, beak...: see Figure.cpp
    Color accent{255, 210, 63, 255};
    Color skin{255, 224, 189, 255};
    double level = -1; // a vessel's contents at rest, 0 to 1; -1: none

    // The keys a character entry may use to describe its figure.
    static const std::set<std::string>& keys();
    // Reads them; throws AssetError at `where` for an unknown kind, shape or feature.
    static Figure parse(const Json::Value& entry, const std::string& where);

    // An SVG document of `width` x `height` showing the figure in `pose`.
    std::string svg(int width, int height, const Look& look, const Pose& pose) const;
};

} // namespace AssetBuild
