// The chapter reward on the product bench with the built title and the virtual clock:
// the rank and the product the record chooses, the title, the sparkles and the shake
// burst, the idle prompt, the check button and the quit question, the record left as it
// was, and a frame on both models against its reference picture.

#include "GameBench.h"
#include "SaveDump.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Poster/PosterRewardState.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CHostStateReport.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHome;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

namespace
{

// The screen below the reward, where the developer's single stage returns.
class MenuScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MenuScreen)
};

const Rtti MenuScreen::RuntimeType("Vandrel.MenuScreen", &VozidevUdevGameState::RuntimeType);

GameBench::Options withAccelerometer(GameBench::Options options)
{
    options.accelerometer = true;
    return options;
}

class Reward : public testing::Test
{
protected:
    explicit Reward(GameBench::Options options = GameBench::Options()) : bench(withAccelerometer(options)) {}

    // The reward of `stage` over the menu, begun.
    PosterRewardState* start(int stage = 11)
    {
        bench.player()->playStage = stage;
        if (!bench.push(new MenuScreen()))
            return nullptr;
        reward = new PosterRewardState();
        reward->events().stepEntered += Event<void, int>::fromMethod(this, &Reward::entered);
        return bench.push(reward) ? reward : nullptr;
    }

    void entered(int step) { steps.push_back(step); }

    // A screen of the bench's record that is not shown: its tables only.
    PosterRewardState& unshown()
    {
        spare.reset(new PosterRewardState());
        spare->loadData();
        return *spare;
    }

    int sparklesDrawn() const
    {
        const std::vector<bool>& drawn = reward->sparklePool();
        return int(std::count(drawn.begin(), drawn.end(), true));
    }

    // Frames until the next sparkle; the game time it came at.
    std::uint32_t nextSparkle(int frameLimit = 400)
    {
        const std::vector<bool> before = reward->sparklePool();
        EXPECT_TRUE(bench.waitUntil([&] { return reward->sparklePool() != before; }, "a sparkle", frameLimit));
        return reward->lastUpdateTime();
    }

    GameBench bench;
    PosterRewardState* reward = nullptr; // raw: the state stack owns it
    // The steps the reward entered, in order.
    std::vector<int> steps;
    std::unique_ptr<PosterRewardState> spare;
};

TEST_F(Reward, TheStageAndTheRoundScoresGiveTheKidAndTheRank)
{
    const int zoz = GameCharacter::Zoz, zad = GameCharacter::Zad, rud = GameCharacter::Rud;
    const struct
    {
        int stage;
        int kid;
        float fill, multipleChoice, pattern;
        int charIndex, perfIndex;
        const char* why;
    } cases[] = {
        {32, rud, 0.8f, 0.8f, 0.0f, 1, 0, "exactly 0.8 is gold"},
        {32, rud, 0.6f, 0.6f, 0.0f, 1, 1, "exactly 0.6 is silver"},
        {32, rud, 0.7f, 0.5f, 0.0f, 1, 1, "between is silver"},
        {32, rud, -0.5f, -0.5f, 0.0f, 1, 2, "exactly -0.5 is bronze"},
        {32, rud, 0.0f, 0.0f, 1.0f, 1, 2, "Rud has no pattern game"},
        {32, rud, -0.75f, -0.5f, 0.0f, 1, 0, "below -0.5 is gold again"},
        {11, zoz, 1.0f, 1.0f, 0.4f, 0, 0, "Zoz: three games"},
        {11, zoz, 1.0f, 0.5f, 0.0f, 0, 2, "Zoz: bronze"},
        {22, zad, 0.9f, 0.6f, 0.6f, 2, 1, "Zad: silver"},
        {22, zad, 0.0f, 0.0f, 0.0f, 2, 2, "Zad: nothing scored"},
        {12, zoz, -1.0f, -1.0f, -1.0f, 0, 0, "another stage: Zoz and gold"},
    };
    for (const auto& c : cases)
    {
        VozidevUdevPlayer& record = *bench.player();
        for (auto& row : record.chapterScore)
            std::fill(std::begin(row), std::end(row), 0.0f);
        record.playStage = c.stage;
        record.chapterScore[c.kid][LS_Game::Fill] = c.fill;
        record.chapterScore[c.kid][LS_Game::MultipleChoice] = c.multipleChoice;
        record.chapterScore[c.kid][LS_Game::Pattern] = c.pattern;
        const PosterRewardState& screen = unshown();
        EXPECT_EQ(screen.charIndex(), c.charIndex) << c.why;
        EXPECT_EQ(screen.perfIndex(), c.perfIndex) << c.why;
        EXPECT_EQ(screen.charName(), PosterRewardState::char_name[c.charIndex]) << c.why;
    }
}

TEST_F(Reward, ThePicksChooseTheProductsPictures)
{
    const struct
    {
        int stage;
        std::vector<int> picks;
        std::vector<std::string> pictures;
    } cases[] = {
        {11,
         {6, 1, 3},
         {"poster_reward/body_hearts.png", "poster_reward/shirt_cool.png", "poster_reward/cat_brown.png"}},
        {11,
         {-1, -1, -1},
         {"poster_reward/body_blue.png", "poster_reward/shirt_abc.png", "poster_reward/dog_blue.png"}},
        {11, {7, 9, 8}, {"poster_reward/body_polkadots.png", "poster_reward/shirt_abc.png", "outro_zoz/dog_blue.png"}},
        {32, {0, 5, 0}, {"poster_reward/aqua_bottle.png", "poster_reward/moon_aqua.png"}},
        {22, {0, 3, 0}, {"poster_reward/hamster.png"}},
    };
    for (const auto& c : cases)
    {
        bench.player()->playStage = c.stage;
        std::copy(c.picks.begin(), c.picks.end(), bench.player()->picks);
        EXPECT_EQ(unshown().productPictures(), c.pictures)
            << "stage " << c.stage << ", picks " << c.picks[0] << " " << c.picks[1] << " " << c.picks[2];
    }

    // Without picks Rud's bottle and label, and Zad's portrait, are drawn at random: a
    // label always matches its bottle, and over many draws every colour comes up.
    std::fill(std::begin(bench.player()->picks), std::end(bench.player()->picks), -1);
    std::vector<std::string> bottles, portraits;
    for (int draw = 0; draw < 200; ++draw)
    {
        bench.player()->playStage = 32;
        const std::vector<std::string> bottle = unshown().productPictures();
        ASSERT_EQ(bottle.size(), 2u);
        const std::string colour = bottle[0].substr(14, bottle[0].find("_bottle") - 14);
        EXPECT_NE(bottle[1].find("_" + colour + ".png"), std::string::npos) << bottle[1] << " on " << bottle[0];
        bottles.push_back(colour);
        bench.player()->playStage = 22;
        portraits.push_back(unshown().productPictures().at(0));
    }
    std::sort(bottles.begin(), bottles.end());
    std::sort(portraits.begin(), portraits.end());
    EXPECT_EQ(std::unique(bottles.begin(), bottles.end()) - bottles.begin(), 8);
    EXPECT_EQ(std::unique(portraits.begin(), portraits.end()) - portraits.begin(), 8);
}

TEST_F(Reward, TheTitleNamesTheChild)
{
    const struct
    {
        int slot;
        std::string name;
        std::string title;
    } cases[] = {
        {3, "anne-marie", "YOUR"},
        {0, "anne-marie", "ANNE-MARIE'S"},
        {0, "", "'S"},
        {1, "Zo\xc3\xab 2", "ZO\xc3\xab 2'S"}, // bytes above 127 stay as they are
    };
    for (const auto& c : cases)
    {
        bench.player()->playerSlot = c.slot;
        bench.player()->name = c.name;
        EXPECT_EQ(unshown().title(), c.title);
    }
}

TEST_F(Reward, SparklesComeAfterASecondThenEveryTwoToFiveSeconds)
{
    ASSERT_TRUE(start());
    bench.frame();
    const std::uint32_t shown = reward->lastUpdateTime();
    const std::uint32_t first = nextSparkle();
    EXPECT_GT(first - shown, 1000u);
    EXPECT_LE(first - shown, 1000u + 2 * bench.options().frameMs);
    EXPECT_TRUE(bench.heardSince(0, PosterRewardState::kSparkleSound));
    std::uint32_t last = first;
    for (int i = 0; i < 3; ++i)
    {
        const std::uint32_t next = nextSparkle();
        EXPECT_GT(next - last, 2000u);
        EXPECT_LE(next - last, 5000u + bench.options().frameMs);
        last = next;
    }
    EXPECT_EQ(4, sparklesDrawn()) << "each sparkle once before any repeats";
}

TEST_F(Reward, AShakeSparklesAtOnceAndStartsSixSecondsOfQuickSparkles)
{
    ASSERT_TRUE(start());
    nextSparkle(); // the first, a second in

    // The first sample only primes the detector, however far it is from rest.
    bench.accelerometer(500, -500, 500);
    bench.frames(2);
    EXPECT_FALSE(reward->burstActive());
    const int before = sparklesDrawn();
    bench.accelerometer(520, -520, 500);
    bench.frame();
    EXPECT_TRUE(reward->burstActive());
    EXPECT_EQ(before + 1, sparklesDrawn()) << "the shake's sparkle on the next frame";

    std::uint32_t last = reward->lastUpdateTime();
    const std::uint32_t burstStart = last;
    while (reward->burstActive())
    {
        const std::uint32_t next = nextSparkle(40);
        if (!reward->burstActive() && next - burstStart > 6000)
            break;
        EXPECT_GT(next - last, 100u);
        EXPECT_LE(next - last, 300u + bench.options().frameMs);
        last = next;
    }
    EXPECT_GE(reward->lastUpdateTime() - burstStart, 6000u);
    EXPECT_LE(reward->lastUpdateTime() - burstStart, 6000u + 300u + bench.options().frameMs);
    // The slow rhythm is back.
    const std::uint32_t slow = nextSparkle();
    const std::uint32_t slower = nextSparkle();
    EXPECT_GT(slower - slow, 2000u);
}

class RewardOnSlowFrames : public Reward
{
protected:
    // Half-second frames, so that a frame falls exactly 10 s after the quiet spell began.
    static GameBench::Options slowFrames()
    {
        GameBench::Options options;
        options.frameMs = 500;
        return options;
    }
    RewardOnSlowFrames() : Reward(slowFrames()) {}
};

TEST_F(RewardOnSlowFrames, ThePromptComesAfterTheCongratulationWhenQuietForMoreThanTenSeconds)
{
    ASSERT_TRUE(start(32));
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitUntil([&] { return steps.size() == 2; }, "the congratulation said", 100));
    EXPECT_EQ(steps, (std::vector<int>{PosterRewardState::INTRO_SPEECH, PosterRewardState::CHECK_AWAITED}));
    EXPECT_FALSE(bench.heardSince(mark, PosterRewardState::kIdlePrompt)) << "never during the congratulation";

    // A touch beside every button does not restart the quiet spell.
    const std::uint32_t since = reward->quietSince();
    bench.tap(240, 250);
    EXPECT_EQ(since, reward->quietSince());

    ASSERT_TRUE(bench.waitUntil([&] { return reward->lastUpdateTime() == since + 10000; }, "ten seconds", 40));
    EXPECT_FALSE(bench.heardSince(mark, PosterRewardState::kIdlePrompt)) << "not at exactly 10 s";
    bench.frame();
    EXPECT_TRUE(bench.heardSince(mark, PosterRewardState::kIdlePrompt));
    EXPECT_TRUE(reward->confirmBlinking()) << "the check blinks with it";

    // Over speech it waits for the speech to end.
    const std::uint32_t prompted = reward->quietSince();
    bench.runFor(9500);
    const std::size_t second = bench.soundMark();
    reward->audio().playSpeech("KVB_BN_0044.ogg");
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.lineSounding(); }, "the line said", 40));
    EXPECT_GT(reward->lastUpdateTime() - prompted, 10000u) << "the line outlasted the quiet spell";
    EXPECT_FALSE(bench.heardSince(second, PosterRewardState::kIdlePrompt));
    EXPECT_TRUE(bench.waitForLine(PosterRewardState::kIdlePrompt, second, 3));
}

TEST_F(Reward, TheCheckMovesTheStoryOnToThePosterGame)
{
    ASSERT_TRUE(start(22));
    ASSERT_TRUE(bench.press("shared/check"));
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(reward->quitDialog().isShown()) << "no question once the check has been pressed";
    ASSERT_TRUE(bench.waitForState("PosterGameState"));
    EXPECT_EQ(23, bench.player()->playStage);
}

// The check lifted in the frame that reports the opening silence's end: that end reaches
// the screen after the check's sound has replaced the silence. No congratulation starts
// over the check's sound, and the story moves on.
TEST_F(Reward, TheCheckMovesOnWhenLiftedAsTheOpeningSilenceEnds)
{
    ASSERT_TRUE(start(11));
    const CHostStateReport::tNamedPoint check = CHostStateReport::FindObject("shared/check");
    ASSERT_TRUE(check.found);
    bench.touchDown(check.x, check.y);
    ASSERT_TRUE(bench.waitUntil([&] { return !bench.lineSounding(); }, "the silence played out", 100));
    const std::size_t mark = bench.soundMark();
    bench.touchUp(check.x, check.y);
    ASSERT_TRUE(bench.waitForState("PosterGameState", 300)) << testing::PrintToString(bench.soundFilesFrom(mark));
    EXPECT_EQ(12, bench.player()->playStage);
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(),
                             [](const std::string& file) { return file.rfind("KVB_ZOZ_04", 0) == 0; }))
        << "no congratulation once the check has been pressed: " << testing::PrintToString(heard);
}

TEST_F(Reward, TheBackKeyAsksAndYesReturnsToTheMenuWithTheRecordUnchanged)
{
    bench.player()->playerSlot = 0;
    bench.player()->save();
    const SaveDump before = SaveDump::of(bench.playerFolder());
    ASSERT_TRUE(before.allGood()) << before.err;
    bench.player()->singleStage = true;
    ASSERT_TRUE(start(11));
    ASSERT_TRUE(bench.press("shared/back"));
    ASSERT_TRUE(reward->quitDialog().isShown());
    EXPECT_EQ(reward->quitDialog().dialogBox()->getParent(), reward->screenRoot().get());
    bench.frames(2);
    bench.touchObject(*reward->quitDialog().dialogBox()->yesButton);
    // The check does nothing while the yes is said.
    bench.touchObject(*reward->confirmButton());
    ASSERT_TRUE(bench.waitForState("MenuScreen"));
    EXPECT_FALSE(bench.heardSince(0, "h_SX_SelectSfx_6.ogg")) << testing::PrintToString(bench.soundFilesFrom(0));
    EXPECT_FALSE(bench.player()->singleStage);
    EXPECT_EQ(11, bench.player()->playStage);
    EXPECT_EQ(SaveDump::of(bench.playerFolder()).json, before.json) << "a visit writes nothing";
}

TEST_F(Reward, HomeIsRefusedWhileTheNoIsSaid)
{
    ASSERT_TRUE(start());
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(reward->quitDialog().isShown());
    bench.frames(2);
    bench.touchObject(*reward->quitDialog().dialogBox()->noButton);
    bench.pressAndRelease(kButtonHome);
    EXPECT_FALSE(reward->quitDialog().isShown());
    ASSERT_TRUE(bench.waitUntil([&] { return !reward->quitDialog().isAnswering(); }, "the no said"));
    bench.pressAndRelease(kButtonHome);
    EXPECT_TRUE(reward->quitDialog().isShown());
}

// A frame of the reward: Zoz's gold toy with its picks, the fancy frame and the child's
// name, on both models.
class RewardFrame : public Reward, public testing::WithParamInterface<bool>
{
protected:
    RewardFrame() : Reward(GetParam() ? GameBench::Options() : ProductBench::handheld()) {}
};

TEST_P(RewardFrame, ShowsTheMedalTheProductAndTheTitle)
{
    VozidevUdevPlayer& record = *bench.player();
    record.playerSlot = 0;
    record.name = "anne-marie";
    const int picks[3] = {6, 1, 3};
    std::copy(picks, picks + 3, record.picks);
    record.micromodState[MicromodName::PosterFrame] = MicromodName::On;
    for (float& score : record.chapterScore[GameCharacter::Zoz])
        score = 1.0f;
    ASSERT_TRUE(start(11));
    bench.frames(2);
    const std::string model = GetParam() ? "480x272" : "320x240";
    EXPECT_TRUE(bench.matches(REFERENCES "/reward-zoz-" + model + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Models, RewardFrame, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Tablet" : "Handheld"); });

} // namespace
