// The asset build writes a title folder from a small fixture; the engine's
// sprite manager reads it back.

#include "BinaryWriter.h"
#include "Painter.h"
#include "TempFolder.h"
#include "TitleBuilder.h"

#include "CSystemData.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/SceneGraph/SpriteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;
using namespace Vandrel;

namespace
{

const std::string fontDir = VANDREL_TEST_FONT_DIR;
const std::string fixture = std::string(VANDREL_TEST_SOURCE_DIR) + "/Fixture";

// Warnings written through Debug, kept for inspection.
class Warnings : public TraceListener
{
public:
    Warnings() : TraceListener(DebugLevel::Warning) {}
    // The collected text is static because the listener is handed to Debug and no test keeps a
    // pointer to it. All tests share this one string, so a test must clear it before the step
    // whose warnings it checks.
    static std::string& text()
    {
        static std::string collected;
        return collected;
    }

protected:
    // Messages are run together with nothing between them, so the tests search the text for a part
    // and do not compare it whole.
    void writeMessage(const std::string& message) override { text() += message; }
};

// One title folder for the whole program: the title path is cached once set.
class TitleEnvironment : public ::testing::Environment
{
public:
    static fs::path title;

    // The fixture is built first, then the engine is pointed at the result. The listener comes
    // last, so warnings given before that are not collected.
    void SetUp() override
    {
        scratch.reset(new TempFolder());
        title = fs::path(scratch->folder()).parent_path();
        AssetBuild::TitleBuilder(fixture, title.string(), {{"ZQRorer.ttf", fontDir + "/DejaVuSans.ttf"}}, "ZQRorer.ttf")
            .build();
        // The path in title has no closing slash, so one is added for the engine here.
        CSystemData::Instance()->SetCurrentTitlePath((title.string() + "/").c_str());
        Debug::addListener(new Warnings);
    }
    void TearDown() override { scratch.reset(); }

private:
    std::unique_ptr<TempFolder> scratch;
};
fs::path TitleEnvironment::title;
// Registered while globals are initialised, which is before the tests are run. GoogleTest takes
// ownership of the environment and deletes it; the constant only gives the call a place to stand.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TitleEnvironment);

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty vector, not
// an error, so callers have to check the size.
std::vector<char> readAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Makes the folders on the way and replaces an existing file. The stream closes within the
// statement, so a manager can read the file straight afterwards.
void writeAll(const fs::path& file, const std::vector<char>& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Also used for texture coordinates, which run from 0 to 1 over the atlas and are multiplied by
// 512 to get texels. A 32-bit raw value fits in a double without rounding, so results can be
// compared exactly.
double pixels(tFixed value) { return static_cast<double>(value); }

// Checks that the quad shows exactly the painted picture: each shown pixel's
// centre, mapped through the four corner texture coordinates, lands on the
// atlas texel holding the same colour.
void expectShows(const Sprite& sprite, const Texture& atlas, const AssetBuild::Canvas& picture)
{
    // Four pairs, one for each corner: top left, top right, bottom left, bottom right. For a
    // turned sprite both numbers of a pair depend on both x and y, so the two are blended from all
    // four corners.
    const tFixed* st = sprite.vertexBuffer->getTextureCoordinates(0);
    const int w = picture.getWidth(), h = picture.getHeight();
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Sampling at the centre keeps half a texel away from the edges, where a tiny rounding
            // error would pick the neighbour. In a picture 64 wide that starts at the atlas's left
            // edge, x = 0 gives 0.5 / 64 of the width, which is 0.5 texels and rounds down to
            // texel 0.
            const double fx = (x + 0.5) / w, fy = (y + 0.5) / h; // fy from the top
            double coordinate[2];
            for (int k = 0; k < 2; ++k)
            {
                const double top = pixels(st[0 + k]) * (1 - fx) + pixels(st[2 + k]) * fx;
                const double bottom = pixels(st[4 + k]) * (1 - fx) + pixels(st[6 + k]) * fx;
                coordinate[k] = (top * (1 - fy) + bottom * fy) * 512;
            }
            const ColorRGBA<unsigned char> shown = atlas.getPixel(static_cast<int>(std::floor(coordinate[0])),
                                                                  static_cast<int>(std::floor(coordinate[1])));
            const AssetBuild::Color painted = picture.get(x, y);
            // Adds one for each differing pixel. A wrong mapping then gives a single failure with
            // a count, not up to 4000 failures for the 40 by 100 sprite.
            mismatches += shown != ColorRGBA<unsigned char>(painted.r, painted.g, painted.b, painted.a);
        }
    EXPECT_EQ(0, mismatches);
}

} // namespace

TEST(TitleRoundTripTest, SpritesShowTheirPicturesPlainTurnedAndFlipped)
{
    SpriteManager manager;
    manager.addSpriteInfo("alpha.tex");
    // Uses the font copied into the title, so letters in the pictures drawn here match those in
    // the atlas.
    AssetBuild::Painter painter((TitleEnvironment::title / "fonts/ZQRorer.ttf").string());

    // Sizes are those seen on screen. "tall" is 40 by 100 but lies on its side in the atlas, where
    // it takes 100 across and 40 down.
    const struct
    {
        const char* name;
        int width, height;
        bool turned;
    } sprites[] = {
        {"plain", 64, 32, false},
        {"tall", 40, 100, true},
    };
    for (const auto& expected : sprites)
    {
        SCOPED_TRACE(expected.name);
        const SpriteInfo* info = manager.findSpriteInfo(expected.name);
        ASSERT_TRUE(info);
        EXPECT_EQ("atlases/alpha_0.png", info->textureName);
        EXPECT_EQ(expected.turned, (info->flags & SpriteInfo::Turned) != 0);
        // The half extents keep the on-screen orientation even when the rectangle is turned:
        // "tall" has 20 and 50 here, while its rectangle below measures 100 by 40.
        EXPECT_EQ(expected.width / 2.0, pixels(info->halfWidth));
        EXPECT_EQ(expected.height / 2.0, pixels(info->halfHeight));
        // The rectangle is stored in the atlas's orientation.
        const double across = pixels(info->texRight - info->texLeft) * 512;
        const double down = pixels(info->texBottom - info->texTop) * 512;
        EXPECT_EQ(expected.turned ? expected.height : expected.width, across);
        EXPECT_EQ(expected.turned ? expected.width : expected.height, down);

        const std::unique_ptr<Texture> atlas(
            Texture::loadPng((TitleEnvironment::title / "images" / info->textureName).string()));
        ASSERT_TRUE(atlas);
        // The picture is drawn afresh from the manifest and not cut out of the atlas. An error in
        // packing, turning or storing therefore shows up as a difference.
        const AssetBuild::SceneManifest scene = AssetBuild::Manifest::parseScene(
            AssetBuild::Manifest::readFile(fixture + "/scenes/alpha.json"), "alpha", "alpha.json");
        const AssetBuild::SpriteSource& source =
            *std::find_if(scene.sprites.begin(), scene.sprites.end(),
                          [&](const AssetBuild::SpriteSource& s) { return s.name == expected.name; });
        AssetBuild::Canvas picture = painter.draw(source.width, source.height, source.look);

        SpritePtr sprite = manager.getSprite(expected.name, PixelFormat::RGBA4444, false);
        EXPECT_EQ(across, pixels(sprite->width)); // extents are not exchanged for a turned sprite
        EXPECT_EQ(down, pixels(sprite->height));
        expectShows(*sprite, *atlas, picture);

        // Flipped, it shows the mirror image; flipping again restores it.
        AssetBuild::Canvas mirrored(picture.getWidth(), picture.getHeight());
        // Column x moves to width - 1 - x, so in a picture 64 wide column 0 lands in column 63.
        // Rows stay in place.
        for (int y = 0; y < picture.getHeight(); ++y)
            for (int x = 0; x < picture.getWidth(); ++x)
                mirrored.set(picture.getWidth() - 1 - x, y, picture.get(x, y));
        SpritePtr flipped = manager.getSprite(expected.name, PixelFormat::RGBA4444, true);
        expectShows(*flipped, *atlas, mirrored);
        // Turns the same sprite back in place. The changed coordinates must also mark the vertex
        // buffer as dirty, which is checked after the comparison.
        flipped->flipTextureAboutVertical();
        expectShows(*flipped, *atlas, picture);
        EXPECT_TRUE(flipped->vertexBuffer->dirty);

        // The quad is centred on the node, its lower-left corner on the layout position.
        const tFixed* position = sprite->vertexBuffer->getPositions(0);
        // The first corner is the upper left one, with y pointing up: (-32, 16) for "plain" and
        // (-20, 50) for "tall".
        EXPECT_EQ(-expected.width / 2.0, pixels(position[0]));
        EXPECT_EQ(expected.height / 2.0, pixels(position[1]));
        EXPECT_EQ(sprite->textures[0], flipped->textures[0]); // one shared atlas texture
    }

    const Vector3<tFixed> at =
        manager.getSprite("plain", PixelFormat::RGBA4444, false)->localTransform.getTranslation();
    // The translation is the layout position plus half the size: 10 + 64 / 2 = 42 and 20 + 32 / 2
    // = 36.
    EXPECT_EQ(42.0, pixels(at.x));
    EXPECT_EQ(36.0, pixels(at.y));
    EXPECT_EQ(0.0, pixels(at.z));
}

TEST(TitleRoundTripTest, TheFirstEntryOfANameWinsAcrossScenes)
{
    SpriteManager manager;
    manager.addSpriteInfo("alpha.tex");
    manager.addSpriteInfo("beta.tex");
    // Both scenes list "dup" with different data. The atlas name, position and half width must all
    // come from alpha, which was added first; a mix would mean that the later entry overwrote part
    // of the earlier one.
    const SpriteInfo* dup = manager.findSpriteInfo("dup");
    ASSERT_TRUE(dup);
    EXPECT_EQ("atlases/alpha_0.png", dup->textureName);
    EXPECT_EQ(1.0, pixels(dup->posX));
    EXPECT_EQ(5.0, pixels(dup->halfWidth));
    // Shows that beta's file was really read, so its "dup" lost to the first entry and was not
    // merely absent.
    ASSERT_TRUE(manager.findSpriteInfo("beta_only"));
    EXPECT_EQ("atlases/beta_0.png", manager.findSpriteInfo("beta_only")->textureName);
}

TEST(TitleRoundTripTest, AnUnlistedNameIsAPlainImage)
{
    SpriteManager manager;
    manager.addSpriteInfo("alpha.tex");
    SpritePtr loose = manager.getSprite("loose.png", PixelFormat::RGBA4444, false);
    ASSERT_TRUE(loose);
    EXPECT_EQ(PixelFormat::RGBA4444, loose->textures[0]->getFormat());
    const Vector3<tFixed> at = loose->localTransform.getTranslation();
    EXPECT_EQ(50.0, pixels(at.x)); // 101 / 2 loses the half pixel
    EXPECT_EQ(25.0, pixels(at.y));
    EXPECT_EQ(512.0, pixels(loose->width));
    EXPECT_EQ(512.0, pixels(loose->height));
    const tFixed* st = loose->vertexBuffer->getTextureCoordinates(0);
    // The same corner order as in expectShows(): top left, top right, bottom left, bottom right.
    // The whole texture is shown, neither turned nor flipped.
    const double corners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(corners[i], pixels(st[i])) << i;
}

TEST(TitleRoundTripTest, ATruncatedFileKeepsItsCompleteEntries)
{
    const std::vector<char> whole = readAll(TitleEnvironment::title / "metadata/alpha.tex");
    // A block opens with a length byte, the atlas name and a four-byte entry count. The name has
    // 19 characters, so the block header takes 1 + 19 + 4 = 24 bytes.
    const std::size_t block = 1 + std::string("atlases/alpha_0.png").size() + 4;
    // Entries in file order: tall (4 + 1 + 28 bytes), plain (5 + 1 + 28), dup (3 + 1 + 28).
    const std::size_t tall = block + 1 + 4 + 28, plain = tall + 1 + 5 + 28;
    // The cuts below are only right if the fixture has exactly these three entries: 24 + 33 + 34 +
    // 32 = 123 bytes. This stops the test at once when the fixture changes.
    ASSERT_EQ(plain + 1 + 3 + 28, whole.size());

    // Lengths are chosen so that each cut falls in a different part of the file. A cut between
    // entries leaves no torn entry, yet it still has to be reported because the count promised
    // three.
    const struct
    {
        std::size_t length;
        int entries; // complete entries kept
        bool warned;
    } cuts[] = {
        {0, 0, false},           // empty: nothing, no report
        {5, 0, true},            // inside the atlas name
        {block - 2, 0, true},    // inside the entry count
        {block, 0, true},        // count promises three, none follow
        {tall + 10, 1, true},    // inside the second entry
        {plain, 2, true},        // between entries
        {whole.size(), 3, false} // the whole file
    };
    const fs::path folder = TitleEnvironment::title / "cut";
    for (const auto& cut : cuts)
    {
        SCOPED_TRACE(cut.length);
        writeAll(folder / "alpha.tex", std::vector<char>(whole.begin(), whole.begin() + cut.length));
        Warnings::text().clear();
        SpriteManager manager;
        // The title has a complete "alpha.tex" of its own. Without this folder the manager would
        // read that one and each cut would seem to keep all the entries.
        manager.addMetadataPath(folder.string() + "/");
        manager.addSpriteInfo("alpha.tex");
        EXPECT_EQ(cut.entries >= 1, manager.findSpriteInfo("tall") != nullptr);
        EXPECT_EQ(cut.entries >= 2, manager.findSpriteInfo("plain") != nullptr);
        EXPECT_EQ(cut.entries >= 3, manager.findSpriteInfo("dup") != nullptr);
        EXPECT_EQ(cut.warned, Warnings::text().find((folder / "alpha.tex").string()) != std::string::npos)
            << Warnings::text();
    }

    // A count far larger than the bytes left, then a block with a negative count.
    std::vector<char> bytes(whole.begin(), whole.end());
    // The count is stored with its lowest byte first, so these four bytes make 0x7fffffff, or
    // 2147483647. The reader must stop where the bytes run out, not rely on the count.
    bytes[block - 4] = '\xff';
    bytes[block - 3] = '\xff';
    bytes[block - 2] = '\xff';
    bytes[block - 1] = '\x7f';
    writeAll(folder / "alpha.tex", bytes);
    SpriteManager huge;
    huge.addMetadataPath(folder.string() + "/");
    huge.addSpriteInfo("alpha.tex");
    // "dup" is the last entry in the file, so finding it shows that reading went on to the end of
    // the real data.
    EXPECT_TRUE(huge.findSpriteInfo("dup"));
}

TEST(TitleRoundTripTest, BlocksWithoutEntriesAndTheSearchOrder)
{
    // A block with a negative count has no entries; reading goes on.
    const std::vector<char> negative = {1, 'a', '\xfb', '\xff', '\xff', '\xff', // "a", count -5
                                        1, 'b', 1,      0,      0,      0,      // "b", one entry
                                        2, 'o', 'k',    0,      0,      0,      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0,   0,      0,      0,      0,      0, 0, 0, 0, 0, 0, 0, 0, 0};
    const fs::path folder = TitleEnvironment::title / "added";
    writeAll(folder / "alpha.tex", negative);
    SpriteManager manager;
    manager.addMetadataPath(folder.string() + "/");
    manager.addSpriteInfo("alpha.tex"); // the added folder is searched first
    ASSERT_TRUE(manager.findSpriteInfo("ok"));
    // The entry belongs to the second block. Had the count of -5 upset the reading position,
    // neither the name "ok" nor the atlas "b" would come out right.
    EXPECT_EQ("b", manager.findSpriteInfo("ok")->textureName);
    // The first file found is the only one read: the title's own "alpha.tex", which does list
    // "plain", is not added to it.
    EXPECT_FALSE(manager.findSpriteInfo("plain"));
}

TEST(TitleRoundTripTest, EntriesOffTheAtlasAreLeftOutNamingFileAndEntry)
{
    // The file stores lengths as fixed-point numbers with 16 fraction bits, so 1 << 16 is one
    // pixel.
    const std::int32_t px = 1 << 16, lowest = INT32_MIN, highest = INT32_MAX;
    // An edge may lie exactly on 512 but not beyond it, and nothing may lie below 0, not even by
    // the smallest step, as in "low". The extreme pairs differ by 4294967295, which does not fit
    // in 32 bits, so a check made by plain subtraction could wrap round. "after" shows that
    // reading stays in step past the refused entries.
    const struct
    {
        const char* name;
        std::int32_t flags, x0, x1, y0, y1;
        bool kept;
    } entries[] = {
        {"good", 0, 0, 64 * px, 0, 32 * px, true},          {"wide", 0, 0, 513 * px, 0, 32 * px, false},
        {"left", 0, -px, 10 * px, 0, 32 * px, false},       {"low", 0, 0, 10 * px, 0, -1, false},
        {"extreme", 0, lowest, highest, 0, 32 * px, false}, {"turned extreme", 1, 0, 32 * px, lowest, highest, false},
        {"whole atlas", 1, 0, 512 * px, 0, 512 * px, true}, {"after", 0, 8 * px, 16 * px, 8 * px, 16 * px, true},
    };
    AssetBuild::BinaryWriter out;
    out.putName("atlases/alpha_0.png", "a test name");
    // The count includes the entries that will be refused, since they still take up bytes in the
    // file.
    out.putInt(static_cast<std::int32_t>(std::size(entries)));
    for (const auto& entry : entries)
    {
        out.putName(entry.name, "a test name");
        // Seven numbers of four bytes make the 28 bytes that follow each name: flags, left, right,
        // top, bottom and the layout position.
        for (std::int32_t value : {entry.flags, entry.x0, entry.x1, entry.y0, entry.y1, 10 * px, 20 * px})
            out.putInt(value);
    }
    const fs::path folder = TitleEnvironment::title / "edges";
    writeAll(folder / "alpha.tex", std::vector<char>(out.bytes().begin(), out.bytes().end()));
    Warnings::text().clear();
    SpriteManager manager;
    manager.addMetadataPath(folder.string() + "/");
    manager.addSpriteInfo("alpha.tex");

    const std::string file = (folder / "alpha.tex").string();
    for (const auto& entry : entries)
    {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.kept, manager.findSpriteInfo(entry.name) != nullptr);
        // Stops at "has", leaving the stated reason open. With "entry " directly before the name,
        // the warning for "turned extreme" cannot pass for the one for "extreme".
        const std::string warning = "Sprite metadata " + file + ": entry " + entry.name + " has";
        EXPECT_EQ(!entry.kept, Warnings::text().find(warning) != std::string::npos) << Warnings::text();
    }
    const SpriteInfo& whole = *manager.findSpriteInfo("whole atlas");
    EXPECT_EQ(256.0, pixels(whole.halfWidth));
    EXPECT_EQ(1.0, pixels(whole.texRight));
    SpritePtr sprite = manager.getSprite("whole atlas", PixelFormat::RGBA4444, false);
    EXPECT_EQ(512.0, pixels(sprite->width));
    EXPECT_EQ(512.0, pixels(sprite->height));
}

TEST(TitleRoundTripTest, AMetadataFileThatCannotBeReadIsNamed)
{
    // A folder of the metadata name opens but yields no bytes.
    const fs::path folder = TitleEnvironment::title / "unreadable";
    fs::create_directories(folder / "alpha.tex");
    Warnings::text().clear();
    SpriteManager manager;
    manager.addMetadataPath(folder.string() + "/");
    manager.addSpriteInfo("alpha.tex");
    // The unreadable file still counts as found. The manager does not go on to the title's own
    // "alpha.tex", which would have supplied "plain".
    EXPECT_FALSE(manager.findSpriteInfo("plain"));
    EXPECT_NE(std::string::npos,
              Warnings::text().find("Sprite metadata " + (folder / "alpha.tex").string() + " could not be read"))
        << Warnings::text();
}

TEST(TitleRoundTripTest, AHandMadeRectangleBeyondAnyAtlasIsHeldAtTheLargestSize)
{
    // Skips the metadata reader, which would refuse such a rectangle, and hands it to Sprite
    // directly. The width comes to almost 65536 * 512 pixels, more than the number type can hold,
    // so it must stop at the largest value and not wrap to a negative one. The height is in range
    // and stays at 1 * 512.
    SpriteInfo info;
    info.texLeft = tFixed::fromRaw(INT32_MIN);
    info.texRight = tFixed::fromRaw(INT32_MAX);
    info.texBottom = tFixed::fromRaw(1 << 16);
    Warnings::text().clear();
    Sprite sprite(info, TexturePtr(), false);
    EXPECT_EQ(INT32_MAX, sprite.width.raw());
    EXPECT_EQ(512.0, pixels(sprite.height));
    EXPECT_NE(std::string::npos, Warnings::text().find("held at the largest")) << Warnings::text();
}

// The statement runs in a child process, so its end does not take the other tests with it.
// GoogleTest runs suites whose names end in "DeathTest" before the rest.
TEST(TitleRoundTripDeathTest, MissingMetadataIsFatal)
{
    EXPECT_DEATH(
        {
            SpriteManager manager;
            manager.addSpriteInfo("nothere.tex");
        },
        "Could not find the requested metadata nothere.tex");
}

TEST(TitleRoundTripTest, ABadManifestStopsTheBuildNamingTheEntry)
{
    const fs::path out = TitleEnvironment::title / "bad-out";
    try
    {
        AssetBuild::TitleBuilder(std::string(VANDREL_TEST_SOURCE_DIR) + "/BadAssets", out.string(),
                                 {{"ZQRorer.ttf", fontDir + "/DejaVuSans.ttf"}}, "ZQRorer.ttf")
            .build();
        // Reached only if the build returns without an exception, so a manifest that is wrongly
        // accepted fails the test.
        FAIL() << "accepted";
    }
    catch (const AssetBuild::AssetError& error)
    {
        EXPECT_NE(std::string::npos,
                  std::string(error.what()).find("bad.json: sprite 1 \"twice.png\": duplicate sprite name"))
            << error.what();
    }
    // The error has to come before the scene's metadata is written. Otherwise a failed build would
    // leave a file that the engine could load.
    EXPECT_FALSE(fs::exists(out / "metadata/bad.tex"));
}
