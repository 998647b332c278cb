// Drag pieces, draggable buttons and drop targets, alone and driven by touches.

#include "UITestSupport.h"

#include "Vandrel/UI/DragUI.h"
#include "Vandrel/UI/DraggableButton.h"
#include "Vandrel/UI/IntersectingButton.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

// The place relative to the parent. An element starts at zero even if its pictures lie elsewhere:
// the coin of DropScreen has pictures at y 200, yet its place begins at 0.
Vector3<tFixed> placeOf(const Spatial& spatial) { return spatial.localTransform.getTranslation(); }

// Takes the sides in the order left, bottom, right, top, so the last two are coordinates and not a
// size.
BoundingRectanglePtr rectangle(int left, int bottom, int right, int top)
{
    BoundingRectanglePtr r(new BoundingRectangle());
    r->left = tFixed(left);
    r->right = tFixed(right);
    r->bottom = tFixed(bottom);
    r->top = tFixed(top);
    // The sum is converted before it is halved, which keeps a half: sides 2 and 7 give 4.5, where
    // integer division would give 4.
    r->center = Vector3<tFixed>(tFixed(left + right) / tFixed(2), tFixed(bottom + top) / tFixed(2), tFixed());
    return r;
}

// All four pictures, the last being the secondary highlight, share one square, so the touchable
// area is the same whichever is shown. target(100, 0, 40) spans x 100 to 140 and y 0 to 40.
IntersectingButtonPtr target(int left, int bottom, int size)
{
    return IntersectingButtonPtr(
        new IntersectingButton(picture(left, bottom, size, size), picture(left, bottom, size, size),
                               picture(left, bottom, size, size), picture(left, bottom, size, size)));
}

} // namespace

// A piece whose events, drag steps included, are logged.
class DragPiece : public ::testing::Test
{
protected:
    DragPiece() : piece(new DragUI(picture(0, 0, 20, 20), picture(0, 0, 20, 20)))
    {
        log.watch(*piece, "piece");
        log.watchUI(piece->dragEvent, "piece drag", piece.get());
    }

    EventLog log;
    DragUIPtr piece;
};

TEST_F(DragPiece, FollowsTheFingerStepByStep)
{
    // With centring off a press does not move the piece, so each later place is simply the sum of
    // the finger's steps.
    piece->centerOnPress = false;
    EXPECT_TRUE(piece->releaseAnywhere);

    // The handlers are called directly, without a manager and its hit test, so the point may lie
    // far outside the 20 by 20 picture.
    piece->onPress(100, 50);
    EXPECT_EQ("down", looks(*piece));
    // Leaving the bound does not end a drag. The step is the new point minus the last one, 110 -
    // 100 = 10 and 45 - 50 = -5, and the piece moves by it.
    piece->onRolloff(110, 45);
    EXPECT_EQ(Vector3<tFixed>(10, -5, 0), placeOf(*piece));
    // The same point again makes a step of 0,0, which still fires the drag event.
    piece->onRollOn(110, 45);
    piece->onRelease(110, 45);
    EXPECT_EQ("up", looks(*piece));
    piece->onRollOn(200, 200); // no drag any more
    EXPECT_EQ(Vector3<tFixed>(10, -5, 0), placeOf(*piece));
    // A drag line carries the step and not the place. No rollOff or rollOn lines appear: during
    // the drag those calls become drag steps, and after the release the last one fires nothing.
    EXPECT_EQ((Lines{"piece press 100,50", "piece drag 10,-5", "piece drag 0,0", "piece release 110,45"}), log.take());
    EXPECT_FALSE(piece->pressed);
}

TEST(DragUI, CentresOnTheTouchAtTheStartOfADrag)
{
    DragUIPtr piece(new DragUI(picture(-20, -10, 40, 20), SpritePtr()));
    // Centring takes the size from the world bound, so the bound has to be brought up to date
    // before the press.
    piece->update(0);
    piece->onPress(100, 100);
    // The place is the touch minus half the size: 100 - 40 / 2 = 80 and 100 - 20 / 2 = 90.
    EXPECT_EQ(Vector3<tFixed>(80, 90, 0), placeOf(*piece));

    // An odd raw width loses its last half raw unit.
    DragUIPtr odd(new DragUI(picture(0, 0, 4, 4), SpritePtr()));
    odd->update(0);
    // The bound is edited after the update and has to stay as it is until the press. A width of 5
    // raw units halves to 2, which puts the piece at 0 - 2 = -2.
    BoundingRectangle& bound = static_cast<BoundingRectangle&>(*odd->worldBound);
    bound.right = bound.left + tFixed::fromRaw(5);
    bound.top = bound.bottom + tFixed::fromRaw(5);
    odd->onPress(0, 0);
    EXPECT_EQ(tFixed::fromRaw(-2), placeOf(*odd).x);
    EXPECT_EQ(tFixed::fromRaw(-2), placeOf(*odd).y);
}

TEST_F(DragPiece, LockedPieceShowsAndFiresButNeverMoves)
{
    // Locking stops the movement and the drag event, while press and release still swap the
    // pictures and fire. The select adds no line, unlike on a Button, where it counts as a
    // release.
    piece->draggable = false;
    piece->onPress(5, 5);
    EXPECT_EQ("down", looks(*piece));
    piece->onRolloff(50, 50);
    piece->onSelect();
    piece->onRelease(50, 50);
    EXPECT_EQ(Vector3<tFixed>(), placeOf(*piece));
    EXPECT_EQ((Lines{"piece press 5,5", "piece release 50,50"}), log.take());
}

TEST(DraggableButton, PickedUpWhereTouchedAndLiftedEachDrag)
{
    EventLog log;
    DraggableButtonPtr coin(new DraggableButton(picture(0, 0, 10, 10), picture(0, 0, 10, 10), SpritePtr()));
    coin->setPosition(tFixed(10.5), tFixed(20.0), tFixed(1.0));
    log.watch(*coin, "coin");

    coin->onSelect(); // no drag in progress: nothing
    coin->onPress(12, 25);
    // Picking the coin up drops the fraction, 10.5 to 10, so that it moves in whole pixels from
    // there. It is also lifted by 0.1 in z, which is compared with a tolerance because a binary
    // fixed-point number cannot hold 0.1 exactly.
    EXPECT_EQ(tFixed(10), placeOf(*coin).x);
    EXPECT_EQ(tFixed(20), placeOf(*coin).y);
    EXPECT_NEAR(1.1, static_cast<double>(placeOf(*coin).z), 1e-4);
    coin->onRolloff(30, 40);
    // The finger went 30 - 12 = 18 to the right and 40 - 25 = 15 up, so the coin is at 10 + 18 =
    // 28 and 20 + 15 = 35. The next step adds 1 in x.
    EXPECT_EQ(tFixed(28), placeOf(*coin).x);
    EXPECT_EQ(tFixed(35), placeOf(*coin).y);
    coin->onRollOn(31, 40);
    EXPECT_EQ("down", looks(*coin));
    coin->onRelease(31, 40);
    EXPECT_EQ(tFixed(29), placeOf(*coin).x);
    EXPECT_EQ((Lines{"coin press 12,25", "coin release 31,40"}), log.take());

    coin->onPress(29, 35);
    coin->onRelease(29, 35);
    // A release does not take the lift back, so a second pick-up raises z from 1.1 to 1.2 even
    // without any movement.
    EXPECT_NEAR(1.2, static_cast<double>(placeOf(*coin).z), 1e-4);
    // The way home leads to the place before the first drag, with its fraction and its z, and not
    // to 29,35 where the second drag began.
    coin->ResetPosition();
    EXPECT_EQ(Vector3<tFixed>(tFixed(10.5), tFixed(20.0), tFixed(1.0)), placeOf(*coin));
    EXPECT_TRUE(coin->isDerived(UIBase::RuntimeType));
    // Despite its name and its button pictures, its runtime type does not descend from Button, so
    // a type check for Button misses it.
    EXPECT_FALSE(coin->isDerived(Button::RuntimeType));
}

TEST(DraggableButton, ResetWithoutDragKeepsThePlaceAndLockedIgnoresPresses)
{
    EventLog log;
    DraggableButtonPtr coin(new DraggableButton(picture(0, 0, 10, 10), picture(0, 0, 10, 10), SpritePtr()));
    coin->setPosition(tFixed(4), tFixed(5), tFixed(6));
    // The first reset finds no stored home and takes the present place, 4,5,6, as one. Moving the
    // coin by setPosition afterwards does not change it, so the second reset comes back from 9,9,9
    // to 4,5,6.
    coin->ResetPosition();
    EXPECT_EQ(Vector3<tFixed>(4, 5, 6), placeOf(*coin));
    coin->setPosition(tFixed(9), tFixed(9), tFixed(9));
    coin->ResetPosition();
    EXPECT_EQ(Vector3<tFixed>(4, 5, 6), placeOf(*coin));

    // A locked coin ignores the press altogether, with no event and no picture change, where a
    // locked DragUI still reacts to it.
    coin->draggable = false;
    log.watch(*coin, "coin");
    coin->onPress(5, 5);
    coin->onRolloff(50, 50);
    coin->onRelease(50, 50);
    EXPECT_EQ("up", looks(*coin));
    EXPECT_TRUE(log.take().empty());
}

// The test holds when a left or right side of the second box lies within the first in x and the
// two also overlap in y. Box -50..50 has neither side within 0..10, so it misses, yet with the
// boxes exchanged the sides 0 and 10 lie within -50..50 and it hits.
TEST(IntersectingButton, IntersectsLooksOnlyAtTheSecondBoxSidesInX)
{
    IntersectingButtonPtr button = target(0, 0, 10);
    struct Case
    {
        BoundingRectanglePtr a, b;
        bool ab, ba;
    } cases[] = {
        {rectangle(0, 0, 10, 10), rectangle(-50, 0, 50, 10), false, true}, // b covers a in x
        {rectangle(0, 0, 10, 10), rectangle(10, 0, 20, 10), true, true},   // sides touch
        {rectangle(0, 0, 10, 10), rectangle(11, 0, 21, 10), false, false}, // one pixel apart
        {rectangle(0, 0, 10, 10), rectangle(2, -20, 8, 40), true, false},  // b inside a in x, taller
        {rectangle(0, 0, 10, 10), rectangle(2, 20, 8, 30), false, false},
    };
    for (const Case& c : cases)
    {
        // Both orders are tried because the result depends on which box comes first.
        EXPECT_EQ(c.ab, button->Intersects(c.a, c.b)) << c.b->left << ".." << c.b->right;
        EXPECT_EQ(c.ba, button->Intersects(c.b, c.a)) << c.b->left << ".." << c.b->right;
    }
    // A hidden button intersects nothing, not even with two identical boxes.
    button->cullMode = Spatial::CullHidden;
    EXPECT_FALSE(button->Intersects(rectangle(0, 0, 10, 10), rectangle(0, 0, 10, 10)));
}

TEST(IntersectingButton, PrimaryHighlightHidesTheHint)
{
    EventLog log;
    IntersectingButtonPtr button = target(0, 0, 10);
    log.watchBool(button->highlightEvent, "target highlight");
    const SpatialPtr hint = button->GetSecondaryHighlight();
    ASSERT_TRUE(hint);
    EXPECT_EQ(Spatial::CullHidden, hint->cullMode);

    button->SetSecondaryHighlightActive(true);
    EXPECT_EQ(Spatial::CullNever, hint->cullMode);
    button->SetHighlightState(true);
    // Repeating the present state fires no second event, so the log further down holds one true
    // and one false.
    button->SetHighlightState(true);
    EXPECT_EQ("up+hi", looks(*button));
    EXPECT_EQ(Spatial::CullHidden, hint->cullMode);
    button->SetHighlightState(false);
    EXPECT_EQ("up", looks(*button));
    // The hint is put aside while the primary highlight is lit and comes back by itself, because
    // it was switched on before and has not been switched off.
    EXPECT_EQ(Spatial::CullNever, hint->cullMode);
    EXPECT_EQ((Lines{"target highlight true", "target highlight false"}), log.take());

    SpritePtr second = picture(0, 0, 10, 10);
    const int children = button->getChildQuantity();
    // The new hint replaces the old one: the old picture loses its parent, the child count stays
    // the same, and the new picture starts hidden although the hint had been showing.
    button->AddSecondaryHighlight(second);
    EXPECT_EQ(nullptr, hint->getParent());
    EXPECT_EQ(Spatial::CullHidden, second->cullMode);
    EXPECT_EQ(children, button->getChildQuantity());
    // The released picture must keep its parent, which shows that just the hint was exchanged.
    EXPECT_TRUE(button->releasedGeo->getParent());
}

// A screen's drag and drop: a piece dragged by touch lights the target under it and
// goes home when dropped elsewhere.
class DropScreen : public ::testing::Test
{
protected:
    DropScreen()
        : root(sceneRoot()), piece(new DragUI(picture(0, 0, 20, 20), picture(0, 0, 20, 20))),
          coin(new DraggableButton(picture(0, 200, 20, 20), picture(0, 200, 20, 20), SpritePtr()))
    {
        piece->centerOnPress = false;
        // The targets span x 100 to 140 and 200 to 240, both with y 0 to 40. The piece starts at 0
        // to 20 and so touches neither of them.
        targets[0] = target(100, 0, 40);
        targets[1] = target(200, 0, 40);
        for (int i = 0; i < 2; ++i)
        {
            root->addChild(targets[i]);
            log.watchBool(targets[i]->highlightEvent, "target" + std::to_string(i));
        }
        root->addChild(piece);
        root->addChild(coin);
        piece->dragEvent += UIBase::UIEvent::fromMethod(this, &DropScreen::onDrag);
        piece->releaseEvent += UIBase::UIEvent::fromMethod(this, &DropScreen::onDrop);
        coin->releaseEvent += UIBase::UIEvent::fromMethod(this, &DropScreen::onDrop);
        targets[1]->SetSecondaryHighlightActive(true); // the hint: drop it here
        // The bounds have to be computed once before a touch can find anything.
        frame();
        manager.setActiveUIScene(root, false);
    }

    void frame() { root->update(0); }

    // CheckIntersection also switches the target's highlight, which is why its result is not used
    // here. Targets are asked in index order, so leaving target 0 for target 1 logs the false
    // before the true.
    void onDrag(const UIEventArgs& args)
    {
        frame(); // the bound follows the piece
        for (const IntersectingButtonPtr& t : targets)
            t->CheckIntersection(args.sender->getSharedPointer());
    }

    void onDrop(const UIEventArgs& args)
    {
        // The coin has no drag handler that would refresh its bound on the way, so it has to be
        // brought up to date here before the targets are tested.
        frame();
        UIBase* dropped = args.sender;
        for (int i = 0; i < 2; ++i)
            if (targets[i]->CheckIntersection(dropped->getSharedPointer()))
            {
                // The first target that is hit takes the drop, and later ones are not asked.
                log.note("dropped on target" + std::to_string(i));
                return;
            }
        log.note("dropped nowhere");
        // The coin alone is sent home. The piece stays where it was let go.
        if (dropped == coin.get())
            coin->ResetPosition();
    }

    EventLog log;
    UIManager manager;
    Finger finger{manager};
    NodePtr root;
    IntersectingButtonPtr targets[2];
    DragUIPtr piece;
    DraggableButtonPtr coin;
};

TEST_F(DropScreen, PieceLightsTheTargetsItCrosses)
{
    finger.down(10, 10);
    finger.move(100, 10); // piece now 90..110: over target 0
    EXPECT_EQ((Lines{"target0 true"}), log.take());
    EXPECT_EQ("up+hi", looks(*targets[0]));
    EXPECT_EQ(Spatial::CullNever, targets[1]->GetSecondaryHighlight()->cullMode);

    // The finger is now 195 from its start, so the piece spans 195 to 215. Its right side lies
    // within target 1, and target 0 ends at 140.
    finger.move(205, 10); // over target 1: its hint gives way to the highlight
    EXPECT_EQ((Lines{"target0 false", "target1 true"}), log.take());
    EXPECT_EQ(Spatial::CullHidden, targets[1]->GetSecondaryHighlight()->cullMode);
    finger.up(205, 10);
    // The drop checks target 1 again, but its highlight is already on, so no further highlight
    // line appears.
    EXPECT_EQ((Lines{"dropped on target1"}), log.take());
    EXPECT_EQ(Vector3<tFixed>(195, 0, 0), placeOf(*piece));
}

TEST_F(DropScreen, CoinDroppedNowhereGoesHome)
{
    const Vector3<tFixed> home = placeOf(*coin);
    finger.down(5, 205);
    finger.move(60, 120);
    frame();
    // The finger moved by 60 - 5 = 55 and 120 - 205 = -85, and the pick-up added 0.1 in z. The
    // coin's pictures then lie at y 115 to 135, above both targets.
    EXPECT_EQ(Vector3<tFixed>(55, -85, 0.1f), placeOf(*coin));
    finger.up(60, 120); // releaseAnywhere: the release reaches it off its bound too
    EXPECT_EQ((Lines{"dropped nowhere"}), log.take());
    EXPECT_EQ(home, placeOf(*coin));
    EXPECT_EQ("up", looks(*coin));
}

// A touch ended while the finger is still down (a dialog opens, the game is suspended)
// drops what it holds where the finger last was; the rest of that touch presses nothing.
TEST_F(DropScreen, DroppingTheTouchDropsAHeldPieceWhereTheFingerWas)
{
    finger.down(10, 10);
    finger.move(205, 10);
    // Empties the log of the highlight lines from the drag, so that the next check sees the drop
    // alone.
    log.take();
    manager.dropTouched();
    // The finger never came up, yet the ordinary release handler ran at the last point, 205,10,
    // and found target 1 just as a real release would.
    EXPECT_EQ((Lines{"dropped on target1"}), log.take());
    EXPECT_FALSE(piece->dragging);
    finger.move(10, 10);
    finger.up(10, 10);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(Vector3<tFixed>(195, 0, 0), placeOf(*piece));

    manager.dropTouched(); // nothing held: nothing happens
    EXPECT_TRUE(log.take().empty());
}
