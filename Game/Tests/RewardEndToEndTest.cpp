// The chapter reward in the game module run by the launcher, on both screen models:
// reached from the jump menu through Rud's label picker (nothing scored in this run, so
// bronze) with what a child sees and hears, a shake and the prompt; the quit question;
// and reached through the story at the end of Zoz's games.

#include "EndToEnd.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using namespace EndToEnd;

class RewardEndToEnd : public KidPickerEndToEnd
{
protected:
    // From the game's start through the jump menu's Rud "label" cell and its picker, the
    // first label confirmed, to the reward with its congratulation said.
    std::string toReward() const
    {
        std::string script = kFilmSkipped + kJumpMenuShown;
        script += jumpMenuArrow(tablet(), 106, 141); // the rows: Rud's is the second
        for (int column = 0; column < 2; ++column)
            script += jumpMenuArrow(tablet(), 106, 41); // the games, to "label"
        return script + jumpMenuButtons(tablet()).play + "wait quiet\nwait state PickerMenuState 10\n" +
               kPickerChoosing + pickerOption(tablet(), 0) + "wait quiet\n" + pickerConfirm(tablet()) +
               "wait state PosterRewardState 1500\nwait frames 1\nwait quiet 3000\n";
    }

    // The start times of every sound of that file, in order.
    std::vector<double> startTimes(const std::string& file) const
    {
        std::vector<double> times;
        for (const Json::Value& sound : run.sounds())
        {
            const std::string path = sound["sound"].asString();
            if (path.substr(path.find_last_of('/') + 1) == file)
                times.push_back(sound["time"].asDouble());
        }
        return times;
    }

    const std::vector<std::string> options = {"--cheats", "--name", "anne-marie", "--capabilities", "accelerometer"};
};

// Bronze for Rud with the first label on the first bottle, under the child's name; a
// shake brings a burst of sparkles, the quiet child is prompted, and the check returns
// to the jump menu that opened it.
TEST_P(RewardEndToEnd, TheLabelPickerLeadsToTheRewardAndTheCheckBackToTheMenu)
{
    play(toReward() + "screenshot reward.png\n" + "accelerometer 0 0 0\nwait frames 1\naccelerometer 40 40 0\n" +
             "wait ms 2000\nwait ms 10000\nwait quiet 1000\ntap shared/check\nwait state CheatMenuState 300\nquit\n",
         options);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_TRUE(looksLikeReference("reward.png", "reward-rud-bronze"));
    const std::vector<std::string> heard = spoken();
    const std::vector<std::string> bronze = {"KVB_RUD_0396.ogg", "KVB_RUD_0397.ogg", "KVB_RUD_0398.ogg"};
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                            [&](const std::string& line)
                            { return std::find(bronze.begin(), bronze.end(), line) != bronze.end(); }));
    EXPECT_NE(std::find(heard.begin(), heard.end(), "KVB_BN_0696.ogg"), heard.end()) << "the prompt";
    EXPECT_FALSE(startTimes("h_SX_RudGame1Music_6.ogg").empty());
    // Unshaken, sparkles come 2 s apart or more: two within a second are the shake's burst.
    const std::vector<double> sparkles = startTimes("h_SX_SparkleSfx_6.ogg");
    bool burst = false;
    for (std::size_t i = 1; i < sparkles.size(); ++i)
        burst |= sparkles[i] - sparkles[i - 1] < 1000;
    EXPECT_TRUE(burst) << sparkles.size() << " sparkle sounds";
}

// Home, no, then the back key and yes: the jump menu returns.
TEST_P(RewardEndToEnd, TheQuitQuestionAnsweredNoThenYes)
{
    play(toReward() + press("home") + "wait frames 2\ntap shared/popup_no\nwait quiet 1000\n" +
             "tap shared/back\nwait frames 2\ntap shared/popup_yes\nwait state CheatMenuState 300\nquit\n",
         options);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> wavs = soundsStarting(run, "VRE_NA_");
    EXPECT_EQ(wavs.back(), "VRE_NA_0036.wav") << "the yes said last";
}

// The story: from the game's start through Zoz's intro and games (the fill round, the
// face finder and the shirt game ended by their developer keys) to the reward at play
// stage 11, whose check moves on to stage 12, the poster game.
TEST_P(RewardEndToEnd, TheStoryReachesTheRewardAfterZozsGamesAndMovesOn)
{
    const std::string choose = chooseFirstOption();
    play(toZozsIntro() + skipCutscene() + "wait state PickerMenuState\n" + choose +
             "wait state FillZozGameState 600\n" + "wait ms 12000\nwait quiet 3000\n" + press("0x1") +
             "wait state PickerMenuState 900\n" + choose + "wait state MultipleChoiceZozGameState 600\n" +
             "wait record DebugInfo \"message=face finder question asked\" 3000\n" + press("0x5") +
             "wait state PickerMenuState 1500\n" + choose + "wait state PatternZozGameState 600\n" +
             "wait record DebugInfo \"message=shirt question asked\" 3000\n" + press("0x1") +
             "wait state PosterRewardState 1500\nwait frames 1\nwait quiet 3000\n" +
             "tap shared/check\nwait state PosterGameState 300\nquit\n",
         {"--cheats"});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> heard = spoken();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                            [](const std::string& line) { return line.rfind("KVB_ZOZ_04", 0) == 0; }))
        << "Zoz's congratulation";
}

END_TO_END_ON_BOTH_MODELS(RewardEndToEnd);

} // namespace
