// The asset build synthesises the sounds of "audio.json" under the title
// folder's "audio/", where the game's audio player looks; libsndfile reads them
// back with the length and rate asked for. A bad entry stops the build.

#include "DecodedSound.h"
#include "Manifest.h"
#include "SoundManifest.h"
#include "TempFolder.h"
#include "TitleBuilder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using AssetBuild::AssetError;
using AssetBuild::SoundManifest;

namespace
{

// Kept as strings so that paths can be joined with +, which two character pointers would not
// allow.
const std::string assetsDir = VANDREL_TEST_ASSETS_DIR;
const std::string fontDir = VANDREL_TEST_FONT_DIR;

// An assets folder with only a sound manifest, and the title folder built from it.
class SoundBuild : public ::testing::Test
{
protected:
    // Creates only the assets folder; each test puts its "audio.json" there before it calls
    // build().
    void SetUp() override { fs::create_directories(root / "assets"); }

    // Lets an AssetError pass through to the caller, so a test can inspect the message of a build
    // that stops.
    void build()
    {
        AssetBuild::TitleBuilder((root / "assets").string(), (root / "title").string(),
                                 {{"ZQRorer.ttf", fontDir + "/DejaVuSans.ttf"}}, "ZQRorer.ttf")
            .build();
    }

    // Has to be declared before root: members are initialised in the order of their declaration,
    // and root takes its path from this one. The folder lasts as long as the fixture object, so
    // each test has its own.
    TempFolder scratch;
    const fs::path root = scratch.folder();
};

TEST_F(SoundBuild, EverySoundOfTheRealManifestDecodesWithItsLengthRateAndFormat)
{
    const fs::path manifest = fs::path(assetsDir) / "audio.json";
    fs::copy_file(manifest, root / "assets" / "audio.json");
    build();

    // The expected values come from parsing the same manifest again, so a sound added to it is
    // tested without a change here.
    const std::vector<AssetBuild::SoundSource> sounds =
        SoundManifest::parse(AssetBuild::Manifest::readFile(manifest.string()), manifest.string());
    for (const AssetBuild::SoundSource& sound : sounds)
    {
        SCOPED_TRACE(sound.file);
        const fs::path file = root / "title" / "audio" / sound.file;
        // Fatal, because there would be nothing to decode after it.
        ASSERT_TRUE(fs::exists(file));
        const DecodedSound decoded = DecodedSound::read(file);
        EXPECT_EQ(decoded.info.samplerate, 22050);
        EXPECT_EQ(decoded.info.channels, 1);
        // Length in frames at 22050 a second: 100 ms is 2205 frames, while 250 ms is 5512.5. A
        // file holds whole frames, so the next line allows a difference of one.
        const double expected = sound.milliseconds * 22050.0 / 1000.0;
        EXPECT_LE(std::fabs(double(decoded.info.frames) - expected), 1.0);
        if (file.extension() == ".ogg")
            EXPECT_EQ(decoded.info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
        else
            EXPECT_EQ(decoded.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        // Silence has to stay exact, even in Ogg files. For the other sounds the peak may differ
        // by 0.1, since Vorbis is lossy and does not give back the same samples.
        if (sound.volume == 0.0)
            EXPECT_EQ(decoded.peak, 0.0f);
        else
            EXPECT_NEAR(decoded.peak, sound.volume, 0.1);
    }

    // What the game opens by name: the logo screen, pausing, the interface effects.
    for (const char* name : {"h_SX_DeveloperLogoSfx_6.ogg", "h_WIXL_PauseSfx_6.wav", "h_WIXL_UnPauseSfx_6.wav",
                             "h_WIXL_WrongAnswerSfx_6.ogg", "h_SX_SelectSfx_6.ogg", "h_WIXL_CorrectAnswerSfx_6.ogg",
                             "h_WIXL_AchievementNtfctnSfx_6.ogg", "h_WIXL_LimitSfx_6.ogg", "h_WIXL_HomeSfx_6.ogg",
                             "h_WIXL_HintButtonSfx_6.ogg", "quarter_second_silence.ogg", "h_SX_MainMenuMusic_6.ogg",
                             "half_second_silence.ogg"})
        EXPECT_TRUE(fs::exists(root / "title" / "audio" / name)) << name;
}

TEST_F(SoundBuild, ABadManifestStopsTheBuildNamingTheFileAndEntry)
{
    const fs::path manifest = root / "assets" / "audio.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // build() reads the file. The first entry is valid and the second has a length of 0, which
    // shows that the message picks out the right one.
    std::ofstream(manifest) << R"({"sounds": [{"file": "a.ogg", "ms": 100, "volume": 0.5, "frequency": 440},
                                               {"file": "b.wav", "ms": 0, "volume": 0.5, "frequency": 440}]})";
    try
    {
        build();
        // Reached only if the build went through. FAIL leaves the test at once.
        FAIL() << "a zero length was accepted";
    }
    catch (const AssetError& error)
    {
        // Here the message starts with the full path of the manifest in the assets folder, and
        // sounds are counted from 1, so the second entry is "sound 2".
        EXPECT_EQ(std::string(error.what()),
                  manifest.string() + ": sound 2 \"b.wav\": \"ms\" must be a whole number from 1 to 60000");
    }
}

// Unlike the scene test, this one compares whole messages, so the file, the entry's number and the
// rule are all fixed. Apart from the fault under test an entry is kept valid: a volume of 0 needs
// no "frequency", which is why the duplicate case gets as far as its second sound. The limit of
// 11025 Hz is half the sample rate of 22050, the highest pitch that rate can carry.
TEST(SoundManifest, RejectsBadEntriesWithTheEntryNamed)
{
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"sounds": 3})", "a.json: \"sounds\" must be a list"},
        {R"({"sounds": [{"file": "x.mp3", "ms": 10, "volume": 0}]})",
         "a.json: sound 1 \"x.mp3\": \"file\" must be a plain file name ending in .ogg or .wav"},
        {R"({"sounds": [{"file": "../x.ogg", "ms": 10, "volume": 0}]})",
         "a.json: sound 1 \"../x.ogg\": \"file\" must be a plain file name ending in .ogg or .wav"},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 0}, {"file": "x.ogg", "ms": 10, "volume": 0}]})",
         "a.json: sound 2 \"x.ogg\": duplicate sound name"},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 1.5, "frequency": 440}]})",
         "a.json: sound 1 \"x.ogg\": \"volume\" must be a number from 0 to 1"},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 0.5}]})",
         "a.json: sound 1 \"x.ogg\": a sound with a volume needs \"frequency\" or \"notes\""},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 0.5, "frequency": 440, "notes": [440]}]})",
         "a.json: sound 1 \"x.ogg\": give \"frequency\" or \"notes\", not both"},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 0.5, "notes": [440, 20000]}]})",
         "a.json: sound 1 \"x.ogg\": a frequency must be a number of Hz above 0 and below 11025"},
        {R"({"sounds": [{"file": "x.ogg", "ms": 10, "volume": 0.5, "pitch": 440}]})",
         "a.json: sound 1 \"x.ogg\": unknown field \"pitch\""},
    };
    for (const auto& bad : cases)
    {
        SCOPED_TRACE(bad.json);
        try
        {
            SoundManifest::parse(bad.json, "a.json");
            // Not fatal, so one entry accepted by mistake does not keep the later cases from
            // running.
            ADD_FAILURE() << "accepted";
        }
        catch (const AssetError& error)
        {
            EXPECT_EQ(std::string(error.what()), bad.message);
        }
    }
}

} // namespace
