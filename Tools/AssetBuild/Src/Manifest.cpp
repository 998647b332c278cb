/*
 * Turns JSON text into checked records for scenes and loose pictures. The text is parsed to a root
 * object, its keys are compared with a fixed set, and forEachEntry then walks the one list in it
 * and hands the entries to a lambda that fills a sprite or picture record. Both lambdas use the
 * same helpers for sizes, paths and looks. The location string grows from origin to entry to field
 * on the way down, so a message points at the exact spot. The checks throw at the first problem,
 * so a partly filled result does not reach the caller. Only constant key sets outlive a call.
 */
#include "Manifest.h"

#include "Figure.h"
#include "Pose.h"
#include "TitleJson.h"

#include <json/json.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

namespace AssetBuild
{

namespace
{

// For problems of the source as a whole, where there is no entry to name yet.
[[noreturn]] void fail(const std::string& origin, const std::string& what) { throw AssetError(origin + ": " + what); }

// Output paths stay inside the title folder: relative, no "..", no empty part.
void checkRelativePath(const std::string& path, const std::string& where)
{
    // std::getline gives no empty part after a final slash, so "a/" would pass the loop below and
    // has to be refused here. The empty test comes first because front() and back() need a
    // character.
    if (path.empty() || path.front() == '/' || path.back() == '/')
        throw AssetError(where + ": \"" + path + "\" is not a relative file path");
    std::istringstream parts(path);
    std::string part;
    // "shared//a.png" splits into "shared", "" and "a.png" and is refused at the empty part.
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..")
            throw AssetError(where + ": \"" + path + "\" must stay inside the title folder");
}

// Gives -1 for a character that is no hex digit; parseColor tests for it before combining two
// digits.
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
    // A missing or non-string value becomes empty text, which the length test then refuses with
    // the same message as a badly written colour.
    const std::string text = value.isString() ? value.asString() : std::string();
    // The two lengths are the "#" plus three or four digit pairs. Both are odd, so text[i + 1] in
    // the loop stays inside the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw AssetError(where + ": a colour is written \"#rrggbb\" or \"#rrggbbaa\"");
    // Alpha starts at 255, so "#rrggbb" is opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < text.size(); i += 2)
    {
        const int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0)
            throw AssetError(where + ": \"" + text + "\" is not a hexadecimal colour");
        // i runs over 1, 3, 5 and 7, so i / 2 is the channel 0 to 3. In "#ff8000", i = 3 reads
        // "80", and 8 * 16 + 0 puts 128 in green.
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Both bounds are allowed values. isInt comes first because asInt raises JsonCpp's own error on a
// value it cannot convert.
int parseInt(const Json::Value& value, const std::string& where, int lowest, int highest)
{
    if (!value.isInt() || value.asInt() < lowest || value.asInt() > highest)
        throw AssetError(where + ": expected a whole number from " + std::to_string(lowest) + " to " +
                         std::to_string(highest));
    return value.asInt();
}

// Reads a two-number list into `first` and `second`. When an optional pair is absent they keep
// what they held, so the caller's defaults stand.
void parsePair(const Json::Value& entry, const char* key, const std::string& where, int lowest, int highest, int& first,
               int& second, bool required)
{
    const Json::Value& pair = entry[key];
    // A const lookup of a missing key gives null, so a written null counts as absent too.
    if (pair.isNull() && !required)
        return;
    if (!pair.isArray() || pair.size() != 2)
        throw AssetError(where + ": \"" + key + "\" must be a pair [a, b]");
    const std::string at = where + " \"" + key + "\"";
    first = parseInt(pair[0], at, lowest, highest);
    second = parseInt(pair[1], at, lowest, highest);
}

} // namespace

// Keys that are absent leave the defaults of Look in place. Unknown keys are not noticed here:
// callers that want them refused run checkKeys first.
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
        // Only "outline" turns the outline on; "outlineWidth" alone stores a width that is not
        // drawn.
        look.hasOutline = true;
        look.outline = parseColor(entry["outline"], where + " \"outline\"");
    }
    if (entry.isMember("outlineWidth"))
        look.outlineWidth = parseInt(entry["outlineWidth"], where + " \"outlineWidth\"", 1, 64);
    if (entry.isMember("checker"))
    {
        const Json::Value& checker = entry["checker"];
        // Both checker fields are required, since a missing one is null and fails its parser. The
        // cell starts at 1 because 0 in a Look means no checker.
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
    if (entry.isMember("art"))
    {
        if (!entry["art"].isString())
            throw AssetError(where + ": \"art\" must be a string of SVG elements");
        look.art = entry["art"].asString();
    }
    if (entry.isMember("words"))
    {
        const Json::Value& words = entry["words"];
        if (!words.isArray())
            throw AssetError(where + ": \"words\" must be a list");
        for (Json::ArrayIndex i = 0; i < words.size(); ++i)
        {
            const std::string at = where + " \"words\" " + std::to_string(i);
            const Json::Value& item = words[i];
            // The tests run from the outside in and stop at the first failure: a lookup by key is
            // only valid on an object or null, and the two coordinates are read only once "at" is
            // known to be a list of two.
            if (!item.isObject() || !item["text"].isString() || !item["at"].isArray() || item["at"].size() != 2 ||
                !item["at"][0].isNumeric() || !item["at"][1].isNumeric())
                throw AssetError(at + ": a word is {\"text\": \"...\", \"at\": [x, y]} with an optional "
                                      "\"size\" and \"color\"");
            Word word;
            word.text = item["text"].asString();
            word.x = item["at"][0].asDouble();
            word.y = item["at"][1].asDouble();
            if (item.isMember("size"))
                word.size = parseInt(item["size"], at + " \"size\"", 6, 200);
            // A word without its own colour takes the label's, so "labelColor" has to be read
            // before the words.
            word.color = item.isMember("color") ? parseColor(item["color"], at + " \"color\"") : look.labelColor;
            look.words.push_back(word);
        }
    }
    return look;
}

namespace
{

// Refusing unknown keys stops a misspelt one from silently leaving a default. `entry` must be an
// object; callers have tested that.
void checkKeys(const Json::Value& entry, const std::set<std::string>& known, const std::string& where)
{
    for (const std::string& key : entry.getMemberNames())
        if (!known.count(key))
            throw AssetError(where + ": unknown key \"" + key + "\"");
}

// These are the keys parseLook reads. A key added there must be added here too, or the entries
// that use it are refused.
const std::set<std::string> lookKeys = {"fill", "shape", "outline",    "outlineWidth", "checker",
                                        "art",  "label", "labelColor", "words"};

// `keys` is the caller's set by value, so the look's keys are added to a copy.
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
    // A missing list is null and is refused, while an empty list is accepted and yields no
    // entries.
    const Json::Value& list = root[key];
    if (!list.isArray())
        fail(origin, std::string("\"") + key + "\" must be a list");
    // Names are compared byte for byte, so two that differ in case are distinct.
    std::set<std::string> seen;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        std::string where = origin + ": " + kind + " " + std::to_string(i);
        if (!entry.isObject() || !entry[nameKey].isString())
            throw AssetError(where + ": needs a \"" + nameKey + "\" string");
        const std::string name = entry[nameKey].asString();
        where += " \"" + name + "\"";
        // Shape, keys and uniqueness are settled before `parse` runs, so the lambdas need not test
        // them again.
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
    // Scene "menu" without an "atlas" key gets "atlases/menu". The default goes through the path
    // check as well, so a scene name with a ".." part is refused.
    manifest.atlasPrefix = root.isMember("atlas") ? root["atlas"].asString() : "atlases/" + scene;
    checkRelativePath(manifest.atlasPrefix, origin + " \"atlas\"");

    // Built once, on the first call. Figure keys are let through for all sprites because checkKeys
    // cannot tell whether an entry has a "figure"; the lambda below refuses stray ones.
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
                     // The metadata file keeps a name's length in one byte, hence 255.
                     if (name.empty() || name.size() > 255)
                         throw AssetError(where + ": a name takes 1 to 255 bytes");
                     // The upper bound lies well above AtlasSize on purpose: 600x40 passes here
                     // and gets the clearer atlas message below.
                     parsePair(entry, "size", where, 1, 1 << 16, sprite.width, sprite.height, true);
                     if (sprite.width > AtlasSize || sprite.height > AtlasSize)
                         throw AssetError(where + ": " + std::to_string(sprite.width) + "x" +
                                          std::to_string(sprite.height) + " is larger than a " +
                                          std::to_string(AtlasSize) + "x" + std::to_string(AtlasSize) + " atlas");
                     // Positions are later stored as 16.16 values, whose whole part is a signed
                     // 16-bit number; a wider range would overflow there.
                     parsePair(entry, "pos", where, -32768, 32767, sprite.posX, sprite.posY, false);
                     if (!entry.isMember("figure"))
                     {
                         // "shape" is exempt because a plain look has a key of that name too.
                         for (const std::string& key : Figure::keys())
                             if (key != "shape" && entry.isMember(key))
                                 throw AssetError(where + ": \"" + key + "\" belongs to a \"figure\"");
                         sprite.look = Manifest::parseLook(entry, where);
                     }
                     else
                     {
                         // A still figure: a landmark or prop drawn like a character at rest.
                         Json::Value look = entry;
                         // The figure's keys are taken out of a copy, so parseLook does not read a
                         // figure's "shape" as box, round or pen. Figure::parse still gets the
                         // untouched entry.
                         for (const std::string& key : Figure::keys())
                             look.removeMember(key);
                         sprite.look = Manifest::parseLook(look, where);
                         // The drawing is fixed here from the size and the look, so both must be
                         // filled in before this line.
                         sprite.svg = Figure::parse(entry, where).svg(sprite.width, sprite.height, sprite.look, Pose());
                     }
                     manifest.sprites.push_back(sprite);
                 });
    return manifest;
}

// Follows the same path as parseScene, but the entry's name is an output path and is checked as
// one. Loose pictures are not packed, so they may be larger than an atlas, up to 4096 pixels a
// side.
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
    // The game's own reading rules, so that the title holds no file the game refuses.
    Json::Value root;
    std::string errors;
    if (!TitleJson::parse(json, root, errors))
        fail(origin, "not valid JSON: " + errors);
    // Valid JSON may still be a list or a bare number; the callers look keys up in the root and
    // need an object.
    if (!root.isObject())
        fail(origin, "the top level must be an object");
    return root;
}

std::string Manifest::readFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw AssetError(path + ": cannot be read");
    std::ostringstream contents;
    // An empty file sets the fail bit of `contents`, but str() still gives an empty string, so it
    // is left to the caller to judge.
    contents << in.rdbuf();
    return contents.str();
}

} // namespace AssetBuild
