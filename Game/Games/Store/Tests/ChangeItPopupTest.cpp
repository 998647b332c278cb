// The coin popup in a host's scene on the product bench: its frame on both models for a
// question with coins already in the change area and for a subtraction, the coins that
// can be dragged, the host's UI scene given back, the end event, the customer's icon, the
// question's records and the subtraction tutorial.

#include "ChangeItPopupBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

using namespace Vandrel;

namespace
{

// The frame of a question whose level file is `fixture`, on one model.
void expectFrame(const ProductBench::Options& model, int level, int sublevel, const std::string& fixture,
                 const std::string& reference)
{
    // Declared before the bench and so destroyed after it: the bench runs from this folder through
    // options.titleFolder until the function ends.
    TempFolder title;
    // Levels and sublevels count from 0 in the code and from 1 in the file names: level 0,
    // sublevel 2 reads CHANGE_IT_1.3.json. The name has to match exactly, since titleWithLevel
    // leaves out the built file of that name and puts the fixture in its place.
    titleWithLevel(title, "CHANGE_IT_" + std::to_string(level + 1) + "." + std::to_string(sublevel + 1) + ".json",
                   fixture);
    ProductBench::Options options = model;
    options.titleFolder = title.folder();
    ChangeItPopupBench bench(options);
    // The level goes in before the host loads, so it has to be the one whose file was replaced. A
    // failure here returns from this helper before any frame is compared.
    ASSERT_TRUE(bench.start(level, sublevel));
    bench.popup().open(true, Pelmora_Character::Ivy);
    EXPECT_TRUE(bench.bench.matches(std::string(REFERENCES) + "/" + reference, OUTPUT));
}

} // namespace

TEST(ChangeItPopupFrame, CountingOnFromCoinsAlreadyThereOnTheTablet)
{
    expectFrame(ProductBench::Options(), 0, 2, "counting_on_3_and_7.json", "change-it-counting-480x272.png");
}

TEST(ChangeItPopupFrame, CountingOnFromCoinsAlreadyThereOnTheHandheld)
{
    expectFrame(ProductBench::handheld(), 0, 2, "counting_on_3_and_7.json", "change-it-counting-320x240.png");
}

TEST(ChangeItPopupFrame, ASubtractionOnTheTablet)
{
    expectFrame(ProductBench::Options(), 2, 0, "five_take_one.json", "change-it-subtraction-480x272.png");
}

TEST(ChangeItPopupFrame, ASubtractionOnTheHandheld)
{
    expectFrame(ProductBench::handheld(), 2, 0, "five_take_one.json", "change-it-subtraction-320x240.png");
}

// After three wrong answers: the missing coins put in, then the outro's sparkles.
void expectShownAnswerFrames(const ProductBench::Options& model, const std::string& size)
{
    TempFolder title;
    titleWithLevel(title, "CHANGE_IT_1.3.json", "counting_on_3_and_7.json");
    ProductBench::Options options = model;
    options.titleFolder = title.folder();
    ChangeItPopupBench bench(options);
    // answerWrong lays coins and touches the check button, so the question must already be waiting
    // for its answer.
    ASSERT_TRUE(bench.openAsked(0, 2));
    // The first two wrong answers (0 and 1) lead back to waiting for another try; the third leads
    // to the outro without a right answer from the player. Each call waits for that state to
    // settle before the next one begins.
    for (int wrong = 0; wrong < 3; ++wrong)
        ASSERT_TRUE(bench.answerWrong(wrong < 2 ? ChangeItPopup::StateWaitForAnswer : ChangeItPopup::StateOutro));
    // Compared as soon as the outro state has settled, before time is run on for the second frame.
    EXPECT_TRUE(bench.bench.matches(std::string(REFERENCES) + "/change-it-shown-answer-" + size + ".png", OUTPUT));
    bench.bench.runFor(400);
    EXPECT_TRUE(bench.bench.matches(std::string(REFERENCES) + "/change-it-outro-" + size + ".png", OUTPUT));
}

TEST(ChangeItPopupFrame, TheShownAnswerAndTheOutroOnTheTablet)
{
    expectShownAnswerFrames(ProductBench::Options(), "480x272");
}

TEST(ChangeItPopupFrame, TheShownAnswerAndTheOutroOnTheHandheld)
{
    expectShownAnswerFrames(ProductBench::handheld(), "320x240");
}

TEST(ChangeItPopup, OnlyTheTopCoinOfEachBankStackCanBeDragged)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.start(1, 3)); // all five coins, five of each
    ChangeItPopup& popup = bench.popup();
    popup.open(true, Pelmora_Character::Zoz);
    for (int coin = 0; coin < ChangeItLevels::kCoinCount; ++coin)
    {
        SCOPED_TRACE(coin);
        const std::vector<DraggableButtonPtr>& bank = popup.stacksInBank()[unsigned(coin)];
        ASSERT_EQ(bank.size(), 5u);
        // Stacks run from the bottom coin to the top one, so the single true flag is the last.
        // bankTop relies on the same order when it searches from the back.
        EXPECT_EQ(ChangeItPopupBench::draggable(bank), (std::vector<bool>{false, false, false, false, true}));
        // The change area's coins exist from the start but are hidden, so what has been laid in is
        // told by cullMode and not by the size of the stack.
        for (const DraggableButtonPtr& change : popup.stacksInChange()[unsigned(coin)])
        {
            EXPECT_EQ(change->cullMode, Spatial::CullHidden);
            EXPECT_FALSE(change->draggable);
        }
    }
    EXPECT_EQ(popup.bank().size(), 25u);
    EXPECT_EQ(popup.changeGiven(), 0);
}

TEST(ChangeItPopup, CoinsAlreadyThereAreMarkedAndStayPut)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(0, 2));
    ChangeItPopup& popup = bench.popup();
    // The built level file is used here, not a fixture, so the numbers are read from the question
    // that was asked instead of being written out.
    const int existing = popup.asked().existingCoins;
    ASSERT_GT(existing, 0);
    EXPECT_EQ(popup.changeGiven(), existing);
    const std::vector<DraggableButtonPtr>& cents = popup.stacksInChange()[0];
    // The stack has room for the level's maxCoins on top of the coins already there: with 3 there
    // and maxCoins 5 it would hold 8, of which 0 to 2 are shown and 3 to 7 hidden.
    ASSERT_EQ(int(cents.size()), popup.asked().level().maxCoins + existing);
    for (int i = 0; i < int(cents.size()); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cents[unsigned(i)]->cullMode != Spatial::CullHidden, i < existing);
        // 129 and 1 differ only in the bit worth 128, which marks a coin that was there before the
        // player laid any. changeCounts leaves out marked coins by a tag bit too.
        EXPECT_EQ(cents[unsigned(i)]->tag, i < existing ? 129 : 1);
        EXPECT_FALSE(cents[unsigned(i)]->draggable);
    }
    EXPECT_EQ(popup.shownQuestion()->getText(),
              std::to_string(existing) + " + " + std::to_string(popup.asked().result));
    // Right when the change area holds what was there and the amount asked.
    ASSERT_TRUE(bench.answerRight());
    // changeGiven counts the coins already there while result does not: for 3 + 7 the area must
    // hold 10, of which the player lays 7.
    EXPECT_EQ(popup.changeGiven(), existing + popup.asked().result);
}

TEST(ChangeItPopup, OpeningAndClosingGiveTheHostItsUIScene)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.start(0, 0));
    ChangeItPopup& popup = bench.popup();
    // Kept before the popup opens, as opening replaces the host's active scene and closing must
    // bring back this very one.
    const NodePtr hostScene = bench.host->ui().activeScene;
    EXPECT_FALSE(popup.isOpen());
    popup.open(true, Pelmora_Character::Zoz);
    EXPECT_TRUE(popup.isOpen());
    EXPECT_EQ(bench.host->ui().activeScene, popup.scene());
    bench.bench.frames(2);
    popup.close();
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(bench.host->ui().activeScene, hostScene);
    EXPECT_EQ(popup.coins()->getChildQuantity(), 0);
    popup.close(); // hidden already: nothing more
    // Two calls to close, one ending: a host that got a second one would take the question as
    // ended twice. Nothing was answered, so the ending carries zeros.
    ASSERT_EQ(bench.host->endings.size(), 1u);
    EXPECT_EQ(bench.host->endings[0].code, 0);
    EXPECT_EQ(bench.host->endings[0].firstTryCorrect, 0);

    popup.open(true, Pelmora_Character::Zoz); // again, with its coins built anew
    EXPECT_FALSE(popup.bank().empty());
    // Unlike close, exit gives the scene back without reporting an ending, so the count below
    // stays at 1.
    popup.exit();
    EXPECT_FALSE(popup.isOpen());
    EXPECT_EQ(bench.host->ui().activeScene, hostScene);
    EXPECT_EQ(bench.host->endings.size(), 1u);
}

TEST(ChangeItPopup, TheCustomersIconChangesOnlyForANewCustomer)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.start(0, 0));
    ChangeItPopup& popup = bench.popup();
    // The picture is there before the first opening. Holding it lets the test tell a kept sprite
    // from a new one by identity, and ask the replaced one for its parent later.
    const SpritePtr first = popup.customerPicture();
    ASSERT_TRUE(first);
    popup.open(true, Pelmora_Character::Zoz);
    EXPECT_EQ(popup.customerPicture(), first);
    popup.close();
    popup.open(true, Pelmora_Character::Obe);
    EXPECT_NE(popup.customerPicture(), first);
    // The old picture is taken out of the scene, not just hidden, so that two customers never
    // share it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(popup.customerPicture()->getParent(), popup.scene().get());
    const SpritePtr second = popup.customerPicture();
    popup.close();
    popup.open(true, Pelmora_Character::Obe);
    EXPECT_EQ(popup.customerPicture(), second);
}

TEST(ChangeItPopup, EachQuestionIsOneActivityWithItsRecords)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(1, 1));
    ChangeItPopup& popup = bench.popup();
    const std::vector<Json::Value> starts = bench.bench.records("ActivityStart");
    ASSERT_FALSE(starts.empty());
    EXPECT_NE(starts.back().toStyledString().find("GCG"), std::string::npos);
    // Level 1, sublevel 1 is recorded counting from 1, as in the level file names.
    EXPECT_NE(starts.back().toStyledString().find("2.2"), std::string::npos);
    ASSERT_EQ(popup.asked().level().questionType, 1);
    std::vector<Json::Value> notes = bench.bench.records("DebugInfo");
    ASSERT_GE(notes.size(), 2u);
    // The asked note comes just before the first next-coin note, hence the last but one; the size
    // check above keeps the index in range.
    EXPECT_NE(notes[notes.size() - 2].toStyledString().find(std::string(ChangeItPopup::kAskedNote) +
                                                            " type=1 amount=" + std::to_string(popup.asked().result)),
              std::string::npos);
    EXPECT_EQ(notes.back()["message"].asString(), ChangeItPopup::kNextCoinNote);
    bench.bench.pressAndRelease(Tovarin::Quenta::kButtonHint);
    // The wait also asks for isSettled, so the log and sound marks below are taken after the hint
    // has run its course.
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
    // Nothing laid in: only the locked check button shows, and a touch on it is not judged.
    ASSERT_EQ(popup.lockedOk()->cullMode, Spatial::CullNever);
    EXPECT_EQ(popup.ok()->cullMode, Spatial::CullHidden);
    const std::size_t logged = bench.bench.log().size();
    const std::size_t mark = bench.bench.soundMark();
    bench.bench.touchObject(*popup.lockedOk());
    EXPECT_EQ(popup.state(), ChangeItPopup::StateWaitForAnswer);
    EXPECT_EQ(popup.wrongAnswers(), 0);
    EXPECT_EQ(bench.bench.log().size(), logged) << "nothing recorded";
    EXPECT_TRUE(bench.bench.soundFilesFrom(mark).empty()) << "nothing heard";
    ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateWaitForAnswer));
    EXPECT_EQ(popup.wrongAnswers(), 1);
    ASSERT_TRUE(bench.answerRight());
    // answerRight returns once the outro has settled, which is before the question ends; the exit
    // record checked below needs the ending.
    ASSERT_TRUE(bench.bench.waitUntil([&] { return !bench.host->endings.empty(); }, "the question's end", 2000));
    EXPECT_FALSE(popup.questionActivity());
    EXPECT_EQ(bench.bench.player()->changeItSublevel, 0); // one wrong answer: down at once
    std::vector<std::string> kinds = bench.recordKinds();
    // The reverse search finds the last ActivityStart, and base() points one past it, hence the
    // step back. With the start at index 4, base() is at 5. The check that starts is not empty
    // keeps this from stepping before the beginning.
    const auto start = std::find(kinds.rbegin(), kinds.rend(), "ActivityStart").base() - 1;
    std::vector<std::string> question(start, kinds.end());
    // Next-coin notes come with each coin laid, so their number depends on the amount drawn; they
    // are dropped to leave a fixed sequence.
    question.erase(std::remove_if(question.begin(), question.end(),
                                  [](const std::string& kind)
                                  { return kind == "DebugInfo" || kind == "AchievementEarned"; }),
                   question.end());
    EXPECT_EQ(question, (std::vector<std::string>{"ActivityStart", "HintRequest", "WrongAnswer", "CorrectAnswer",
                                                  "LevelDown", "ActivityExit"}));
    const std::vector<Json::Value> wrong = bench.bench.records("WrongAnswer");
    ASSERT_FALSE(wrong.empty());
    EXPECT_EQ(wrong.back()["question"].asInt(), 224);
}

// As the question is put and after each coin laid, a note names the largest coin that
// still fits in what is owed: laying what the notes name pays the amount exactly, and
// the last names none.
TEST(ChangeItPopup, TheNotesNameTheCoinsThatPayTheAmount)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(1, 1));
    ChangeItPopup& popup = bench.popup();
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
    const ProductBench::Point changeArea = bench.bench.screenPointOf(*popup.dropArea());
    // Reads the log afresh at each call, so the loop follows the note written after the latest
    // coin.
    const auto lastNote = [&] { return bench.bench.records("DebugInfo").back(); };
    std::vector<int> laid;
    // A note with code 0 names no coin, meaning nothing more is owed. The limit of 30 ends the
    // loop if that note never comes.
    for (int coins = 0; coins < 30 && lastNote()["code"].asInt() != 0; ++coins)
    {
        ASSERT_EQ(lastNote()["message"].asString(), ChangeItPopup::kNextCoinNote);
        const int value = lastNote()["code"].asInt();
        laid.push_back(value);
        // The position of the value among the coin values is also the index of its bank stack: 10
        // cents is at 2, after 1 and 5.
        const int* type =
            std::find(std::begin(ChangeItLevels::kCoinValues), std::end(ChangeItLevels::kCoinValues), value);
        ASSERT_NE(type, std::end(ChangeItLevels::kCoinValues)) << value;
        DraggableButtonPtr top;
        // Runs from bottom to top and keeps the last visible coin, the only one that can be
        // dragged.
        for (const DraggableButtonPtr& coin : popup.stacksInBank()[std::size_t(type - ChangeItLevels::kCoinValues)])
            if (coin->cullMode != Spatial::CullHidden)
                top = coin;
        ASSERT_TRUE(top) << value;
        bench.bench.drag(bench.bench.screenPointOf(*top), changeArea, 1);
    }
    // With every coin at hand, 40 cents would be named as 25, 10 and 5, not as 20 and 20: the
    // notes promise an exact sum, not the fewest coins.
    EXPECT_EQ(popup.asked().result, popup.changeGiven()) << testing::PrintToString(laid);
    // Read backwards the values must not fall, so equal neighbours pass: 25, 10, 1, 1 is in order.
    EXPECT_TRUE(std::is_sorted(laid.rbegin(), laid.rend())) << "the largest first";
}

TEST(ChangeItPopup, TheTabletsOkAndKeys)
{
    ChangeItPopupBench tablet;
    ASSERT_TRUE(tablet.start(0, 0));
    EXPECT_EQ(tablet.popup().tabletKeys().size(), 3u);
    EXPECT_EQ(tablet.bench.screenPointOf(*tablet.popup().ok()).x, 365);
}

TEST(ChangeItPopup, TheHandheldsOkSitsFurtherLeftWithNoKeys)
{
    ChangeItPopupBench handheld(ProductBench::handheld());
    ASSERT_TRUE(handheld.start(0, 0));
    EXPECT_TRUE(handheld.popup().tabletKeys().empty());
    // 80 px for the centred layout and 15 px more.
    EXPECT_EQ(handheld.bench.screenPointOf(*handheld.popup().ok()).x, 365 - 80 - 15);
}

TEST(ChangeItPopup, AReviewQuestionComesFromALevelBelowUnderTheReviewId)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.start(3, 0));
    ChangeItPopup& popup = bench.popup();
    // The level is drawn at each opening, so several draws are checked against the range, not one
    // against a fixed level.
    for (int i = 0; i < 6; ++i)
    {
        popup.open(true, Pelmora_Character::Zoz);
        EXPECT_TRUE(popup.questionLevel() == 1 || popup.questionLevel() == 2) << popup.questionLevel();
        EXPECT_GE(popup.questionSublevel(), 0);
        EXPECT_LE(popup.questionSublevel(), 3);
        EXPECT_NE(popup.asked().level().questionType, -1);
        // Read while the question is open, since the activity is gone once a question has ended.
        // Ordinary questions carry 224 instead, as the WrongAnswer record above shows.
        EXPECT_EQ(popup.questionActivity()->questionID, 231u);
        popup.close();
    }
    // Questions drawn from lower levels leave the player's own level where it was.
    EXPECT_EQ(bench.bench.player()->changeItLevel, 3);
}
