#pragma once
// Manifest reads the asset build's source manifests (JSON, described in
// Assets/README.md) into plain records: one SceneManifest per scene file under
// "scenes/", and the list of loose pictures. Every problem found (bad JSON, a
// missing or mistyped field, a duplicate name, a sprite larger than an atlas)
// throws AssetError naming the file and the entry, so the build stops with a
// message the author can act on.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Json
{
class Value;
}

namespace AssetBuild
{

class AssetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Color
{
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// How a picture is drawn: a flat fill in a box, a box with round corners or a
// slanted pen (a pointer whose tip marks the spot the picture is placed at), an
// optional outline, an optional checker pattern over the fill, and an optional
// centred label.
struct Look
{
    Color fill;
    std::string shape = "box"; // or "round", or "pen": a pen whose tip is the lower-left corner
    bool hasOutline = false;
    Color outline;
    int outlineWidth = 2;
    int checkerCell = 0; // 0: no checker
    Color checker;
    std::string label;
    Color labelColor;
    int labelShiftY = 0; // pixels down from the centre, for a pushed button's word
    std::string shapes;  // SVG of the drawing's shapes over the fill ("shapes" in a source)
};

struct SpriteSource
{
    std::string name; // the key screens ask for, stored byte for byte
    int width = 0;
    int height = 0;
    int posX = 0; // lower-left corner on the screen, y up
    int posY = 0;
    Look look;
    std::string svg; // drawn in place of the look's own shape when set (a figure's pose)
};

struct SceneManifest
{
    std::string scene;       // the ".tex" file is scene + ".tex"
    std::string atlasPrefix; // atlas images are atlasPrefix + "_<n>.png" under "images/"
    std::vector<SpriteSource> sprites;
};

struct ImageSource
{
    std::string file; // path inside the title folder, e.g. "shared/loading.png"
    int width = 0;
    int height = 0;
    Look look;
};

class Manifest
{
public:
    static const int AtlasSize = 512;

    // `origin` names the source in error messages (usually its file path).
    static SceneManifest parseScene(const std::string& json, const std::string& scene, const std::string& origin);
    static std::vector<ImageSource> parseImages(const std::string& json, const std::string& origin);

    // Parses a manifest whose top level is an object (duplicate keys refused);
    // throws AssetError naming `origin` otherwise.
    static Json::Value parseJson(const std::string& json, const std::string& origin);

    // A look's keys of a manifest entry; throws AssetError at `where` on a fault.
    static Look parseLook(const Json::Value& entry, const std::string& where);

    // Reads a whole file; throws AssetError when it cannot be read.
    static std::string readFile(const std::string& path);
};

} // namespace AssetBuild
