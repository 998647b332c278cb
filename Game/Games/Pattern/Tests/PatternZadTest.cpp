// Zad's map game on the product bench, seeded, with drags through the touch path between
// a piece and a point read from the game: the board a question sets up at each level, the
// pieces' spoken names, right and wrong drops with their feedback and flights, the third
// wrong drop's answer, the lit hole under a dragged piece, the hints and demonstration,
// the idle prompt, the level rule over rounds, and data the game cannot play.

#include "ZadPatternBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Pattern/ZadPatternLevels.h"
#include "Vandrel/Pattern/ZadPatternRule.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CHostStateReport.h"

#include <algorithm>
#include <set>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
using Tovarin::Quenta::kButtonPause;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

// One definition of the static member for this test program. Finding this screen on top is the
// sign, in the round tests below, that the map game has finished and left.
const Rtti ZadPatternBelowScreen::RuntimeType("Vandrel.ZadPatternBelowScreen", &VozidevUdevGameState::RuntimeType);

namespace
{

// Lets the tests pass the smart pointer itself. The record returned belongs to the piece, so it
// must not outlive it.
PieceInfo* infoOf(const DragUIPtr& piece) { return PatternGameState::infoOf(piece.get()); }

// An empty pointer counts as not shown. The test looks at the node's own cullMode and not at its
// parents', so a child can pass here under a hidden node; where that matters the tests ask about
// the node and the child separately.
bool shown(const SpatialPtr& node) { return node && node->cullMode != Spatial::CullHidden; }

// The decoys: the pieces after the map's shapes.
std::vector<DragUIPtr> decoysOf(const PatternZadGameState& game)
{
    // The order of the pieces carries meaning: piece k fits point k for as many pieces as there
    // are points, and the decoys follow. On the map of 23 points the first decoy is therefore
    // piece 23.
    return std::vector<DragUIPtr>(game.pieces().begin() + std::ptrdiff_t(game.points().size()), game.pieces().end());
}

} // namespace

TEST(ZadPatternBoard, EachLevelsQuestionOpensItsHolesAndFillsTheBar)
{
    // Each pair of level and sublevel gets a bench of its own, so no score or record from one
    // board reaches the next. The expected numbers come from the same tables the levels are
    // defined in.
    for (int level = 0; level < ZadPatternLevels::kDataLevels; ++level)
        for (int sublevel = 0; sublevel <= ZadPatternLevels::topSublevel(level); ++sublevel)
        {
            SCOPED_TRACE(std::to_string(level) + "." + std::to_string(sublevel));
            ZadPatternBench bench;
            PatternZadGameState* game = bench.startGame(level, sublevel);
            ASSERT_TRUE(game);
            const int correct = ZadPatternLevels::correctPieces(level, sublevel);
            const int slots = ZadPatternLevels::barSlots(level, sublevel);
            EXPECT_EQ(game->points().size(), 23u);
            EXPECT_EQ(int(game->questionCAs().size()), correct);
            // The places on the bar that the asked shapes leave free are filled with decoys. Five
            // places with three asked shapes, for example, would need two.
            EXPECT_EQ(int(decoysOf(*game).size()), slots - correct);
            std::set<int> barSlots;
            for (std::size_t k = 0; k < game->pieces().size(); ++k)
            {
                const PieceInfo* info = infoOf(game->pieces()[k]);
                // questionCAs holds piece indexes, which are point indexes as well. A decoy's
                // index lies past the points and is not looked up on the map below.
                const bool asked = std::count(game->questionCAs().begin(), game->questionCAs().end(), int(k)) > 0;
                if (k < game->points().size())
                {
                    // A question's shape waits on the bar over its open hole; the others fill the map.
                    EXPECT_EQ(info->active, asked) << k;
                    EXPECT_EQ(game->pointTaken()[k], !asked) << k;
                    EXPECT_EQ(shown(game->pointNodes()[k]->getChild(0)), asked) << k;
                    EXPECT_EQ(shown(game->pointNodes()[k]->getChild(2)), !asked) << k;
                    // A shape that already fills the map has no place on the bar, so the checks
                    // below do not apply to it. Decoys and asked shapes go on to them.
                    if (!asked)
                        continue;
                }
                EXPECT_TRUE(info->active);
                EXPECT_EQ(info->pattern_slot, -1);
                ASSERT_GE(info->barSlot, 0);
                EXPECT_LT(info->barSlot, slots);
                // The set drops duplicates. As the places also lie between 0 and slots - 1, a set
                // of the full size means that the whole bar is filled with no two pieces in one
                // place.
                barSlots.insert(info->barSlot);
                // On a turning level a piece may start at 0, 90, 180 or 270 degrees; on the others
                // it has to start upright.
                EXPECT_TRUE(ZadPatternLevels::isRotation(level, sublevel)
                                ? info->rotation % 90 == 0 && info->rotation < 360
                                : info->rotation == 0);
            }
            EXPECT_EQ(int(barSlots.size()), slots) << "every piece at a bar place of its own";
        }
}

TEST(ZadPatternBoard, LevelFoursFirstPicksComeFromTheirFixedPlaces)
{
    for (int round = 0; round < 8; ++round)
    {
        // Level 3, sublevels 1 and 2 in turn, each with seeds of its own.
        const unsigned sublevel = unsigned(round % 2 + 1);
        // Rounds 0, 2, 4 and 6 play sublevel 1 with seeds 1, 3, 5 and 7, and the rounds between
        // play sublevel 2 with seeds 2, 4, 6 and 8. Several seeds are needed because a single draw
        // could meet the rule by chance.
        ZadPatternBench::Options options;
        options.seed = unsigned(round + 1);
        ZadPatternBench bench(options);
        PatternZadGameState* game = bench.startGame(3, int(sublevel));
        ASSERT_TRUE(game);
        const NRX::Value set = game->patternData()["CA_sets"][3u][sublevel];
        const std::vector<int>& asked = game->questionCAs();
        // The argument is a place in the level's list and not a shape's number: has(3) looks up
        // the shape that stands at place 3 and asks whether it was picked.
        auto has = [&](unsigned j) { return std::count(asked.begin(), asked.end(), set[j].asInt()) > 0; };
        if (sublevel == 1)
        {
            EXPECT_TRUE(has(0));
            // Comparing two truth values with != means exactly one of them: a board that picked
            // both shapes of the pair fails, as does one that picked neither.
            EXPECT_TRUE(has(1) != has(2));
            EXPECT_TRUE(has(3) != has(4));
        }
        else
            EXPECT_TRUE((has(3) && has(4)) || (has(5) && has(6)));
    }
}

TEST(ZadPatternBoard, ShapesSayTheirNamesByLevelAndLocale)
{
    struct Case
    {
        int level;
        const char* locale;
        const char* fourteen;
        const char* twentyOne;
    };
    // Shape 14 changes its file with the level: levels 0 to 2 share one and level 3 has another,
    // whatever the locale. Shape 21 changes with the locale instead, en-gb and en-au having a file
    // of their own.
    const Case cases[] = {
        {0, "en-us", "JOPBN0010.ogg", "KVB_ZAD_0721.ogg"}, {3, "en-us", "KVB_ZAD_0714.ogg", "KVB_ZAD_0721.ogg"},
        {1, "en-gb", "JOPBN0010.ogg", "KVB_BN_0564.ogg"},  {3, "en-au", "KVB_ZAD_0714.ogg", "KVB_BN_0564.ogg"},
        {2, "en-ca", "JOPBN0010.ogg", "KVB_ZAD_0721.ogg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.locale) + " level " + std::to_string(c.level));
        ZadPatternBench::Options options;
        options.locale = c.locale;
        ZadPatternBench bench(options);
        PatternZadGameState* game = bench.startGame(c.level, 0);
        ASSERT_TRUE(game);
        EXPECT_EQ(infoOf(game->pieces()[14])->speech, c.fourteen);
        EXPECT_EQ(infoOf(game->pieces()[21])->speech, c.twentyOne);
        // In en-gb and en-au shapes 21 and 22 share one file. In the other locales shape 22 has
        // its own, so the expected name is worked out from the one in the table.
        EXPECT_EQ(infoOf(game->pieces()[22])->speech,
                  std::string(c.twentyOne) == "KVB_BN_0564.ogg" ? "KVB_BN_0564.ogg" : "KVB_ZAD_0722.ogg");
    }
}

TEST(ZadPatternDrops, ARightDropIsPraisedAndNamed)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 2);
    ASSERT_TRUE(game);
    const int k = game->questionCAs()[0];
    const DragUIPtr piece = game->pieces()[std::size_t(k)];
    const std::size_t mark = bench.soundMark();
    bench.dragTo(*game, piece, game->points()[std::size_t(k)]);
    // The drag has already run the frame that judged the drop, so the result, the next question
    // and the pictures can be checked without waiting.
    EXPECT_EQ(game->questionResults()[0], 1);
    EXPECT_EQ(game->questionIndex(), 1);
    // The placed piece is switched off and hidden, and the hole's third child shows the shape in
    // its stead. Were both visible, the shape would be drawn twice and still take presses.
    EXPECT_FALSE(infoOf(piece)->active);
    EXPECT_FALSE(shown(piece));
    EXPECT_TRUE(shown(game->pointNodes()[std::size_t(k)]->getChild(2)));
    // The countdown starts at 0: the first right drop is praised for certain.
    EXPECT_EQ(game->praiseCountdown(), 3);
    const std::vector<std::string> line = game->shapeLine(k);
    // The name comes last in the feedback. Waiting for its first file means that the sounds before
    // it are already in the list read next.
    ASSERT_TRUE(bench.waitForLine(line[0], mark, 600));
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    auto back = std::find(heard.begin(), heard.end(), "h_WIXL_BackSfx_6.ogg");
    ASSERT_NE(back, heard.end());
    // Guards the indexing below. Counted from the back sound there must be that sound, the
    // right-answer sound, the praise and the whole name: for a name of one file, at least 4
    // entries.
    ASSERT_GE(heard.end() - back, std::ptrdiff_t(3 + line.size()));
    EXPECT_EQ(back[1], "h_WIXL_CorrectAnswerSfx_6.ogg");
    // Which praise is drawn is left open: the check compares just the first eight characters of
    // the file's name.
    EXPECT_EQ(back[2].compare(0, 8, "KVB_ZAD_"), 0) << "a praise line";
    EXPECT_EQ(back[3], line[0]);
    ASSERT_TRUE(
        bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "the next question", 1200));
    EXPECT_EQ(bench.records("CorrectAnswer").size(), 1u);
}

// A script drags by names alone: each shape is named by its shape, ending in the hole
// it fits, and only the open holes are found by their index.
TEST(ZadPatternDrops, AShapeDraggedByNameIntoItsHoleByNameIsRight)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 2);
    ASSERT_TRUE(game);
    for (std::size_t k = 0; k < game->points().size(); ++k)
    {
        const bool open =
            std::find(game->questionCAs().begin(), game->questionCAs().end(), int(k)) != game->questionCAs().end();
        // The lookup must fail for a filled hole as well as succeed for an open one, so found is
        // compared with open and not merely expected.
        EXPECT_EQ(CHostStateReport::FindObject("hole_" + std::to_string(k)).found, open) << "hole " << k;
    }
    const int k = game->questionCAs()[0];
    const std::string shape = game->pieces()[std::size_t(k)]->getName();
    EXPECT_EQ(shape.rfind("shape_", 0), 0u) << shape;
    // Takes what follows the last underscore, so further underscores within the shape's name do no
    // harm: shape_a_b_7 would give 7.
    EXPECT_EQ(shape.substr(shape.rfind('_') + 1), std::to_string(k)) << shape;
    const CHostStateReport::tNamedPoint from = CHostStateReport::FindObject(shape);
    const CHostStateReport::tNamedPoint to = CHostStateReport::FindObject("hole_" + std::to_string(k));
    ASSERT_TRUE(from.found) << from.known;
    ASSERT_TRUE(to.found) << to.known;
    // The qualified call is needed because the drag of PatternGameBench hides the one inherited
    // from ProductBench. This one takes two screen points, which is what FindObject has returned.
    bench.ProductBench::drag({from.x, from.y}, {to.x, to.y});
    EXPECT_EQ(game->questionResults()[0], 1);
}

// Each question notes the open hole to fill next, as it is asked: a script that drags
// "shape_*_<hole>" into "hole_<hole>" for each note fills every open hole once.
TEST(ZadPatternDrops, EachQuestionNotesTheNextOpenHoleForAScript)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 2);
    ASSERT_TRUE(game);
    // Reads the records afresh at each call, so the waits below see new notes. Other DebugInfo
    // records are passed over by their message.
    const auto holes = [&]
    {
        std::vector<int> noted;
        for (const Json::Value& record : bench.records("DebugInfo"))
            if (record["message"].asString() == PatternZadGameState::kHoleNote)
                noted.push_back(record["code"].asInt());
        return noted;
    };
    std::vector<int> filled;
    for (std::size_t question = 0; question < game->questionCAs().size(); ++question)
    {
        // The count must be exactly question + 1. A hole noted twice would push it past that
        // number and the wait would fail.
        ASSERT_TRUE(bench.waitUntil([&] { return holes().size() == question + 1; }, "the next hole noted", 1200));
        const std::string hole = std::to_string(holes().back());
        // The star stands for the middle of the shape's name, which the script does not know. The
        // hole's number at the end is enough to pick out the piece.
        const CHostStateReport::tNamedPoint from = CHostStateReport::FindObject("shape_*_" + hole);
        const CHostStateReport::tNamedPoint to = CHostStateReport::FindObject("hole_" + hole);
        ASSERT_TRUE(from.found && to.found) << hole << ": " << from.known;
        bench.ProductBench::drag({from.x, from.y}, {to.x, to.y});
        filled.push_back(holes().back());
        ASSERT_TRUE(bench.waitUntil(
            [&]
            {
                // After the last shape the round goes to its outro and does not return to Waiting,
                // so either state ends the wait.
                return game->roundState() == PatternZadGameState::Waiting ||
                       game->roundState() == PatternZadGameState::OutroFading;
            },
            "the answer heard", 1200));
    }
    // A copy, sorted like the list of filled holes, because the comparison is about which holes
    // were filled and not about their order. A hole filled twice or left out would make the lists
    // differ.
    std::vector<int> open = game->questionCAs();
    std::sort(open.begin(), open.end());
    std::sort(filled.begin(), filled.end());
    EXPECT_EQ(open, filled);
    EXPECT_EQ(bench.records("CorrectAnswer").size(), open.size());
    EXPECT_EQ(bench.records("WrongAnswer").size(), 0u);
}

TEST(ZadPatternDrops, WrongDropsFlyBackAndTheThirdFliesTheAnswerIn)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    // The first question's shape is dropped three times on the second question's hole. That hole
    // is open too, so the drop is judged as wrong instead of being sent back as off the map.
    const int mine = game->questionCAs()[0];
    const int other = game->questionCAs()[1];
    const DragUIPtr piece = game->pieces()[std::size_t(mine)];
    for (int wrong = 1; wrong <= 3; ++wrong)
    {
        SCOPED_TRACE(wrong);
        const std::size_t mark = bench.soundMark();
        bench.dragTo(*game, piece, game->points()[std::size_t(other)]);
        EXPECT_EQ(game->wrongCount(), wrong == 3 ? 3 : wrong);
        EXPECT_EQ(game->lastWrongPoint(), other);
        EXPECT_TRUE(infoOf(piece)->moving) << "the misplaced piece flies back";
        EXPECT_FALSE(game->pointTaken()[std::size_t(other)]);
        // The first try settles the result, so it is 0 from the first wrong drop on and the later
        // ones do not change it.
        EXPECT_EQ(game->questionResults()[0], 0);
        if (wrong == 3)
        {
            ASSERT_TRUE(bench.waitForLine("KVB_BN_0493.ogg", mark));
            EXPECT_TRUE(bench.heardSince(mark, "KVB_ZAD_0190.ogg"));
        }
        else
            EXPECT_FALSE(bench.heardSince(mark, "KVB_ZAD_0190.ogg"));
        // Both the flight and the spoken feedback must be over before the next drop. After the
        // third drop there is no wait here, since the answer's own sequence follows and is awaited
        // below.
        if (wrong < 3)
        {
            ASSERT_TRUE(bench.waitUntil(
                [&] { return !infoOf(piece)->moving && game->roundState() != PatternZadGameState::WrongFeedback; },
                "the flight back and the feedback", 1200));
        }
    }
    EXPECT_EQ(game->questionIndex(), 1);
    // The answer flies to the point of the last wrong drop, then the next question comes.
    const DragUIPtr answer = game->pieces()[std::size_t(other)];
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::ShowingAnswer; },
                                "the answer shown", 1200));
    // A drop now is refused: the piece goes straight back.
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitUntil([&] { return !infoOf(piece)->moving; }, "the piece back on the bar"));
    bench.dragTo(*game, piece, game->points()[std::size_t(mine)]);
    EXPECT_EQ(infoOf(piece)->pattern_slot, -1);
    EXPECT_FALSE(bench.heardSince(mark, "h_WIXL_WrongAnswerSfx_6.ogg"));
    EXPECT_TRUE(bench.waitForLine("ZOHBN0321.ogg", mark, 1500));
    EXPECT_FALSE(shown(answer));
    EXPECT_FALSE(infoOf(answer)->active);
    EXPECT_TRUE(shown(game->pointNodes()[std::size_t(other)]->getChild(2)));
    // Still three: the drop made while the answer was shown has left no record.
    EXPECT_EQ(bench.records("WrongAnswer").size(), 3u);
}

// A shape held as the game pauses, or as the quit question opens, is dropped where the
// finger was: judged there and sent back to the bar, never left floating over the board
// where it would take the presses meant for the shapes under it.
TEST(ZadPatternDrops, AShapeHeldAsThePauseOrTheQuestionComesIsDroppedThere)
{
    // The two keys take the finger from the game in different ways, one by pausing and one by
    // opening the question, but the held shape must end up the same.
    for (const unsigned long key : {kButtonPause, kButtonHome})
    {
        SCOPED_TRACE(key == kButtonPause ? "pause" : "home");
        ZadPatternBench bench;
        PatternZadGameState* game = bench.startWaiting(0, 1);
        ASSERT_TRUE(game);
        ASSERT_GE(game->questionCAs().size(), 2u);
        const int first = game->questionCAs()[0];
        const int second = game->questionCAs()[1];
        const DragUIPtr held = game->pieces()[std::size_t(second)];
        // The second shape held over the first's hole; the finger lifts on the paused
        // screen (which resumes the tablet), or the question is answered no.
        bench.dragOver(*game, held, game->points()[std::size_t(first)]);
        bench.pressAndRelease(key);
        ASSERT_TRUE(game->isPaused());
        // The game has ended the drag by itself: the bench has not sent the lift yet. The next two
        // checks show that the drop was judged at the place the finger had reached.
        EXPECT_FALSE(held->dragging);
        EXPECT_EQ(bench.records("WrongAnswer").size(), 1u) << "judged as the finger left it";
        EXPECT_EQ(infoOf(held)->pattern_slot, -1) << "and sent back to the bar";
        // The lift comes late, after the drop has been judged. It must not be judged a second
        // time, which the count of one WrongAnswer at the end confirms.
        const auto at = bench.screenOf(*game, game->points()[std::size_t(first)]);
        bench.touchUp(at.first, at.second);
        bench.frame();
        // The lift has already resumed the paused game. The quit question stays until it is
        // answered, so this way needs a tap on no.
        if (key == kButtonHome)
        {
            bench.frames(2);
            bench.touchObject(*game->quitDialog().dialogBox()->noButton);
        }
        ASSERT_TRUE(bench.waitUntil([&]
                                    { return !game->isPaused() && game->roundState() == PatternZadGameState::Waiting; },
                                    "the question again", 1500));

        // The rest of the test plays on with the same pieces. The shape that was held must be free
        // to be taken again and be right on its own hole.
        bench.dragTo(*game, game->pieces()[std::size_t(first)], game->points()[std::size_t(first)]);
        ASSERT_EQ(bench.records("CorrectAnswer").size(), 1u);
        ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; },
                                    "the next shape", 1500));
        bench.dragTo(*game, held, game->points()[std::size_t(second)]);
        EXPECT_EQ(bench.records("CorrectAnswer").size(), 2u);
        EXPECT_EQ(bench.records("WrongAnswer").size(), 1u);
    }
}

TEST(ZadPatternDrops, APieceOverAFreeHoleLightsItAndOffTheMapGoesBack)
{
    for (const auto& options : {ZadPatternBench::Options(), ZadPatternBench::handheld()})
    {
        ZadPatternBench bench(options);
        PatternZadGameState* game = bench.startWaiting(0, 0);
        ASSERT_TRUE(game);
        const int k = game->questionCAs()[0];
        const DragUIPtr piece = game->pieces()[std::size_t(k)];
        bench.dragOver(*game, piece, game->points()[std::size_t(k)]);
        // While a free hole is under the piece its lit picture takes the place of the plain one.
        // The two are children 1 and 0 of the point's node, and they are not shown together.
        EXPECT_TRUE(shown(game->pointNodes()[std::size_t(k)]->getChild(1)));
        EXPECT_FALSE(shown(game->pointNodes()[std::size_t(k)]->getChild(0)));
        // Taken off the map instead: back to its bar place with the reset sound, no record.
        const std::size_t mark = bench.soundMark();
        const Vector2<tFixed> offMap(tFixed(180), tFixed(230));
        const auto to = bench.screenOf(*game, offMap);
        // The finger moves on without lifting, so the same drag first lights the hole and then has
        // to put it out.
        bench.touchMove(to.first, to.second);
        bench.frame();
        EXPECT_FALSE(shown(game->pointNodes()[std::size_t(k)]->getChild(1)));
        bench.touchUp(to.first, to.second);
        bench.frame();
        EXPECT_TRUE(bench.heardSince(mark, PatternGameState::kResetSound));
        const PieceInfo* info = infoOf(piece);
        // barX gives the middle of a bar place, while a piece is positioned by its left edge, so
        // half its width is taken off: a middle of 100 with a half width of 20 gives 80. The check
        // comes one frame after the lift, so no flight is waited for.
        EXPECT_EQ(piece->localTransform.getTranslation().x,
                  tFixed(ZadPatternLevels::barX(info->barSlot)) - info->halfWidth);
        // A piece let go beside the map counts as neither answer, so it costs the child nothing in
        // the score.
        EXPECT_TRUE(bench.records("WrongAnswer").empty());
        EXPECT_TRUE(bench.records("CorrectAnswer").empty());
    }
}

TEST(ZadPatternHints, ThreeHintsAskAgainLightAHoleAndShowHowToPlay)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 1);
    ASSERT_TRUE(game);
    // The mark moves forward with each hint. All three use lines that may have been heard before,
    // and an old one must not satisfy a new wait.
    std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0476.ogg", mark));
    EXPECT_EQ(bench.records("HintRequest").size(), 1u);
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "play again"));

    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    bench.frame();
    // An ASSERT, because hintPoint is used as an index in the lines below. A negative value would
    // become a huge one in the cast.
    ASSERT_GE(game->hintPoint(), 0);
    EXPECT_FALSE(game->pointTaken()[std::size_t(game->hintPoint())]) << "a free hole flashes";
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0476.ogg", mark));
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0489.ogg"));
    EXPECT_TRUE(game->pointNodes()[std::size_t(game->hintPoint())]->getChild(1)->getController(0)->isPlaying());
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the hint's end"));
    // The speech is over, but the game acts on that in an update. One frame is needed before the
    // hole stops flashing.
    bench.frame();
    EXPECT_FALSE(shown(game->pointNodes()[std::size_t(game->hintPoint())]->getChild(1)));

    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0465.ogg", mark));
    EXPECT_EQ(game->roundState(), PatternZadGameState::Demonstrating);
    // The question's own pieces are hidden while the demonstration's pieces move on the same map.
    // The loops after its end check the reverse, as a piece from either set left visible would
    // spoil the other's board.
    for (int k : game->questionCAs())
        EXPECT_FALSE(shown(game->pieces()[std::size_t(k)]));
    for (const DragUIPtr& piece : game->demoPieces())
        EXPECT_TRUE(shown(piece));
    // Its end gives the board back: the question's pieces and points, not the demonstration's.
    ASSERT_TRUE(
        bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "the board back", 1500));
    for (int k : game->questionCAs())
    {
        EXPECT_TRUE(shown(game->pieces()[std::size_t(k)]));
        // The node and its child are checked separately, since shown does not look at a parent: an
        // open hole under a node still hidden would otherwise pass.
        EXPECT_TRUE(shown(game->pointNodes()[std::size_t(k)]));
        EXPECT_TRUE(shown(game->pointNodes()[std::size_t(k)]->getChild(0)));
    }
    for (const DragUIPtr& piece : game->demoPieces())
        EXPECT_FALSE(shown(piece));
    EXPECT_EQ(bench.records("HintRequest").size(), 3u);
}

// The last shape dropped on its hole just as a hint's line has played out, before the
// game has heard of its end: the drop's feedback leads on to the round's end, and the
// hint's end no longer asks for a shape that is not left (the round used to wait for a
// drop for ever).
TEST(ZadPatternHints, AHintEndingAsTheLastShapeIsDroppedLeavesTheRoundToEnd)
{
    // The first hint asks again after its sound; the second lights a hole and asks; the
    // third begins how to play.
    for (int hints = 1; hints <= 3; ++hints)
    {
        SCOPED_TRACE(hints);
        ZadPatternBench bench;
        PatternZadGameState* game = bench.startWaiting(0, 1);
        ASSERT_TRUE(game);
        ASSERT_EQ(game->questionCAs().size(), 2u);
        // Two shapes are asked. The first is placed normally, so that the drop under test is the
        // one that ends the round.
        const int first = game->questionCAs()[0], last = game->questionCAs()[1];
        bench.dragTo(*game, game->pieces()[std::size_t(first)], game->points()[std::size_t(first)]);
        ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; },
                                    "the last shape", 1200));
        // Lets the earlier hints run to their end. For hints = 3 the loop plays two of them, and
        // the press after it begins the third, which is the one the drop has to meet.
        for (int hint = 1; hint < hints; ++hint)
        {
            bench.pressAndRelease(kButtonHint);
            ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the hint's end"));
            bench.frame();
        }
        bench.pressAndRelease(kButtonHint);
        bench.dragOver(*game, game->pieces()[std::size_t(last)], game->points()[std::size_t(last)]);
        // The bench knows that the sound has run out before the game does: lineSounding asks the
        // bench, isSpeechPlaying the game. The test needs the moment between the two.
        ASSERT_TRUE(bench.waitUntil([&] { return !bench.lineSounding(); }, "the hint's sound played out"));
        // Proves that the moment was caught. If the game had already heard of the end, the drop
        // would come after the hint and the test would pass without trying the overlap.
        ASSERT_TRUE(game->audio().isSpeechPlaying()) << "the game has not heard of its end yet";
        const auto at = bench.screenOf(*game, game->points()[std::size_t(last)]);
        // The lift is queued without a frame, so the single frame below brings the game both the
        // drop and the end of the hint's line.
        bench.touchUp(at.first, at.second);
        bench.frame();
        ASSERT_EQ(bench.records("CorrectAnswer").size(), 2u);
        ASSERT_TRUE(bench.waitForState("ZadPatternBelowScreen", 1500)) << "round state " << game->roundState();
        EXPECT_EQ(bench.exitReasons(), std::vector<int>{1});
        // Both shapes were right at their first drop, so the score is 2 / 2 = 1. The hints pressed
        // on the way take nothing off it.
        EXPECT_EQ(bench.player()->chapterScore[GameCharacter::Zad][LS_Game::Pattern], 1.0f);
    }
}

// On the handheld the hint key comes while a finger holds a shape: the third hint's
// demonstration hides the board, and the shape dropped on its hole meanwhile is judged
// on the question's board, which stays.
TEST(ZadPatternHints, AShapeDroppedDuringTheDemonstrationGetsTheBoardBack)
{
    ZadPatternBench bench(ZadPatternBench::handheld());
    PatternZadGameState* game = bench.startWaiting(0, 1);
    ASSERT_TRUE(game);
    ASSERT_GE(game->questionCAs().size(), 2u);
    // The first two hints ask again and light a hole.
    for (int hint = 0; hint < 2; ++hint)
    {
        // Marked in each pass, because the first hint's line is the same file as the second's and
        // would end the second wait too early.
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(kButtonHint);
        ASSERT_TRUE(bench.waitForLine("KVB_BN_0476.ogg", mark));
        ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the hint's end"));
        bench.frame();
    }
    // Remembers which points were visible on the question's board before the demonstration changes
    // them. The loop near the end compares point by point with this list.
    std::vector<bool> pointsShown;
    for (const NodePtr& node : game->pointNodes())
        pointsShown.push_back(shown(node));

    const int held = game->questionCAs()[0];
    const int other = game->questionCAs()[1];
    // The shape has to be in the hand before the third hint is pressed, as the demonstration then
    // hides the pieces of the board.
    bench.dragOver(*game, game->pieces()[std::size_t(held)], game->points()[std::size_t(held)]);
    const std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0465.ogg", mark));
    ASSERT_EQ(game->roundState(), PatternZadGameState::Demonstrating);
    EXPECT_FALSE(shown(game->pieces()[std::size_t(other)]));
    const auto at = bench.screenOf(*game, game->points()[std::size_t(held)]);
    // The lift comes during the demonstration. It must be judged against the question's points and
    // not the demonstration's, and it must bring the demonstration to an end.
    bench.touchUp(at.first, at.second);
    bench.frame();
    ASSERT_EQ(bench.records("CorrectAnswer").size(), 1u);

    ASSERT_TRUE(
        bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "the next shape", 1500));
    // The unplaced shape has to come back, while the placed one stays hidden with its hole showing
    // it. Restoring both alike would put a second copy of the placed shape on the bar.
    EXPECT_TRUE(shown(game->pieces()[std::size_t(other)])) << "the other shape is back on the bar";
    EXPECT_FALSE(shown(game->pieces()[std::size_t(held)])) << "the placed shape's hole shows it";
    for (std::size_t k = 0; k < game->pointNodes().size(); ++k)
        EXPECT_EQ(shown(game->pointNodes()[k]), pointsShown[k]) << "point " << k;
    EXPECT_TRUE(shown(game->pointNodes()[std::size_t(held)]->getChild(2)));
    for (const DragUIPtr& piece : game->demoPieces())
        EXPECT_FALSE(shown(piece));
    EXPECT_FALSE(game->stylus().isShown());
}

TEST(ZadPatternRound, AFirstVisitShowsHowToPlayAndSetsItsFlag)
{
    ZadPatternBench bench;
    // The false makes this a first visit, on which the demonstration plays before the first
    // question is asked.
    PatternZadGameState* game = bench.startGame(0, 0, false);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0465.ogg", 0, 1200));
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Demonstrating; }, "the board"));
    bench.frames(60);
    // The demonstration uses just points 0, 13 and 14, and the rest of the map is hidden. The
    // index is printed on failure because a wrong point is hard to find otherwise.
    for (std::size_t k = 0; k < game->pointNodes().size(); ++k)
        EXPECT_EQ(shown(game->pointNodes()[k]), k == 0 || k == 13 || k == 14) << k;
    for (const DragUIPtr& piece : game->pieces())
        EXPECT_FALSE(shown(piece));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0476.ogg", 0, 1500));
    const std::vector<std::string> heard = bench.soundFilesFrom(0);
    // Gives the place of a file in the order heard, or the length of the list if it was not heard.
    // A missing file on the left so fails the comparison, and the files on the right have been
    // waited for above.
    const auto at = [&](const char* file) { return std::find(heard.begin(), heard.end(), file) - heard.begin(); };
    EXPECT_LT(at("KVB_ZAD_0168.ogg"), at("KVB_BN_0465.ogg"));
    EXPECT_LT(at("KVB_BN_0465.ogg"), at("KVB_BN_0476.ogg"));
    EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(10)));
}

// What a script watches: each hole as it is asked, each drop as it is judged (the point
// it landed on), the round's states and its end.
TEST(ZadPatternRound, ARoundRaisesItsMoments)
{
    ZadPatternBench bench;
    ScreenMoments moments;
    // The game is made here and not by the bench, so that the watcher is attached before the game
    // starts. Attached after startGame it could miss the first moments.
    PatternZadGameState* made = new PatternZadGameState();
    moments.watch(made->events());
    PatternZadGameState* game = bench.startGame(0, 1, true, made);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "a drop", 1200));
    ASSERT_EQ(game->questionCAs().size(), 2u);
    const int first = game->questionCAs()[0], last = game->questionCAs()[1];
    // One question so far, although two holes are open: a hole is reported when it is asked and
    // not when the board is set up.
    ASSERT_EQ(moments.questions.size(), 1u);
    EXPECT_EQ(moments.questions[0].index, 0);
    EXPECT_EQ(moments.questions[0].answer, first);
    // The first shape dropped on the other hole, then on its own; then the last.
    bench.dragTo(*game, game->pieces()[std::size_t(first)], game->points()[std::size_t(last)]);
    // Both conditions are needed: the shape must be back on the bar to be taken again, and the
    // state must allow a drop.
    ASSERT_TRUE(bench.waitUntil(
        [&] { return !game->anyPieceFlying() && game->roundState() == PatternZadGameState::Waiting; }, "again", 1200));
    bench.dragTo(*game, game->pieces()[std::size_t(first)], game->points()[std::size_t(first)]);
    ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; }, "the last", 1200));
    // The wrong drop did not raise the first question a second time, so the second entry is the
    // next hole.
    ASSERT_EQ(moments.questions.size(), 2u);
    EXPECT_EQ(moments.questions[1].index, 1);
    EXPECT_EQ(moments.questions[1].answer, last);
    bench.dragTo(*game, game->pieces()[std::size_t(last)], game->points()[std::size_t(last)]);
    ASSERT_TRUE(bench.waitForState("ZadPatternBelowScreen", 1500));
    ASSERT_EQ(moments.judgements.size(), 3u);
    EXPECT_FALSE(moments.judgements[0].right);
    // The choice is the point the shape landed on: the first shape was dropped on the last hole,
    // so the last hole's index is reported.
    EXPECT_EQ(moments.judgements[0].choice, last);
    EXPECT_TRUE(moments.judgements[1].right);
    EXPECT_EQ(moments.judgements[1].choice, first);
    EXPECT_TRUE(moments.judgements[2].right);
    EXPECT_EQ(moments.judgements[2].choice, last);
    // Two questions, one of them right at the first try, give 1 / 2. The list has one entry, so
    // the score was raised once.
    EXPECT_EQ(moments.scores, std::vector<float>{0.5f}) << "the first hole was missed at its first drop";
    for (int step : {int(PatternZadGameState::Waiting), int(PatternZadGameState::RightFeedback),
                     int(PatternZadGameState::WrongFeedback), int(PatternGameState::RoundOver)})
        EXPECT_TRUE(moments.wasEntered(step)) << step;
}

TEST(ZadPatternRound, TenQuietSecondsBringThePromptAgain)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(0, 0);
    ASSERT_TRUE(game);
    const std::size_t mark = bench.soundMark();
    // The two runs close in on the ten seconds from both sides: silence at 9000 ms and the prompt
    // by 10500 ms. The margins leave room for the frame length and the start of the sound.
    bench.runFor(9000);
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0476.ogg"));
    bench.runFor(1500);
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0476.ogg"));
}

TEST(ZadPatternRound, TheRuleRaisesDropsAndWaitsOverRounds)
{
    struct Case
    {
        std::vector<float> scores;
        std::vector<int> steps; // per round
        std::vector<RoundDecision::Kind> kinds;
    };
    // The third round is judged by the mean. 1, 0.75 and 0.75 give about 0.83 and go up, three
    // times 0.75 stays, and 0.5, 0.5 and 0.75 give about 0.58 and go down. Two rounds of 0 in a
    // row go down at once, but with a 0.5 between them the mean of about 0.17 decides in the third
    // round.
    const Case cases[] = {
        {{1.0f, 0.75f, 0.75f}, {0, 0, 1}, {RoundDecision::Waits, RoundDecision::Waits, RoundDecision::Averaged}},
        {{0.75f, 0.75f, 0.75f}, {0, 0, 0}, {RoundDecision::Waits, RoundDecision::Waits, RoundDecision::Averaged}},
        {{0.5f, 0.5f, 0.75f}, {0, 0, -1}, {RoundDecision::Waits, RoundDecision::Waits, RoundDecision::Averaged}},
        {{0.0f, 0.0f}, {0, -1}, {RoundDecision::Waits, RoundDecision::Drops}},
        {{0.0f, 0.5f, 0.0f}, {0, 0, -1}, {RoundDecision::Waits, RoundDecision::Waits, RoundDecision::Averaged}},
    };
    for (const Case& c : cases)
    {
        // Room for the two earlier scores, with -1 for an empty place. decide reads and fills it,
        // so it must live across the rounds of a case and start empty for the next case.
        float stored[2] = {-1.0f, -1.0f};
        for (std::size_t i = 0; i < c.scores.size(); ++i)
        {
            // The rule is built anew for each round. What it remembers must therefore be in
            // stored, as it is in the player's data between visits.
            const RoundDecision decision = ZadPatternRule().decide(c.scores[i], stored);
            EXPECT_EQ(decision.step, c.steps[i]) << i;
            EXPECT_EQ(decision.kind, c.kinds[i]) << i;
        }
        // Once a decision has been taken the count starts over. Scores left behind would let old
        // rounds weigh on the next level.
        if (c.kinds.back() != RoundDecision::Waits)
        {
            EXPECT_TRUE(stored[0] < 0 && stored[1] < 0) << "both stored scores emptied";
        }
    }
}

TEST(ZadPatternRound, ThreeWonRoundsRaiseTheSublevelWithItsRecords)
{
    ZadPatternBench::Options options;
    options.cheats = true;
    ZadPatternBench bench(options);
    // One bench for the three rounds, since the stored scores and the records have to add up. The
    // first two rounds are kept and the third decides.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        PatternZadGameState* game = bench.startWaiting(0, 0);
        ASSERT_TRUE(game);
        // The bench still holds the sounds of the earlier rounds, so the end's sparkle is looked
        // for from this round's mark.
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(PatternGameState::kAllRightKey);
        ASSERT_TRUE(bench.waitForState("ZadPatternBelowScreen", 1500));
        const std::vector<std::string> heard = bench.soundFilesFrom(mark);
        EXPECT_NE(std::find(heard.begin(), heard.end(), "h_SX_SparkleSfx_6.ogg"), heard.end());
        EXPECT_EQ(bench.player()->chapterScore[GameCharacter::Zad][LS_Game::Pattern], 1.0f);
    }
    // The mean of 1, 1 and 1 is 1, which raises the sublevel from 0 to 1. A single LevelUp shows
    // that the first two rounds did not raise it.
    EXPECT_EQ(bench.records("LevelUp").size(), 1u);
    EXPECT_EQ(bench.player()->gameSublevel[GameCharacter::Zad][LS_Game::Pattern], 1);
    EXPECT_EQ(bench.records("ActivityExit").size(), 3u);
    for (const Json::Value& record : bench.records("ActivityExit"))
        EXPECT_EQ(record["reason"].asInt(), 1);
}

// The last shape dropped while the praise of the one before is said ends the round at
// once: the praise stops, and the round is scored once. With a round stored before, the
// first such round stores its score beside it and the second levels up.
TEST(ZadPatternRound, AQuickLastDropDuringThePraiseScoresTheRoundOnce)
{
    ZadPatternBench bench;
    // Points into the player's own array, so what the game stores can be read here without asking
    // for it again. It is set up as one earlier round of 1 and one empty place.
    float* stored = bench.player()->previousScores[GameCharacter::Zad][LS_Game::Pattern];
    stored[0] = 1.0f;
    stored[1] = -1.0f;
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // Level 1, sublevel 2: two shapes to place.
        PatternZadGameState* game = bench.startWaiting(0, 1);
        ASSERT_TRUE(game);
        // With two shapes the second drop is the last one, so it can fall into the praise of the
        // first.
        ASSERT_EQ(game->questionCAs().size(), 2u);
        const std::size_t mark = bench.soundMark();
        const int first = game->questionCAs()[0], last = game->questionCAs()[1];
        bench.dragTo(*game, game->pieces()[std::size_t(first)], game->points()[std::size_t(first)]);
        // The first right drop is always praised: the line after the right-answer sound.
        const auto praise = [&]
        {
            const std::vector<std::string> heard = bench.soundFilesFrom(mark);
            const auto right = std::find(heard.begin(), heard.end(), "h_WIXL_CorrectAnswerSfx_6.ogg");
            return right == heard.end() || right + 1 == heard.end() ? std::string() : right[1];
        };
        ASSERT_TRUE(bench.waitUntil([&] { return !praise().empty(); }, "the praise", 300));
        EXPECT_EQ(praise().compare(0, 8, "KVB_ZAD_"), 0) << praise();
        // Dropped as soon as the praise has begun, without waiting for the board to ask again.
        // Both the praise's end and this drop could lead to the end of the round.
        bench.dragTo(*game, game->pieces()[std::size_t(last)], game->points()[std::size_t(last)]);
        ASSERT_TRUE(bench.waitForState("ZadPatternBelowScreen", 1500));
        // Gives a second scoring time to happen before the records are counted.
        bench.frames(30);
        EXPECT_EQ(bench.records("ActivityExit").size(), std::size_t(round + 1));
        EXPECT_EQ(bench.player()->chapterScore[GameCharacter::Zad][LS_Game::Pattern], 1.0f);
        // This is where a double score would show. Scored once, the first round fills the second
        // place and waits; scored twice, it would have had three scores and levelled up already.
        if (round == 0)
        {
            EXPECT_TRUE(bench.records("LevelUp").empty());
            EXPECT_EQ(stored[1], 1.0f) << "stored beside the earlier round";
        }
    }
    EXPECT_EQ(bench.records("LevelUp").size(), 1u);
    EXPECT_EQ(bench.player()->gameSublevel[GameCharacter::Zad][LS_Game::Pattern], 2);
    // The second round makes it 1, 1 and 1, so the sublevel rises from 1 to 2 and both places are
    // emptied.
    EXPECT_TRUE(stored[0] < 0 && stored[1] < 0) << stored[0] << " " << stored[1];
}

TEST(ZadPatternRound, UnplayableDataLeavesWithoutScoring)
{
    ZadPatternBench bench;
    PatternZadGameState* game =
        bench.startGame(0, 0, true, new PatternZadGameState(std::string(PATTERN_FIXTURES) + "zad_seven_maps.json"));
    ASSERT_TRUE(game);
    // The problem is known as soon as the game has started, and the text names the key that is
    // wrong. The game then leaves by itself, with no key pressed.
    EXPECT_NE(game->dataProblem().find("\"pattern\" is not a list of 8 maps"), std::string::npos)
        << game->dataProblem();
    ASSERT_TRUE(bench.waitForState("ZadPatternBelowScreen"));
    EXPECT_EQ(bench.exitReasons(), std::vector<int>{5});
    EXPECT_TRUE(bench.records("LevelUp").empty() && bench.records("LevelDown").empty());
    // The first place is still empty. A round that could not be played must not be stored as a 0,
    // which would count towards dropping a level.
    EXPECT_EQ(bench.player()->previousScores[GameCharacter::Zad][LS_Game::Pattern][0], -1.0f);
}

namespace
{

// A finger down and up on the piece where it rests, `heldMs` apart by the game's clock.
void tapPiece(ZadPatternBench& bench, PatternZadGameState& game, const DragUIPtr& piece, int heldMs)
{
    const ProductBench::Point at = bench.screenPointOf(*piece);
    bench.touchDown(at.x, at.y);
    // The press must be taken in by a frame before pressMs is set back, or the game would have no
    // press to time. With a last update at 5000 and heldMs of 199 the press is moved to 4801, so
    // the length of a frame does not matter.
    bench.frame();
    // The release is judged against the game's time of its previous update.
    infoOf(piece)->pressMs = int(game.lastUpdateMs()) - heldMs;
    bench.touchUp(at.x, at.y);
    bench.frame();
}

} // namespace

// What the child sees: a shape held over its lit hole, the round's end with the burst, and
// at a turning round the turn button's round arrow lit once a shape is picked, on both models.
TEST(ZadPatternRender, AHeldShapeLightsItsHoleTheEndBurstsAndAPickedShapeLightsTheTurnButton)
{
    // The pictures are compared for both models, with the model's name in the file name. A wanted
    // change to the drawing therefore needs new reference pictures for both.
    const std::pair<const char*, ZadPatternBench::Options> models[] = {{"tablet", ZadPatternBench::Options()},
                                                                       {"handheld", ZadPatternBench::handheld()}};
    for (const auto& model : models)
    {
        SCOPED_TRACE(model.first);
        {
            ZadPatternBench::Options options = model.second;
            options.cheats = true;
            ZadPatternBench bench(options);
            PatternZadGameState* game = bench.startWaiting(0, 2);
            ASSERT_TRUE(game);
            const int k = game->questionCAs()[0];
            // The finger is kept down for the first picture, because the hole is lit just while
            // the shape is over it.
            bench.dragOver(*game, game->pieces()[std::size_t(k)], game->points()[std::size_t(k)]);
            EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/zad-map-held-" + model.first + ".png", OUTPUT));
            const auto at = bench.screenOf(*game, game->points()[std::size_t(k)]);
            bench.touchUp(at.first, at.second);
            bench.frame();
            // The drop's feedback must be over before the shortcut key is pressed. The round is
            // then ended by the key and not by placing the remaining shapes.
            ASSERT_TRUE(bench.waitUntil([&] { return game->roundState() == PatternZadGameState::Waiting; },
                                        "play again", 1200));
            bench.pressAndRelease(PatternGameState::kAllRightKey);
            ASSERT_TRUE(bench.waitForLine("h_SX_SparkleSfx_6.ogg", 0, 300));
            // A fixed time after the sparkle sound, so that the burst is caught at the same point
            // of its course in each run.
            bench.runFor(400);
            EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/zad-map-end-" + model.first + ".png", OUTPUT));
        }
        // One bench at a time: the application is one.
        ZadPatternBench turning(model.second);
        PatternZadGameState* turnGame = turning.startWaiting(2, 1);
        ASSERT_TRUE(turnGame);
        tapPiece(turning, *turnGame, turnGame->pieces()[std::size_t(turnGame->questionCAs()[0])], 50);
        // Checked before the picture is compared: if the tap did not select the shape, the test
        // stops here with a clear cause instead of a differing image.
        ASSERT_TRUE(shown(turnGame->rotateOnButton()));
        EXPECT_TRUE(turning.matches(std::string(REFERENCES) + "/zad-map-turn-" + model.first + ".png", OUTPUT));
    }
}

TEST(ZadPatternTurning, ATapUnder200msSelectsAndTheButtonOrATiltTurns)
{
    ZadPatternBench::Options options;
    // The tilt part below needs a tablet that has an accelerometer, so it is switched on before
    // the bench is built.
    options.accelerometer = true;
    ZadPatternBench bench(options);
    PatternZadGameState* game = bench.startWaiting(2, 1);
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->rotateBox() && game->rotateOnButton() && game->rotateOffButton());
    const DragUIPtr piece = game->pieces()[std::size_t(game->questionCAs()[0])];
    PieceInfo* info = infoOf(piece);
    tapPiece(bench, *game, piece, 200);
    EXPECT_FALSE(info->selected) << "200 ms is a hold, not a tap";
    // The disabled button says a shape comes first.
    EXPECT_TRUE(shown(game->rotateOffButton()));
    // The tap has made the shape say its name. Letting that finish keeps it apart from the line
    // the disabled button is about to say.
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the shape's name"));
    std::size_t mark = bench.soundMark();
    bench.touchObject(*game->rotateOffButton());
    bench.frame();
    EXPECT_TRUE(bench.waitForLine("KVB_BN_0488.ogg", mark));

    // With the 200 above this fixes the limit to the millisecond: 199 is still a tap.
    tapPiece(bench, *game, piece, 199);
    EXPECT_TRUE(info->selected);
    EXPECT_TRUE(shown(piece->getChild(1)));
    EXPECT_TRUE(shown(game->rotateOnButton()));
    EXPECT_FALSE(shown(game->rotateOffButton()));
    const int before = info->rotation;
    mark = bench.soundMark();
    bench.touchObject(*game->rotateOnButton());
    bench.frame();
    // The button turns by -90 degrees. Adding 270 instead keeps the number from going below 0: 90
    // becomes 0, and 0 becomes 270.
    EXPECT_EQ(info->rotation, (before + 270) % 360);
    EXPECT_TRUE(bench.heardSince(mark, "h_SX_ShapeRotateSfx_6.ogg"));

    // A tilt past 11 turns once; it turns again only after coming back within 4.
    const int turned = info->rotation;
    // A positive tilt turns the other way from the button, by +90. If the button left the shape at
    // 270, this brings it to 0.
    bench.accelerometer(12, 0, 0);
    bench.frame();
    EXPECT_EQ(info->rotation, (turned + 90) % 360);
    bench.accelerometer(20, 0, 0);
    bench.frame();
    // 5 is below the turning limit but not yet within 4, so the tilt back to 12 that follows must
    // not turn the shape again.
    bench.accelerometer(5, 0, 0);
    bench.frame();
    bench.accelerometer(12, 0, 0);
    bench.frame();
    EXPECT_EQ(info->rotation, (turned + 90) % 360);
    // 4 is just near enough to level to allow the next turn. The tilt to -12 then takes 90 off and
    // brings back the rotation from before the tilting.
    bench.accelerometer(4, 0, 0);
    bench.frame();
    bench.accelerometer(-12, 0, 0);
    bench.frame();
    EXPECT_EQ(info->rotation, turned);

    // Tapping it again deselects it.
    tapPiece(bench, *game, piece, 50);
    EXPECT_FALSE(info->selected);
    EXPECT_TRUE(shown(game->rotateOffButton()));
}

TEST(ZadPatternTurning, ATurnedShapeOnItsOwnHoleIsWrongAndUprightItIsRight)
{
    ZadPatternBench bench;
    PatternZadGameState* game = bench.startWaiting(2, 0);
    ASSERT_TRUE(game);
    const int k = game->questionCAs()[0];
    const DragUIPtr piece = game->pieces()[std::size_t(k)];
    PieceInfo* info = infoOf(piece);
    // The rotation is set by hand, since the board may have drawn any quarter turn. The number and
    // the images are separate, so both have to be changed for what is judged and what is seen to
    // agree.
    info->rotation = 90;
    ZadPatternMap::turnImages(piece.get(), 90);
    bench.dragTo(*game, piece, game->points()[std::size_t(k)]);
    // The hole is the shape's own, so it is the rotation alone that makes this drop wrong.
    EXPECT_EQ(game->wrongCount(), 1);
    EXPECT_TRUE(info->moving) << "it flies back";
    ASSERT_TRUE(bench.waitUntil([&] { return !info->moving && game->roundState() == PatternZadGameState::Waiting; },
                                "play again", 1200));
    info->rotation = 0;
    ZadPatternMap::turnImages(piece.get(), 0);
    bench.dragTo(*game, piece, game->points()[std::size_t(k)]);
    EXPECT_EQ(game->questionIndex(), 1);
    // The upright shape moves the round on, but the result keeps the 0 of the turned first drop.
    EXPECT_EQ(game->questionResults()[0], 0) << "wrong at the first drop";
}

TEST(ZadPatternTurning, OnlyRotationRoundsHaveTheRotateBox)
{
    // The pairs take turning and plain boards by turns: level 2 at its first sublevel, level 3 on
    // both sides of the change from sublevel 3 to 4, and two lower levels.
    for (const auto& pair : std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {3, 3}, {2, 0}, {3, 4}})
    {
        ZadPatternBench bench;
        PatternZadGameState* game = bench.startGame(pair.first, pair.second);
        ASSERT_TRUE(game);
        // Written out here rather than asked of ZadPatternLevels::isRotation, so that a mistake in
        // that rule would be noticed.
        const bool turning = pair.first == 2 || (pair.first == 3 && pair.second == 4);
        EXPECT_EQ(game->rotateBox() != nullptr, turning) << pair.first << "." << pair.second;
        EXPECT_EQ(game->rotateOnButton() != nullptr, turning) << pair.first << "." << pair.second;
    }
}

TEST(ZadPatternTurning, TheFirstRotationRoundShowsTurningAndTheTabletsTiltLine)
{
    for (const bool tablet : {true, false})
    {
        ZadPatternBench::Options options = tablet ? ZadPatternBench::Options() : ZadPatternBench::handheld();
        // Switched on for both models. The different closing line below so depends on the model
        // and not on a missing sensor.
        options.accelerometer = true;
        ZadPatternBench bench(options);
        PatternZadGameState* game = bench.startGame(2, 0, false);
        ASSERT_TRUE(game);
        // The prompt comes after the whole demonstration. Once it is heard the list holds the
        // lines whose order is compared below.
        ASSERT_TRUE(bench.waitForLine("KVB_BN_0476.ogg", 0, 3000));
        const std::vector<std::string> heard = bench.soundFilesFrom(0);
        const auto at = [&](const char* file) { return std::find(heard.begin(), heard.end(), file) - heard.begin(); };
        const char* closing = tablet ? "KVB_BN_0474.ogg" : "KVB_BN_4002.ogg";
        EXPECT_LT(at("KVB_ZAD_0169.ogg"), at("KVB_BN_0465.ogg"));
        EXPECT_LT(at("KVB_BN_0465.ogg"), at("KVB_BN_0468.ogg"));
        EXPECT_LT(at("KVB_BN_0468.ogg"), at(closing));
        EXPECT_LT(at(closing), at("KVB_BN_0476.ogg"));
        // The introduction of the plain first visit must not be mixed in: this round has its own,
        // checked first above.
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "KVB_ZAD_0168.ogg"), 0);
        // Turning has a flag of its own. The flag of the plain demonstration stays unset, so
        // having seen this one does not mark the other as seen.
        EXPECT_TRUE(bench.player()->getTutorialPlayed(Tutorials::Type(11)));
        EXPECT_FALSE(bench.player()->getTutorialPlayed(Tutorials::Type(10)));
    }
}
