// Characters drawn from their figure: each animation moves only the parts it is about,
// builds repeat byte for byte, and an artist's picture replaces a drawn one only at the
// same size.

#include "AssetErrorMessage.h"
#include "CharacterManifest.h"
#include "Painter.h"
#include "TempFolder.h"
#include "TitleBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace AssetBuild;

namespace
{

const std::string font = std::string(VANDREL_TEST_FONT_DIR) + "/DejaVuSans.ttf";

// A kid the size of the game's, drawn at scale 1: the head spans y 10 to 50, the eyes
// sit near y 28 and the mouth near y 40.
const char* const KidSource = R"({"characters": [
    {"name": "kid", "figure": "kid", "shape": "round", "feature": "antenna", "size": [64, 100],
     "fill": "#e8743b", "outline": "#7a3210", "accent": "#4fc3f7",
     "animations": [{"folder": "k", "name": "idle", "frames": 4}, {"folder": "k", "name": "lipflap", "frames": 3},
                    {"folder": "k", "name": "blink", "frames": 2}, {"folder": "k", "name": "wave", "frames": 4}]}]})";

struct Box
{
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1; // inclusive; empty while right < left
    bool empty() const { return right < left; }
};

Box differences(const Canvas& a, const Canvas& b)
{
    Box box;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const Color p = a.get(x, y), q = b.get(x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a)
            {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    return box;
}

std::map<std::string, Canvas> drawnFrames(const std::string& source)
{
    SceneManifest scene;
    scene.scene = "kids";
    CharacterManifest::parse(source, "kid.json").addFrames(scene);
    Painter painter(font);
    std::map<std::string, Canvas> frames;
    for (const SpriteSource& sprite : scene.sprites)
        frames.emplace(sprite.name, painter.draw(sprite.name, sprite.width, sprite.height, sprite.look, sprite.svg));
    return frames;
}

} // namespace

TEST(FigureArtTest, EachAnimationMovesOnlyItsParts)
{
    const std::map<std::string, Canvas> frames = drawnFrames(KidSource);
    const Canvas& rest = frames.at("k/kid_idle_001.png");

    const struct
    {
        const char* animation;
        int frames;
        Box region; // where its frames may differ from the figure at rest
    } cases[] = {
        {"lipflap", 3, Box{22, 34, 42, 50}},
        {"blink", 2, Box{18, 18, 46, 36}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animation);
        for (int k = 1; k <= c.frames; ++k)
        {
            SCOPED_TRACE(k);
            const Box changed = differences(rest, frames.at(CharacterManifest::frameName("k", "kid", c.animation, k)));
            if (changed.empty())
                continue; // a lip flap may pass through the shut mouth
            EXPECT_GE(changed.left, c.region.left);
            EXPECT_LE(changed.right, c.region.right);
            EXPECT_GE(changed.top, c.region.top);
            EXPECT_LE(changed.bottom, c.region.bottom);
        }
    }
    // The mouth opens and closes: the lip flap's frames differ from one another, and the
    // blink's shut eyes differ from the open ones.
    EXPECT_FALSE(differences(frames.at("k/kid_lipflap_001.png"), frames.at("k/kid_lipflap_002.png")).empty());
    EXPECT_FALSE(differences(frames.at("k/kid_lipflap_002.png"), frames.at("k/kid_lipflap_003.png")).empty());
    EXPECT_FALSE(differences(rest, frames.at("k/kid_blink_001.png")).empty());

    // A wave lifts an arm above the shoulders, where the resting figure shows no arm.
    const Box waved = differences(rest, frames.at("k/kid_wave_001.png"));
    ASSERT_FALSE(waved.empty());
    EXPECT_LT(waved.top, 56);
}

// A kid's face takes its own skin colour; a clear thing with a drawing of its own is that
// drawing alone, without the shine a filled thing gets across its top.
TEST(FigureArtTest, AKidsSkinAndAClearDrawingShowAsTheirSourceSays)
{
    const std::map<std::string, Canvas> frames = drawnFrames(R"({"characters": [
        {"name": "kid", "figure": "kid", "size": [64, 100], "fill": "#e8743b", "skin": "#8d5524",
         "animations": [{"folder": "k", "name": "idle", "frames": 1}]},
        {"name": "sail", "figure": "thing", "size": [40, 40], "fill": "#00000000",
         "art": "<rect x='0' y='30' width='40' height='10' fill='#0000ff'/>",
         "animations": [{"folder": "k", "name": "idle", "frames": 1}]}]})");
    const Color forehead = frames.at("k/kid_idle_001.png").get(32, 16);
    EXPECT_EQ(forehead.r, 0x8d);
    EXPECT_EQ(forehead.g, 0x55);
    EXPECT_EQ(forehead.b, 0x24);
    const Canvas& sail = frames.at("k/sail_idle_001.png");
    EXPECT_EQ(sail.get(20, 4).a, 0) << "no shine over the clear part";
    EXPECT_EQ(sail.get(20, 35).b, 255);
}

// A drawer front swings open on its left hinge and shut again; a HUD frame unrolls from
// its middle in "On1" and lights up in "On2"; "On" lights a panel up; "Idle" rests.
TEST(FigureArtTest, DrawersAndHudFramesMoveAsTheirAnimationsSay)
{
    const std::map<std::string, Canvas> frames = drawnFrames(R"({"characters": [
        {"name": "drawer", "figure": "thing", "size": [64, 96], "fill": "#a8683a", "outline": "#5a3418",
         "outlineWidth": 4, "animations": [{"folder": "d", "name": "idle", "frames": 1},
                                           {"folder": "d", "name": "open", "frames": 6},
                                           {"folder": "d", "name": "close", "frames": 6}]},
        {"name": "hud", "figure": "thing", "shape": "bar", "size": [120, 20], "fill": "#202040",
         "outline": "#ffd23f", "outlineWidth": 2,
         "animations": [{"folder": "d", "name": "Idle", "frames": 1}, {"folder": "d", "name": "On", "frames": 3},
                        {"folder": "d", "name": "On1", "frames": 3}, {"folder": "d", "name": "On2", "frames": 3}]}]})");
    // How many columns of the picture the figure covers at mid-height, and from where.
    const auto span = [](const Canvas& c)
    {
        int left = -1, right = -1;
        for (int x = 0; x < c.getWidth(); ++x)
            if (c.get(x, c.getHeight() / 2).a > 128)
            {
                left = left < 0 ? x : left;
                right = x;
            }
        return std::make_pair(left, right);
    };
    const Canvas& shut = frames.at("d/drawer_idle_001.png");
    EXPECT_EQ(span(shut), std::make_pair(0, 63));
    const auto opened = span(frames.at("d/drawer_open_006.png"));
    EXPECT_LE(opened.first, 1) << "the hinge stays on the left";
    EXPECT_LT(opened.second, 16) << "the front has swung open";
    EXPECT_GT(span(frames.at("d/drawer_open_003.png")).second, opened.second);
    EXPECT_TRUE(differences(shut, frames.at("d/drawer_close_006.png")).empty()) << "shut again at the end";
    EXPECT_LT(span(frames.at("d/drawer_close_001.png")).second, 16);

    const Canvas& rest = frames.at("d/hud_Idle_001.png");
    EXPECT_EQ(span(rest), std::make_pair(0, 119));
    const auto unrolling = span(frames.at("d/hud_On1_001.png"));
    EXPECT_GT(unrolling.first, 40);
    EXPECT_LT(unrolling.second, 80);
    EXPECT_FALSE(differences(frames.at("d/hud_On2_001.png"), frames.at("d/hud_On2_002.png")).empty())
        << "it flashes as it lights";
    EXPECT_TRUE(differences(rest, frames.at("d/hud_On2_003.png")).empty());
    EXPECT_FALSE(differences(rest, frames.at("d/hud_On_001.png")).empty()) << "it starts dim";
    EXPECT_TRUE(differences(rest, frames.at("d/hud_On_003.png")).empty());
}

// A look's own drawing stays inside its shape, and its words are written where it places
// them; a word without its place is refused with the picture named.
TEST(FigureArtTest, APicturesDrawingAndWordsGoWhereItsSourceSays)
{
    const SceneManifest scene = Manifest::parseScene(R"({"sprites": [
        {"name": "box.png", "size": [60, 40], "shape": "round", "fill": "#00000000",
         "art": "<rect x='0' y='0' width='60' height='40' fill='#ff0000'/>",
         "words": [{"text": "7", "at": [45, 20], "size": 20, "color": "#ffffff"}]}]})",
                                                     "s", "s.json");
    const SpriteSource& box = scene.sprites.front();
    Painter painter(font);
    const Canvas drawn = painter.draw(box.name, box.width, box.height, box.look, box.svg);
    EXPECT_EQ(drawn.get(0, 0).a, 0) << "the round corner clips the drawing";
    EXPECT_EQ(drawn.get(30, 20).r, 255);
    EXPECT_EQ(drawn.get(30, 20).g, 0);
    Box white;
    for (int y = 0; y < drawn.getHeight(); ++y)
        for (int x = 0; x < drawn.getWidth(); ++x)
            if (drawn.get(x, y).g > 200)
            {
                white.left = std::min(white.left, x);
                white.right = std::max(white.right, x);
                white.top = std::min(white.top, y);
                white.bottom = std::max(white.bottom, y);
            }
    ASSERT_FALSE(white.empty());
    EXPECT_GE(white.left, 38);
    EXPECT_LE(white.right, 52);
    EXPECT_GE(white.top, 8);
    EXPECT_LE(white.bottom, 32);

    const std::string message = messageOf(
        []
        {
            Manifest::parseScene(R"({"sprites": [{"name": "b.png", "size": [4, 4], "words": [{"text": "1"}]}]})", "s",
                                 "s.json");
        });
    EXPECT_NE(message.find("s.json: sprite 0 \"b.png\" \"words\" 0"), std::string::npos) << message;
}

TEST(FigureArtTest, TwoBuildsWriteTheSameBytes)
{
    TempFolder folder;
    const std::string assets = folder / "assets";
    ASSERT_TRUE(TempFolder::write(assets + "/scenes/kids.json", R"({"sprites": [
        {"name": "kids/go_up.png", "size": [56, 28], "shape": "round", "fill": "#f2c12e", "outline": "#ffffff",
         "label": "Go!", "labelColor": "#3a2a00"},
        {"name": "kids/board.png", "size": [40, 40], "fill": "#203020", "checker": {"cell": 5, "color": "#ffffff40"}}]})"));
    ASSERT_TRUE(TempFolder::write(assets + "/characters/kids.json", KidSource));

    std::map<std::string, std::string> first;
    for (const char* title : {"one", "two"})
    {
        TitleBuilder(assets, folder / title, {{"ZQRorer.ttf", font}}, "ZQRorer.ttf").build();
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder / title))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder / title).string()] = TempFolder::read(entry.path().string());
        if (first.empty())
        {
            first = files;
            ASSERT_TRUE(first.count("images/atlases/kids_0.png"));
            ASSERT_TRUE(first.count("metadata/kids.chr"));
            continue;
        }
        ASSERT_EQ(first.size(), files.size());
        for (const auto& file : first)
            EXPECT_TRUE(file.second == files[file.first]) << file.first << " differs between two builds";
    }
}

TEST(FigureArtTest, AnArtistsPictureReplacesADrawnOneOfTheSameSize)
{
    TempFolder folder;
    Painter painter(font);
    painter.setArtFolder(folder / "art");
    Look look;
    look.fill = Color{10, 20, 30, 255};

    Canvas drawing(6, 4);
    drawing.fill(0, 0, 6, 4, Color{200, 100, 50, 128});
    TitleBuilder::writePng(drawing, folder / "art/kids/sign.png");
    const Canvas used = painter.draw("kids/sign.png", 6, 4, look, "");
    EXPECT_TRUE(used.pixels() == drawing.pixels());
    // Without a file of its name, the picture is drawn.
    EXPECT_EQ(10, painter.draw("kids/other.png", 6, 4, look, "").get(3, 2).r);

    const std::string refused = messageOf([&] { painter.draw("kids/sign.png", 8, 4, look, ""); });
    EXPECT_NE(std::string::npos, refused.find("art/kids/sign.png: is 6x4, but \"kids/sign.png\" is drawn at 8x4"))
        << refused;
}
