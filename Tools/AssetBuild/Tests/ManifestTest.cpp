/*
 * Feeds JSON text to the asset build's parsers and compares what comes back, field by field, with
 * what the text asked for. Refusals are tested through the thrown AssetError: some tests catch it
 * themselves, others run the call through messageOf, which turns the outcome into a string to
 * compare. The nesting test works on whole level files, so it writes each text to a TempFolder
 * before the checker reads it. The animation test goes one step further, from a parsed character
 * manifest to the sprites it adds to a scene. The writer test needs no JSON and compares the
 * metadata bytes one by one.
 */
#include "Manifest.h"
#include "AssetErrorMessage.h"
#include "ChangeItDataCheck.h"
#include "CharacterManifest.h"
#include "MetadataWriter.h"
#include "MultipleChoiceDataCheck.h"
#include "TitleJson.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace AssetBuild;

// The scene name is an argument of parseScene, not a key of the JSON; with no "atlas" key the
// atlas prefix is derived from it, so "menu" gives "atlases/menu". The second sprite gives only a
// name and a size, to show the defaults.
TEST(ManifestTest, ReadsASceneSprite)
{
    const SceneManifest scene = Manifest::parseScene(R"({"sprites": [
        {"name": "menu/play_up.png", "size": [64, 32], "pos": [10, -20],
         "fill": "#102030", "outline": "#ffffff80", "outlineWidth": 3,
         "label": "Play", "labelColor": "#000000"},
        {"name": "menu/bare.png", "size": [1, 512]}]})",
                                                     "menu", "menu.json");
    EXPECT_EQ("menu", scene.scene);
    EXPECT_EQ("atlases/menu", scene.atlasPrefix);
    ASSERT_EQ(2u, scene.sprites.size());
    const SpriteSource& play = scene.sprites[0];
    // The folder part stays in the sprite's name, and the name is not joined to the scene name.
    EXPECT_EQ("menu/play_up.png", play.name);
    EXPECT_EQ(64, play.width);
    EXPECT_EQ(32, play.height);
    EXPECT_EQ(10, play.posX);
    EXPECT_EQ(-20, play.posY);
    // Colours are written red, green, blue, so the last pair of "#102030" is the blue 0x30. With
    // six digits there is no alpha pair, and alpha becomes 255, fully opaque.
    EXPECT_EQ(0x30, play.look.fill.b);
    EXPECT_EQ(255, play.look.fill.a);
    EXPECT_TRUE(play.look.hasOutline);
    // Eight digits carry alpha last: the "80" of "#ffffff80" is 0x80, about half opaque.
    EXPECT_EQ(0x80, play.look.outline.a);
    EXPECT_EQ(3, play.look.outlineWidth);
    EXPECT_EQ("Play", play.look.label);
    // The bare sprite has no "pos" and no "outline"; the parser gives it position 0 and hasOutline
    // false instead of refusing it.
    EXPECT_EQ(0, scene.sprites[1].posX);
    EXPECT_FALSE(scene.sprites[1].look.hasOutline);
}

// The meaning of "shape" depends on "figure". With a figure it chooses what the figure draws and
// ends up in the sprite's svg; without one it is the outline kind stored in look.shape.
TEST(ManifestTest, ASpriteWithAFigureIsDrawnAsThatFigureAtRest)
{
    const SceneManifest scene = Manifest::parseScene(R"({"sprites": [
        {"name": "nis/castle.png", "size": [150, 120], "figure": "thing", "shape": "castle",
         "fill": "#ff7ab8", "outline": "#ffffff", "outlineWidth": 3, "accent": "#ffd23f"},
        {"name": "nis/plain.png", "size": [20, 20], "shape": "round", "fill": "#ff7ab8"}]})",
                                                     "nis", "nis.json");
    ASSERT_EQ(2u, scene.sprites.size());
    const SpriteSource& castle = scene.sprites[0];
    EXPECT_EQ("box", castle.look.shape) << "the figure's shape is not the look's";
    EXPECT_EQ(0xb8, castle.look.fill.b);
    // The drawing is checked by fragments of its SVG text: the door element shows that the castle
    // was chosen, and the accent value shows that the colour reached it.
    EXPECT_NE(std::string::npos, castle.svg.find("id=\"door\"")) << castle.svg;
    EXPECT_NE(std::string::npos, castle.svg.find("#ffd23f")) << "the door in the accent colour";
    // An empty svg marks a sprite without a figure, which is described by its look alone.
    EXPECT_TRUE(scene.sprites[1].svg.empty());
    EXPECT_EQ("round", scene.sprites[1].look.shape);
}

TEST(ManifestTest, RejectsBadScenesWithAClearMessage)
{
    // One byte more than the 255 a name may take, so this is the shortest name refused for its
    // length.
    const std::string longName(256, 'n');
    const struct
    {
        std::string json;
        // Only a part of the full message, looked for anywhere in it, so that a case can state the
        // rule without repeating the file and sprite in front of it.
        std::string message;
    } cases[] = {
        {R"({"sprites": [)", "scene.json: not valid JSON"},
        {R"({"sprites": [{"name": "a", "size": [1, 1]}, {"name": "a", "size": [2, 2]}]})",
         "sprite 1 \"a\": duplicate sprite name"},
        {R"({"sprites": [{"name": "big", "size": [513, 10]}]})", "\"big\": 513x10 is larger than a 512x512 atlas"},
        {R"({"sprites": [{"name": "tall", "size": [10, 600]}]})", "larger than a 512x512 atlas"},
        {R"({"sprites": [{"name": "a"}]})", "\"size\" must be a pair"},
        {R"({"sprites": [{"name": "a", "size": [0, 4]}]})", "expected a whole number from 1"},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "fill": "#12"}]})", "\"fill\": a colour is written"},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "fill": "#12345g"}]})", "not a hexadecimal colour"},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "colour": "#123456"}]})", "unknown key \"colour\""},
        {R"({"sprites": [{"name": ")" + longName + R"(", "size": [4, 4]}]})", "a name takes 1 to 255 bytes"},
        {R"({"sprites": [{"size": [4, 4]}]})", "sprite 0: needs a \"name\" string"},
        {R"({"atlas": "../outside", "sprites": []})", "must stay inside the title folder"},
        {R"({"sprites": {}})", "\"sprites\" must be a list"},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "accent": "#123456"}]})", "\"accent\" belongs to a \"figure\""},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "figure": "thing", "shape": "moon"}]})",
         "\"shape\" \"moon\" is not one this build draws"},
        {R"({"sprites": [{"name": "a", "size": [4, 4], "shape": "castle"}]})",
         "\"shape\" is \"box\", \"round\" or \"pen\""},
        {R"([])", "the top level must be an object"},
    };
    for (const auto& c : cases)
    {
        // The trace is cut to 80 characters because the long-name case would otherwise print its
        // 256 letters with a failure.
        SCOPED_TRACE(c.json.substr(0, 80));
        try
        {
            Manifest::parseScene(c.json, "scene", "scene.json");
            // Reached only when parseScene returns without throwing. ADD_FAILURE records the
            // failure and lets the loop go on to the remaining cases, where a fatal assertion
            // would leave the test.
            ADD_FAILURE() << "accepted";
        }
        catch (const AssetError& error)
        {
            EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << error.what();
        }
    }
}

// A level file or manifest nested one level past the game's limit is refused as not valid
// JSON, naming the file, as the game would refuse it; at the limit it is read as before.
TEST(ManifestTest, EveryReaderRefusesAFileNestedPastTheLimitAndReadsOneAtIt)
{
    TempFolder folder;
    // The number itself counts as a level: nested(3) is "[[7]]", two lists and the 7 inside them.
    // The argument must be at least 1, as levels - 1 is unsigned and would wrap round at 0.
    const auto nested = [](unsigned levels)
    { return std::string(levels - 1, '[') + "7" + std::string(levels - 1, ']'); };
    // Turns a checker that reads a path into a function that takes the text. The returned function
    // keeps its own copy of the name, since the argument may be a temporary, but refers to the
    // folder, which must outlive it.
    const auto checkFile = [&](void (*check)(const std::string&, const std::string&), const std::string& name)
    {
        return [&folder, check, name](const std::string& text)
        {
            TempFolder::write(folder / "level.json", text);
            check(folder / "level.json", name);
        };
    };
    const struct
    {
        const char* name;
        std::function<std::string(unsigned levels)> text; // the whole file `levels` deep
        std::function<void(const std::string& text)> read;
        // The expected outcome need not be "(accepted)". It only has to show that the file got
        // past the nesting check, as a later complaint about its content does.
        std::string atTheLimit;
        std::string pastIt;
    } readers[] = {
        {"a multiple-choice level",
         [&](unsigned levels)
         {
             return R"({"level": [{"choices": 5, "startingNumber": 1, "numLabeled": 5, "questionType": 6}], )"
                    R"("notes": )" +
                    nested(levels - 1) + "}";
         },
         checkFile(&MultipleChoiceDataCheck::checkFile, "data/ZOZ_MC_1.1.json"), "(accepted)",
         "data/ZOZ_MC_1.1.json: not valid JSON: values nested more than 1000 levels deep"},
        {"a change-making level",
         [&](unsigned levels)
         {
             return R"({"level": [{"coinTypesAvailable": 1, "minCoins": 1, "maxCoins": 5, "existingCoinsMin": 0, )"
                    R"("existingCoinsMax": 0, "questionType": 0}], "notes": )" +
                    nested(levels - 1) + "}";
         },
         checkFile(&ChangeItDataCheck::checkFile, "data/CHANGE_IT_1.1.json"), "(accepted)",
         "data/CHANGE_IT_1.1.json: not valid JSON: values nested more than 1000 levels deep"},
        {"a character manifest", [&](unsigned levels) { return R"({"characters": )" + nested(levels - 1) + "}"; },
         [](const std::string& text) { CharacterManifest::parse(text, "kid.json"); },
         "kid.json: character 0: must be an object",
         "kid.json: not a valid JSON object: values nested more than 1000 levels deep"},
    };
    for (const auto& reader : readers)
    {
        SCOPED_TRACE(reader.name);
        const std::string atTheLimit = reader.text(TitleJson::kMostLevels);
        // One level more than the text above and otherwise the same, so a different outcome can
        // come only from the depth.
        const std::string pastIt = reader.text(TitleJson::kMostLevels + 1);
        EXPECT_EQ(messageOf([&] { reader.read(atTheLimit); }), reader.atTheLimit);
        EXPECT_EQ(messageOf([&] { reader.read(pastIt); }), reader.pastIt);
    }
}

TEST(ManifestTest, ImageFilesStayInsideTheTitleFolder)
{
    const std::vector<ImageSource> images = Manifest::parseImages(
        R"({"images": [{"file": "shared/loading.png", "size": [480, 272],
                        "checker": {"cell": 8, "color": "#000000"}}]})",
        "images.json");
    ASSERT_EQ(1u, images.size());
    EXPECT_EQ(8, images[0].look.checkerCell);

    // In order: an absolute path, one that climbs out at once, one that climbs out after entering
    // a folder, an empty folder name in the middle, and a path that ends without a file name.
    for (const char* file : {"/etc/x.png", "../x.png", "a/../../x.png", "a//x.png", "a/"})
    {
        SCOPED_TRACE(file);
        const std::string json = std::string(R"({"images": [{"file": ")") + file + R"(", "size": [1, 1]}]})";
        EXPECT_THROW(Manifest::parseImages(json, "images.json"), AssetError);
    }
    // The file name alone decides what is a duplicate; the different sizes do not make these two
    // separate images.
    EXPECT_THROW(Manifest::parseImages(R"({"images": [{"file": "a.png", "size": [1, 1]},
                                                     {"file": "a.png", "size": [2, 2]}]})",
                                       "images.json"),
                 AssetError);
}

// The numbers are chosen so that byte order and sign show in the output: 300 needs two bytes, and
// -1 fills the upper half with 0xff.
TEST(MetadataWriterTest, LaysOutBlocksAndEntriesLittleEndian)
{
    MetadataWriter writer;
    // Entries go to the atlas begun last. Beginning "e.png" later therefore ends this block, whose
    // entry count must then say 1.
    writer.beginAtlas("at.png");
    MetadataWriter::Entry entry;
    entry.name = "s";
    entry.flags = 1;
    entry.x0 = 2;
    entry.x1 = 42;
    entry.y0 = 0;
    entry.y1 = 100;
    entry.posX = -1;
    entry.posY = 300;
    writer.add(entry);
    writer.beginAtlas("e.png");

    // A name is one length byte and its characters with no terminator, which fits the 255-byte
    // limit on sprite names. Counts, flags and coordinates take four bytes, lowest first. A 16.16
    // coordinate is the value times 65536: 300 is 0x012c0000, stored as 0, 0, 0x2c, 0x01, and -1
    // is 0xffff0000, stored as 0, 0, 0xff, 0xff. The x pair comes before the y pair, then the
    // position.
    const std::vector<std::uint8_t> expected = {
        6, 'a', 't',  '.',  'p', 'n', 'g',  1,    0, 0, 0, // block: name, one entry
        1, 's', 1,    0,    0,   0,                        // entry name, flags
        0, 0,   2,    0,    0,   0,   42,   0,             // x0, x1 as 16.16
        0, 0,   0,    0,    0,   0,   100,  0,             // y0, y1
        0, 0,   0xff, 0xff, 0,   0,   0x2c, 0x01,          // posX -1.0, posY 300.0
        5, 'e', '.',  'p',  'n', 'g', 0,    0,    0, 0,    // an empty block
    };
    EXPECT_EQ(expected, writer.bytes());
}

// A clear animation's frames are drawn fully transparent, without the figure's look or
// label; the others keep them.
TEST(ManifestTest, AClearAnimationDrawsNothing)
{
    const CharacterManifest characters = CharacterManifest::parse(R"({"characters": [
        {"name": "bit", "size": [8, 8], "fill": "#ff0000", "outline": "#ffffff", "labelColor": "#000000",
         "animations": [{"folder": "f", "name": "away", "frames": 2, "clear": true},
                        {"folder": "f", "name": "idle", "frames": 1, "clear": false}]}]})",
                                                                  "bit.json");
    SceneManifest scene;
    characters.addFrames(scene);
    // Two frames of "away" and one of "idle", added in the order of the manifest, so indexes 0 and
    // 1 are the clear ones.
    ASSERT_EQ(3u, scene.sprites.size());
    for (int k : {0, 1})
    {
        // File names count frames from 1 with three digits, so index 0 is "f/bit_away_001.png".
        EXPECT_EQ("f/bit_away_00" + std::to_string(k + 1) + ".png", scene.sprites[k].name);
        EXPECT_EQ(0, scene.sprites[k].look.fill.a);
        EXPECT_FALSE(scene.sprites[k].look.hasOutline);
        EXPECT_EQ("", scene.sprites[k].look.label);
    }
    EXPECT_EQ(255, scene.sprites[2].look.fill.a);
    EXPECT_EQ("", scene.sprites[2].look.label); // no animation name or frame number on the picture

    // The number 1 is not taken as true; "clear" has to be a JSON boolean.
    EXPECT_NE(std::string::npos, messageOf(
                                     []
                                     {
                                         CharacterManifest::parse(R"({"characters": [{"name": "bit", "size": [8, 8],
                                         "animations": [{"folder": "f", "name": "a", "frames": 1, "clear": 1}]}]})",
                                                                  "bit.json");
                                     })
                                     .find("\"clear\" must be true or false"));
}
