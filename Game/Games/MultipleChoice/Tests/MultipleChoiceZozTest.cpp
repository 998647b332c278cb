// Zoz's face finder: its naming and layout rules as tables, and rounds played on the
// product bench with the built title and the virtual clock, the drawers tapped where
// they show and the asked drawer read from the game.

#include "GameBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/MultipleChoice/FaceFinderDigits.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CHostStateReport.h"
#include "CMilestones.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Vandrel;
using Zoz = MultipleChoiceZozGameState;

// The program starts on an empty stack: each test pushes its own game.
void Application::pushFirstState() {}

namespace
{

// Part 0 is the ears or, for animals 5, 6 and 7, a hat; 1 is the eyes and 3 the nose. The rows pin
// the irregular names: the eyes and the cat's nose carry no colour, the monkey's and the bear's
// hats ignore the colour passed, and the monkey's hat puts the animal last. A HUD picture takes
// the same name with "_hud" before the extension.
TEST(ZozFaceFinderRules, FacePartNamesFollowTheAnimalAndColourRules)
{
    const struct
    {
        // Two colour numbers give blue here: 7 for the pig's nose, and -1, which falls back to the
        // first pick.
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
        EXPECT_EQ(Vandrel::ZozFaceFinderScene::faceItemName(c.animal, c.colour, c.part, c.hud), c.name)
            << c.animal << " " << c.part;
}

TEST(ZozFaceFinderRules, DigitsAreCentredAndRowsSpreadByTheirLength)
{
    // One offset comes back per digit, and the gap depends on the digits: 14 puts its second digit
    // 20 after the first (-25.5 to -5.5), 60 puts it 29 after (-28.5 to 0.5). The comparison is
    // exact, so a change to the widths or the centring shows here.
    EXPECT_EQ(Vandrel::FaceFinderDigits::digitOffsets(7), (std::vector<float>{-14.0f}));
    EXPECT_EQ(Vandrel::FaceFinderDigits::digitOffsets(14), (std::vector<float>{-25.5f, -5.5f}));
    EXPECT_EQ(Vandrel::FaceFinderDigits::digitOffsets(60), (std::vector<float>{-28.5f, 0.5f}));

    // The same index sits further out in a row of five than in a row of ten, for the drawer (206
    // against 96) and for the item (526 against 305), so the length of the row must be passed
    // along with the index.
    EXPECT_EQ(Vandrel::ZozFaceFinderScene::drawerOffset(10, 3), 96.0f);
    EXPECT_EQ(Vandrel::ZozFaceFinderScene::itemOffset(10, 3), 305.0f);
    EXPECT_EQ(Vandrel::ZozFaceFinderScene::drawerOffset(5, 3), 206.0f);
    EXPECT_EQ(Vandrel::ZozFaceFinderScene::itemOffset(5, 3), 526.0f);

    // The drawer the camera centres on is not always the one tapped. In a row of ten the end
    // drawers give way to their neighbour, 0 to 1 and 9 to 8. In a row of five that happens on the
    // tablet only (0 to 1, 4 to 3), while the handheld centres on the end drawer itself.
    const struct
    {
        int choices, drawer;
        bool tablet;
        int centred;
    } zooms[] = {{10, 0, false, 1}, {10, 9, true, 8}, {10, 4, false, 4}, {5, 0, true, 1},
                 {5, 4, true, 3},   {5, 0, false, 0}, {5, 4, false, 4}};
    for (const auto& z : zooms)
        EXPECT_EQ(Vandrel::ZozFaceFinderScene::zoomDrawer(z.choices, z.drawer, z.tablet), z.centred)
            << z.choices << " " << z.drawer;
}

TEST(ZozFaceFinderRules, QuestionIdsAndTutorialParameters)
{
    // The ids run on across a level's end: 46 closes the first level and 47 opens the second, 61
    // closes the third and 62 opens the fourth. The review round's wrong answer is logged under
    // that 62.
    EXPECT_EQ(Zoz::determineQuestionID(0, 0), 6);
    EXPECT_EQ(Zoz::determineQuestionID(0, 3), 46);
    EXPECT_EQ(Zoz::determineQuestionID(1, 0), 47);
    EXPECT_EQ(Zoz::determineQuestionID(2, 6), 61);
    EXPECT_EQ(Zoz::determineQuestionID(3, 0), 62);

    // The third argument reaches myNum only in some places: (0, 2) passes its 4 on, while (1, 0)
    // is given 7 and still asks for 6. An empty string, as for (2, 3), means there is no tutorial
    // to ask for there.
    EXPECT_EQ(Zoz::tutorialParameters(0, 2, 4, 0), "tutorialId=MN.1.1&myNum=4");
    EXPECT_EQ(Zoz::tutorialParameters(1, 0, 7, 0), "tutorialId=MN.1.5&myNum=6");
    EXPECT_EQ(Zoz::tutorialParameters(1, 3, 7, 0), "tutorialId=MN.1.6&myNum=8");
    EXPECT_EQ(Zoz::tutorialParameters(1, 5, 7, 0), "tutorialId=MN.1.9&myNum=5");
    EXPECT_EQ(Zoz::tutorialParameters(1, 7, 7, 0), "tutorialId=MN.1.10&myNum=9");
    EXPECT_EQ(Zoz::tutorialParameters(2, 1, 7, 1), "tutorialId=MN.1.3&myNum=7");
    EXPECT_EQ(Zoz::tutorialParameters(2, 3, 7, 0), "");
    EXPECT_EQ(Zoz::tutorialParameters(2, 6, 7, 0), "tutorialId=MN.1.6&myNum=8");
}

// Shared by the tests that play rounds on the default bench. A test calls start first, since the
// other helpers go through `game`, and then waits for a question before it taps, because the
// drawers and the answer belong to the question being asked.
class ZozFaceFinder : public testing::Test
{
protected:
    // The game at (level, sublevel), its intro heard unless `fresh`, with a pink rabbit
    // (or `animal`).
    Zoz* start(int level, int sublevel, bool fresh = false, int animal = 2)
    {
        // Level and sublevel count from zero, so (1, 0) is what the logs call 2.1. The last pair
        // is colour then animal, the reverse of faceItemName's order: {2, 6} is a pink monkey, not
        // a rabbit.
        GameBench::Setup setup{GameCharacter::Zoz, LS_Game::MultipleChoice, level, sublevel, {}, {2, animal}};
        // A true flag marks the intro as heard, hence the negation: a fresh start stores false.
        setup.tutorials = {{Zoz::kIntroFlag, !fresh}};
        game = bench.start(new Zoz(), setup);
        return game;
    }

    testing::AssertionResult waitForAnswer(int question, int frameLimit = 1500)
    {
        // The step alone would not do, as it comes round again with each question; the number
        // tells a repeat of this question from the next one. The lambda captures `this`, so `game`
        // is read afresh at each check.
        return bench.waitUntil([=]
                               { return game->step() == Zoz::WAIT_FOR_ANSWER && game->questionNumber() == question; },
                               "question " + std::to_string(question), frameLimit);
    }

    // A finger on drawer `d` where it shows.
    void tap(int d) { bench.touchObject(*game->faceFinderScene().drawerKeys().at(std::size_t(d))); }

    // Returns void because the ASSERT macros leave the function with a plain return. A failed one
    // ends this helper, not the test that called it.
    void expectNamedDrawers(int level, int sublevel, std::size_t drawers)
    {
        ASSERT_TRUE(start(level, sublevel));
        ASSERT_TRUE(waitForAnswer(0));
        ASSERT_EQ(game->faceFinderScene().drawerKeys().size(), drawers);
        // Drawers are named by the number they stand for, not by their place in the row: a row of
        // five starting at 6 runs from drawer_6 to drawer_10.
        const int first = game->roundQuestion(0).startingNumber;
        // A set, so two names that lead to the same spot leave it smaller than the row and fail
        // the size check below.
        std::set<std::pair<int, int>> places;
        for (std::size_t d = 0; d < drawers; ++d)
        {
            const CHostStateReport::tNamedPoint point =
                CHostStateReport::FindObject("drawer_" + std::to_string(first + int(d)));
            ASSERT_TRUE(point.found) << "drawer " << d;
            places.insert({point.x, point.y});
        }
        EXPECT_EQ(places.size(), drawers);
        std::map<std::string, std::string> asked;
        // The asked number is taken from the log record and the drawer pressed by name, without a
        // look at the game's own answer, so the record itself is put to the test.
        ASSERT_TRUE(bench.waitForRecord("DebugInfo", {{"message", Zoz::kAskedNote}}, asked, 10));
        ASSERT_TRUE(bench.press("drawer_" + asked["code"]));
        ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::DRAWER_CLOSING; }, "the answer heard"));
        EXPECT_EQ(game->rightAnswers(), 1);
    }

    // An index into the row, counted from zero, which is what tap expects; the number on the
    // drawer is this plus startingNumber.
    int answer() const { return game->roundQuestion(game->questionNumber()).answer; }
    // Drawer 0 unless that is the right one, then drawer 1. The row needs at least two drawers for
    // this.
    int wrong() const { return answer() == 0 ? 1 : 0; }

    GameBench bench;
    // Null until start is called. Another start replaces it, and from then on the helpers speak of
    // the newer game.
    Zoz* game = nullptr;
};

TEST_F(ZozFaceFinder, FourRightAnswersFillTheHudThenTheToyAppearsAndTheRoundIsLogged)
{
    ASSERT_TRUE(start(1, 0));
    // The four parts, then the HUD's frame, the first picture of the HUD.
    ASSERT_EQ(game->faceFinderScene().hudPictures().size(), 5u);
    // The frame is last in this vector but child 0 of the HUD node, so the two orders must not be
    // taken for one another.
    ASSERT_TRUE(game->faceFinderScene().hudPictures()[4]);
    EXPECT_EQ(game->faceFinderScene().hud()->getChild(0), game->faceFinderScene().hudPictures()[4]);
    for (int q = 0; q < Zoz::NUM_QUESTIONS; ++q)
    {
        ASSERT_TRUE(waitForAnswer(q));
        tap(answer());
        ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::DRAWER_CLOSING; }, "the answer heard"));
        // A part's picture must already be showing while its drawer closes, and picture q belongs
        // to question q.
        EXPECT_EQ(game->faceFinderScene().hudPictures()[std::size_t(q)]->cullMode, Spatial::CullNever);
    }
    // The comparison relies on the order of the step values: a round that has already moved past
    // SHOW_ANIMAL when the check is made still counts.
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() >= Zoz::SHOW_ANIMAL; }, "the toy", 2000));
    EXPECT_EQ(game->rightAnswers(), 4);
    EXPECT_EQ(game->faceFinderScene().outroPictures().size(), 5u);
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 10));
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::OUTRO; }, "the closing line"));
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 4u);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 0u);
    (void)mark;
    // Four right out of four is stored as 1.0, a share of the round and not a count.
    EXPECT_EQ(bench.player()->chapterScore[GameCharacter::Zoz][LS_Game::MultipleChoice], 1.0f);
}

// A script finds each drawer by the number it stands for, on a row of five (level 2.1)
// and of ten (2.2), and the one the game notes as asked is the right one.
TEST_F(ZozFaceFinder, EachDrawerOfARowOfFiveIsNamedByItsNumberAndTheAskedOneIsRight) { expectNamedDrawers(1, 0, 5); }
TEST_F(ZozFaceFinder, EachDrawerOfARowOfTenIsNamedByItsNumberAndTheAskedOneIsRight) { expectNamedDrawers(1, 1, 10); }

// Three wrong taps cost the credit but not the part: the round goes on to the next question with
// no right answer counted, although one CorrectAnswer record is written for the reveal. Reading
// the score from the number of those records would therefore be wrong.
TEST_F(ZozFaceFinder, AThirdWrongTapRevealsThePartWithoutCredit)
{
    ASSERT_TRUE(start(1, 0, false, 6));
    ASSERT_TRUE(waitForAnswer(0));
    const std::size_t mark = bench.soundMark();
    for (int tries = 1; tries <= 3; ++tries)
    {
        tap(wrong());
        // Waiting for the count to rise shows that the tap was taken as a try before anything else
        // is asked of the game.
        ASSERT_TRUE(
            bench.waitUntil([=] { return game->wrongTriesMade() == tries; }, "wrong try " + std::to_string(tries)));
        // The question again (with "listen" after the second), then the next tap.
        if (tries < 3)
        {
            // The next tap has to wait until the question is open again. After the third try the
            // same question does not come back, so that wait is left out.
            ASSERT_TRUE(waitForAnswer(0));
        }
    }
    // Twice the usual limit, as the reveal plays out before the second question is asked.
    ASSERT_TRUE(waitForAnswer(1, 3000));
    EXPECT_EQ(game->rightAnswers(), 0);
    EXPECT_EQ(bench.records("WrongAnswer").size(), 3u);
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 1u);
    for (const char* line : {"KVB_BN_0206.ogg", "KVB_BN_0050.ogg", "KVB_ZOZ_2006.ogg", "ZOHBN0321.ogg"})
        EXPECT_TRUE(bench.heardSince(mark, line)) << line;
    // KVB_ZOZ_0364.ogg is the line a right first tap earns for animals with a hat, and the monkey
    // is one, so it must stay silent when the part is merely revealed.
    EXPECT_FALSE(bench.heardSince(mark, "KVB_ZOZ_0364.ogg"));
}

// The first time-out plays the nudge and reopens the same question; the second goes back to the
// question prompt.
TEST_F(ZozFaceFinder, TheIdleTimeOutsAlternateTheNudgeAndTheQuestion)
{
    ASSERT_TRUE(start(0, 0));
    ASSERT_TRUE(waitForAnswer(0));
    std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0133.ogg", mark, 1000));
    ASSERT_TRUE(waitForAnswer(0));
    // A new mark keeps the first nudge out of the check that the second time-out brings none.
    mark = bench.soundMark();
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::QUESTION_PROMPT; }, "the question", 1000));
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0133.ogg"));
}

TEST_F(ZozFaceFinder, TheHintKeyCyclesAndTheHighlightLightsDrawersInStep)
{
    // Level 2, sublevel 2 (3.3) gives the drawer-highlight speech as its second hint.
    ASSERT_TRUE(start(2, 2));
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->step(), Zoz::QUESTION_PROMPT);
    // Each press of the key moves the cycle on by one, from the question to the hint to how to
    // play. The test lets the question reopen between presses so that each lands in the answering
    // state.
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->step(), Zoz::HINT);
    EXPECT_EQ(game->highlightLeadCount() > 0, true);
    // Each drawer lights while its number is said, the one before it going out.
    for (int d = 0; d < game->roundQuestion(0).choices; ++d)
    {
        // highlightItem counts the lead items before the drawers. With a lead of 3, drawer 0
        // lights at item 3 and drawer 4 at item 7.
        ASSERT_TRUE(bench.waitUntil([=] { return game->highlightItem() == game->highlightLeadCount() + d; },
                                    "drawer " + std::to_string(d), 600));
        EXPECT_EQ(game->faceFinderScene().drawerHighlights()[std::size_t(d)]->cullMode, Spatial::CullNever) << d;
        if (d > 0)
        {
            EXPECT_EQ(game->faceFinderScene().drawerHighlights()[std::size_t(d - 1)]->cullMode, Spatial::CullHidden)
                << d;
        }
    }
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_EQ(game->step(), Zoz::HOW_TO_PLAY);
    EXPECT_EQ(bench.records("HintRequest").size(), 3u);
}

// The key is tried in two states: during the zoom it must leave the round alone, and while an
// answer is awaited it must end it.
TEST_F(ZozFaceFinder, DeveloperKeysEndTheRoundOnlyInTheirStates)
{
    ASSERT_TRUE(start(0, 3));
    // The developer keys are tried with cheats switched on, so the refusal below comes from the
    // step and not from the setting.
    bench.player()->cheatsEnabled = true;
    ASSERT_TRUE(waitForAnswer(0));
    tap(answer());
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::ZOOM_TO_DRAWER; }, "the zoom"));
    bench.pressAndRelease(0x4); // all right on the handheld, all wrong... refused while zooming
    EXPECT_FALSE(game->roundEndedByKey());
    ASSERT_TRUE(waitForAnswer(1));
    // The two models have different codes for the all-right key, so the test picks the one for the
    // model it runs on.
    const std::uint32_t allRight = Application::isHalvix() ? 0x1 : 0x4;
    bench.pressAndRelease(allRight);
    EXPECT_TRUE(game->roundEndedByKey());
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::OUTRO; }, "the closing line", 100));
    // Only one drawer was tapped; the key fills in the remaining credit up to the full four.
    EXPECT_EQ(game->rightAnswers(), 4);
}

} // namespace

// Animal 0 has ears and gets one line, animals 5 and 7 have hats and get another. Each pass starts
// a new game on the same bench, with the mark set just before the tap so that an earlier pass
// cannot supply the line.
TEST_F(ZozFaceFinder, TheFirstPartIsAHatForTheBearTheMonkeyAndBit)
{
    const struct
    {
        int animal;
        const char* line;
    } cases[] = {{0, "KVB_ZOZ_0363.ogg"}, {5, "KVB_ZOZ_0364.ogg"}, {7, "KVB_ZOZ_0364.ogg"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.animal);
        ASSERT_TRUE(start(0, 0, false, c.animal));
        ASSERT_TRUE(waitForAnswer(0));
        const std::size_t mark = bench.soundMark();
        tap(answer());
        ASSERT_TRUE(bench.waitForLine(c.line, mark, 600));
        EXPECT_EQ(game->rightAnswers(), 1);
    }
}

// Moves from the stored (level, sublevel) by a round made perfect with the developer
// key, the stored score `previous`.
class ZozFaceFinderScoring : public ZozFaceFinder
{
protected:
    // The stored score is put in place after the game has started and before the key ends the
    // round, because the move is worked out at the end from that score and the new one. A
    // `previous` of -1 stands for no score yet.
    void perfectRound(int level, int sublevel, float previous)
    {
        ASSERT_TRUE(start(level, sublevel));
        bench.player()->cheatsEnabled = true;
        bench.player()->previousScores[GameCharacter::Zoz][LS_Game::MultipleChoice][0] = previous;
        ASSERT_TRUE(waitForAnswer(0));
        bench.pressAndRelease(Application::isHalvix() ? 0x1 : 0x4);
        ASSERT_TRUE(bench.waitForRecord("ActivityExit", {{"reason", "1"}}, 100));
    }

    int milestonesHeld() const
    {
        // Counted rather than merely looked up, so a milestone added twice shows as 2.
        int count = 0;
        for (const Glib::ustring& entry : CMilestones::Instance()->Get())
            count += entry == "MANU30009";
        return count;
    }
};

// With 1.0 stored and 1.0 just made, the player moves from (0, 3) to (1, 0), logged as 2.1.
TEST_F(ZozFaceFinderScoring, LeavingLevelOneReachesTheMilestoneOnce)
{
    ASSERT_EQ(milestonesHeld(), 0);
    perfectRound(0, 3, 1.0f);
    VozidevUdevPlayer* player = bench.player();
    EXPECT_EQ(player->gameLevel[GameCharacter::Zoz][LS_Game::MultipleChoice], 1);
    EXPECT_EQ(player->gameSublevel[GameCharacter::Zoz][LS_Game::MultipleChoice], 0);
    ASSERT_EQ(bench.records("LevelUp").size(), 1u);
    EXPECT_EQ(bench.records("LevelUp")[0]["level"].asString(), "2.1");
    EXPECT_TRUE(player->hasAchievement(AchievementName::Type(29)));
    EXPECT_EQ(milestonesHeld(), 1);
    EXPECT_TRUE(game->isAchievementWindowVisible());
    // The move uses up the stored score: it goes back to -1, so the new sublevel starts with
    // nothing to average.
    EXPECT_FLOAT_EQ(player->previousScores[GameCharacter::Zoz][LS_Game::MultipleChoice][0], -1.0f);

    // Held already: only the level-up.
    perfectRound(0, 3, 1.0f);
    // The records pile up across both rounds on this bench, hence two here and the second one at
    // index 1.
    ASSERT_EQ(bench.records("LevelUp").size(), 2u);
    EXPECT_EQ(bench.records("LevelUp")[1]["level"].asString(), "2.1");
    EXPECT_EQ(milestonesHeld(), 1);
    EXPECT_TRUE(game->isAchievementWindowVisible());
}

// A first score has nothing to be averaged with, so it is stored and the sublevel stays. In the
// second round 0.5 and 1.0 average 0.75, which is not enough to move up, and the stored score is
// still cleared to -1.
TEST_F(ZozFaceFinderScoring, AFirstScoreWaitsAndAnAverageOfPointSevenFiveKeepsTheSublevel)
{
    perfectRound(1, 2, -1.0f);
    VozidevUdevPlayer* player = bench.player();
    EXPECT_EQ(player->gameSublevel[GameCharacter::Zoz][LS_Game::MultipleChoice], 2);
    EXPECT_FLOAT_EQ(player->previousScores[GameCharacter::Zoz][LS_Game::MultipleChoice][0], 1.0f);
    // The chapter score does not wait for a second round; it is set by the first.
    EXPECT_FLOAT_EQ(player->chapterScore[GameCharacter::Zoz][LS_Game::MultipleChoice], 1.0f);
    perfectRound(1, 2, 0.5f);
    EXPECT_EQ(player->gameSublevel[GameCharacter::Zoz][LS_Game::MultipleChoice], 2);
    EXPECT_FLOAT_EQ(player->previousScores[GameCharacter::Zoz][LS_Game::MultipleChoice][0], -1.0f);
    EXPECT_TRUE(bench.records("LevelUp").empty());
    EXPECT_FALSE(game->isAchievementWindowVisible());
}

TEST_F(ZozFaceFinder, AReviewRoundPlaysAnEarlierLevelLogsLevelFourAndKeepsItAcrossATutorial)
{
    ASSERT_TRUE(start(3, 0));
    ASSERT_TRUE(waitForAnswer(0));
    // The level played is one of two earlier ones, so the test accepts either and remembers which,
    // to compare once the hints are done.
    EXPECT_TRUE(game->levelPlayed() == 1 || game->levelPlayed() == 2) << game->levelPlayed();
    const int level = game->levelPlayed(), sublevel = game->sublevelPlayed();
    // The log keeps to the stored level 4.1, whichever earlier level supplies the questions.
    EXPECT_EQ(bench.records("ActivityStart").at(0)["text2"].asString(), "4.1");
    tap(wrong());
    ASSERT_TRUE(bench.waitForRecord("WrongAnswer", {{"question", "62"}}));
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    ASSERT_TRUE(waitForAnswer(0));
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    // Whether the second hint is a tutorial depends on the place drawn, since some places have
    // none. The checks after this block hold on both paths.
    if (game->step() == Zoz::TUTORIAL_RUNNING)
    {
        // The module runs, the game is entered again and asks the same question again.
        ASSERT_TRUE(bench.waitUntil([=] { return !bench.launches().empty(); }, "the tutorial"));
        ASSERT_TRUE(waitForAnswer(0));
        // The wrong try made before the tutorial must outlast it; otherwise leaving for the module
        // would hand the tries back.
        EXPECT_EQ(game->wrongTriesMade(), 1);
    }
    EXPECT_EQ(game->levelPlayed(), level);
    EXPECT_EQ(game->sublevelPlayed(), sublevel);
    // Coming back from the tutorial resumes the round, so no second start may be logged.
    EXPECT_EQ(bench.records("ActivityStart").size(), 1u);
}

TEST_F(ZozFaceFinder, TheClosingLineFollowsTheCountRightAtTheFirstTap)
{
    const struct
    {
        int right;
        std::vector<std::string> lines;
    } cases[] = {{4, {"KVB_ZOZ_0118.ogg", "KVB_ZOZ_0119.ogg", "KVB_ZOZ_0120.ogg"}},
                 {3, {"KVB_ZOZ_0121.ogg", "KVB_ZOZ_0122.ogg", "KVB_ZOZ_0123.ogg"}},
                 {2, {"KVB_ZOZ_2001.ogg"}},
                 {0, {"KVB_ZOZ_2001.ogg"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.right);
        ASSERT_TRUE(start(0, 0));
        ASSERT_TRUE(waitForAnswer(0));
        const std::size_t mark = bench.soundMark();
        // Ends the round with a given count directly, which spares the taps and reaches counts
        // such as 2 that the developer key is not used for here.
        game->endRoundWith(c.right);
        ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::OUTRO; }, "the closing line", 10));
        bench.frame();
        const std::vector<std::string> heard = bench.soundFilesFrom(mark);
        // Counts 4 and 3 each have three possible lines and one of them is enough. Counts 2 and 0
        // share a single line.
        EXPECT_TRUE(std::any_of(c.lines.begin(), c.lines.end(),
                                [&](const std::string& line)
                                { return std::find(heard.begin(), heard.end(), line) != heard.end(); }));
    }
}

// The toy with an accelerometer: the prompt, a first sample that only primes, a shake,
// then the five parts quickening and the closing line after them.
TEST(ZozFaceFinderOutro, AShakeBringsThePartsOneByOneThenTheClosingLine)
{
    ProductBench::Options options;
    options.accelerometer = true;
    GameBench bench(options);
    GameBench::Setup setup{GameCharacter::Zoz, LS_Game::MultipleChoice, 0, 0, {}, {1, 3}};
    setup.tutorials = {{Zoz::kIntroFlag, true}};
    Zoz* game = bench.start(new Zoz(), setup);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::WAIT_FOR_ANSWER; }, "the question", 1500));
    // A shake during the round does nothing.
    bench.accelerometer(0, 0, 0);
    bench.accelerometer(50, 50, 50);
    bench.frame();
    EXPECT_EQ(game->step(), Zoz::WAIT_FOR_ANSWER);
    // The scene fades to black and the toy fades in.
    const auto brightness = [&bench]
    {
        // The average of red, green and blue added together per pixel, alpha left out: a pixel of
        // 100, 50 and 30 counts as 180.
        const PngImage shot = bench.screenshot();
        long sum = 0;
        for (std::size_t i = 0; i < shot.rgba.size(); i += 4)
            sum += shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2];
        return sum / long(shot.rgba.size() / 4);
    };
    const long lit = brightness();
    game->goTo(Zoz::FADE_OUT);
    // The step can be set while its start is still pending, so both are checked before the fade is
    // timed.
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::FADE_OUT && !game->stepPending(); }, "the fade"));
    bench.runFor(500);
    EXPECT_LT(brightness(), lit * 3 / 4);
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::SHAKE_PROMPT; }, "the shake prompt", 400));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0411.ogg", 0, 10));
    // Asked again 7 s after the line without a shake, and at once by the help key.
    std::size_t mark = bench.soundMark();
    bench.runFor(6000);
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0411.ogg"));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0411.ogg", mark, 400));
    mark = bench.soundMark();
    bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0411.ogg"));
    // The last sample sent during the round was 50 on each axis. Had it been kept, this one would
    // differ by 45 and count as a shake, so the prompt must begin with no earlier sample.
    bench.accelerometer(5, 5, 0);
    bench.frame();
    EXPECT_EQ(game->step(), Zoz::SHAKE_PROMPT) << "the first sample only primes";
    bench.accelerometer(10, 9, 0); // 5 and 4: one axis only
    bench.frame();
    EXPECT_EQ(game->step(), Zoz::SHAKE_PROMPT);
    // Each sample is compared with the one just before it: 15 and 14 against 10 and 9 is 5 on two
    // axes, which makes a shake where 5 and 4 did not.
    bench.accelerometer(15, 14, 0);
    bench.frame();
    EXPECT_EQ(game->step(), Zoz::SHOW_ANIMAL);
    std::vector<std::uint64_t> shown;
    std::uint64_t last = bench.nowMs();
    for (std::size_t part = 0; part < 5; ++part)
    {
        ASSERT_TRUE(bench.waitUntil(
            [=] { return game->faceFinderScene().outroPictures()[part]->cullMode == Spatial::CullNever; },
            "part " + std::to_string(part), 100));
        // Each wait is measured from the moment the previous part was seen, so a late frame does
        // not add up over the row.
        shown.push_back(bench.nowMs() - last);
        last = bench.nowMs();
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::OUTRO; }, "the closing line", 100));
    shown.push_back(bench.nowMs() - last);
    // Each wait is passed within a frame of the virtual clock's step.
    const std::uint64_t waits[] = {400, 300, 150, 100, 50, 200};
    const std::uint64_t step = bench.options().frameMs;
    for (std::size_t i = 0; i < 6; ++i)
    {
        EXPECT_GE(shown[i], waits[i]) << i;
        // The upper bound leaves two frames of slack: with a 20 ms frame the wait of 150 may
        // measure from 150 to 190.
        EXPECT_LE(shown[i], waits[i] + 2 * step) << i;
    }
}

// The drawer row and the finished toy, on the tablet and on the handheld.
class ZozFaceFinderPictures : public testing::TestWithParam<bool>
{
protected:
    ZozFaceFinderPictures() : bench(GetParam() ? ProductBench::handheld() : ProductBench::Options()) {}

    std::string reference(const std::string& what) const
    {
        const ProductBench::Options& o = bench.options();
        // The screen size is part of the name, so each model is compared with its own picture:
        // "row" on an 800 by 480 screen gives zoz-face-finder-row-800x480.png.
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
        ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::WAIT_FOR_ANSWER && game->questionNumber() == q; },
                                    "the question", 1500));
        // Taken at the second question, before its tap, so the picture shows the row together with
        // a HUD that already holds one part.
        if (q == 1)
        {
            EXPECT_TRUE(bench.matches(reference("row"), OUTPUT));
        }
        bench.touchObject(*game->faceFinderScene().drawerKeys().at(std::size_t(game->roundQuestion(q).answer)));
    }
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::OUTRO; }, "the toy", 3000));
    EXPECT_TRUE(bench.matches(reference("toy"), OUTPUT));
}

TEST_P(ZozFaceFinderPictures, TheRightDrawerOpensOnTheAskedPart)
{
    // 1.1, a yellow dog: the first question asks for its ears.
    GameBench::Setup setup{GameCharacter::Zoz, LS_Game::MultipleChoice, 0, 0, {}, {3, 0}};
    setup.tutorials = {{Zoz::kIntroFlag, true}};
    Zoz* game = bench.start(new Zoz(), setup);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::WAIT_FOR_ANSWER; }, "the question", 1500));
    bench.touchObject(*game->faceFinderScene().drawerKeys().at(std::size_t(game->roundQuestion(0).answer)));
    // The picture is taken at CHECK_ANSWER, when the tapped drawer stands open; a later step would
    // show a different scene.
    ASSERT_TRUE(bench.waitUntil([=] { return game->step() == Zoz::CHECK_ANSWER; }, "the open drawer", 3000));
    EXPECT_TRUE(bench.matches(reference("open"), OUTPUT));
}

// The generator turns the flag into a readable suffix, so a failure names the model. GoogleTest
// needs these suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(BothModels, ZozFaceFinderPictures, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& model) { return model.param ? "Handheld" : "Tablet"; });
