// The pattern base's piece rules on the tests' board (three points 70 pixels apart, a bar
// of four 66-pixel pieces), played by a finger on the product bench: drops as a table of
// cases, the re-stacking of a press, the pieces cleared with the board, and flights on
// both models.

#include "PatternBench.h"

#include "CButtonEventQueue.h"

#include <cmath>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;

namespace
{

// A drop of the piece of `index` with its centre at (x, y), after it was first dropped
// on its own point (left there unjudged by the failing custom check) when `heldFirst`.
struct DropCase
{
    const char* name;
    int index;
    int x, y;
    bool heldFirst;
    bool dropCheck;   // what the game's custom check answers
    int slotAfter;    // the point the piece holds after the drop; -1 none
    bool onPoint;     // droppedOnPoint
    float z;          // the piece's depth after
    bool atBar;       // the piece is back at its bar place
    int filledShown;  // the point whose filled look shows; -1 none
    int stoppedPoint; // the point whose highlight stopped and hid; -1 none
    bool checkCA;
    bool resetHeard;
    int checks; // times the custom check was asked: for the trace, and for a drop on its own point again
};

// The snap reaches 35.0018 pixels (three quarters of the half diagonal): 35 across snaps,
// 35 across and 1 up (35.014) does not.
const DropCase Drops[] = {
    {"35.0 pixels from a free point snaps", 0, 135, 180, false, true, 0, true, -3.0f, false, 0, 0, true, false, 2},
    {"35.014 pixels from it does not", 0, 135, 181, false, true, -1, false, 3.0f, true, -1, -1, true, true, 0},
    {"of two equally near points the earlier wins", 1, 205, 180, false, true, 0, true, 3.0f, false, -1, -1, false,
     false, 1},
    {"a correct snap", 2, 310, 180, false, true, 2, true, -3.0f, false, 2, 2, true, false, 2},
    {"a failed custom check leaves it unjudged", 0, 170, 180, false, false, 0, true, 3.0f, false, -1, -1, true, false,
     2},
    {"a distractor on a point", -1, 240, 180, false, true, 1, true, 3.0f, false, -1, -1, false, false, 1},
    {"on the left edge is inside: back to its own point", 0, 100, 180, true, false, 0, true, -3.0f, false, 0, 0, true,
     true, 0},
    {"just outside frees the point it held", 0, 99, 180, true, false, -1, false, 3.0f, true, -1, 0, true, true, 0},
    {"near its own held point it snaps to another", 0, 210, 180, true, false, 1, true, 3.0f, false, -1, -1, false,
     false, 1},
    {"near its own point with no other free it returns filled", 0, 175, 180, true, false, 0, true, -3.0f, false, 0, 0,
     true, true, 0},
};

Vector2<tFixed> at(int x, int y) { return Vector2<tFixed>(tFixed(x), tFixed(y)); }

tFixed depthOf(const DragUIPtr& piece) { return piece->localTransform.getTranslation().z; }

// The hint played out: every free point's highlight flashes, the game waits for drops.
testing::AssertionResult lightThePoints(PatternBench& bench, TestPatternGame& game)
{
    bench.pressAndRelease(kButtonHint);
    return bench.waitUntil([&] { return game.roundState() == PatternGameState::WaitingDrop && !game.hintRunning(); },
                           "the hint's end");
}

// The game waiting for a drop again, no piece flying.
testing::AssertionResult settled(PatternBench& bench, TestPatternGame& game)
{
    return bench.waitUntil([&] { return game.roundState() == PatternGameState::WaitingDrop && !game.anyPieceFlying(); },
                           "the game waiting with no piece flying");
}

// The distractor dropped on point k three times, flown back after each wrong line: after
// the third the piece of point k flies in as the shown answer. Returns once it flies.
testing::AssertionResult flyTheAnswerIn(PatternBench& bench, TestPatternGame& game, int k)
{
    const DragUIPtr distractor = game.pieceFor(-1);
    for (int wrong = 1; wrong <= 3; ++wrong)
    {
        bench.dragTo(game, distractor, game.points()[std::size_t(k)]);
        if (game.wrongCount() != wrong)
            return testing::AssertionFailure() << "wrong drop " << wrong << " not counted";
        if (wrong < 3)
        {
            const testing::AssertionResult back = settled(bench, game);
            if (!back)
                return back;
        }
    }
    const PieceInfo* answer = PatternGameState::infoOf(game.pieceFor(k).get());
    return bench.waitUntil([=] { return answer->moving; }, "the shown answer's flight");
}

} // namespace

TEST(PatternBoard, DropsFollowTheRules)
{
    for (const DropCase& c : Drops)
    {
        SCOPED_TRACE(c.name);
        PatternBench bench;
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        // The highlight of every point flashes before the drop.
        ASSERT_TRUE(lightThePoints(bench, *game));
        game->dropCheck = c.dropCheck;
        DragUIPtr piece = game->pieceFor(c.index);
        const PieceInfo* info = PatternGameState::infoOf(piece.get());
        if (c.heldFirst)
        {
            // Wrong, it lies there while the wrong line plays, and is dropped again meanwhile.
            bench.dragTo(*game, piece, game->points()[0]);
            ASSERT_EQ(info->pattern_slot, 0);
        }
        const int checksBefore = game->dropChecks;
        const std::size_t mark = bench.soundMark();
        testing::internal::CaptureStdout();
        bench.dragTo(*game, piece, at(c.x, c.y));
        const std::string trace = testing::internal::GetCapturedStdout();
        if (c.checks > 0)
        {
            EXPECT_NE(trace.find("temp_info->pattern_slot: " + std::to_string(c.slotAfter) + "\n"), std::string::npos);
            EXPECT_NE(trace.find("customDropCheck( args ): " + std::to_string(int(c.dropCheck)) + "\n"),
                      std::string::npos);
        }
        EXPECT_EQ(trace.find("stopping piece ctrl #") != std::string::npos, c.checks == 2 && c.dropCheck);
        EXPECT_EQ(info->pattern_slot, c.slotAfter);
        EXPECT_EQ(game->droppedOnPoint(), c.onPoint);
        const Vector3<tFixed> where = piece->localTransform.getTranslation();
        EXPECT_EQ(where.z, tFixed(c.z));
        if (c.atBar)
        {
            EXPECT_EQ(where.x + info->halfWidth, game->getBarPos(info->barSlot, 0));
            EXPECT_EQ(where.y + info->halfHeight, game->getBarPos(info->barSlot, 1));
        }
        for (std::size_t k = 0; k < game->pointNodes().size(); ++k)
        {
            SCOPED_TRACE("point " + std::to_string(k));
            const NodePtr& point = game->pointNodes()[k];
            EXPECT_EQ(point->getChild(2)->cullMode != Spatial::CullHidden, int(k) == c.filledShown);
            // A flashing highlight shows or hides by its blink; a stopped one hides.
            EXPECT_EQ(point->getChild(1)->getController(0)->isPlaying(), int(k) != c.stoppedPoint);
            if (int(k) == c.stoppedPoint)
            {
                EXPECT_EQ(point->getChild(1)->cullMode, Spatial::CullHidden);
            }
            EXPECT_EQ(game->pointTaken()[k], int(k) == c.slotAfter);
        }
        EXPECT_EQ(game->checkCA(), c.checkCA);
        EXPECT_EQ(bench.heardSince(mark, PatternGameState::kResetSound), c.resetHeard);
        EXPECT_EQ(game->dropChecks - checksBefore, c.checks);
    }
}

TEST(PatternBoard, APressRestacksTheShownPiecesAndLiftsThePressedOne)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    const std::vector<DragUIPtr> pieces = game->pieces();
    const tFixed rest = PatternGameState::kRestZ;
    const tFixed step = PatternGameState::kStackStep;
    // Three presses of the distractor stack the bar each time, and the piece of point 2
    // flies in as the shown answer: hidden there at the flight's depth.
    ASSERT_TRUE(flyTheAnswerIn(bench, *game, 2));
    ASSERT_TRUE(settled(bench, *game));
    ASSERT_EQ(pieces[2]->cullMode, Spatial::CullHidden);
    ASSERT_EQ(depthOf(pieces[0]), rest);
    ASSERT_EQ(depthOf(pieces[1]), rest + step + step);
    ASSERT_EQ(depthOf(pieces[2]), PatternGameState::kLiftedZ);
    ASSERT_EQ(depthOf(pieces[3]), rest);
    // The piece of point 0 pressed: the shown pieces stack from the bottom by depth (the
    // earlier first on equal depths), the pressed one on top.
    const ProductBench::Point one = bench.screenPointOf(*pieces[0]);
    bench.touchDown(one.x, one.y);
    bench.frame();
    EXPECT_EQ(depthOf(pieces[3]), rest + step);
    EXPECT_EQ(depthOf(pieces[1]), rest + step + step);
    EXPECT_EQ(depthOf(pieces[0]), PatternGameState::kLiftedZ);
    EXPECT_EQ(depthOf(pieces[2]), PatternGameState::kLiftedZ) << "a hidden piece keeps its depth";
    bench.touchUp(one.x, one.y);
    bench.frame();
    // The piece of point 1 placed there is inactive: its press changes nothing.
    bench.dragTo(*game, pieces[1], game->points()[1]);
    ASSERT_FALSE(PatternGameState::infoOf(pieces[1].get())->active);
    ASSERT_TRUE(settled(bench, *game));
    std::vector<tFixed> before;
    for (const DragUIPtr& piece : pieces)
        before.push_back(depthOf(piece));
    const ProductBench::Point two = bench.screenPointOf(*pieces[1]);
    bench.touchDown(two.x, two.y);
    bench.frame();
    for (std::size_t i = 0; i < pieces.size(); ++i)
        EXPECT_EQ(depthOf(pieces[i]), before[i]) << "piece " << i;
    bench.touchUp(two.x, two.y);
    bench.frame();
}

TEST(PatternBoard, ClearedPiecesLeaveTheSceneWithTheirRecords)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    const std::vector<DragUIPtr> pieces = game->pieces();
    // The distractor, wrong on point 0, flies back once the wrong line is heard; while it
    // flies the third hint leaves for the tutorial module, and the board goes.
    bench.dragTo(*game, pieces[3], game->points()[0]);
    const PieceInfo* info = PatternGameState::infoOf(pieces[3].get());
    ASSERT_TRUE(bench.waitUntil([=] { return info->moving; }, "the flight back"));
    const NodePtr marker = info->destination;
    ASSERT_TRUE(marker);
    for (int hint = 0; hint < TestPatternGame::kTutorialHint; ++hint)
        bench.pressAndRelease(kButtonHint);
    ASSERT_TRUE(bench.waitUntil([=] { return game->pieces().empty(); }, "the board cleared"));
    EXPECT_TRUE(game->records() == 0u);
    for (const DragUIPtr& piece : pieces)
    {
        EXPECT_EQ(piece->getParent(), nullptr);
        EXPECT_EQ(PatternGameState::infoOf(piece.get()), nullptr);
    }
    EXPECT_EQ(marker->getParent(), nullptr) << "a flight's marker goes with its record";
    // Nothing is left to touch or fly.
    bench.frames(5);
}

TEST(PatternFlight, AFlightToAPointEndsHiddenWithTheFilledLookAndTheSnap)
{
    for (const Model& model : models())
    {
        SCOPED_TRACE(model.name);
        PatternBench bench(model.options);
        TestPatternGame* game = bench.startWaiting();
        ASSERT_TRUE(game);
        DragUIPtr piece = game->pieceFor(0);
        const PieceInfo* info = PatternGameState::infoOf(piece.get());
        ASSERT_TRUE(flyTheAnswerIn(bench, *game, 0));
        const std::size_t mark = bench.soundMark();
        const std::uint64_t sentAt = bench.nowMs();
        EXPECT_FALSE(piece->draggable);
        EXPECT_EQ(depthOf(piece), tFixed(3));
        ASSERT_TRUE(bench.waitUntil([=] { return !info->moving; }, "the flight's arrival"));
        // From the bar place (125, 55) to (170, 180): 133 pixels at 80 a second.
        const double expectedMs = std::sqrt(45.0 * 45.0 + 125.0 * 125.0) / 80.0 * 1000.0;
        EXPECT_NEAR(double(bench.nowMs() - sentAt), expectedMs, 120.0);
        EXPECT_EQ(piece->cullMode, Spatial::CullHidden);
        EXPECT_NE(game->pointNodes()[0]->getChild(2)->cullMode, Spatial::CullHidden);
        EXPECT_EQ(game->pointNodes()[0]->getChild(1)->cullMode, Spatial::CullHidden);
        EXPECT_TRUE(bench.heardSince(mark, PatternGameState::kSnapSound));
        EXPECT_FALSE(piece->draggable) << "the shown answer stays where it landed";
        EXPECT_FALSE(info->active);
        EXPECT_FALSE(info->destination);
    }
}

TEST(PatternFlight, AFlightToTheBarEndsThereOnTheStack)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    DragUIPtr piece = game->pieceFor(-1);
    const PieceInfo* info = PatternGameState::infoOf(piece.get());
    // Wrong on point 1, it flies back once the wrong line is heard.
    bench.dragTo(*game, piece, game->points()[1]);
    ASSERT_TRUE(bench.waitUntil([=] { return info->moving; }, "the wrong line heard"));
    EXPECT_EQ(info->pattern_slot, -1);
    EXPECT_FALSE(game->pointTaken()[1]);
    EXPECT_FALSE(piece->draggable);
    const Vector2<tFixed> bar(game->getBarPos(info->barSlot, 0), game->getBarPos(info->barSlot, 1));
    ASSERT_TRUE(bench.waitUntil([=] { return !info->moving; }, "the flight's arrival"));
    EXPECT_NE(piece->cullMode, Spatial::CullHidden);
    EXPECT_EQ(depthOf(piece), tFixed(2));
    EXPECT_NEAR(float(piece->localTransform.getTranslation().x + info->halfWidth), float(bar.x), 2.0f);
    EXPECT_NEAR(float(piece->localTransform.getTranslation().y + info->halfHeight), float(bar.y), 2.0f);
    EXPECT_TRUE(piece->draggable) << "an active piece is taken again after its flight";
}

TEST(PatternFlight, ADestinationAtWorldXZeroStillStarts)
{
    PatternBench bench(ProductBench::handheld());
    // The edge board's point 0 lies at (113, 120): a piece centred there has its corner at
    // local x 80, world x 0 on the handheld.
    TestPatternGame* game = bench.startWaiting({}, std::string(PATTERN_FIXTURES) + "pattern_edge.json");
    ASSERT_TRUE(game);
    DragUIPtr piece = game->pieceFor(0);
    const PieceInfo* info = PatternGameState::infoOf(piece.get());
    ASSERT_TRUE(flyTheAnswerIn(bench, *game, 0));
    bench.frames(2);
    ASSERT_TRUE(info->destination);
    EXPECT_EQ(info->destination->worldTransform.getTranslation().x, tFixed());
    ASSERT_TRUE(bench.waitUntil([=] { return !info->moving; }, "the flight's arrival"));
    EXPECT_NEAR(float(piece->localTransform.getTranslation().x), 80.0f, 2.0f);
}
