// Characters from scene files: the built title's scenes, character files written by the
// asset build and read back, and damaged files.

#include "CharacterFixture.h"
#include "TempFolder.h"

#include "CSystemData.h"
#include "CharacterFileWriter.h"
#include "CharacterManifest.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/TraceListener.h"
#include "Vandrel/Framework/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace Vandrel;
using namespace CharacterFixture;
using AssetBuild::CharacterFileWriter;

namespace
{

// Warnings written since the last take().
class Warnings : public TraceListener
{
public:
    // The first call creates and registers the listener, so recording starts there and that call
    // returns an empty list. The listener is left allocated because Debug goes on using it.
    // Swapping empties the stored list, so the next call returns just what was written in between.
    static std::vector<std::string> take()
    {
        static Warnings* installed = nullptr;
        if (!installed)
        {
            installed = new Warnings;
            Debug::addListener(installed);
        }
        std::vector<std::string> taken;
        taken.swap(installed->messages);
        return taken;
    }

private:
    // Private, so take() is the one place that creates a listener and there is a single list to
    // read.
    Warnings() : TraceListener(DebugLevel::Warning) {}
    void writeMessage(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

// A folder of its own per test, as a metadata root searched before the title's.
class SceneCharacterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The title's folder is set before a test creates its scene manager, so that the built
        // scenes can be found.
        CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR);
        folder = scratch.folder();
        // Also installs the listener on first use; otherwise the first test would miss its
        // warnings.
        Warnings::take();
    }
    // Ends with a separator, which the expected messages depend on when they add a file name
    // straight to it.
    std::string root() const { return scratch.folder(); }

    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        // Binary mode keeps the bytes unchanged on every platform, and truncating matters because
        // "test.chr" is written again and again: a shorter file must not keep the tail of a longer
        // one. The stream closes on return, before the file is read.
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The names read from `bytes` as a character file of a fresh scene manager.
    std::vector<std::string> readBack(const std::vector<std::uint8_t>& bytes, SceneManager& scenes) const
    {
        // The file must be complete and its folder known before addCharacterInfo() looks the name
        // up.
        write("test.chr", bytes);
        scenes.addMetadataPath(root());
        scenes.addCharacterInfo("test.chr");
        // Names come out in the order of the map's keys, not in file order, and the expected lists
        // are sorted to match.
        std::vector<std::string> names;
        for (const auto& entry : scenes.characterInfos)
            names.push_back(entry.first);
        return names;
    }

    TempFolder scratch;
    std::filesystem::path folder; // the scratch folder
};

// Lets a test spell out its animations as a braced list inside a call; an empty list gives an
// empty vector.
std::vector<CharacterFileWriter::Animation> animations(std::initializer_list<CharacterFileWriter::Animation> list)
{
    return list;
}

} // namespace

TEST_F(SceneCharacterTest, BuiltScenesGiveCharactersWithEveryFrame)
{
    SceneManager scenes;
    scenes.addSceneInfo("dorrat");
    scenes.addSceneInfo("charactertest");

    // The logo of the scene registered first wins over the later one of the same name.
    const SceneManager::CharacterInfo& logo = scenes.characterInfos.at("logo");
    ASSERT_EQ(3u, logo.animations.size());
    EXPECT_EQ("on", logo.animations[0].name);
    EXPECT_EQ("dorrat", logo.animations[0].folder);
    EXPECT_EQ(8, logo.animations[0].frameCount);
    EXPECT_EQ("idle", logo.animations[1].name);
    EXPECT_EQ("off", logo.animations[2].name);

    CharacterPtr walker = scenes.getCharacter("walker", false);
    ASSERT_TRUE(walker);
    // One child per animation, including "sleep", which has no frames but is still there to be
    // asked for.
    EXPECT_EQ(3, walker->getChildQuantity());
    EXPECT_EQ(6, walker->getAnimation("wave")->getFrameCount());
    EXPECT_EQ(0, walker->getAnimation("sleep")->getFrameCount());
    // Frames are numbered from 001, so six of them end at 006. Finding no 007 shows that the frame
    // count matches the atlas.
    EXPECT_TRUE(scenes.spriteManager.findSpriteInfo("charactertest/walker_wave_006.png"));
    EXPECT_FALSE(scenes.spriteManager.findSpriteInfo("charactertest/walker_wave_007.png"));
    const std::vector<std::string> warnings = Warnings::take();
    // Asserted because the next line reads the first entry. A frame missing from the atlas would
    // have added a warning of its own.
    ASSERT_EQ(1u, warnings.size()); // frames all came from the atlas
    EXPECT_EQ("Animation sleep of character walker has no frames; it will not play\n", warnings[0]);

    // Frames are cut from the atlas at the figure's place, in RGBA4444; backgrounds in RGBA5551.
    SpritePtr frame = boost::dynamic_pointer_cast<Sprite>(walker->getAnimation("wave")->getChild(2));
    ASSERT_TRUE(frame);
    EXPECT_EQ(PixelFormat::RGBA4444, frame->textures[0]->getFormat());
    EXPECT_EQ(240, static_cast<int>(frame->localTransform.getTranslation().x));
    EXPECT_EQ(PixelFormat::RGBA5551, scenes.getBackground("charactertest/background.png")->textures[0]->getFormat());

    // Every call builds an independent figure; unknown names give nothing.
    EXPECT_NE(walker, scenes.getCharacter("walker", true));
    // Building the second walker warned about "sleep" again. That is dropped here so that the next
    // take holds just the message for the unknown name.
    Warnings::take();
    EXPECT_FALSE(scenes.getCharacter("nobody", false));
    EXPECT_EQ(std::vector<std::string>{"Could not load character: nobody\n"}, Warnings::take());

    // Registering a scene again changes no character already known.
    scenes.addSceneInfo("charactertest");
    EXPECT_EQ(3u, scenes.characterInfos.at("logo").animations.size());
}

TEST_F(SceneCharacterTest, CharacterFilesRoundTripThroughTheAssetBuild)
{
    // A name's length is stored in a single byte, so 255 is the longest a record can hold.
    const std::string longName(255, 'n');
    // Covers a folder with a slash and a space, an animation without frames, the highest accepted
    // frame count, 999, and a character without animations.
    const AssetBuild::CharacterManifest manifest = AssetBuild::CharacterManifest::parse(R"({"characters": [
        {"name": "kid one", "size": [8, 8], "animations": [
            {"folder": "kids/a b", "name": "idle", "frames": 12},
            {"folder": "kids", "name": "sleep", "frames": 0},
            {"folder": "kids", "name": "long", "frames": 999}]},
        {"name": "empty", "size": [8, 8], "animations": []}]})",
                                                                                        "test");
    CharacterFileWriter extra;
    extra.add(longName, animations({{longName, longName, 3}}));
    extra.add("kid one", animations({{"elsewhere", "idle", 1}})); // a later record of a known name
    std::vector<std::uint8_t> bytes = manifest.characterFile();
    // Records simply follow one another with nothing around them, so two sets of bytes joined
    // together are still one valid file.
    bytes.insert(bytes.end(), extra.bytes().begin(), extra.bytes().end());

    SceneManager scenes;
    EXPECT_EQ((std::vector<std::string>{"empty", "kid one", longName}), readBack(bytes, scenes));
    EXPECT_TRUE(Warnings::take().empty());
    const SceneManager::CharacterInfo& kid = scenes.characterInfos.at("kid one");
    EXPECT_EQ("kid one", kid.name);
    // The later record of "kid one" has a single animation; three here means that the first record
    // was kept whole, neither replaced nor merged.
    ASSERT_EQ(3u, kid.animations.size());
    // Listed in the order of the manifest, which the file has to preserve because animations are
    // compared by index.
    const struct
    {
        const char* folder;
        const char* name;
        int frames;
    } expected[] = {{"kids/a b", "idle", 12}, {"kids", "sleep", 0}, {"kids", "long", 999}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(expected[i].folder, kid.animations[i].folder);
        EXPECT_EQ(expected[i].name, kid.animations[i].name);
        EXPECT_EQ(expected[i].frames, kid.animations[i].frameCount);
    }
    EXPECT_TRUE(scenes.characterInfos.at("empty").animations.empty());
    EXPECT_EQ(longName, scenes.characterInfos.at(longName).animations[0].folder);

    // A character without animations is an empty figure, not a missing one.
    CharacterPtr empty = scenes.getCharacter("empty", false);
    ASSERT_TRUE(empty);
    EXPECT_EQ(0, empty->getChildQuantity());
}

TEST_F(SceneCharacterTest, DamagedFilesKeepTheRecordsBeforeTheFault)
{
    CharacterFileWriter first, second;
    first.add("first", animations({{"f", "idle", 2}}));
    second.add("second", animations({{"f", "idle", 2}, {"f", "wave", 3}}));
    // Joins the two records so that the size of the first marks the one inner place where a cut
    // falls between records.
    std::vector<std::uint8_t> whole = first.bytes();
    whole.insert(whole.end(), second.bytes().begin(), second.bytes().end());

    // Cut anywhere: whole records stay; a cut inside one is reported with the file.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut)
    {
        // A new manager for each cut, because known characters stay registered and names from an
        // earlier round would otherwise count.
        SceneManager scenes;
        const std::vector<std::string> names =
            readBack(std::vector<std::uint8_t>(whole.begin(), whole.begin() + cut), scenes);
        // A file that is empty or ends exactly between records looks complete, so those three cuts
        // give no warning. Any other cut falls inside a record.
        const bool atBoundary = cut == 0 || cut == first.bytes().size() || cut == whole.size();
        std::vector<std::string> expected;
        // A damaged record is dropped as a whole: a cut after the first animation of "second"
        // still leaves just "first".
        if (cut >= first.bytes().size())
            expected.push_back("first");
        if (cut == whole.size())
            expected.push_back("second");
        EXPECT_EQ(expected, names) << "cut at " << cut;
        const std::vector<std::string> warnings = Warnings::take();
        EXPECT_EQ(atBoundary ? 0u : 1u, warnings.size()) << "cut at " << cut;
        if (!warnings.empty())
        {
            // The warning has to give the full path, since files of the same name can lie in
            // several folders.
            EXPECT_NE(std::string::npos, warnings[0].find(root() + "test.chr")) << warnings[0];
        }
    }

    // More animations than the bytes left could hold: refused before reading them.
    CharacterFileWriter greedy;
    greedy.add("greedy", animations({}));
    std::vector<std::uint8_t> bytes = greedy.bytes();
    // In a record without animations the last four bytes are the count, lowest byte first. Setting
    // the first to 0xFF and the last to 0x7F makes it 0x7F0000FF, a huge but still positive
    // number.
    bytes[bytes.size() - 4] = 0xFF;
    bytes[bytes.size() - 1] = 0x7F;
    // One complete animation follows: folder "f", an empty name and 1 frame. The refusal is thus
    // due to the count, not to a lack of anything to read, and the character is not registered at
    // all.
    bytes.insert(bytes.end(), {1, 'f', 0, 1, 0, 0, 0});
    {
        SceneManager scenes;
        EXPECT_TRUE(readBack(bytes, scenes).empty());
        const std::vector<std::string> warnings = Warnings::take();
        ASSERT_EQ(1u, warnings.size());
        EXPECT_NE(std::string::npos, warnings[0].find("more than the bytes left")) << warnings[0];
    }

    // Negative counts mean no animations; more than 999 frames are left out.
    CharacterFileWriter odd;
    // Has to be added first, as the byte positions changed below are those of the first record.
    odd.add("none", animations({}));
    odd.add("huge", animations({{"f", "many", 1000}, {"f", "idle", 2}}));
    bytes = odd.bytes();
    // Byte 0 is the length, 1 to 4 are the letters of "none" and 5 to 8 the count; with all bits
    // set it reads as -1.
    bytes[5] = bytes[6] = bytes[7] = bytes[8] = 0xFF; // "none" claims -1 animations
    {
        SceneManager scenes;
        // "none" is kept as an empty character, and reading goes on correctly with the record
        // right after it.
        EXPECT_EQ((std::vector<std::string>{"huge", "none"}), readBack(bytes, scenes));
        // The animation with 1000 frames is skipped by itself; the one after it in the same record
        // is still read.
        ASSERT_EQ(1u, scenes.characterInfos.at("huge").animations.size());
        EXPECT_EQ("idle", scenes.characterInfos.at("huge").animations[0].name);
        const std::vector<std::string> warnings = Warnings::take();
        ASSERT_EQ(1u, warnings.size());
        EXPECT_NE(std::string::npos, warnings[0].find("1000 frames")) << warnings[0];
    }
}

TEST_F(SceneCharacterTest, AFolderAddedLaterShadowsTheTitlesFile)
{
    CharacterFileWriter mine;
    mine.add("mine", animations({}));
    // Uses the name of a file the title has as well, so the lookup has two candidates.
    write("dorrat.chr", mine.bytes());
    SceneManager scenes;
    scenes.addMetadataPath(root());
    scenes.addCharacterInfo("dorrat.chr");
    // A single entry shows that the first file found is used alone: the title's characters, "logo"
    // among them, are not merged in.
    EXPECT_EQ(1u, scenes.characterInfos.size());
    EXPECT_EQ(1u, scenes.characterInfos.count("mine"));

    // A scene without a character file has no characters, silently.
    SceneManager plain;
    plain.addCharacterInfo("no_such_scene.chr");
    EXPECT_TRUE(plain.characterInfos.empty());
    EXPECT_TRUE(Warnings::take().empty());
}

TEST_F(SceneCharacterTest, AFolderAddedToTheSpriteManagerServesCharacterFilesToo)
{
    CharacterFileWriter mine;
    mine.add("mine", animations({}));
    write("dorrat.chr", mine.bytes());
    SceneManager scenes;
    // The folder is given to the sprite manager, not to the scene manager, and the character
    // lookup must still search it.
    scenes.spriteManager.addMetadataPath(root());
    scenes.addSceneInfo("dorrat"); // the ".tex" only in the title's folder, the ".chr" in both
    EXPECT_EQ(1u, scenes.characterInfos.size());
    EXPECT_EQ(1u, scenes.characterInfos.count("mine"));
    EXPECT_TRUE(Warnings::take().empty());

    // A character file that opens but cannot be read is named.
    std::filesystem::create_directories(folder / "broken.chr");
    // A directory now has this name. On Linux a file stream can open it, and the failure shows
    // just at the first read, so it is a different case from a missing file, which is passed over
    // silently.
    scenes.addCharacterInfo("broken.chr");
    EXPECT_EQ(
        std::vector<std::string>{"Character file " + root() + "broken.chr could not be read; it adds no characters\n"},
        Warnings::take());
}

TEST_F(SceneCharacterTest, FrameNumbersCountUpWithCarry)
{
    SceneManager scenes;
    // The path goes in naming the first frame and comes out naming the one after the last: 1 + 9 =
    // 10 carries into the second digit, 1 + 100 = 101 into the third. The cases ask for 0 + 9 + 12
    // + 100 = 121 frames, which is the number of warnings expected at the end, with a repeated
    // path counted each time.
    const struct
    {
        int frames;
        const char* after;
    } cases[] = {{0, "f/c_a_001.png"}, {9, "f/c_a_010.png"}, {12, "f/c_a_013.png"}, {100, "f/c_a_101.png"}};
    for (const auto& c : cases)
    {
        // Set anew for each case, because getAnimation() advances the string it is given.
        std::string path = "f/c_a_001.png";
        AnimatedSpritePtr animation = scenes.getAnimation(path, c.frames, false);
        EXPECT_EQ(c.after, path);
        EXPECT_EQ(c.frames, animation->getFrameCount());
    }
    // Missing pictures are stand-ins, each reported by the texture cache.
    EXPECT_EQ(121u, Warnings::take().size());
}

TEST_F(SceneCharacterTest, FlippingAnAnimationTwiceRestoresItsFrames)
{
    SceneManager scenes;
    scenes.addSceneInfo("charactertest");
    // Two figures from the same character, the second built mirrored. They must not share
    // vertices, or flipping one would change the other as well.
    CharacterPtr walker = scenes.getCharacter("walker", false);
    CharacterPtr mirrored = scenes.getCharacter("walker", true);
    // Collects the texture coordinates of the second "idle" frame as raw fixed-point integers, two
    // per vertex, so that figures are compared exactly and not within a tolerance.
    auto coordinates = [](const CharacterPtr& figure)
    {
        SpritePtr frame = boost::dynamic_pointer_cast<Sprite>(figure->getAnimation("idle")->getChild(1));
        const VertexBufferPtr& vertices = frame->vertexBuffer;
        const tFixed* uv = vertices->getTextureCoordinates(0);
        std::vector<std::int32_t> raw;
        for (int i = 0; i < 2 * vertices->getVertexCount(); ++i)
            raw.push_back(uv[i].raw());
        return raw;
    };
    EXPECT_NE(coordinates(walker), coordinates(mirrored));
    // Flipping the mirrored figure back gives exactly the plain coordinates, so no rounding creeps
    // in.
    mirrored->flipTextureAboutVertical("idle");
    EXPECT_EQ(coordinates(walker), coordinates(mirrored));
    // One more flip mirrors this figure again, and a single flip of the plain one must give the
    // same result as building it mirrored.
    mirrored->flipTextureAboutVertical("idle");
    walker->flipTextureAboutVertical("idle");
    EXPECT_EQ(coordinates(walker), coordinates(mirrored));
}
