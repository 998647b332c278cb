// The poster game in the game module run by the launcher, on both screen models, from the
// jump menu's poster cell: the script drags the top poster of the pile to every spot
// the title's poster data lists (whichever map the game drew, the posters stick to its
// spots and fly back from the others) until the pile is empty, then checks; and a second
// visit with hints and the quit question; and the spoken advert on a device with a
// microphone.

#include "EndToEnd.h"
#include "SaveDump.h"
#include "SoundFiles.h"
#include "WavSound.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using namespace EndToEnd;

class PosterEndToEnd : public GameEndToEnd
{
protected:
    // From the game's start through the jump menu's poster cell (Zoz, one poster) to the
    // game, its first round's how-to-play shown and its panels filled.
    std::string toPoster() const
    {
        std::string script = kFilmSkipped + kJumpMenuShown;
        for (int row = 0; row < 3; ++row)
            script += jumpMenuArrow(tablet(), 106, 141); // the rows, to the poster's
        return script + jumpMenuButtons(tablet()).play + "wait quiet\nwait state PosterGameState 600\n" +
               "wait frames 1\nwait quiet 3000\nwait ms 3000\n";
    }

    std::string dragToEverySpot() const { return posterOnEverySpot(tablet()); }
};

// One poster on the drawn map, checked: the crowd, the seller's line and the bonus line
// in that order, then the upgrade window; home there, no; the piggy bank confirmed, badge
// 7 and the how-to-play and window flags kept, and the jump menu again.
TEST_P(PosterEndToEnd, TheJumpMenusPosterCellPlaysARound)
{
    play(toPoster() + dragToEverySpot() + "wait quiet 3000\ntap shared/check\nwait quiet 3000\n" + press("home") +
             "wait frames 2\ntap shared/popup_no\nwait quiet 1000\ntap upgrade_piggy\nwait quiet 1000\n" +
             "tap shared/check\nwait state CheatMenuState 3000\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> heard = soundsStarting(run, "");
    const auto first = [&](const std::vector<std::string>& files)
    { return std::find_first_of(heard.begin(), heard.end(), files.begin(), files.end()) - heard.begin(); };
    const std::vector<std::string> crowd = {"h_SX_ExcitedWallaSfx_6.ogg", "h_SX_MediumWallaSfx_6.ogg",
                                            "h_SX_LightWallaSfx_6.ogg", "h_SX_CricketsChirpingSfx_6.ogg"};
    std::vector<std::string> ends, bonus = {"KVB_BN_0249.ogg", "KVB_BN_0252.ogg", "KVB_BN_0255.ogg", "KVB_BN_0260.ogg"};
    for (const char* line :
         {"0205", "0206", "0207", "0208", "0209", "0065", "0031b", "0210", "0211", "0212", "0213", "0214"})
        ends.push_back(std::string("KVB_ZOZ_") + line + ".ogg");
    const auto crowdAt = first(crowd), endAt = first(ends), bonusAt = first(bonus);
    EXPECT_LT(crowdAt, endAt) << testing::PrintToString(heard);
    EXPECT_LT(endAt, bonusAt) << testing::PrintToString(heard);
    EXPECT_LT(bonusAt, std::ptrdiff_t(heard.size()));
    const auto howToPlayAt = first({"KVB_ZOZ_0199.ogg"}), explainedAt = first({"KVB_ZOZ_1005.ogg"}),
               piggyAt = first({"KVB_BN_1016.ogg"});
    EXPECT_LT(howToPlayAt, crowdAt) << testing::PrintToString(heard);
    EXPECT_LT(bonusAt, explainedAt) << "the window's explanation: " << testing::PrintToString(heard);
    EXPECT_LT(explainedAt, piggyAt) << testing::PrintToString(heard);
    EXPECT_LT(piggyAt, std::ptrdiff_t(heard.size()));

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    EXPECT_EQ(1, dump.file("achievements.bin")["fields"]["badges"][7].asInt());
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(1, fields["tutorialPlayed"][24].asInt()) << "the how-to-play";
    EXPECT_EQ(1, fields["tutorialPlayed"][25].asInt()) << "the window explained";
    EXPECT_EQ(0, fields["upgradesBought"].asInt()) << "the piggy bank buys nothing";
}

// Two stars from the jump menu's star key, then a second visit: the seller's line, the
// window shown once, the sale sign bought with the two stars.
TEST_P(PosterEndToEnd, StarsBuyTheSaleSignOnASecondVisit)
{
    std::string again;
    for (int row = 0; row < 3; ++row)
        again += jumpMenuArrow(tablet(), 106, 141);
    again += jumpMenuButtons(tablet()).play + "wait quiet\nwait state PosterGameState 600\nwait frames 1\n" +
             "wait quiet 3000\nwait ms 3000\n";
    const std::string round = dragToEverySpot() + "wait quiet 3000\ntap shared/check\nwait quiet 3000\n";
    play(toPoster() + round + "tap upgrade_piggy\nwait quiet 1000\ntap shared/check\n" +
             "wait state CheatMenuState 3000\nwait frames 1\n" + press("0x4") + press("0x4") + again + round +
             "tap upgrade_sale_sign\nwait quiet 1000\ntap shared/check\nwait state CheatMenuState 3000\n" + "quit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> heard = soundsStarting(run, "KVB_");
    const auto count = [&](const std::string& file) { return std::count(heard.begin(), heard.end(), file); };
    EXPECT_EQ(1, count("KVB_ZOZ_0199.ogg")) << "the how-to-play once";
    EXPECT_EQ(1, count("KVB_ZOZ_1005.ogg")) << "the window explained once";
    EXPECT_EQ(1, count("KVB_ZOZ_0215.ogg")) << "the window shown once";
    EXPECT_EQ(1, count("KVB_BN_0270.ogg")) << "the sale sign chosen";
    const auto subIntro = std::find_if(heard.begin(), heard.end(),
                                       [](const std::string& file) { return file.rfind("KVB_ZOZ_020", 0) == 0; });
    EXPECT_LT(std::find(heard.begin(), heard.end(), "KVB_ZOZ_1005.ogg"), subIntro) << "on the second visit";

    const SaveDump dump = SaveDump::of(run.dataRoot() + "players/0/VozidevUdev");
    ASSERT_TRUE(dump.allGood()) << dump.err;
    const Json::Value fields = dump.file("data.bin")["fields"];
    EXPECT_EQ(0, fields["starCount"].asInt()) << "two stars paid";
    EXPECT_EQ(1, fields["upgradesBought"].asInt()) << "the sale sign's bit";
    EXPECT_EQ(1, fields["tutorialPlayed"][26].asInt()) << "the window shown";
}

// A second visit: each hint earns achievement 2 again; home, no, then the back key and
// yes return to the jump menu.
TEST_P(PosterEndToEnd, ASecondVisitsHintsAndTheQuitQuestion)
{
    // The menu comes back on its first cell: the rows again, to the poster's.
    std::string again;
    for (int row = 0; row < 3; ++row)
        again += jumpMenuArrow(tablet(), 106, 141);
    // In, and the question asked: the hints count from then on.
    again += jumpMenuButtons(tablet()).play + "wait quiet\nwait state PosterGameState 600\nwait frames 1\n" +
             "wait quiet 1000\n";
    play(toPoster() + press("0xC0") + "wait state CheatMenuState 600\nwait frames 1\n" + again + press("hint") +
             "wait quiet 1000\n" + press("hint") + "wait quiet 1000\n" + press("home") +
             "wait frames 2\ntap shared/popup_no\nwait quiet 1000\n" +
             "tap shared/back\nwait frames 2\ntap shared/popup_yes\nwait state CheatMenuState 300\nquit\n",
         kCheats);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> earned = records(run, {"AchievementEarned"});
    EXPECT_EQ(2, std::count(earned.begin(), earned.end(), "AchievementEarned achievement=23"))
        << testing::PrintToString(earned);
    const std::vector<std::string> wavs = soundsStarting(run, "VRE_NA_");
    ASSERT_FALSE(wavs.empty());
    EXPECT_EQ(wavs.back(), "VRE_NA_0036.wav") << "the yes said last";
}

// The spoken advert on a device with a microphone hearing a speech-like sound: recorded
// after the lead-in and played; kept in the player's folder for the next run, where play
// works at once, until the jump menu's Reset Player removes it. Without a microphone the
// game shows no advert buttons.
class PosterAdvertEndToEnd : public PosterEndToEnd
{
protected:
    // Bursts of a tone of several loudnesses between short silences, some seven seconds.
    std::string speech()
    {
        const std::string file = run.path("speech.wav");
        std::vector<SoundFiles::Segment> bursts;
        for (int i = 0; i < 28; ++i)
            bursts.push_back({i % 2 ? 150u : 350u, i % 2 ? 0.0 : 0.3 + 0.1 * (i % 5)});
        EXPECT_TRUE(SoundFiles::write(file, SoundFiles::Format::Wav, 22050, 1, bursts));
        return file;
    }

    static std::string button(const std::string& name) { return "advert_" + name; }
};

TEST_P(PosterAdvertEndToEnd, TheAdvertIsRecordedPlayedKeptAndResetAway)
{
    const std::string fed = speech();
    const std::vector<std::string> microphone = {"--cheats", "--capabilities", "microphone", "--microphone-feed", fed};
    play(toPoster() + "wait quiet 3000\ntap " + button("record") + "\nwait quiet 3000\nwait ms 5200\n" +
             "wait quiet 3000\ntap " + button("play") + "\nwait quiet 3000\nquit\n",
         microphone);
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<std::string> heard = soundsStarting(run, "");
    const auto at = [&](const std::string& file)
    { return std::find(heard.begin(), heard.end(), file) - heard.begin(); };
    const std::vector<std::string> leadIn = {"KVB_BN_0416.ogg", "KVB_BN_0417.ogg", "DUX7N3N_BN0055.ogg",
                                             "KVB_BN_0245b.ogg"};
    for (std::size_t i = 1; i < leadIn.size(); ++i)
        EXPECT_LT(at(leadIn[i - 1]), at(leadIn[i])) << testing::PrintToString(heard);
    EXPECT_LT(at(leadIn.back()), at("KVB_BN_0418.ogg"));
    EXPECT_LT(at("KVB_BN_0418.ogg"), at("posterAudio.wav"));
    ASSERT_LT(at("posterAudio.wav"), std::ptrdiff_t(heard.size())) << testing::PrintToString(heard);

    const std::string folder = run.dataRoot() + "players/0/VozidevUdev/";
    const WavSound saved = WavSound::read(folder + "posterAudio.wav"), feed = WavSound::read(fed);
    ASSERT_EQ(1, saved.channels);
    EXPECT_EQ(22050, saved.rate);
    EXPECT_NEAR(double(saved.frames()) / 22.05, 5000.0, 16.0) << "five seconds, within a frame";
    ASSERT_LE(saved.samples.size(), feed.samples.size());
    EXPECT_TRUE(std::equal(saved.samples.begin(), saved.samples.end(), feed.samples.begin())) << "the fed samples";

    // The next run on the same data root: play at once; then Reset Player, and the cover is
    // back.
    std::string rows;
    for (int row = 0; row < 3; ++row)
        rows += jumpMenuArrow(tablet(), 106, 141);
    play(toPoster() + "wait quiet 3000\ntap " + button("play") + "\nwait quiet 3000\n" + press("0xC0") +
             "wait state CheatMenuState 600\nwait frames 1\n" + jumpMenuButtons(tablet()).reset + "wait quiet\n" +
             rows + jumpMenuButtons(tablet()).play + "wait quiet\nwait state PosterGameState 600\nwait frames 1\n" +
             "wait quiet 3000\ntap " + button("play") + "\nwait quiet\nquit\n",
         microphone);
    ASSERT_EQ(run.code, 0) << run.err;
    heard = soundsStarting(run, "");
    EXPECT_EQ(1, std::count(heard.begin(), heard.end(), "posterAudio.wav")) << testing::PrintToString(heard);
    EXPECT_EQ("h_WIXL_LimitSfx_6.ogg", heard.back()) << "the cover after the reset";
    EXPECT_FALSE(std::filesystem::exists(folder + "posterAudio.wav")) << "removed by the reset";
}

TEST_P(PosterAdvertEndToEnd, WithoutAMicrophoneThereIsNoRecordButton)
{
    play(toPoster() + "tap " + button("record") + "\nquit\n", kCheats);
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find(button("record")), std::string::npos) << run.err;
}

END_TO_END_ON_BOTH_MODELS(PosterEndToEnd);
END_TO_END_ON_BOTH_MODELS(PosterAdvertEndToEnd);

} // namespace
