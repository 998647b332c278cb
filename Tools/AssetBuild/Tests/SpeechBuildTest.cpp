// The asset build speaks: every line of "speech.json" (and the spoken numbers,
// made by rule) is synthesised under the title's "audio/" in its speaker's
// voice. Most cases run a fake synthesiser script that logs each call, so the
// record of made lines can be checked; one runs the real espeak-ng.

#include "AssetErrorMessage.h"
#include "DecodedSound.h"
#include "Manifest.h"
#include "NumberLines.h"
#include "SpeechManifest.h"
#include "TempFolder.h"
#include "TitleBuilder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace fs = std::filesystem;
using AssetBuild::AssetError;
using AssetBuild::SpeechManifest;

namespace
{

const std::string assetsDir = VANDREL_TEST_ASSETS_DIR;
const std::string fontDir = VANDREL_TEST_FONT_DIR;

// Parses the "speech.json" that ships with the title instead of a fixture. The two tests that use
// it therefore follow the real data: renaming a line or changing a speaker in that file can fail
// them without any change to the code.
SpeechManifest realManifest()
{
    const std::string path = assetsDir + "/speech.json";
    return SpeechManifest::parse(AssetBuild::Manifest::readFile(path), path);
}

// An assets folder holding only "speech.json", built with a fake synthesiser:
// a script that answers "--version" from a file, logs each text it is given,
// copies a half-second 16 kHz WAV to its output, and fails on a text holding
// "FAIL".
class SpeechBuild : public ::testing::Test
{
protected:
    // The script is written last because the sample's and log's paths are pasted into its text.
    // The version is kept in a file of its own, so a test can change what "--version" answers
    // without rewriting the script.
    void SetUp() override
    {
        fs::create_directories(root / "assets");
        writeSample();
        setVersion("fake synthesiser 1.0");
        // The text arrives on standard input and the output path follows "-w". It is logged before
        // the "FAIL" check, so a line that fails still counts as a call. Each text must be a
        // single line, because calls() takes every line of the log as one text. The temporary
        // stream closes at the end of the statement, so the script is complete before it is run.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "if [ \"$1\" = --version ]; then cat '"
                              << (root / "version").string()
                              << "'; exit 0; fi\n"
                                 "out=\n"
                                 "while [ $# -gt 0 ]; do [ \"$1\" = -w ] && out=$2; shift; done\n"
                                 "text=$(cat)\n"
                                 "echo \"$text\" >> '"
                              << log.string()
                              << "'\n"
                                 "case \"$text\" in *FAIL*) echo 'cannot say that' >&2; exit 3;; esac\n"
                                 "cp '"
                              << sample.string() << "' \"$out\"\n";
        // A file made by ofstream has no execute permission, and the build could not start the
        // script by its path without this.
        fs::permissions(script, fs::perms::owner_all);
    }

    // Writes the sound that the script hands back for every text. Its rate differs from the 22050
    // Hz of the finished files, so the build has to resample it before storing it.
    void writeSample()
    {
        SF_INFO info{};
        info.samplerate = 16000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(sample.c_str(), SFM_WRITE, &info);
        // On a null handle this leaves writeSample() with a fatal failure, before the handle can
        // reach the write below.
        ASSERT_NE(file, nullptr);
        // 8000 samples at 16000 a second last half a second. The tone swings to 0.5 of full scale,
        // and both figures are checked again in the built files.
        std::vector<float> tone(8000);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * static_cast<float>(std::sin(2.0 * 3.14159265 * 300.0 * double(i) / 16000.0));
        sf_writef_float(file, tone.data(), static_cast<sf_count_t>(tone.size()));
        // Closing completes the file on disk, which must happen before the script copies it.
        sf_close(file);
    }

    void setVersion(const std::string& version) { std::ofstream(root / "version") << version << "\n"; }

    // Takes the inside of the "lines" array: objects parted by commas, without the brackets. A
    // name starting with "KVB_BN_" gets the narrator unless its entry names a speaker. "british"
    // has no pitch, so the parser has to accept a speaker without one. Each call replaces the
    // whole manifest.
    void writeManifest(const std::string& lines)
    {
        std::ofstream(root / "assets" / "speech.json") << R"({"speakers": {"narrator": {"voice": "en-us", "pitch": 50},
                               "british": {"voice": "en-gb"}},
                  "prefixes": {"KVB_BN_": "narrator"},
                  "lines": [)" << lines << "]}";
    }

    // Makes a new TitleBuilder on each call, so no builder object carries over from one build to
    // the next; the folders under root do. An empty program means the fake script. The synthesiser
    // has to be set before build() runs.
    void build(const std::string& program = "")
    {
        AssetBuild::TitleBuilder builder((root / "assets").string(), (root / "title").string(),
                                         {{"ZQRorer.ttf", fontDir + "/DejaVuSans.ttf"}}, "ZQRorer.ttf");
        builder.setSynthesiser(program.empty() ? script.string() : program);
        builder.build();
    }

    // The texts the synthesiser was given since the last call.
    std::vector<std::string> calls()
    {
        // A missing log reads as no calls, which is how a build that made nothing shows up.
        // Removing the log afterwards makes each call report only the builds since the one before.
        std::vector<std::string> texts;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            texts.push_back(line);
        fs::remove(log);
        // Sorting frees the tests from the order in which the lines were made. Expected lists must
        // be in sorted order too: "one", "three", "two".
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    // The paths below are initialised from this member and from each other, in the order they are
    // declared, so scratch must stay first and root second.
    TempFolder scratch;
    const fs::path root = scratch.folder();
    const fs::path script = root / "fake-espeak";
    const fs::path log = root / "calls.log";
    const fs::path sample = root / "sample.wav";
};

// Covers both file endings and both ways to get a speaker: the first two lines by prefix, the
// third by name.
const char* const ThreeLines = R"({"file": "KVB_BN_0001.ogg", "text": "one"},
                                  {"file": "KVB_BN_0002.wav", "text": "two"},
                                  {"file": "KVB_BN_0003.ogg", "text": "three", "speaker": "british"})";

// Runs one title folder through a chain of builds, changing one input before each and reading from
// the log which lines were made again. Each step starts from the state the last one left, so the
// order matters, and calls() must be read after every build or its texts would spill into the next
// check.
TEST_F(SpeechBuild, MakesOnlyTheLinesWhoseTextSpeakerOrSynthesiserChanged)
{
    writeManifest(ThreeLines);
    build();
    EXPECT_EQ(calls(), (std::vector<std::string>{"one", "three", "two"}));
    for (const char* name : {"KVB_BN_0001.ogg", "KVB_BN_0002.wav", "KVB_BN_0003.ogg"})
    {
        SCOPED_TRACE(name);
        const DecodedSound decoded = DecodedSound::read(root / "title" / "audio" / name);
        // The sample's half second becomes 22050 / 2 = 11025 frames. The small allowances cover
        // rounding in the resampling and the loss in Vorbis coding.
        EXPECT_EQ(decoded.info.samplerate, 22050);
        EXPECT_EQ(decoded.info.channels, 1);
        EXPECT_NEAR(double(decoded.info.frames), 11025.0, 2.0); // half a second, brought from 16 kHz
        EXPECT_NEAR(decoded.peak, 0.5, 0.1);
    }
    // Kept to compare with the same line after its file has been deleted and made again.
    const std::string first = TempFolder::read((root / "title" / "audio" / "KVB_BN_0001.ogg").string());

    build();
    EXPECT_TRUE(calls().empty()) << "nothing changed";

    writeManifest(R"({"file": "KVB_BN_0001.ogg", "text": "one"},
                     {"file": "KVB_BN_0002.wav", "text": "two, again"},
                     {"file": "KVB_BN_0003.ogg", "text": "three", "speaker": "british"})");
    build();
    EXPECT_EQ(calls(), (std::vector<std::string>{"two, again"}));

    // Only the third line's "speaker" is gone. Its name then falls to the "KVB_BN_" prefix, which
    // moves it from the en-gb voice to the narrator's en-us with its text unchanged.
    writeManifest(R"({"file": "KVB_BN_0001.ogg", "text": "one"},
                     {"file": "KVB_BN_0002.wav", "text": "two, again"},
                     {"file": "KVB_BN_0003.ogg", "text": "three"})");
    build();
    EXPECT_EQ(calls(), (std::vector<std::string>{"three"})) << "its voice changed";

    // The record still describes this line correctly, so comparing text and voice alone would skip
    // it. The build must also notice that the finished file is absent.
    fs::remove(root / "title" / "audio" / "KVB_BN_0001.ogg");
    build();
    EXPECT_EQ(calls(), (std::vector<std::string>{"one"})) << "its file was gone";
    EXPECT_EQ(TempFolder::read((root / "title" / "audio" / "KVB_BN_0001.ogg").string()), first)
        << "the same line gives the same bytes";

    // The script and the manifest stay as they were; only the answer to "--version" differs, and
    // that alone must make all three lines out of date.
    setVersion("fake synthesiser 2.0");
    build();
    EXPECT_EQ(calls().size(), 3u) << "a new synthesiser makes every line again";

    // The record lies in the work folder, not among the title's sounds. The build has to carry on
    // as if there were no record, since an exception here would fail the test.
    std::ofstream(AssetBuild::TitleBuilder::speechWorkDir((root / "title").string()) + "/record.json", std::ios::trunc)
        << "{not json";
    build();
    EXPECT_EQ(calls().size(), 3u) << "a damaged record makes every line again";
}

TEST_F(SpeechBuild, AFailingLineIsNamedAndTheOthersAreKept)
{
    writeManifest(R"({"file": "KVB_BN_0001.ogg", "text": "one"},
                     {"file": "KVB_BN_0002.wav", "text": "FAIL here"},
                     {"file": "KVB_BN_0003.ogg", "text": "three", "speaker": "british"})");
    // The message joins what the user needs to find the line: the manifest's path, the line's file
    // name, the program, its exit status and what it wrote to standard error. The last two come
    // from the script's "exit 3" and its echo.
    const std::string message = messageOf([this] { build(); });
    EXPECT_EQ(message, (root / "assets" / "speech.json").string() +
                           ": line \"KVB_BN_0002.wav\": the speech synthesiser \"" + script.string() +
                           "\" failed (exit status 3): cannot say that");
    // Three calls mean that the failure did not keep the other lines from being tried. The failing
    // text is among them, as the script logs before it fails.
    EXPECT_EQ(calls().size(), 3u);

    writeManifest(ThreeLines);
    build();
    // Only the mended line is made. "one" and "three" would appear here too if the failed build
    // had not recorded the lines that succeeded.
    EXPECT_EQ(calls(), (std::vector<std::string>{"two"}));
}

TEST_F(SpeechBuild, AMissingSynthesiserStopsTheBuildNamingThePackage)
{
    writeManifest(ThreeLines);
    // Unlike the failure of a single line, this message names neither the manifest nor a line. The
    // words in brackets are the system's text for a missing file.
    EXPECT_EQ(messageOf([this] { build("/nowhere/espeak-ng"); }),
              "the speech synthesiser \"/nowhere/espeak-ng\" cannot be run (No such file or directory): install the "
              "package \"espeak-ng\" (bash Tools/setup)");

    // Without spoken lines no synthesiser is needed.
    fs::remove(root / "assets" / "speech.json");
    EXPECT_NO_THROW(build("/nowhere/espeak-ng"));
}

TEST_F(SpeechBuild, ALineMayNotShareItsNameWithATone)
{
    writeManifest(ThreeLines);
    // Tones and speech both end up under "audio/", so one name in both manifests would mean two
    // sounds for one file. The build refuses this and reports it against the speech line.
    std::ofstream(root / "assets" / "audio.json")
        << R"({"sounds": [{"file": "KVB_BN_0002.wav", "ms": 10, "volume": 0}]})";
    EXPECT_EQ(messageOf([this] { build(); }), (root / "assets" / "speech.json").string() +
                                                  ": line \"KVB_BN_0002.wav\": audio.json makes a sound of that name");
}

// Needs espeak-ng to be installed. It checks what the fake script cannot: that the real program
// accepts the way it is called and gives audible speech.
TEST_F(SpeechBuild, EspeakNgSaysALineAt22050HzMono)
{
    writeManifest(R"({"file": "KVB_BN_0702.ogg", "text": "Let's play!"})");
    build("espeak-ng");
    const fs::path file = root / "title" / "audio" / "KVB_BN_0702.ogg";
    const DecodedSound decoded = DecodedSound::read(file);
    EXPECT_EQ(decoded.info.samplerate, 22050);
    EXPECT_EQ(decoded.info.channels, 1);
    EXPECT_EQ(decoded.info.format, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // The bounds are wide because the exact length is up to the synthesiser. At 22050 Hz they
    // allow from 6615 to 66150 frames, and the peak check below rules out silence.
    const double seconds = double(decoded.info.frames) / 22050.0;
    EXPECT_GT(seconds, 0.3);
    EXPECT_LT(seconds, 3.0);
    EXPECT_GT(decoded.peak, 0.1);

    // The same line built elsewhere gives the same bytes.
    const std::string bytes = TempFolder::read(file.string());
    // Both the sounds and the work folder with its record have to go, so that nothing from the
    // first build can be reused and the bytes compared really come from a second synthesis.
    fs::remove_all(root / "title");
    fs::remove_all(AssetBuild::TitleBuilder::speechWorkDir((root / "title").string()));
    build("espeak-ng");
    EXPECT_EQ(TempFolder::read(file.string()), bytes);
}

TEST(SpeechManifest, RejectsBadEntriesWithTheEntryNamed)
{
    // The inside of a valid manifest without its outer braces. Cases that test a line add "{" in
    // front and their own "lines" behind, which leaves the line as the only thing wrong.
    const std::string speakers = R"("speakers": {"n": {"voice": "en-us"}}, "prefixes": {"KVB_": "n"})";
    // Line numbers in the messages count from 1. With "numbers" true, the lines made by rule join
    // the listed ones: "V9BN_OT_07_2.ogg" is a duplicate though it is listed once, and
    // "RW5_BN1538.ogg" needs a matching prefix though it is not listed at all.
    const struct
    {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"prefixes": {}, "lines": []})", "s.json: \"speakers\" must be an object of named speakers"},
        {R"({"speakers": {"n": {"voice": "-x"}}, "prefixes": {}, "lines": []})",
         "s.json: speaker \"n\": \"voice\" must be a synthesiser voice name such as \"en-us+f3\""},
        {R"({"speakers": {"n": {"voice": "en us"}}, "prefixes": {}, "lines": []})",
         "s.json: speaker \"n\": \"voice\" must be a synthesiser voice name such as \"en-us+f3\""},
        {R"({"speakers": {"n": {"voice": "en", "pitch": 100}}, "prefixes": {}, "lines": []})",
         "s.json: speaker \"n\": \"pitch\" must be a whole number from 0 to 99"},
        {R"({"speakers": {"n": {"voice": "en", "rate": 1}}, "prefixes": {}, "lines": []})",
         "s.json: speaker \"n\": unknown field \"rate\""},
        {R"({"speakers": {"n": {"voice": "en"}}, "prefixes": {"KVB_": "m"}, "lines": []})",
         "s.json: prefix \"KVB_\": names no speaker of \"speakers\""},
        {"{" + speakers + R"(, "lines": [{"file": "XYZ_1.ogg", "text": "hi"}]})",
         "s.json: line 1 \"XYZ_1.ogg\": no prefix of \"prefixes\" matches the name, and the line names no "
         "\"speaker\""},
        {"{" + speakers + R"(, "lines": [{"file": "KVB_1.ogg", "text": "hi", "speaker": "m"}]})",
         "s.json: line 1 \"KVB_1.ogg\": \"speaker\" names no speaker of \"speakers\""},
        {"{" + speakers + R"(, "lines": [{"file": "KVB_1.mp3", "text": "hi"}]})",
         "s.json: line 1 \"KVB_1.mp3\": \"file\" must be a plain file name ending in .ogg or .wav"},
        {"{" + speakers + R"(, "lines": [{"file": "KVB_1.ogg", "text": " "}]})",
         "s.json: line 1 \"KVB_1.ogg\": \"text\" must be words to say, 1 to 2000 bytes, no control characters but "
         "new lines"},
        {"{" + speakers + R"(, "lines": [{"file": "KVB_1.ogg", "text": "a"}, {"file": "KVB_1.ogg", "text": "b"}]})",
         "s.json: line 2 \"KVB_1.ogg\": duplicate line name"},
        {R"({"speakers": {"n": {"voice": "en"}}, "prefixes": {"V9BN_": "n", "RW5_": "n"}, "numbers": true,
             "lines": [{"file": "V9BN_OT_07_2.ogg", "text": "seven"}]})",
         "s.json: line 1 \"V9BN_OT_07_2.ogg\": duplicate line name"},
        {R"({"speakers": {"n": {"voice": "en"}}, "prefixes": {"V9BN_": "n"}, "numbers": true, "lines": []})",
         "s.json: number line \"RW5_BN1538.ogg\": no prefix of \"prefixes\" matches the name"},
        {"{" + speakers + R"(, "lines": [{"file": "KVB_1.ogg", "txt": "a"}]})",
         "s.json: line 1 \"KVB_1.ogg\": unknown field \"txt\""},
        {"{" + speakers + R"(, "numbers": 1, "lines": []})", "s.json: \"numbers\" must be true or false"},
    };
    for (const auto& bad : cases)
    {
        SCOPED_TRACE(bad.json);
        const std::string message = messageOf([&] { SpeechManifest::parse(bad.json, "s.json"); });
        // Only the start of the message is compared, so the parser may add detail after it. A
        // message shorter than expected is compared whole and fails.
        EXPECT_EQ(message.substr(0, bad.message.size()), bad.message) << message;
    }
}

TEST(SpeechManifest, ChoosesTheSpeakerByTheLongestPrefixUnlessTheLineNamesOne)
{
    // "KVB_BN_1.ogg" matches both prefixes and takes the longer one, "narrow". "KVB_ZOZ_1.ogg"
    // matches only "KVB_" and gets "wide". The third also matches both, but the speaker it names
    // comes first.
    const SpeechManifest manifest = SpeechManifest::parse(
        R"({"speakers": {"wide": {"voice": "en"}, "narrow": {"voice": "en-us"}, "other": {"voice": "en-gb"}},
            "prefixes": {"KVB_": "wide", "KVB_BN_": "narrow"},
            "lines": [{"file": "KVB_BN_1.ogg", "text": "a"}, {"file": "KVB_ZOZ_1.ogg", "text": "b"},
                      {"file": "KVB_BN_2.ogg", "text": "c", "speaker": "other"}]})",
        "s.json");
    // Stops the test on a wrong count, as the checks below index three lines. They also rely on
    // the lines keeping the manifest's order.
    ASSERT_EQ(manifest.getLines().size(), 3u);
    EXPECT_EQ(manifest.getLines()[0].speaker.name, "narrow");
    EXPECT_EQ(manifest.getLines()[1].speaker.name, "wide");
    EXPECT_EQ(manifest.getLines()[2].speaker.name, "other");
    EXPECT_EQ(manifest.getLines()[2].speaker.voice, "en-gb");
}

TEST(SpeechManifest, TheTitleGivesEachSpeakerItsVoice)
{
    const SpeechManifest manifest = realManifest();
    const struct
    {
        const char* file;
        const char* speaker;
    } cases[] = {
        {"KVB_BN_0700.ogg", "narrator"},    {"VRO_BN_0008.ogg", "narrator"},    {"V9BN_OT_47_2.ogg", "narrator"},
        {"RW5_BN1538.ogg", "narrator"},     {"KVB_BN_0231.ogg", "narrator"},    {"KVB_BN_0232.ogg", "narrator-gb"},
        {"KVB_BN_0726.ogg", "narrator"},    {"KVB_BN_0727.ogg", "narrator-gb"}, {"KVB_BN_0728.ogg", "narrator"},
        {"KVB_BN_0729.ogg", "narrator-gb"},
    };
    std::map<std::string, AssetBuild::Speaker> byFile;
    for (const AssetBuild::SpeechLine& line : manifest.getLines())
        byFile[line.file] = line.speaker;
    for (const auto& expected : cases)
    {
        SCOPED_TRACE(expected.file);
        // Must come before the lookup: operator[] on a map would quietly add an empty speaker for
        // a missing name, and the failure would then look like a wrong speaker.
        ASSERT_TRUE(byFile.count(expected.file));
        EXPECT_EQ(byFile[expected.file].name, expected.speaker);
    }
    EXPECT_EQ(byFile["KVB_BN_0232.ogg"].voice.substr(0, 5), "en-gb");

    // Each kid has a voice of its own, none the narrator's.
    const AssetBuild::Speaker& narrator = byFile["KVB_BN_0700.ogg"];
    // Voice and pitch are joined into one key, so two speakers may share a voice as long as their
    // pitches differ. Starting with the narrator's key means a kid who matches the narrator is
    // caught as well.
    std::set<std::string> voices = {narrator.voice + "/" + std::to_string(narrator.pitch)};
    for (const char* kid : {"KVB_ZOZ_0001.ogg", "KVB_ZAD_0001.ogg", "KVB_RUD_0001.ogg"})
    {
        // Asks for the speaker by name, not through the list of lines. The insert reports false
        // when the same voice and pitch were already taken.
        const AssetBuild::Speaker& speaker = manifest.speakerFor(kid, kid);
        EXPECT_TRUE(voices.insert(speaker.voice + "/" + std::to_string(speaker.pitch)).second) << kid;
        EXPECT_GE(speaker.pitch, 70) << kid << " should sound like a child";
    }
}

// Builds the expected names independently of NumberLines, then checks that the real manifest has
// each of them, that the rule makes the right count, and that a few samples have the right words.
TEST(NumberLines, TheTitleSpeaksEveryNumberTheGameStringsTogether)
{
    // Every name the spoken-number tables use: numbers said mid-sentence and at
    // the end, hundreds, one thousand, zero and the British nought.
    std::set<std::string> expected = {"RW5_BN1538.ogg", "KVB_BN_0231.ogg", "KVB_BN_0232.ogg"};
    char name[32];
    for (int n = 1; n <= 99; ++n)
    {
        // Padding to two digits turns 7 into "V9BN_OT_07_2.ogg". The hundreds below have three
        // digits and need none.
        std::snprintf(name, sizeof name, "V9BN_OT_%02d_2.ogg", n);
        expected.insert(name);
        // The "_3" form, spoken at the end of a sentence, is expected only up to 60, while the
        // "_2" form goes on to 99.
        if (n <= 60)
        {
            std::snprintf(name, sizeof name, "V9BN_OT_%02d_3.ogg", n);
            expected.insert(name);
        }
    }
    for (int h = 100; h <= 900; h += 100)
        expected.insert("V9BN_OT_" + std::to_string(h) + "_2.ogg");

    std::map<std::string, std::string> texts;
    const SpeechManifest manifest = realManifest();
    for (const AssetBuild::SpeechLine& line : manifest.getLines())
        texts[line.file] = line.text;
    for (const std::string& file : expected)
        EXPECT_TRUE(texts.count(file)) << file;
    // The set holds 3 + 99 + 60 + 9 = 171 names, so the rule must make 169. The remaining two have
    // to be listed in "speech.json" itself.
    EXPECT_EQ(AssetBuild::NumberLines::lines().size(), expected.size() - 2) << "the rule makes all but 0231 and 0232";

    // The punctuation is part of the text: names ending in "_2" get a comma because more words
    // follow, and those ending in "_3" a full stop.
    EXPECT_EQ(texts["V9BN_OT_07_2.ogg"], "seven,");
    EXPECT_EQ(texts["V9BN_OT_47_2.ogg"], "forty-seven,");
    EXPECT_EQ(texts["V9BN_OT_30_3.ogg"], "thirty.");
    EXPECT_EQ(texts["V9BN_OT_13_3.ogg"], "thirteen.");
    EXPECT_EQ(texts["V9BN_OT_300_2.ogg"], "three hundred,");
    EXPECT_EQ(texts["RW5_BN1538.ogg"], "one thousand,");
    EXPECT_EQ(texts["KVB_BN_0231.ogg"], "zero");
    EXPECT_EQ(texts["KVB_BN_0232.ogg"], "nought");
}

} // namespace
