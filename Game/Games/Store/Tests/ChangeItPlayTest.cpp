// The coin popup's play on the game bench: coins moved by finger, answers right and
// wrong, the shown answer, the prompts, hints and idle re-prompt by level, the intros by
// the player's flags, and the keys on both models. What was asked is read from the popup.

#include "ChangeItPopupBench.h"
#include "ScreenMoments.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Store/ChangeItLines.h"

#include "CButtonEventQueue.h"

#include <algorithm>

using namespace Vandrel;

namespace
{

namespace Keys = Tovarin::Quenta;

// Takes the options by value, so the tablet or handheld set passed in stays as it was and only the
// returned copy has cheats on.
ProductBench::Options withCheats(ProductBench::Options options)
{
    options.cheats = true;
    return options;
}

// Matches the whole file name. A plain bool lets a test compare it with an expected true or false,
// so one line checks both that a sound was heard and that it was not.
bool contains(const std::vector<std::string>& files, const std::string& file)
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

} // namespace

// Follows the running total through every kind of move: 1 cent in gives 1, 5 cents in gives 6, a
// missed drop leaves 6, the 5 taken back gives 1, and the last cent back gives 0. The coin count
// and the two OK buttons are checked along the way.
TEST(ChangeItPlay, CoinsMoveBetweenTheBankAndTheChangeArea)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(1, 3)); // all five coins, five of each
    ChangeItPopup& popup = bench.popup();
    // With nothing laid in, the locked OK is the one on show. The two buttons swap when the first
    // coin goes in and again when the last one leaves, so one is visible while the other is
    // hidden.
    EXPECT_EQ(popup.lockedOk()->cullMode, Spatial::CullNever);
    EXPECT_EQ(popup.ok()->cullMode, Spatial::CullHidden);

    // Kept in a variable because the end of the test checks that this same button is visible again
    // once its cent has gone back.
    const DraggableButtonPtr cent = bench.bankTop(0);
    bench.drag(*cent, bench.changeArea());
    EXPECT_EQ(popup.changeGiven(), 1);
    EXPECT_EQ(popup.coinsAdded(), 1);
    EXPECT_EQ(cent->cullMode, Spatial::CullHidden);
    EXPECT_EQ(popup.ok()->cullMode, Spatial::CullNever);
    EXPECT_EQ(popup.lockedOk()->cullMode, Spatial::CullHidden);
    // The bank's button does not travel: it is hidden and a button of the change area is shown
    // instead. The first index is the coin type and the second the place in its stack. It must be
    // draggable, or the coin could not be taken out again.
    EXPECT_EQ(popup.stacksInChange()[0][0]->cullMode, Spatial::CullNever);
    EXPECT_TRUE(popup.stacksInChange()[0][0]->draggable);

    bench.drag(*bench.bankTop(1), bench.changeArea());
    EXPECT_EQ(popup.changeGiven(), 6);
    EXPECT_EQ(popup.coinsAdded(), 2);

    // Dropped outside the change area: home again, nothing else changes.
    const DraggableButtonPtr dime = bench.bankTop(2);
    // Read before the drag, since the drag moves the coin; the exact comparison of x afterwards
    // proves that it went all the way home.
    const Vector3<tFixed> home = dime->localTransform.getTranslation();
    const ProductBench::Point start = bench.bench.screenPointOf(*dime);
    // Marked after the first two coins, so that the drop sound found below belongs to this missed
    // drop.
    const std::size_t mark = bench.bench.soundMark();
    bench.drag(*dime, {start.x - 20, start.y});
    EXPECT_EQ(popup.changeGiven(), 6);
    EXPECT_EQ(popup.coinsAdded(), 2);
    EXPECT_NE(dime->cullMode, Spatial::CullHidden);
    EXPECT_EQ(dime->localTransform.getTranslation().x, home.x);
    EXPECT_TRUE(bench.bench.heardSince(mark, ChangeItLines::kCoinDropped));

    // Out of the change area again: the bank's coin comes back.
    bench.drag(*popup.stacksInChange()[1][0], bench.bank());
    // Taking the 5-cent coin out of 6 leaves 1. One coin is still laid in, so OK must stay
    // available here and lock only after the next drag.
    EXPECT_EQ(popup.changeGiven(), 1);
    EXPECT_EQ(popup.coinsAdded(), 1);
    EXPECT_EQ(popup.ok()->cullMode, Spatial::CullNever);
    bench.drag(*popup.stacksInChange()[0][0], bench.bank());
    EXPECT_EQ(popup.changeGiven(), 0);
    EXPECT_EQ(popup.coinsAdded(), 0);
    EXPECT_EQ(popup.lockedOk()->cullMode, Spatial::CullNever);
    EXPECT_EQ(popup.ok()->cullMode, Spatial::CullHidden);
    EXPECT_EQ(cent->cullMode, Spatial::CullNever);
    EXPECT_EQ(popup.stacksInChange()[0][0]->cullMode, Spatial::CullHidden);
    // Back home, only the top coin of each stack drags, as before.
    for (int index : {0, 1})
        EXPECT_EQ(ChangeItPopupBench::draggable(popup.stacksInBank()[unsigned(index)]),
                  (std::vector<bool>{false, false, false, false, true}))
            << "coin " << index;
}

// Plays a whole question by touch alone, from laying the coins to the popup's closing, and checks
// what the host is told at the end.
TEST(ChangeItPlay, AQuestionAnsweredByDraggingTheCoins)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(0, 0)); // pennies
    ChangeItPopup& popup = bench.popup();
    // Only 1-cent coins are used at this place, so the amount is also the number of drags: 3 cents
    // take three. bankTop(0) is asked for again each time because the coin just moved is no longer
    // on top.
    const int amount = popup.asked().result;
    ASSERT_GT(amount, 0);
    for (int i = 0; i < amount; ++i)
        bench.drag(*bench.bankTop(0), bench.changeArea());
    EXPECT_EQ(popup.changeGiven(), amount);
    // Marked before OK is touched, so the sound of a right answer must come from this judgement.
    const std::size_t mark = bench.bench.soundMark();
    bench.bench.touchObject(*popup.ok());
    ASSERT_TRUE(bench.bench.waitForRecord("CorrectAnswer"));
    // The record of the answer comes before the popup has finished, so the ending is waited for
    // separately before endings[0] is read.
    ASSERT_TRUE(bench.bench.waitUntil([&] { return !bench.host->endings.empty(); }, "the popup closed", 2000));
    EXPECT_EQ(bench.host->endings[0].firstTryCorrect, 1);
    EXPECT_TRUE(bench.bench.heardSince(mark, "h_WIXL_CorrectAnswerSfx_6.ogg"));
    EXPECT_FALSE(popup.isOpen());
}

// What a script watches: the question as it is asked, each answer as it is judged, the
// steps, and the question's end with the level's move.
TEST(ChangeItPlay, AQuestionRaisesItsMoments)
{
    // Declared before the bench so that it is destroyed after it: the popup's events never outlive
    // the object watching them.
    ScreenMoments watcher;
    ChangeItPopupBench bench;
    // Marks the popup's own intro as heard, which makes the steps start at the short intro with no
    // demonstration. It has to be set before open(), which picks the first step.
    bench.bench.player()->setTutorialPlayed(Tutorials::Type(34), true);
    ASSERT_TRUE(bench.start(0, 1));
    ChangeItPopup& popup = bench.popup();
    // Watching must begin before open(): the first question is raised inside that call, as the
    // check right after it shows with no frame run in between.
    watcher.watch(popup.events());
    popup.open(true, Pelmora_Character::Zoz);
    ASSERT_EQ(watcher.questions.size(), 1u);
    EXPECT_EQ(watcher.questions[0].index, 0);
    EXPECT_EQ(watcher.questions[0].answer, popup.asked().expectedTotal());
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
    // Filled by answerWrong with the cents it laid in. Starting at -1, which no sum of coins can
    // be, it cannot match the judged choice by accident if it is left unfilled.
    int laidIn = -1;
    ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateWaitForAnswer, &laidIn));
    ASSERT_TRUE(bench.answerRight());
    ASSERT_EQ(watcher.judgements.size(), 2u);
    EXPECT_FALSE(watcher.judgements[0].right);
    EXPECT_EQ(watcher.judgements[0].choice, laidIn);
    EXPECT_TRUE(watcher.judgements[1].right);
    EXPECT_EQ(watcher.judgements[1].choice, popup.asked().expectedTotal());
    // The wrong answer goes back to the question and not to the intro, so StateQuestion and
    // StateWaitForAnswer come twice while the short intro comes once.
    EXPECT_EQ(watcher.steps, (std::vector<int>{ChangeItPopup::StateSubsequentIntro, ChangeItPopup::StateQuestion,
                                               ChangeItPopup::StateWaitForAnswer, ChangeItPopup::StateWrongAnswer,
                                               ChangeItPopup::StateQuestion, ChangeItPopup::StateWaitForAnswer,
                                               ChangeItPopup::StateOutro}));
    ASSERT_EQ(watcher.outcomes.size(), 1u);
    // The score only counts a first try: the question was answered rightly in the end, yet it
    // scores 0 and the level drops.
    EXPECT_EQ(watcher.outcomes[0].score, 0.0f) << "answered at the second try";
    EXPECT_EQ(watcher.outcomes[0].decision.kind, RoundDecision::Drops);
    // Folds both numbers into one check. The play began at level 0 sublevel 1, so a drop gives 0 *
    // 10 + 0 = 0; staying would give 1 and climbing to the next sublevel 2.
    EXPECT_EQ(watcher.outcomes[0].level * 10 + watcher.outcomes[0].sublevel, 0) << "one down from 1.2";
    ASSERT_TRUE(bench.bench.waitUntil([&] { return !popup.isOpen(); }, "the question's end", 2000));
    popup.open(true, Pelmora_Character::Zoz);
    ASSERT_EQ(watcher.questions.size(), 2u);
    // The index goes on counting when the same popup is opened again; it does not start over with
    // each question.
    EXPECT_EQ(watcher.questions[1].index, 1);
}

// A one-coin level whose file is refused plays the built-in one-coin level: the second
// hint names and blinks the coin asked, and that one coin dragged in answers it.
TEST(ChangeItPlay, TheOneCoinLevelsBuiltInQuestionIsHintedAndAnswered)
{
    // Declared before the bench, and so destroyed after it, because the bench runs from the title
    // in this folder.
    TempFolder title;
    // Level 1 sublevel 0 is CHANGE_IT_2.1 in the files' counting from one. The fixture asks for 2
    // cents, which no single coin makes, so it is refused and the built-in level asks for 1, 5,
    // 10, 20 or 25.
    titleWithLevel(title, "CHANGE_IT_2.1.json", "cents_as_one_coin.json");
    ProductBench::Options options;
    options.titleFolder = title.folder();
    ChangeItPopupBench bench(options);
    ASSERT_TRUE(bench.openAsked(1, 0));
    ChangeItPopup& popup = bench.popup();
    const int* values = ChangeItLevels::kCoinValues;
    // Turns the amount into its place among the coin values: 20 cents gives 3. When the amount is
    // no coin, find returns the end and the index equals kCoinCount, so the check below tests the
    // range before it reads kCoinBits.
    const int index = int(std::find(values, values + ChangeItLevels::kCoinCount, popup.asked().result) - values);
    ASSERT_TRUE(index < ChangeItLevels::kCoinCount &&
                (popup.asked().level().coinTypesAvailable & ChangeItLevels::kCoinBits[index]))
        << popup.asked().result << " cents is no coin of the bank";
    // The first hint only asks the question again. The test waits until that is over, so that the
    // next press counts as the second hint, the one that blinks the coin.
    bench.bench.pressAndRelease(Keys::kButtonHint);
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
    bench.bench.pressAndRelease(Keys::kButtonHint);
    // The blink is over by the time the hint ends, so it is noted while waiting; once true, the
    // flag stays true.
    bool blinked = false;
    ASSERT_TRUE(bench.bench.waitUntil(
        [&]
        {
            blinked = blinked || popup.isCoinBlinking(index);
            return popup.state() == ChangeItPopup::StateWaitForAnswer && popup.isSettled();
        },
        "the hint's end", 4000));
    EXPECT_TRUE(blinked);
    // One coin has to do it: at this place the right sum in two coins, such as two 5-cent coins
    // for 10, is judged wrong.
    bench.drag(*bench.bankTop(index), bench.changeArea());
    bench.bench.touchObject(*popup.ok());
    ASSERT_TRUE(bench.bench.waitForRecord("CorrectAnswer"));
}

// Three wrong answers: asked again, asked again with a line more, then the missing coins
// are put in, the largest that fits first, and the question ends.
TEST(ChangeItPlay, ThreeWrongAnswersShowTheAnswer)
{
    struct Case
    {
        int level, sublevel;
    };
    // One place from each kind of prompt: plain cents, counting on, a full bank of five coins, and
    // subtraction. A new bench for each case starts the count of wrong answers at 0.
    for (const Case& c : {Case{0, 0}, Case{0, 2}, Case{1, 3}, Case{2, 0}})
    {
        SCOPED_TRACE(std::to_string(c.level) + "." + std::to_string(c.sublevel));
        ChangeItPopupBench bench;
        ASSERT_TRUE(bench.openAsked(c.level, c.sublevel));
        ChangeItPopup& popup = bench.popup();
        // Coins already in the change area are part of the total: with 3 there and 4 asked, the
        // area must end at 7. Only the 4 are for the child to lay in.
        const int target = popup.asked().existingCoins + popup.asked().result;
        ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateWaitForAnswer));
        EXPECT_EQ(popup.wrongAnswers(), 1);
        // Set between the first and second wrong answers, so the extra line must come from the
        // second one.
        std::size_t mark = bench.bench.soundMark();
        ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateWaitForAnswer));
        EXPECT_EQ(popup.wrongAnswers(), 2);
        EXPECT_TRUE(bench.bench.heardSince(mark, ChangeItLines::kWaitingLine)); // the question again, and more
        // Moved on again, so that the line checked next belongs to the third wrong answer, the one
        // that ends in the outro.
        mark = bench.bench.soundMark();
        ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateOutro));
        EXPECT_TRUE(bench.bench.heardSince(mark, "KVB_BN_0050.ogg"));
        EXPECT_EQ(popup.changeGiven(), target);
        int counts[ChangeItLevels::kCoinCount];
        // Works out the coins for the asked result alone, without those already there. With all
        // five coins, 6 cents is one 5 and one 1, so the counts are {1, 1, 0, 0, 0}.
        ASSERT_TRUE(
            ChangeItLevels::greedyCoins(popup.asked().result, popup.asked().level().coinTypesAvailable, counts));
        EXPECT_EQ(bench.changeCounts(), std::vector<int>(counts, counts + ChangeItLevels::kCoinCount));
        // Once the answer has been shown, the bank is locked, so the child cannot change the
        // finished sum during the outro.
        for (const DraggableButtonPtr& coin : popup.bank())
            EXPECT_FALSE(coin->draggable);
        // A shown answer leaves both kinds of record: three wrong ones for the child's tries, then
        // a correct one for the question as it was completed.
        ASSERT_EQ(bench.bench.records("WrongAnswer").size(), 3u);
        ASSERT_TRUE(bench.bench.waitForRecord("CorrectAnswer"));
    }
}

// Builds the prompts straight from ChangeItLines, without a popup, so that each list can be
// compared line by line with amounts chosen here.
TEST(ChangeItPlay, ThePromptByLevelAndWhereItsBlinkingEnds)
{
    struct Case
    {
        // The numbers must agree as a played question's would. Counting on, 4 asked with 3 already
        // there makes a total of 7; in the subtraction, 5 less 1 gives the result 4.
        int level, sublevel, type, result, existing, operand1, operand2;
        std::vector<std::string> list;
        // The index of the line whose start ends the blinking. In a list of three lines, 3 means
        // blinking to the end of the prompt; in the longer lists it stops while the prompt goes
        // on.
        int blinkEnd;
    };
    // The first two rows differ only in the amount, and their last line changes with it: one
    // recording for 3 cents, another for a single cent. Counting on says the total 7 twice, with a
    // different recording where it ends the sentence. The subtraction says 5 and 1 and leaves the
    // result 4 unsaid.
    const Case cases[] = {
        {0, 0, 0, 3, 0, 0, 0, {"KVB_BN_0349.ogg", "V9BN_OT_03_2.ogg", "KVB_BN_0328.ogg"}, 3},
        {0, 0, 0, 1, 0, 0, 0, {"KVB_BN_0349.ogg", "V9BN_OT_01_2.ogg", "KVB_BN_0329.ogg"}, 3},
        {1, 0, 3, 25, 0, 0, 0, {"KVB_BN_0349.ogg", "V9BN_OT_25_2.ogg", "KVB_BN_0328.ogg", "KVB_BN_0374.ogg"}, 3},
        {0,
         2,
         2,
         4,
         3,
         0,
         0,
         {"KVB_BN_0349.ogg", "V9BN_OT_07_2.ogg", "KVB_BN_1011.ogg", "KVB_BN_1013.ogg", "V9BN_OT_03_2.ogg",
          "KVB_BN_0318.ogg", "KVB_BN_1015.ogg", "V9BN_OT_07_3.ogg"},
         3},
        {2,
         0,
         4,
         4,
         0,
         5,
         1,
         {"KVB_BN_0378.ogg", "V9BN_OT_05_2.ogg", "KVB_BN_0332.ogg", "V9BN_OT_01_2.ogg", "KVB_BN_0333.ogg",
          "KVB_BN_0388.ogg"},
         5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + "." + std::to_string(c.sublevel));
        ChangeItLevel level;
        level.questionType = c.type;
        ChangeItQuestion question;
        // The level goes in first, then the amounts are set by hand where generate() would fill
        // them in, which keeps each expected list fixed.
        question.use(level);
        question.result = c.result;
        question.existingCoins = c.existing;
        question.operand1 = c.operand1;
        question.operand2 = c.operand2;
        // Ivy's takes are the recordings 349 to 351; she is spoken of as "she".
        const ChangeItLines::Prompt prompt =
            ChangeItLines::question(question, c.level, c.sublevel, Pelmora_Character::Ivy, false, 0);
        EXPECT_EQ(prompt.list, c.list);
        EXPECT_EQ(prompt.blinkEnd, c.blinkEnd);
    }
}

// Ties the blinking to the sound: it must start with the prompt's second line and stop when the
// line at blinkEnd starts.
TEST(ChangeItPlay, TheQuestionBlinksWhileItIsAsked)
{
    ChangeItPopupBench bench;
    // Skips the long intro and its demonstration, so the popup goes from the short intro straight
    // to the question.
    bench.bench.player()->setTutorialPlayed(Tutorials::Type(34), true);
    ASSERT_TRUE(bench.start(0, 2)); // counting on: the question goes on after the amount
    ChangeItPopup& popup = bench.popup();
    popup.open(true, Pelmora_Character::Zoz);
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateQuestion));
    // The first line is still being said, and it does not name the amount yet.
    EXPECT_FALSE(popup.isPromptBlinking());
    // From the end of the first line to the end of the amount: the next line has started.
    const ChangeItLines::Prompt prompt = ChangeItLines::question(popup.asked(), 0, 2, Pelmora_Character::Zoz, false, 0);
    // The last file started tells which line is playing, so it is read at the very check that sees
    // the blinking change, before another line can start.
    ASSERT_TRUE(bench.bench.waitUntil([&] { return popup.isPromptBlinking(); }, "the blinking"));
    EXPECT_EQ(bench.bench.soundFilesFrom(0).back(), prompt.list[1]);
    ASSERT_TRUE(bench.bench.waitUntil([&] { return !popup.isPromptBlinking(); }, "the blinking's end"));
    EXPECT_EQ(bench.bench.soundFilesFrom(0).back(), prompt.list[unsigned(prompt.blinkEnd)]);
    // The blinking ends before the question does. That is why a counting-on place is used: in a
    // three-line prompt blinkEnd would be 3, past the list's last entry, and there would be no
    // next line to look up.
    EXPECT_EQ(popup.state(), ChangeItPopup::StateQuestion);
}

// Presses the hint key again and again at one question. Each press has to wait until the hint
// before it has finished, because what a hint does depends on how many were given.
TEST(ChangeItPlay, TheHintsByLevel)
{
    // Level 0: the question again, the counting help, then the demonstration.
    {
        ChangeItPopupBench bench;
        ASSERT_TRUE(bench.openAsked(0, 0));
        ChangeItPopup& popup = bench.popup();
        bench.bench.pressAndRelease(Keys::kButtonHint);
        EXPECT_EQ(popup.hintsGiven(), 1);
        // Both waits are needed: the first proves that the question really is asked again, the
        // second that the popup is ready for the next hint.
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateQuestion));
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
        // Set after the first hint, so that the two lines checked below come from the counting
        // help.
        const std::size_t mark = bench.bench.soundMark();
        bench.bench.pressAndRelease(Keys::kButtonHint);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
        EXPECT_TRUE(bench.bench.heardSince(mark, "QAPBN0041.ogg"));
        EXPECT_TRUE(bench.bench.heardSince(mark, "KVB_BN_0432.ogg"));
        bench.bench.pressAndRelease(Keys::kButtonHint);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateHowToPlay));
        // The third hint brings the count back to 0, so a fourth would start over with the
        // question. The records are not reset: all three requests are still there at the end.
        EXPECT_EQ(popup.hintsGiven(), 0);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer, 4000));
        EXPECT_EQ(bench.bench.records("HintRequest").size(), 3u);
    }
    // Level 1: the coin tour blinks each coin of the bank while it is named.
    {
        ChangeItPopupBench bench;
        ASSERT_TRUE(bench.openAsked(1, 3));
        ChangeItPopup& popup = bench.popup();
        bench.bench.pressAndRelease(Keys::kButtonHint);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
        bench.bench.pressAndRelease(Keys::kButtonHint);
        // Keeps only the changes: checks that see -1, -1, 0, 0, 1 leave -1, 0, 1. The starting -1
        // stands for no coin blinking and gives back() something to read at the first check.
        std::vector<int> blinking{-1};
        ASSERT_TRUE(bench.bench.waitUntil(
            [&]
            {
                int now = -1;
                for (int i = 0; i < 5; ++i)
                    if (popup.isCoinBlinking(i))
                        now = i;
                if (now != blinking.back())
                    blinking.push_back(now);
                return popup.state() == ChangeItPopup::StateWaitForAnswer && popup.isSettled();
            },
            "the tour's end", 4000));
        // The coins blink in the bank's order, from the smallest value to the largest, with no
        // pause seen between two of them. The closing -1 shows that the last coin stopped blinking
        // before the tour was over.
        EXPECT_EQ(blinking, (std::vector<int>{-1, 0, 1, 2, 3, 4, -1}));
    }
    // Level 2: the tutorial second, then the question with its last line (MathTest's
    // subtraction tutorial, whose screen comes back from it).
}

// A press at the wrong moment must not use up a hint: the count stays at 0, so the child's next
// hint is still the first one.
TEST(ChangeItPlay, AHintDuringTheWrongAnswerIsNotCounted)
{
    ChangeItPopupBench bench;
    ASSERT_TRUE(bench.openAsked(0, 0));
    ChangeItPopup& popup = bench.popup();
    // Stops as soon as the wrong answer is being spoken, so that the key press below falls inside
    // that step.
    ASSERT_TRUE(bench.answerWrong(ChangeItPopup::StateWrongAnswer));
    const std::size_t mark = bench.bench.soundMark();
    bench.bench.pressAndRelease(Keys::kButtonHint);
    EXPECT_EQ(popup.hintsGiven(), 0);
    // The wrong answer's step goes on undisturbed; the press is answered with the limit sound and
    // nothing else.
    EXPECT_EQ(popup.state(), ChangeItPopup::StateWrongAnswer);
    EXPECT_TRUE(bench.bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg"));
}

// After 7,000 quiet ms waiting for the answer the question is re-asked, with the OK line
// once coins were put in, and the wait starts again.
TEST(ChangeItPlay, TheIdleReprompt)
{
    for (bool withCoin : {false, true})
    {
        SCOPED_TRACE(withCoin);
        ChangeItPopupBench bench;
        ASSERT_TRUE(bench.openAsked(0, 0));
        ChangeItPopup& popup = bench.popup();
        // One coin in the change area is enough to bring the OK line into the re-prompt, whether
        // or not the sum is right.
        if (withCoin)
        {
            bench.drag(*bench.bankTop(0), bench.changeArea());
            ASSERT_EQ(popup.coinsAdded(), 1);
        }
        // Quiet from the frame of the child's last move (within a frame of it after a drag).
        const std::uint32_t since = popup.lastUpdate();
        // Time moves in steps of one frame, so the re-prompt can only be timed to within this many
        // ms.
        const std::uint32_t frameMs = bench.bench.options().frameMs;
        const std::size_t mark = bench.bench.soundMark();
        ASSERT_TRUE(
            bench.bench.waitUntil([&] { return popup.state() == ChangeItPopup::StateNone; }, "the re-prompt", 1000));
        // The re-prompt comes at the first frame past the limit. With 20 ms frames, that is more
        // than 7,000 and at most 7,020 ms. After a drag the last move may lie up to a frame away
        // from the time noted, so the lower bound becomes 6,980.
        EXPECT_GT(popup.lastUpdate() - since, ChangeItPopup::kIdleMs - (withCoin ? frameMs : 0));
        EXPECT_LE(popup.lastUpdate() - since, ChangeItPopup::kIdleMs + frameMs);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
        const std::vector<std::string> heard = bench.bench.soundFilesFrom(mark);
        EXPECT_TRUE(contains(heard, ChangeItLines::kWaitingLine));
        // Compares with the loop's own flag, so the round without a coin also proves that the OK
        // line is left out.
        EXPECT_EQ(contains(heard, ChangeItLines::kTouchOkLine), withCoin);
    }
}

// Opens the popup for a player who has heard nothing, one who has heard the store's intro (32) and
// one who has heard the popup's own (34). Only the first gets the long intro.
TEST(ChangeItPlay, TheIntroComesOnceUnlessTheStoresCameFirst)
{
    struct Case
    {
        // Flag 34 is expected to be set after opening for -1, because the intro plays and sets it,
        // and for 34, which was set beforehand. For 32 it stays unset, since the short intro does
        // not mark it.
        int flag; // heard before; -1 none
        int firstState;
    };
    for (const Case& c : {Case{-1, ChangeItPopup::StateIntro}, Case{32, ChangeItPopup::StateSubsequentIntro},
                          Case{34, ChangeItPopup::StateSubsequentIntro}})
    {
        SCOPED_TRACE(c.flag);
        ChangeItPopupBench bench;
        if (c.flag >= 0)
            bench.bench.player()->setTutorialPlayed(Tutorials::Type(c.flag), true);
        ASSERT_TRUE(bench.start(0, 0));
        ChangeItPopup& popup = bench.popup();
        popup.open(true, Pelmora_Character::Zoz);
        // Read straight after open(), with no frame run, so it is the step that open() itself
        // chose.
        EXPECT_EQ(popup.state(), c.firstState);
        // Set by the popup's own intro only.
        EXPECT_EQ(bench.bench.player()->getTutorialPlayed(Tutorials::Type(34)), c.flag != 32);
        // The steps below belong to the long intro, which plays only when no flag was set.
        if (c.flag >= 0)
            continue;
        // Intro, demonstration (OK only gives the limit sound), coins back, short intro, question.
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateHowToPlay));
        const std::size_t mark = bench.bench.soundMark();
        // Raises the button's release event directly instead of touching the screen, so the check
        // is on how the popup handles OK during the demonstration and not on whether the button
        // can be reached.
        popup.ok()->releaseEvent(UIEventArgs{0, 0, popup.ok().get()});
        EXPECT_EQ(popup.state(), ChangeItPopup::StateHowToPlay);
        EXPECT_TRUE(bench.bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg"));
        ASSERT_TRUE(bench.bench.waitUntil([&] { return popup.guide().isShown(); }, "the stylus"));
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateSubsequentIntro, 4000));
        // The stylus and the demonstration's coin must both be gone before the question, or they
        // would lie over the coins the child has to drag.
        EXPECT_FALSE(popup.guide().isShown());
        EXPECT_EQ(popup.demonstrationCoin()->cullMode, Spatial::CullHidden);
        ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateWaitForAnswer));
        EXPECT_TRUE(bench.bench.heardSince(mark, ChangeItLines::kTouchOkLine));
        // Closing and opening the same popup shows that the intro just played set the flag: the
        // second time it starts with the short one.
        popup.close();
        popup.open(true, Pelmora_Character::Zoz);
        EXPECT_EQ(popup.state(), ChangeItPopup::StateSubsequentIntro);
    }
}

// The developer shortcuts (cheats on) by model, in the question's wait.
TEST(ChangeItPlay, TheDeveloperShortcutsByModel)
{
    // The same key does different things on the two models: 0x2 gives the final wrong answer on
    // the tablet but asks the question again on the handheld, and 0x4 asks again on the tablet but
    // answers rightly on the handheld.
    struct Case
    {
        bool tablet;
        std::uint32_t key;
        int stateAfter;
    };
    const Case cases[] = {
        {true, 0x1, ChangeItPopup::StateOutro},          {true, 0x2, ChangeItPopup::StateOutro},
        {true, 0x4, ChangeItPopup::StateQuestion},       {false, 0x4, ChangeItPopup::StateOutro},
        {false, 0x8, ChangeItPopup::StateOutro},         {false, 0x2, ChangeItPopup::StateQuestion},
        {true, 0x20, ChangeItPopup::StateWaitForAnswer},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.tablet ? "tablet " : "handheld ") + std::to_string(c.key));
        ChangeItPopupBench bench(withCheats(c.tablet ? ProductBench::Options() : ProductBench::handheld()));
        ASSERT_TRUE(bench.openAsked(1, 0));
        ChangeItPopup& popup = bench.popup();
        const std::size_t mark = bench.bench.soundMark();
        // The key is held over one whole frame, so that the popup's update sees it down before it
        // is released.
        bench.bench.press(c.key);
        bench.bench.frame();
        bench.bench.release(c.key);
        ASSERT_TRUE(bench.waitForState(c.stateAfter));
        // Two keys end the question as wrong, one on each model. They share StateOutro with the
        // keys for a right answer, so the end state alone cannot tell them apart; the spoken line
        // and the count do.
        const bool wrong = (c.tablet && c.key == 0x2) || (!c.tablet && c.key == 0x8);
        EXPECT_EQ(bench.bench.heardSince(mark, "KVB_BN_0050.ogg"), wrong); // the final wrong line
        // A single press brings the count straight to 3, the number at which the answer is shown,
        // without three separate tries.
        EXPECT_EQ(popup.wrongAnswers(), wrong ? 3 : 0);
    }
}

// Every line the popup can say is in the built title, for every kid, customer and level.
TEST(ChangeItPlay, EveryLineThePopupSaysIsInTheTitle)
{
    // Gathers file names from the functions that build the popup's speech and only then looks for
    // them on disk, so no popup has to be played.
    std::vector<std::string> lines = ChangeItLines::intro();
    const auto add = [&lines](const std::vector<std::string>& list)
    { lines.insert(lines.end(), list.begin(), list.end()); };
    for (int k = 0; k < 3; ++k)
    {
        const GameCharacter::Type kid = GameCharacter::Type(k);
        for (int draw = 0; draw < 5; ++draw)
        {
            add(ChangeItLines::subsequentIntro(kid, draw));
            // The lines change with the number of wrong answers, so each of the three is gathered
            // for each kid and draw.
            for (int wrong = 1; wrong <= 3; ++wrong)
                add(ChangeItLines::wrongAnswer(2, wrong, kid, draw));
            add(ChangeItLines::outro(1, true, 3, kid, draw));
            add(ChangeItLines::outro(2, false, 0, kid, draw));
        }
        for (int c = 0; c < Pelmora_Character::Count; ++c)
            for (const std::vector<std::string>& row : ChangeItLines::howToPlay(kid, Pelmora_Character::Type(c)))
                add(row);
    }
    add(ChangeItLines::idle(true));
    add({ChangeItLines::kHintSound, "KVB_BN_0441.ogg", "h_WIXL_LimitSfx_6.ogg", "VRO_BN_0008.ogg",
         ChangeItLines::kCoinDropped});
    struct Asked
    {
        int level, sublevel, type, result, existing;
    };
    // The amounts are picked to reach different wordings: 1 cent against several, 1 or 4 coins
    // already there, one coin named at level 1 sublevel 0, a larger sum of 40, and a subtraction.
    for (const Asked& a : {Asked{0, 0, 0, 1, 0}, Asked{0, 2, 2, 1, 1}, Asked{0, 2, 2, 3, 4}, Asked{1, 0, 3, 5, 0},
                           Asked{1, 0, 3, 25, 0}, Asked{1, 3, 1, 40, 0}, Asked{2, 0, 4, 2, 0}})
    {
        ChangeItLevel level;
        level.questionType = a.type;
        ChangeItQuestion question;
        question.use(level);
        question.result = a.result;
        question.existingCoins = a.existing;
        // Makes a subtraction that fits the result: for 2 the prompt says 3 less 1.
        question.operand1 = a.result + 1;
        question.operand2 = 1;
        for (int c = 0; c < Pelmora_Character::Count; ++c)
            for (int draw = 0; draw < 3; ++draw)
                add(ChangeItLines::question(question, a.level, a.sublevel, Pelmora_Character::Type(c), true, draw)
                        .list);
        add(ChangeItLines::countingHelp(question, a.sublevel));
        // Sublevel 0 is left out here because its tour depends on the coin asked for; the loop
        // over the five coins below gathers it.
        if (a.level == 1)
            for (int sublevel = 1; sublevel <= 3; ++sublevel)
                add(ChangeItLines::coinTour(question, sublevel));
    }
    for (int coin : {1, 5, 10, 20, 25})
    {
        ChangeItQuestion question;
        question.result = coin;
        add(ChangeItLines::coinTour(question, 0));
    }
    const std::string audio = ProductBench::builtTitle() + "/audio/";
    // Sorted first because unique only removes equal neighbours. Without it a shared line would be
    // looked up many times, and a missing file would be reported once for each use.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    for (const std::string& line : lines)
        EXPECT_TRUE(std::filesystem::exists(audio + line)) << line;
}

// The developer's A judges at any time: cutting the demonstration short brings the coins
// back and puts the stylus away.
TEST(ChangeItPlay, JudgingDuringTheDemonstrationBringsTheCoinsBack)
{
    // Cheats are needed for the A key to judge at all; the player has no flag set, so opening the
    // popup leads into the demonstration.
    ChangeItPopupBench bench(withCheats(ProductBench::Options()));
    ASSERT_TRUE(bench.start(0, 0));
    ChangeItPopup& popup = bench.popup();
    popup.open(true, Pelmora_Character::Zoz);
    ASSERT_TRUE(bench.waitForState(ChangeItPopup::StateHowToPlay));
    // Waits until the stylus is out, so that the judgement cuts into a demonstration already under
    // way and there is something to put away.
    ASSERT_TRUE(bench.bench.waitUntil([&] { return popup.guide().isShown(); }, "the stylus"));
    bench.bench.pressAndRelease(Keys::kButtonA);
    // No coin has been laid in by the child, so the judgement is wrong. As the first wrong answer
    // it leads to StateWrongAnswer and not to the shown answer.
    EXPECT_EQ(popup.state(), ChangeItPopup::StateWrongAnswer);
    // The coins have to be back at once, in the same step as the judgement, because the question
    // is asked again after the wrong answer and needs them.
    EXPECT_NE(popup.coins()->cullMode, Spatial::CullHidden);
    EXPECT_FALSE(popup.guide().isShown());
    EXPECT_EQ(popup.demonstrationCoin()->cullMode, Spatial::CullHidden);
}
