// Zoz's face finder: its naming and layout rules as tables, and rounds played on the
// product bench with the built title and the virtual clock, the drawers tapped where
// they show and the asked drawer read from the game.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <string>
#include <vector>

using namespace Vandrel;
using Zoz = MultipleChoiceZozGameState;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

TEST(ZozFaceFinderRules, FacePartNamesFollowTheAnimalAndColourRules)
{
    const struct
    {
        int animal, colour, part;
        bool hud;
        const char* name;
    } cases[] = {
        {2, 2, 0, false, "face_finder/rabbit_ears_pink.png"},
        {2, 2, 1, true, "face_finder/rabbit_eyes_hud.png"},
        {6, 1, 0, false, "face_finder/shriner_hat_monkey.png"},
        {5, 3, 0, false, "face_finder/black_bear_hat.png"},
        {7, 4, 0, true, "face_finder/bit_hat_purple_hud.png"},
        {3, 3, 3, false, "face_finder/elephant_nose_yellow.png"},
        {4, 7, 3, false, "face_finder/pig_nose_blue.png"},
        {1, 0, 3, false, "face_finder/cat_nose.png"},
        {-1, -1, 0, false, "face_finder/dog_ears_blue.png"}, // no picker visited counts as the first pick
    };
    for (const auto& c : cases)
        EXPECT_EQ(Zoz::faceItemName(c.animal, c.colour, c.part, c.hud), c.name) << c.animal << " " << c.part;
}

TEST(ZozFaceFinderRules, DigitsAreCentredAndRowsSpreadByTheirLength)
{
    EXPECT_EQ(Zoz::digitOffsets(7), (std::vector<float>{-14.0f}));
    EXPECT_EQ(Zoz::digitOffsets(14), (std::vector<float>{-25.5f, -5.5f}));
    EXPECT_EQ(Zoz::digitOffsets(60), (std::vector<float>{-28.5f, 0.5f}));

    EXPECT_EQ(Zoz::drawerOffset(10, 3), 96.0f);
    EXPECT_EQ(Zoz::itemOffset(10, 3), 305.0f);
    EXPECT_EQ(Zoz::drawerOffset(5, 3), 206.0f);
    EXPECT_EQ(Zoz::itemOffset(5, 3), 526.0f);

    const struct
    {
        int choices, drawer;
        bool tablet;
        int centred;
    } zooms[] = {{10, 0, false, 1}, {10, 9, true, 8}, {10, 4, false, 4}, {5, 0, true, 1},
                 {5, 4, true, 3},   {5, 0, false, 0}, {5, 4, false, 4}};
    for (const auto& z : zooms)
        EXPECT_EQ(Zoz::zoomDrawer(z.choices, z.drawer, z.tablet), z.centred) << z.choices << " " << z.drawer;
}

TEST(ZozFaceFinderRules, QuestionIdsAndTutorialParameters)
{
    EXPECT_EQ(Zoz::determineQuestionID(0, 0), 6);
    EXPECT_EQ(Zoz::determineQuestionID(0, 3), 46);
    EXPECT_EQ(Zoz::determineQuestionID(1, 0), 47);
    EXPECT_EQ(Zoz::determineQuestionID(2, 6), 61);
    EXPECT_EQ(Zoz::determineQuestionID(3, 0), 62);

    EXPECT_EQ(Zoz::tutorialParameters(0, 2, 4, 0), "tutorialId=MN.1.1&myNum=4");
    EXPECT_EQ(Zoz::tutorialParameters(1, 0, 7, 0), "tutorialId=MN.1.5&myNum=6");
    EXPECT_EQ(Zoz::tutorialParameters(1, 3, 7, 0), "tutorialId=MN.1.6&myNum=8");
    EXPECT_EQ(Zoz::tutorialParameters(1, 5, 7, 0), "tutorialId=MN.1.9&myNum=5");
    EXPECT_EQ(Zoz::tutorialParameters(1, 7, 7, 0), "tutorialId=MN.1.10&myNum=9");
    EXPECT_EQ(Zoz::tutorialParameters(2, 1, 7, 1), "tutorialId=MN.1.3&myNum=7");
    EXPECT_EQ(Zoz::tutorialParameters(2, 3, 7, 0), "");
    EXPECT_EQ(Zoz::tutorialParameters(2, 6, 7, 0), "tutorialId=MN.1.6&myNum=8");
}

class ZozFaceFinder : public testing::Test
{
protected:
    // The game at (level, sublevel), its intro heard unless `fresh`, with a pink rabbit
    // (or `animal`).
    Zoz* start(int level, int sublevel, bool fresh = false, int animal = 2)
    {
        GameBench::Setup setup{GameCharacter::Zoz, LS_Game::MultipleChoice, level, sublevel, {}, {2, animal}};
        setup.tutorials = {{Zoz::kIntroFlag, !fresh}};
        game = bench.start(new Zoz(), setup);
        return game;
    }

    testing::AssertionResult waitForAnswer(int question, int frameLimit = 1500)
    {
        return bench.waitUntil(
            [=] { return game->currentState == Zoz::WAIT_FOR_ANSWER && game->currentQuestion == question; },
            "question " + std::to_string(question), frameLimit);
    }

    // A finger on drawer `d` where it shows.
    void tap(int d) { bench.touchObject(*game->drawerButtons.at(std::size_t(d))); }

    int answer() const { return game->questions[game->currentQuestion].answer; }
    int wrong() const { return answer() == 0 ? 1 : 0; }

    GameBench bench;
    Zoz* game = nullptr;
};

TEST_F(ZozFaceFinder, FourRightAnswersFillTheHudThenTheToyAppearsAndTheRoundIsLogged)
{
    ASSERT_TRUE(start(1, 0));
    for (int q = 0; q < Zoz::NUM_QUESTIONS; ++q)
    {
        ASSERT_TRUE(waitForAnswer(q));
        tap(answer());
        ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::DRAWER_CLOSING; }, "the answer heard"));
        EXPECT_EQ(game->hudParts[std::size_t(q)]->cullMode, Spatial::CullNever);
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState >= Zoz::SHOW_ANIMAL; }, "the toy", 2000));
    EXPECT_EQ(game->correctCount, 4);
    EXPECT_EQ(game->outroParts.size(), 5u);
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 10));
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::OUTRO; }, "the closing line"));
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 4u);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 0u);
    (void)mark;
    EXPECT_EQ(bench.player()->chapterScore[GameCharacter::Zoz][LS_Game::MultipleChoice], 1.0f);
}

TEST_F(ZozFaceFinder, AThirdWrongTapRevealsThePartWithoutCredit)
{
    ASSERT_TRUE(start(1, 0, false, 6));
    ASSERT_TRUE(waitForAnswer(0));
    const std::size_t mark = bench.soundMark();
    for (int tries = 1; tries <= 3; ++tries)
    {
        tap(wrong());
        ASSERT_TRUE(bench.waitUntil([=] { return game->wrongTries == tries; }, "wrong try " + std::to_string(tries)));
        // The question again (with "listen" after the second), then the next tap.
        if (tries < 3)
        {
            ASSERT_TRUE(waitForAnswer(0));
        }
    }
    ASSERT_TRUE(waitForAnswer(1, 3000));
    EXPECT_EQ(game->correctCount, 0);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 3u);
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 1u);
    for (const char* line : {"KVB_BN_0206.ogg", "KVB_BN_0050.ogg", "KVB_ZOZ_2006.ogg", "ZOHBN0321.ogg"})
        EXPECT_TRUE(bench.heardSince(mark, line)) << line;
    EXPECT_FALSE(bench.heardSince(mark, "KVB_ZOZ_0364.ogg"));
}

TEST_F(ZozFaceFinder, TheIdleTimeOutsAlternateTheNudgeAndTheQuestion)
{
    ASSERT_TRUE(start(0, 0));
    ASSERT_TRUE(waitForAnswer(0));
    std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0133.ogg", mark, 1000));
    ASSERT_TRUE(waitForAnswer(0));
    mark = bench.soundMark();
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::QUESTION_PROMPT; }, "the question", 1000));
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0133.ogg"));
}

TEST_F(ZozFaceFinder, TheHintKeyCyclesAndTheHighlightLightsDrawersInStep)
{
    // Level 2, sublevel 2 (3.3) gives the drawer-highlight speech as its second hint.
    ASSERT_TRUE(start(2, 2));
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->currentState, Zoz::QUESTION_PROMPT);
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->currentState, Zoz::HINT);
    EXPECT_EQ(game->highlightLeadItems > 0, true);
    // Each drawer lights while its number is said, the one before it going out.
    for (int d = 0; d < game->questions[0].choices; ++d)
    {
        ASSERT_TRUE(bench.waitUntil([=] { return game->highlightItem == game->highlightLeadItems + d; },
                                    "drawer " + std::to_string(d), 600));
        EXPECT_EQ(game->doorHighlights[std::size_t(d)]->cullMode, Spatial::CullNever) << d;
        if (d > 0)
        {
            EXPECT_EQ(game->doorHighlights[std::size_t(d - 1)]->cullMode, Spatial::CullHidden) << d;
        }
    }
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->currentState, Zoz::HOW_TO_PLAY);
    EXPECT_EQ(bench.records("HintRequest").size(), 3u);
}

TEST_F(ZozFaceFinder, DeveloperKeysEndTheRoundOnlyInTheirStates)
{
    ASSERT_TRUE(start(0, 3));
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(waitForAnswer(0));
    tap(answer());
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::ZOOM_TO_DRAWER; }, "the zoom"));
    bench.pressAndRelease(0x4); // all right on the handheld, all wrong... refused while zooming
    EXPECT_FALSE(game->debugRoundEnd);
    ASSERT_TRUE(waitForAnswer(1));
    const std::uint32_t allRight = Application::isHalvix() ? 0x1 : 0x4;
    bench.pressAndRelease(allRight);
    EXPECT_TRUE(game->debugRoundEnd);
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::OUTRO; }, "the closing line", 100));
    EXPECT_EQ(game->correctCount, 4);
}

} // namespace

// The drawer row and the finished toy, on the tablet and on the handheld.
class ZozFaceFinderPictures : public testing::TestWithParam<bool>
{
protected:
    ZozFaceFinderPictures() : bench(GetParam() ? ProductBench::handheld() : ProductBench::Options()) {}

    std::string reference(const std::string& what) const
    {
        const ProductBench::Options& o = bench.options();
        return std::string(REFERENCES) + "/zoz-face-finder-" + what + "-" + std::to_string(o.screenWidth) + "x" +
               std::to_string(o.screenHeight) + ".png";
    }

    GameBench bench;
};

TEST_P(ZozFaceFinderPictures, TheRowAndTheFinishedToy)
{
    // 2.2: ten drawers, every one labelled; a pink rabbit.
    GameBench::Setup setup{GameCharacter::Zoz, LS_Game::MultipleChoice, 1, 1, {}, {2, 2}};
    setup.tutorials = {{Zoz::kIntroFlag, true}};
    Zoz* game = bench.start(new Zoz(), setup);
    ASSERT_TRUE(game);
    for (int q = 0; q < Zoz::NUM_QUESTIONS; ++q)
    {
        ASSERT_TRUE(
            bench.waitUntil([=] { return game->currentState == Zoz::WAIT_FOR_ANSWER && game->currentQuestion == q; },
                            "the question", 1500));
        if (q == 1)
        {
            EXPECT_TRUE(bench.matches(reference("row"), OUTPUT));
        }
        bench.touchObject(*game->drawerButtons.at(std::size_t(game->questions[q].answer)));
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->currentState == Zoz::OUTRO; }, "the toy", 3000));
    EXPECT_TRUE(bench.matches(reference("toy"), OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(BothModels, ZozFaceFinderPictures, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& model) { return model.param ? "Handheld" : "Tablet"; });
