/*
 * Turns a JSON list of characters into checked records, and those into one sprite per animation
 * frame and the bytes of the character file. load finds a scene's source and hands its text to
 * parse, which stops at the first fault. addFrames then copies a character's figure for each
 * frame, and pose draws that copy as an SVG and moves its label along. characterFile writes names
 * and counts from the same characters list, so the list must not change between the two calls or
 * the file and the pictures would disagree.
 */
#include "CharacterManifest.h"

#include "TitleJson.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

namespace AssetBuild
{

namespace
{

const char* const AnimationKeys[] = {"folder", "name", "frames", "clear"};

Json::Value parseJson(const std::string& json, const std::string& origin)
{
    Json::Value root;
    std::string errors;
    // Text that parses to a list or a bare value is refused too, so the caller can look up keys on
    // the root.
    if (!TitleJson::parse(json, root, errors) || !root.isObject())
        throw AssetError(origin + ": not a valid JSON object: " + errors);
    return root;
}

std::string stringField(const Json::Value& entry, const char* key, const std::string& where)
{
    if (!entry[key].isString())
        throw AssetError(where + ": needs a \"" + key + "\" string");
    const std::string value = entry[key].asString();
    // A name is stored behind a single length byte, so 255 is the longest that fits.
    if (value.size() > 255)
        throw AssetError(where + ": \"" + key + "\" is longer than 255 bytes");
    return value;
}

// The figure's size, place and look are a sprite's: read them through the scene
// manifest so both kinds of source accept the same keys and report the same faults.
SpriteSource parseFigure(Json::Value entry, const std::string& name, const std::string& where)
{
    // The entry is a by-value copy, so these removals leave the caller's entry whole; parse still
    // reads its animations and figure keys after this call.
    entry.removeMember("animations");
    for (const std::string& key : Figure::keys())
        entry.removeMember(key);
    entry["name"] = name;
    // parseScene takes JSON text, so the entry is wrapped as a scene with one sprite, written out
    // and parsed again; front() then picks that sprite.
    Json::Value scene;
    scene["sprites"].append(entry);
    return Manifest::parseScene(Json::writeString(Json::StreamWriterBuilder(), scene), "figure", where).sprites.front();
}

} // namespace

CharacterManifest CharacterManifest::parse(const std::string& json, const std::string& origin)
{
    const Json::Value root = parseJson(json, origin);
    // One member, which must be the list, means that a misspelt or additional top-level key is
    // refused.
    if (root.size() != 1 || !root["characters"].isArray())
        throw AssetError(origin + ": the top level holds one list, \"characters\"");

    CharacterManifest manifest;
    std::set<std::string> names;
    const Json::Value& list = root["characters"];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i)
    {
        const Json::Value& entry = list[i];
        // Until the name has been read, a fault can be placed by its index alone.
        const std::string where0 = origin + ": character " + std::to_string(i);
        if (!entry.isObject())
            throw AssetError(where0 + ": must be an object");
        Character character;
        character.name = stringField(entry, "name", where0);
        const std::string where = where0 + " \"" + character.name + "\"";
        // The empty test comes first; after it, insert reports false when an earlier character has
        // the same name.
        if (character.name.empty() || !names.insert(character.name).second)
            throw AssetError(where + ": a character needs a name unique in its scene");
        if (!entry["animations"].isArray())
            throw AssetError(where + ": \"animations\" must be a list");
        character.figure = parseFigure(entry, character.name, where);
        character.art = Figure::parse(entry, where);

        // Uniqueness is per character and ignores the folder: a second "walk" is refused even when
        // it lies in another folder.
        std::set<std::string> animationNames;
        for (const Json::Value& item : entry["animations"])
        {
            // An item is either added or ends the parse, so the count so far is also this item's
            // index.
            const std::string at = where + ": animation " + std::to_string(character.animations.size());
            if (!item.isObject())
                throw AssetError(at + ": must be an object");
            for (const std::string& key : item.getMemberNames())
                if (std::find(std::begin(AnimationKeys), std::end(AnimationKeys), key) == std::end(AnimationKeys))
                    throw AssetError(at + ": unknown key \"" + key + "\"");
            CharacterFileWriter::Animation animation;
            animation.folder = stringField(item, "folder", at);
            animation.name = stringField(item, "name", at);
            // isInt comes first because asInt throws its own exception on a string or a list. Zero
            // is accepted and gives an animation without pictures.
            if (!item["frames"].isInt() || item["frames"].asInt() < 0 || item["frames"].asInt() > MaxFrames)
                throw AssetError(at + ": \"frames\" must be a whole number from 0 to " + std::to_string(MaxFrames));
            animation.frameCount = item["frames"].asInt();
            if (item.isMember("clear") && !item["clear"].isBool())
                throw AssetError(at + ": \"clear\" must be true or false");
            animation.clear = item.get("clear", false).asBool();
            if (!animationNames.insert(animation.name).second)
                throw AssetError(at + " \"" + animation.name + "\": duplicate animation name");
            // Numbers are padded to three digits, so frame 1 has a name as long as frame 999. The
            // fixed parts take 10 bytes, which leaves 245 for folder, character and animation
            // together.
            if (frameName(animation.folder, character.name, animation.name, 1).size() > 255)
                throw AssetError(at + ": its frame names would be longer than 255 bytes");
            character.animations.push_back(animation);
        }
        manifest.characters.push_back(character);
    }
    return manifest;
}

CharacterManifest CharacterManifest::load(const std::string& assetsDir, const std::string& scene)
{
    const std::filesystem::path file = std::filesystem::path(assetsDir) / "characters" / (scene + ".json");
    if (!std::filesystem::exists(file))
        return CharacterManifest();
    return parse(Manifest::readFile(file.string()), file.string());
}

void CharacterManifest::checkEveryFileHasAScene(const std::string& assetsDir)
{
    const std::filesystem::path assets(assetsDir);
    // directory_iterator throws on a missing directory, and an asset tree without characters is
    // allowed.
    if (!std::filesystem::is_directory(assets / "characters"))
        return;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "characters"))
        if (entry.path().extension() == ".json" &&
            !std::filesystem::exists(assets / "scenes" / entry.path().filename()))
            throw AssetError(entry.path().string() + ": no scene \"scenes/" + entry.path().filename().string() +
                             "\" for these characters");
}

std::string CharacterManifest::frameName(const std::string& folder, const std::string& character,
                                         const std::string& animation, int frame)
{
    // Room for three digits and the terminator, with some to spare; frame 7 becomes "007".
    char number[8];
    std::snprintf(number, sizeof number, "%03d", frame);
    return folder + "/" + character + "_" + animation + "_" + number + ".png";
}

void CharacterManifest::addFrames(SceneManifest& scene) const
{
    // Holds the scene's own sprites and the frames added so far, so two characters can clash as
    // well: in one folder, "a_b" with animation "c" and "a" with animation "b_c" both give
    // "a_b_c_001.png".
    std::set<std::string> taken;
    for (const SpriteSource& sprite : scene.sprites)
        taken.insert(sprite.name);
    for (const Character& character : characters)
        for (const CharacterFileWriter::Animation& animation : character.animations)
            for (int k = 1; k <= animation.frameCount; ++k)
            {
                // The copy brings the figure's size, place and look; the name and the drawing are
                // what differ from frame to frame.
                SpriteSource frame = character.figure;
                frame.name = frameName(animation.folder, character.name, animation.name, k);
                if (!taken.insert(frame.name).second)
                    throw AssetError(scene.scene + ": frame \"" + frame.name + "\" is also a sprite of the scene");
                if (animation.clear)
                {
                    // Nothing to see: the figure is away or switched off.
                    frame.look = Look();
                    // This has to follow the reset, which would otherwise overwrite the alpha.
                    // pose is not called for such a frame, so no figure is drawn into it.
                    frame.look.fill.a = 0;
                }
                else
                    pose(character, Pose::of(animation.name, k, animation.frameCount), frame);
                scene.sprites.push_back(frame);
            }
}

void CharacterManifest::pose(const Character& character, const Pose& pose, SpriteSource& frame)
{
    frame.svg = character.art.svg(frame.width, frame.height, character.figure.look, pose);
    // The word goes with the figure: pushed in with it, faded with it, gone while it turns edge-on.
    Look& look = frame.look;
    // These are the push and lift that Figure::svg applies, in whole pixels: at height 100 a press
    // of 1 moves the word 6 down, and a dy of 0.1 moves it 10 up.
    look.labelShiftY = static_cast<int>(std::lround(pose.press * frame.height * 0.06 - pose.dy * frame.height));
    // An unlit figure keeps 70 percent of its word's opacity. With alpha 255, shown 1 and lit 0.5
    // the factor is 0.85 and the alpha becomes 217.
    const double seen = pose.squash < 0.5 ? 0 : std::clamp(pose.shown, 0.0, 1.0) * (0.7 + 0.3 * pose.lit);
    look.labelColor.a = static_cast<std::uint8_t>(std::lround(look.labelColor.a * seen));
}

std::vector<std::uint8_t> CharacterManifest::characterFile() const
{
    // Characters and animations go out in list order, including clear animations, whose frames
    // exist as sprites too.
    CharacterFileWriter writer;
    for (const Character& character : characters)
        writer.add(character.name, character.animations);
    return writer.bytes();
}

} // namespace AssetBuild
