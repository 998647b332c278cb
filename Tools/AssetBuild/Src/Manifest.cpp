#include "Manifest.h"

#include "Figure.h"
#include "Pose.h"

#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace AssetBuild
{

namespace
{

[[noreturn]] void fail(const std::string& origin, const std::string& what) { throw AssetError(origin + ": " + what); }

// Output paths stay inside the title folder: relative, no "..", no empty part.
void checkRelativePath(const std::string& path, const std::string& where)
{
    if (path.empty() || path.front() == '/' || path.back() == '/')
        throw AssetError(where + ": \"" + path + "\" is not a relative file path");
    std::istringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            throw AssetError(where + ": \"" + path + "\" must stay inside the title folder");
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Color parseColor(const Json::Value& value, const std::string& where)
{
    const std::string text = value.isString() ? value.asString() : std::string();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw AssetError(where + ": a colour is written \"#rrggbb\" or \"#rrggbbaa\"");
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2)
    {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            throw AssetError(where + ": \"" + text + "\" is not a hexadecimal colour");
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

int parseInt(const Json::Value& value, const std::string& where, int lowest, int highest)
{
    if (!value.isInt() || value.asInt() < lowest || value.asInt() > highest)
        throw AssetError(where + ": expected a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return value.asInt();
}

void parsePair(const Json::Value& entry, const char* key, const std::string& where, int lowest, int highest, int& first,
               int& second, bool required)
{
    const Json::Value& pair = entry[key];
    if (pair.isNull() && !required)
        return;
    if (!pair.isArray() || pair.size() != 2)
        throw AssetError(where + ": \"" + key + "\" must be a pair [a, b]");
    const std::string at = where + " \"" + key + "\"";
    first = parseInt(pair[0], at, lowest, highest);
    second = parseInt(pair[1], at, lowest, highest);
}

double parseNumber(const Json::Value& value, const std::string& where)
{
    if (!value.isNumeric() || value.asDouble() < -4096 || value.asDouble() > 4096)
        throw AssetError(where + ": expected a number from -4096 to 4096");
    return value.asDouble();
}

std::string svgColour(const Json::Value& value, const std::string& where)
{
    const Color c = parseColor(value, where);
    char text[64];
    std::snprintf(text, sizeof text, "#%02x%02x%02x\" fill-opacity=\"%.3f", c.r, c.g, c.b, c.a / 255.0);
    return text;
}

// The drawing's shapes, each a list: ["rect", x, y, w, h, colour], ["round", x, y, w, h,
// colour] (round corners), ["ellipse", cx, cy, rx, ry, colour], ["poly", colour, x1, y1,
// x2, y2, ...] (three points or more) or ["line", x1, y1, x2, y2, width, colour]; pixels
// from the picture's top-left corner, y down.
std::string parseShapes(const Json::Value& list, const std::string& where)
{
    if (!list.isArray())
        throw AssetError(where + ": must be a list of shapes");
    std::ostringstream svg;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& shape = list[i];
        const std::string at = where + " " + std::to_string(i);
        const std::string kind = shape.isArray() && shape.size() > 0 && shape[0].isString() ? shape[0].asString() : "";
        const auto number = [&](Json::ArrayIndex k) { return parseNumber(shape[k], at); };
        if ((kind == "rect" || kind == "round" || kind == "ellipse") && shape.size() == 6)
        {
            const std::string fill = svgColour(shape[5], at);
            if (kind == "ellipse")
                svg << "<ellipse cx=\"" << number(1) << "\" cy=\"" << number(2) << "\" rx=\"" << number(3) << "\" ry=\""
                    << number(4) << "\" fill=\"" << fill << "\"/>";
            else
                svg << "<rect x=\"" << number(1) << "\" y=\"" << number(2) << "\" width=\"" << number(3)
                    << "\" height=\"" << number(4) << "\" rx=\""
                    << (kind == "round" ? std::min(number(3), number(4)) / 4 : 0) << "\" fill=\"" << fill << "\"/>";
        }
        else if (kind == "poly" && shape.size() >= 8 && shape.size() % 2 == 0)
        {
            svg << "<polygon fill=\"" << svgColour(shape[1], at) << "\" points=\"";
            for (Json::ArrayIndex k = 2; k < shape.size(); ++k)
                svg << (k > 2 ? " " : "") << number(k);
            svg << "\"/>";
        }
        else if (kind == "line" && shape.size() == 7)
        {
            const Color c = parseColor(shape[6], at);
            char stroke[96];
            std::snprintf(stroke, sizeof stroke, "stroke=\"#%02x%02x%02x\" stroke-opacity=\"%.3f\"", c.r, c.g, c.b,
                          c.a / 255.0);
            svg << "<line x1=\"" << number(1) << "\" y1=\"" << number(2) << "\" x2=\"" << number(3) << "\" y2=\""
                << number(4) << "\" stroke-width=\"" << number(5) << "\" stroke-linecap=\"round\" " << stroke << "/>";
        }
        else
            throw AssetError(at + ": a shape is [\"rect\"|\"round\"|\"ellipse\", x, y, w, h, colour], "
                                  "[\"poly\", colour, x1, y1, x2, y2, x3, y3, ...] or [\"line\", x1, y1, x2, y2, "
                                  "width, colour]");
    }
    return svg.str();
}

} // namespace

Look Manifest::parseLook(const Json::Value& entry, const std::string& where)
{
    Look look;
    if (entry.isMember("fill"))
        look.fill = parseColor(entry["fill"], where + " \"fill\"");
    if (entry.isMember("shape"))
    {
        look.shape = entry["shape"].asString();
        if (look.shape != "box" && look.shape != "round" && look.shape != "pen")
            throw AssetError(where + ": \"shape\" is \"box\", \"round\" or \"pen\"");
    }
    if (entry.isMember("outline"))
    {
        look.hasOutline = true;
        look.outline = parseColor(entry["outline"], where + " \"outline\"");
    }
    if (entry.isMember("outlineWidth"))
        look.outlineWidth = parseInt(entry["outlineWidth"], where + " \"outlineWidth\"", 1, 64);
    if (entry.isMember("checker"))
    {
        const Json::Value& checker = entry["checker"];
        look.checkerCell = parseInt(checker["cell"], where + " \"checker\" \"cell\"", 1, 512);
        look.checker = parseColor(checker["color"], where + " \"checker\" \"color\"");
    }
    if (entry.isMember("label"))
    {
        if (!entry["label"].isString())
            throw AssetError(where + ": \"label\" must be a string");
        look.label = entry["label"].asString();
    }
    if (entry.isMember("labelColor"))
        look.labelColor = parseColor(entry["labelColor"], where + " \"labelColor\"");
    if (entry.isMember("shapes"))
        look.shapes = parseShapes(entry["shapes"], where + " \"shapes\"");
    return look;
}

namespace
{

void checkKeys(const Json::Value& entry, const std::set<std::string>& known, const std::string& where)
{
    for (const std::string& key : entry.getMemberNames())
        if (!known.count(key))
            throw AssetError(where + ": unknown key \"" + key + "\"");
}

const std::set<std::string> lookKeys = {"fill",    "shape", "outline",    "outlineWidth",
                                        "checker", "label", "labelColor", "shapes"};

std::set<std::string> withLook(std::set<std::string> keys)
{
    keys.insert(lookKeys.begin(), lookKeys.end());
    return keys;
}

// Walks list `key` of the root: each entry an object with a unique string
// `nameKey` and no unknown keys; `parse` reads the rest of it.
template <typename Parse>
void forEachEntry(const Json::Value& root, const char* key, const std::string& kind, const char* nameKey,
                  const std::set<std::string>& known, const std::string& origin, Parse parse)
{
    const Json::Value& list = root[key];
    if (!list.isArray())
        fail(origin, std::string("\"") + key + "\" must be a list");
    std::set<std::string> seen;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        std::string where = origin + ": " + kind + " " + std::to_string(i);
        if (!entry.isObject() || !entry[nameKey].isString())
            throw AssetError(where + ": needs a \"" + nameKey + "\" string");
        const std::string name = entry[nameKey].asString();
        where += " \"" + name + "\"";
        checkKeys(entry, known, where);
        if (!seen.insert(name).second)
            throw AssetError(where + ": duplicate " + kind + " name");
        parse(entry, name, where);
    }
}

} // namespace

SceneManifest Manifest::parseScene(const std::string& json, const std::string& scene, const std::string& origin)
{
    const Json::Value root = Manifest::parseJson(json, origin);
    checkKeys(root, {"atlas", "sprites"}, origin);

    SceneManifest manifest;
    manifest.scene = scene;
    manifest.atlasPrefix = root.isMember("atlas") ? root["atlas"].asString() : "atlases/" + scene;
    checkRelativePath(manifest.atlasPrefix, origin + " \"atlas\"");

    static const std::set<std::string> spriteKeys = []
    {
        std::set<std::string> keys = withLook({"name", "size", "pos"});
        keys.insert(Figure::keys().begin(), Figure::keys().end());
        return keys;
    }();
    forEachEntry(root, "sprites", "sprite", "name", spriteKeys, origin,
                 [&](const Json::Value& entry, const std::string& name, const std::string& where)
                 {
                     SpriteSource sprite;
                     sprite.name = name;
                     if (name.empty() || name.size() > 255)
                         throw AssetError(where + ": a name takes 1 to 255 bytes");
                     parsePair(entry, "size", where, 1, 1 << 16, sprite.width, sprite.height, true);
                     if (sprite.width > AtlasSize || sprite.height > AtlasSize)
                         throw AssetError(where + ": " + std::to_string(sprite.width) + "x" +
                                          std::to_string(sprite.height) + " is larger than a " +
                                          std::to_string(AtlasSize) + "x" + std::to_string(AtlasSize) + " atlas");
                     parsePair(entry, "pos", where, -32768, 32767, sprite.posX, sprite.posY, false);
                     if (!entry.isMember("figure"))
                     {
                         for (const std::string& key : Figure::keys())
                             if (key != "shape" && entry.isMember(key))
                                 throw AssetError(where + ": \"" + key + "\" belongs to a \"figure\"");
                         sprite.look = Manifest::parseLook(entry, where);
                     }
                     else
                     {
                         // A still figure: a landmark or prop drawn like a character at rest.
                         Json::Value look = entry;
                         for (const std::string& key : Figure::keys())
                             look.removeMember(key);
                         sprite.look = Manifest::parseLook(look, where);
                         sprite.svg = Figure::parse(entry, where).svg(sprite.width, sprite.height, sprite.look, Pose());
                     }
                     manifest.sprites.push_back(sprite);
                 });
    return manifest;
}

std::vector<ImageSource> Manifest::parseImages(const std::string& json, const std::string& origin)
{
    const Json::Value root = Manifest::parseJson(json, origin);
    checkKeys(root, {"images"}, origin);
    static const std::set<std::string> imageKeys = withLook({"file", "size"});
    std::vector<ImageSource> result;
    forEachEntry(root, "images", "image", "file", imageKeys, origin,
                 [&](const Json::Value& entry, const std::string& file, const std::string& where)
                 {
                     ImageSource image;
                     image.file = file;
                     checkRelativePath(file, where);
                     parsePair(entry, "size", where, 1, 4096, image.width, image.height, true);
                     image.look = Manifest::parseLook(entry, where);
                     result.push_back(image);
                 });
    return result;
}

Json::Value Manifest::parseJson(const std::string& json, const std::string& origin)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["rejectDupKeys"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors))
        fail(origin, "not valid JSON: " + errors);
    if (!root.isObject())
        fail(origin, "the top level must be an object");
    return root;
}

std::string Manifest::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path + ": cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace AssetBuild
