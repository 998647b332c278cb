// The pattern base's piece rules on the tests' board (three points 70 pixels apart, a bar
// of four 66-pixel pieces): drops as a table of cases, the re-stacking of a press, and
// flights on the product bench on both models.

#include "PatternBench.h"

#include <cmath>

#include "Vandrel/Framework/MoveController.h"

using namespace Vandrel;

namespace
{

// A drop of the piece of `index` with its centre at (x, y), after it was first dropped
// on its own point when `heldFirst`.
struct DropCase
{
    const char* name;
    int index;
    float x, y;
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

const DropCase Drops[] = {
    {"35.0 pixels from a free point snaps", 0, 135.0f, 180.0f, false, true, 0, true, -3.0f, false, 0, 0, true, false,
     2},
    {"35.01 pixels from it does not", 0, 134.99f, 180.0f, false, true, -1, false, 3.0f, true, -1, -1, true, true, 0},
    {"of two equally near points the earlier wins", 1, 205.0f, 180.0f, false, true, 0, true, 3.0f, false, -1, -1, false,
     false, 1},
    {"a correct snap", 2, 310.0f, 180.0f, false, true, 2, true, -3.0f, false, 2, 2, true, false, 2},
    {"a failed custom check leaves it unjudged", 0, 170.0f, 180.0f, false, false, 0, true, 3.0f, false, -1, -1, true,
     false, 2},
    {"a distractor on a point", -1, 240.0f, 180.0f, false, true, 1, true, 3.0f, false, -1, -1, false, false, 1},
    {"on the left edge is inside: back to its own point", 0, 100.0f, 180.0f, true, true, 0, true, -3.0f, false, 0, 0,
     true, true, 0},
    {"just outside frees the point it held", 0, 99.99f, 180.0f, true, true, -1, false, 3.0f, true, -1, 0, true, true,
     0},
    {"near its own held point it snaps to another", 0, 210.0f, 180.0f, true, true, 1, true, 3.0f, false, 0, -1, false,
     false, 1},
    {"near its own point with no other free it returns filled", 0, 175.0f, 180.0f, true, true, 0, true, -3.0f, false, 0,
     0, true, true, 0},
};

void centreAt(const DragUIPtr& piece, float x, float y)
{
    const PieceInfo* info = PatternGameState::infoOf(piece.get());
    piece->setPosition(tFixed(x) - info->halfWidth, tFixed(y) - info->halfHeight, tFixed(2));
}

void drop(TestPatternGame& game, const DragUIPtr& piece)
{
    game.PatternGameState::dropCallback(UIEventArgs{0, 0, piece.get()});
}

} // namespace

TEST(PatternBoard, DropsFollowTheRules)
{
    for (const DropCase& c : Drops)
    {
        SCOPED_TRACE(c.name);
        PatternBench bench;
        TestPatternGame* game = bench.startGame();
        ASSERT_TRUE(game);
        DragUIPtr piece = game->pieceFor(c.index);
        PieceInfo* info = PatternGameState::infoOf(piece.get());
        if (c.heldFirst)
        {
            centreAt(piece, 170.0f, 180.0f);
            drop(*game, piece);
            ASSERT_EQ(info->pattern_slot, 0);
        }
        // The highlight of every point blinks before the drop.
        for (const NodePtr& point : game->pointNodes())
        {
            show(point->getChild(1), true);
            point->getChild(1)->getController(0)->play();
        }
        game->dropCheck = c.dropCheck;
        game->dropChecks = 0;
        const std::size_t mark = bench.soundMark();
        centreAt(piece, c.x, c.y);
        testing::internal::CaptureStdout();
        drop(*game, piece);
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
        const Vector3<tFixed> at = piece->localTransform.getTranslation();
        EXPECT_EQ(at.z, tFixed(c.z));
        if (c.atBar)
        {
            EXPECT_EQ(at.x + info->halfWidth, game->getBarPos(info->barSlot, 0));
            EXPECT_EQ(at.y + info->halfHeight, game->getBarPos(info->barSlot, 1));
        }
        for (std::size_t k = 0; k < game->pointNodes().size(); ++k)
        {
            SCOPED_TRACE("point " + std::to_string(k));
            const NodePtr& point = game->pointNodes()[k];
            EXPECT_EQ(point->getChild(2)->cullMode != Spatial::CullHidden, int(k) == c.filledShown);
            EXPECT_EQ(point->getChild(1)->getController(0)->isPlaying(), int(k) != c.stoppedPoint);
            EXPECT_EQ(point->getChild(1)->cullMode == Spatial::CullHidden, int(k) == c.stoppedPoint);
            EXPECT_EQ(game->pointTaken()[k], int(k) == c.slotAfter);
        }
        EXPECT_EQ(game->checkCA(), c.checkCA);
        EXPECT_EQ(bench.heardSince(mark, PatternGameState::kResetSound), c.resetHeard);
        EXPECT_EQ(game->dropChecks, c.checks);
    }
}

TEST(PatternBoard, APressRestacksTheShownPiecesAndLiftsThePressedOne)
{
    PatternBench bench;
    TestPatternGame* game = bench.startGame();
    ASSERT_TRUE(game);
    const float before[] = {2.3f, 2.1f, 5.0f, 2.1f};
    for (std::size_t i = 0; i < 4; ++i)
    {
        const Vector3<tFixed> at = game->pieces()[i]->localTransform.getTranslation();
        game->pieces()[i]->setPosition(at.x, at.y, tFixed(before[i]));
    }
    game->pieces()[2]->cullMode = Spatial::CullHidden;
    game->pieceCallback(UIEventArgs{0, 0, game->pieces()[0].get()});
    auto z = [&](int i) { return game->pieces()[i]->localTransform.getTranslation().z; };
    EXPECT_EQ(z(1), tFixed(2));
    EXPECT_EQ(z(3), tFixed(2) + PatternGameState::kStackStep);
    EXPECT_EQ(z(0), tFixed(3));
    EXPECT_EQ(z(2), tFixed(5.0f)) << "a hidden piece keeps its depth";
    // An inactive piece's press changes nothing.
    PatternGameState::infoOf(game->pieces()[1].get())->active = false;
    game->pieceCallback(UIEventArgs{0, 0, game->pieces()[1].get()});
    EXPECT_EQ(z(1), tFixed(2));
}

TEST(PatternBoard, ClearedPiecesLeaveTheSceneWithTheirRecords)
{
    PatternBench bench;
    TestPatternGame* game = bench.startWaiting();
    ASSERT_TRUE(game);
    const std::vector<DragUIPtr> pieces = game->pieces();
    PieceInfo* info = PatternGameState::infoOf(pieces[0].get());
    info->pattern_slot = 0;
    game->sendPieceToPoint(pieces[0].get(), game->points()[0]);
    const NodePtr marker = info->destination;
    game->clearAnswers();
    EXPECT_TRUE(game->pieces().empty());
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
        TestPatternGame* game = bench.startGame();
        ASSERT_TRUE(game);
        DragUIPtr piece = game->pieceFor(0);
        PieceInfo* info = PatternGameState::infoOf(piece.get());
        const std::size_t mark = bench.soundMark();
        const std::uint64_t sentAt = bench.nowMs();
        info->pattern_slot = 0;
        game->sendPieceToPoint(piece.get(), game->points()[0]);
        EXPECT_FALSE(piece->draggable);
        EXPECT_EQ(piece->localTransform.getTranslation().z, tFixed(3));
        ASSERT_TRUE(bench.waitUntil([&] { return !info->moving; }, "the flight's arrival"));
        // From the bar place (125, 55) to (170, 180): 133 pixels at 80 a second.
        const double expectedMs = std::sqrt(45.0 * 45.0 + 125.0 * 125.0) / 80.0 * 1000.0;
        EXPECT_NEAR(double(bench.nowMs() - sentAt), expectedMs, 120.0);
        EXPECT_EQ(piece->cullMode, Spatial::CullHidden);
        EXPECT_NE(game->pointNodes()[0]->getChild(2)->cullMode, Spatial::CullHidden);
        EXPECT_EQ(game->pointNodes()[0]->getChild(1)->cullMode, Spatial::CullHidden);
        EXPECT_TRUE(bench.heardSince(mark, PatternGameState::kSnapSound));
        EXPECT_TRUE(piece->draggable);
        EXPECT_FALSE(info->destination);
    }
}

TEST(PatternFlight, AFlightToTheBarEndsThereOnTheStack)
{
    PatternBench bench;
    TestPatternGame* game = bench.startGame();
    ASSERT_TRUE(game);
    DragUIPtr piece = game->pieceFor(-1);
    PieceInfo* info = PatternGameState::infoOf(piece.get());
    game->setPieceToPoint(piece.get(), game->points()[1], false);
    info->pattern_slot = -1;
    const Vector2<tFixed> bar(game->getBarPos(info->barSlot, 0), game->getBarPos(info->barSlot, 1));
    game->sendPieceToPoint(piece.get(), bar);
    ASSERT_TRUE(bench.waitUntil([&] { return !info->moving; }, "the flight's arrival"));
    EXPECT_NE(piece->cullMode, Spatial::CullHidden);
    EXPECT_EQ(piece->localTransform.getTranslation().z, tFixed(2));
    EXPECT_NEAR(float(piece->localTransform.getTranslation().x + info->halfWidth), float(bar.x), 2.0f);
    EXPECT_NEAR(float(piece->localTransform.getTranslation().y + info->halfHeight), float(bar.y), 2.0f);
}

TEST(PatternFlight, ADestinationAtWorldXZeroStillStarts)
{
    PatternBench bench(ProductBench::handheld());
    TestPatternGame* game = bench.startGame();
    ASSERT_TRUE(game);
    DragUIPtr piece = game->pieceFor(1);
    PieceInfo* info = PatternGameState::infoOf(piece.get());
    info->pattern_slot = -1;
    // The marker's local x 80 is world x 0 on the handheld.
    game->sendPieceToPoint(piece.get(), Vector2<tFixed>(tFixed(80) + info->halfWidth, tFixed(120)));
    bench.frames(2);
    ASSERT_TRUE(info->destination);
    EXPECT_EQ(info->destination->worldTransform.getTranslation().x, tFixed());
    ASSERT_TRUE(bench.waitUntil([&] { return !info->moving; }, "the flight's arrival"));
    EXPECT_NEAR(float(piece->localTransform.getTranslation().x), 80.0f, 2.0f);
}
