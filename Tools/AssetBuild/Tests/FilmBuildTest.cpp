// The title's films: built from the real "films.json" with the real speech synthesiser,
// read back by the video service's own decoder.

#include "AssetErrorMessage.h"
#include "Canvas.h"
#include "CharacterManifest.h"
#include "FilmBuilder.h"
#include "FilmManifest.h"
#include "Manifest.h"
#include "Painter.h"
#include "SoundManifest.h"
#include "SpeechManifest.h"
#include "SpeechSynthesiser.h"
#include "TempFolder.h"
#include "TheoraFilm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using Tovarin::Quenta::TheoraFilm;

namespace
{

const std::string assetsDir = VANDREL_TEST_ASSETS_DIR;
const std::string font = std::string(VANDREL_TEST_FONT_DIR) + "/DejaVuSans.ttf";

// Gives each test its own scratch folder, since gtest makes a new fixture object for every test.
// Only the first test builds films; the drawing tests call FilmBuilder::drawFrame directly.
class FilmBuild : public ::testing::Test
{
protected:
    // Each call makes a new painter and builder, but calls within one test share the "speech"
    // folder under the root, whichever title folder they write to.
    void build(const fs::path& title)
    {
        fs::create_directories(title);
        AssetBuild::Painter painter(font);
        AssetBuild::FilmBuilder(assetsDir, title.string(), "espeak-ng", (root / "speech").string()).build(painter);
    }

    // Must stay declared before root: members are initialised in the order of declaration, and
    // root is read from this folder.
    TempFolder scratch;
    const fs::path root = scratch.folder();
};

} // namespace

TEST_F(FilmBuild, EachFilmPlaysItsFramesAt12FpsWithItsSpokenLine)
{
    build(root / "title");
    const std::string films = assetsDir + "/films.json";
    const std::vector<AssetBuild::FilmSource> sources =
        AssetBuild::FilmManifest::parse(AssetBuild::Manifest::readFile(films), films);
    const std::string speechPath = assetsDir + "/speech.json";
    const AssetBuild::SpeechManifest speech =
        AssetBuild::SpeechManifest::parse(AssetBuild::Manifest::readFile(speechPath), speechPath);
    AssetBuild::Painter painter(font);

    // The rows must follow the order of "films.json", because the loop pairs row i with source i
    // and stops if the file names differ.
    const struct
    {
        const char* file;
        const char* line;
        const char* voice;
    } cases[] = {{"KVBIntroMaths-12fps_a2v7.ogg", "Maths", "en-gb"}, {"KVBIntroMath-12fps_a2v7.ogg", "Math", "en-us"}};
    // Stops the test before the loop indexes the sources, which would read past the end of a
    // shorter list.
    ASSERT_EQ(sources.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(cases[i].file);
        ASSERT_EQ(sources[i].file, cases[i].file);
        EXPECT_EQ(sources[i].speech, cases[i].line);
        TheoraFilm film;
        std::string error;
        ASSERT_TRUE(film.open((root / "title" / cases[i].file).string(), error)) << error;
        EXPECT_EQ(film.getWidth(), 320);
        EXPECT_EQ(film.getHeight(), 240);
        EXPECT_EQ(film.getFpsNumerator(), 12u);
        EXPECT_EQ(film.getFpsDenominator(), 1u);
        // 48 frames at 12 a second make a film of 4 seconds.
        EXPECT_EQ(film.countFrames(), 48u);

        // A frame mid-film is the drawn one, but for the codec's loss.
        ASSERT_TRUE(film.decodeTo(24));
        // Four bytes a pixel, with rows 320 * 4 = 1280 bytes apart, the same layout as the canvas
        // pixels it is compared with below.
        std::vector<std::uint8_t> decoded(320 * 240 * 4);
        film.convert(decoded.data(), 320, 240, 320 * 4);
        const auto cast = AssetBuild::CharacterManifest::load(assetsDir, sources[i].cast).characters;
        const AssetBuild::Canvas frame = AssetBuild::FilmBuilder::drawFrame(sources[i], 24, cast, painter);
        const std::vector<std::uint8_t>& drawn = frame.pixels();
        // Sums the difference over three channels and skips the fourth byte, the alpha. The limit
        // is a mean, since the codec changes single pixels by more or less: over 320 * 240 * 3 =
        // 230400 samples, a mean of 4 is a sum of 921600.
        long long difference = 0;
        for (std::size_t p = 0; p < drawn.size(); p += 4)
            for (int c = 0; c < 3; ++c)
                difference += std::abs(int(drawn[p + c]) - int(decoded[p + c]));
        EXPECT_LT(double(difference) / (320 * 240 * 3), 4.0) << "mean difference a channel";
        // Frames count from 0, so 47 is the last of the 48 and asking for 48 must fail. The calls
        // go forward from frame 24, decoded above.
        EXPECT_TRUE(film.decodeTo(47));
        EXPECT_FALSE(film.decodeTo(48));

        // The soundtrack is the line in its voice, no longer and no shorter.
        const AssetBuild::Speaker& speaker = speech.speakerFor(cases[i].file, cases[i].file);
        // Only the first five characters are compared, so the manifest may add a variant after the
        // language and region.
        EXPECT_EQ(speaker.voice.substr(0, 5), cases[i].voice);
        fs::create_directories(root / "again");
        // The line is spoken again in a folder of its own, so the expected length does not come
        // from anything the build left in its "speech" folder.
        const std::vector<float> line = AssetBuild::SpeechSynthesiser("espeak-ng", (root / "again").string())
                                            .synthesise({cases[i].file, cases[i].line, speaker}, cases[i].file);
        // At least a fifth of a second of sound, so that an empty line and an empty soundtrack
        // cannot agree in the length check that follows.
        EXPECT_GT(line.size(), std::size_t(AssetBuild::SoundManifest::Rate / 5));
        // The number of samples divided by the rate gives seconds, and the two lengths must agree
        // to a millisecond.
        EXPECT_NEAR(film.getSoundtrackSeconds(), double(line.size()) / AssetBuild::SoundManifest::Rate, 0.001);
        EXPECT_FALSE(film.getSoundtrack().empty());
    }

    // Every build writes the same bytes.
    build(root / "second");
    for (const auto& c : cases)
        EXPECT_EQ(TempFolder::read((root / "second" / c.file).string()),
                  TempFolder::read((root / "title" / c.file).string()))
            << c.file;
}

TEST(FilmManifest, RejectsBadEntriesWithTheEntryNamed)
{
    // Each message is a fragment looked for anywhere in the error. Entries are counted from 1, so
    // the repeated name is reported on film 2. The height 250 fails because it is 15 * 16 + 10,
    // while the width 320 is 20 * 16.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"films": {}})", "f.json: the manifest holds one key, \"films\", a list"},
        {R"({"films": [{"file": "a.ogv", "title": "A"}]})", "film 1 \"a.ogv\": \"file\" must be a plain file name"},
        {R"({"films": [{"file": "a/b.ogg", "title": "A"}]})", "\"file\" must be a plain file name ending in \".ogg\""},
        {R"({"films": [{"file": "a.ogg", "title": "A"}, {"file": "a.ogg", "title": "B"}]})",
         "film 2 \"a.ogg\": duplicate film name"},
        {R"({"films": [{"file": "a.ogg"}]})", "film 1 \"a.ogg\": \"title\" must be a text"},
        {R"({"films": [{"file": "a.ogg", "title": "A", "size": [320, 250]}]})", "\"size\" must be multiples of 16"},
        {R"({"films": [{"file": "a.ogg", "title": "A", "fps": 0}]})", "\"fps\" must be a whole number from 1 to 60"},
        {R"({"films": [{"file": "a.ogg", "title": "A", "frames": 1.5}]})", "\"frames\" must be a whole number"},
        {R"({"films": [{"file": "a.ogg", "title": "A", "speech": ""}]})", "\"speech\" must be a text"},
        {R"({"films": [{"file": "a.ogg", "title": "A", "sound": "x"}]})", "unknown field \"sound\""},
    };
    for (const auto& c : cases)
    {
        // The text is parsed from memory; "f.json" is only the name the errors carry. An entry
        // wrongly accepted gives a message without the fragment, so it fails too.
        const std::string message = messageOf([&] { AssetBuild::FilmManifest::parse(c.json, "f.json"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << c.json << "\n" << message;
    }
}

TEST_F(FilmBuild, TheCastStandsAsTheirFiguresAndNoFrameNumberIsDrawn)
{
    const std::string films = assetsDir + "/films.json";
    const AssetBuild::FilmSource source =
        AssetBuild::FilmManifest::parse(AssetBuild::Manifest::readFile(films), films).front();
    ASSERT_EQ(source.cast, "menu");
    const auto cast = AssetBuild::CharacterManifest::load(assetsDir, source.cast).characters;
    // The thirds of the stage measured below assume exactly three figures.
    ASSERT_EQ(cast.size(), 3u);
    AssetBuild::Painter painter(font);
    // Drawn with an empty cast, this is the bare background that the corner of each later frame is
    // held against.
    const AssetBuild::Canvas floor = AssetBuild::FilmBuilder::drawFrame(source, 0, {}, painter);
    // The first frame, an early one and the last, so that a number changing with the frame would
    // show in at least one of them.
    for (int index : {0, 9, source.frames - 1})
    {
        SCOPED_TRACE(index);
        const AssetBuild::Canvas frame = AssetBuild::FilmBuilder::drawFrame(source, index, cast, painter);
        // The bottom-right corner is the bare floor: no counter runs there.
        for (int y = source.height - 30; y < source.height; ++y)
            for (int x = source.width - 50; x < source.width; ++x)
                ASSERT_EQ(frame.pixels()[std::size_t(y * source.width + x) * 4],
                          floor.pixels()[std::size_t(y * source.width + x) * 4])
                    << "at " << x << ", " << y;
    }
    // At the end each one stands in its third of the stage in its own body colour.
    const AssetBuild::Canvas last = AssetBuild::FilmBuilder::drawFrame(source, source.frames - 1, cast, painter);
    for (std::size_t k = 0; k < cast.size(); ++k)
    {
        SCOPED_TRACE(cast[k].name);
        const AssetBuild::Color body = cast[k].figure.look.fill;
        int seen = 0;
        // Multiplying before dividing leaves no column out: at a width of 320 the thirds are 0 to
        // 105, 106 to 212 and 213 to 319.
        for (int y = 0; y < source.height; ++y)
            for (int x = int(k) * source.width / 3; x < int(k + 1) * source.width / 3; ++x)
            {
                const AssetBuild::Color p = last.get(x, y);
                // Adds 1 when the three channel differences sum to less than 12, so being off by
                // 3, 4 and 4 still counts as the body colour. The threshold of 200 below keeps a
                // few stray pixels from passing for a figure.
                seen += std::abs(p.r - body.r) + std::abs(p.g - body.g) + std::abs(p.b - body.b) < 12;
            }
        EXPECT_GT(seen, 200) << "pixels of the figure's body colour";
    }
}

// A film with a line: its cast stand in place from the start and move their mouths, and
// nothing else, while the line plays; after it they stand as in a silent frame.
TEST_F(FilmBuild, TheCastMoveTheirMouthsWhileTheLinePlays)
{
    const std::string films = assetsDir + "/films.json";
    const AssetBuild::FilmSource source =
        AssetBuild::FilmManifest::parse(AssetBuild::Manifest::readFile(films), films).front();
    // The frames compared below differ only at the mouths if the cast stand in the same place in
    // both, which holds for a film with a line.
    ASSERT_FALSE(source.speech.empty());
    const auto cast = AssetBuild::CharacterManifest::load(assetsDir, source.cast).characters;
    AssetBuild::Painter painter(font);
    // The number of frames the line lasts: frames 0 to 2 speak and frame 3 is the first after it.
    const int speaking = 3;
    const int figureHeight = source.height * 3 / 8;
    // With a height of 240 the figures are 90 high and top is 180 - 90 + 22 = 112, so changes are
    // allowed only in rows 112 to 156. This repeats the builder's layout and must change along
    // with it.
    const int top = source.height * 3 / 4 - figureHeight + figureHeight / 4; // where the figures stand
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        const AssetBuild::Canvas talking = AssetBuild::FilmBuilder::drawFrame(source, index, cast, painter, speaking);
        // The same frame with a line of no length, so any pixel that differs comes from the
        // speaking alone.
        const AssetBuild::Canvas still = AssetBuild::FilmBuilder::drawFrame(source, index, cast, painter, 0);
        int changed = 0;
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x)
            {
                const AssetBuild::Color p = talking.get(x, y), q = still.get(x, y);
                if (p.r == q.r && p.g == q.g && p.b == q.b)
                    continue;
                ++changed;
                // The faces are in the upper half of each figure.
                ASSERT_GE(y, top) << "at " << x << ", " << y;
                ASSERT_LT(y, top + figureHeight / 2) << "at " << x << ", " << y;
            }
        // The count covers the whole picture, an average of more than four pixels for each of the
        // three mouths; it does not check them one by one.
        EXPECT_GT(changed, 3 * 4) << "pixels of the three mouths";
    }
    // The index equals the length of the line, which is the boundary: an off-by-one in the builder
    // would leave a mouth moving here. The whole pixel buffers must match, alpha included.
    const AssetBuild::Canvas after = AssetBuild::FilmBuilder::drawFrame(source, speaking, cast, painter, speaking);
    EXPECT_EQ(after.pixels(), AssetBuild::FilmBuilder::drawFrame(source, speaking, cast, painter, 0).pixels());
}
