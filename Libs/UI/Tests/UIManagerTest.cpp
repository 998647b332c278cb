// The UI manager's touch routing and button navigation.

#include "UITestSupport.h"

#include "Vandrel/UI/Button.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

// Drives a UIManager with touch samples and button words and compares the exact event lines that
// come back. Touches go through a scene of overlapping buttons: update refreshes the scene, the
// manager picks an element on the press, and that element holds the touch until release.
// Navigation tests instead step a highlight through a container, with masks deciding what a button
// word means. The fixtures share one log, which is emptied by each take, so events left untaken
// show up in the next comparison.
ButtonPtr button(int left, int bottom, int size = 40)
{
    return ButtonPtr(new Button(picture(left, bottom, size, size), picture(left, bottom, size, size),
                                picture(left, bottom, size, size)));
}

// Members are destroyed in reverse order, so the log outlives the scene whose events point into
// it. The manager must likewise be declared before the finger, which holds a reference to it.
class Screen : public ::testing::Test
{
protected:
    Screen() : root(sceneRoot()) { manager.setActiveUIScene(root, false); }

    ButtonPtr add(const NodePtr& parent, const ButtonPtr& element, const std::string& name)
    {
        parent->addChild(element);
        log.watch(*element, name);
        return element;
    }

    // Presses and releases at a point; the events logged on the way.
    Lines tap(int x, int y)
    {
        // Brings world positions and bounds up to date first, so a test can move an element and
        // tap straight away.
        root->update(0);
        finger.down(x, y);
        finger.up(x, y);
        return log.take();
    }

    EventLog log;
    UIManager manager;
    Finger finger{manager};
    NodePtr root;
};

} // namespace

TEST_F(Screen, LargestWorldZWinsAndTheLaterElementOnATie)
{
    ButtonPtr a = add(root, button(0, 0), "a");
    ButtonPtr b = add(root, button(20, 20), "b");
    EXPECT_EQ((Lines{"b press 30,30", "b release 30,30"}), tap(30, 30));
    // One raw unit, 1/65536, is the smallest possible step in z, and it is enough to beat the
    // later element.
    a->setPosition(tFixed(), tFixed(), tFixed::fromRaw(1));
    EXPECT_EQ((Lines{"a press 30,30", "a release 30,30"}), tap(30, 30));
    // The element's own z counts, not its pictures'.
    b->releasedGeo->setPosition(b->releasedGeo->localTransform.getTranslation() + Vector3<tFixed>(0, 0, 5));
    EXPECT_EQ((Lines{"a press 30,30", "a release 30,30"}), tap(30, 30));
    // Inside a node, depth-first order still decides between equal z.
    NodePtr group(new Node());
    // This puts c at the same world z as a, although its own local z is 0. The tie then goes to c,
    // which is reached later in the walk.
    group->setPosition(tFixed(), tFixed(), tFixed::fromRaw(1));
    root->addChild(group);
    add(group, button(25, 25), "c");
    EXPECT_EQ((Lines{"c press 30,30", "c release 30,30"}), tap(30, 30));
}

TEST_F(Screen, HiddenOrInactiveElementsLetTheTouchThrough)
{
    add(root, button(0, 0), "back");
    ButtonPtr front = add(root, button(0, 0), "front");
    front->cullMode = Spatial::CullHidden;
    EXPECT_EQ((Lines{"back press 5,5", "back release 5,5"}), tap(5, 5));
    front->cullMode = Spatial::CullNever;
    front->active = false;
    EXPECT_EQ((Lines{"back press 5,5", "back release 5,5"}), tap(5, 5));

    NodePtr hidden(new Node());
    hidden->cullMode = Spatial::CullHidden;
    root->addChild(hidden);
    // As the last element added at equal z it would win the tie, so the touch reaching "back"
    // shows that the whole hidden branch is skipped.
    add(hidden, button(0, 0), "under hidden node");
    EXPECT_EQ((Lines{"back press 5,5", "back release 5,5"}), tap(5, 5));
}

TEST_F(Screen, OnlyNodesWhoseBoundIsHitAreSearched)
{
    NodePtr group(new Node());
    root->addChild(group);
    add(group, button(0, 0), "inner");
    root->update(0);
    // The group's bound shrinks away from the point: the element below is out of reach.
    BoundingRectangle& bound = static_cast<BoundingRectangle&>(*group->worldBound);
    // The button inside still covers 0 to 40, so x = 5 misses the group's bound alone. The finger
    // is used directly from here on because tap would update the scene again and could rebuild the
    // bound edited by hand.
    bound.left = tFixed(30);
    finger.down(5, 5);
    finger.up(5, 5);
    EXPECT_TRUE(log.take().empty());
    // Unless the bound is always hit.
    bound.alwaysHit = true;
    finger.down(5, 5);
    finger.up(5, 5);
    EXPECT_EQ((Lines{"inner press 5,5", "inner release 5,5"}), log.take());

    // The scene root's own bound counts too.
    NodePtr bare(new Node());
    bare->addChild(button(0, 0));
    // A plain Node, not sceneRoot, whose bound is always hit and would hide the effect.
    bare->update(0);
    static_cast<BoundingRectangle&>(*bare->worldBound).left = tFixed(30);
    manager.setActiveUIScene(bare, false);
    finger.down(5, 5);
    EXPECT_FALSE(manager.touched);
    finger.up(5, 5);
}

TEST_F(Screen, ElementsAreTouchedWhole)
{
    ButtonPtr outer = add(root, button(0, 0), "outer");
    ButtonPtr inner = button(10, 10, 10);
    // With z 3 the inner button would win if the search looked inside elements; it stops at the
    // outer one and leaves its children out.
    inner->setPosition(tFixed(), tFixed(), tFixed(3));
    outer->addChild(inner);
    log.watch(*inner, "inner");
    EXPECT_EQ((Lines{"outer press 15,15", "outer release 15,15"}), tap(15, 15));
}

TEST_F(Screen, TouchStaysWithThePressedElementUntilRelease)
{
    add(root, button(0, 0), "a");
    add(root, button(100, 0), "b");
    root->update(0);
    finger.down(5, 5);
    finger.move(105, 5); // over b: a still holds the touch
    // A roll-on is reported for a move over the held element, whether or not the finger had left
    // it; the second half of this test gets one without a roll-off before it.
    finger.move(6, 6);
    finger.up(105, 5); // released off a: nothing
    EXPECT_EQ((Lines{"a press 5,5", "a rollOff 105,5", "a rollOn 6,6"}), log.take());

    // States 0, 0: releases with nothing touched.
    manager.processTouch(touchAt(5, 5), 0);
    manager.processTouch(touchAt(5, 5), 0);
    EXPECT_TRUE(log.take().empty());
    // Any non-zero state after a zero one presses, later ones move.
    manager.processTouch(touchAt(5, 5), 3);
    manager.processTouch(touchAt(5, 5), 1);
    manager.processTouch(touchAt(5, 5), 0);
    EXPECT_EQ((Lines{"a press 5,5", "a rollOn 5,5", "a release 5,5"}), log.take());
}

TEST_F(Screen, TouchBegunWhileOffNeverPresses)
{
    add(root, button(0, 0), "a");
    root->update(0);
    manager.touchEnabled = false;
    finger.down(5, 5);
    manager.touchEnabled = true;
    // Samples are still tracked while touch is off. This one follows a non-zero state, so it
    // counts as a move with nothing held rather than as a press. The zero state from the final up
    // is what lets the next tap press again.
    finger.move(5, 5);
    finger.move(6, 6);
    finger.up(6, 6);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ((Lines{"a press 5,5", "a release 5,5"}), tap(5, 5));
}

TEST_F(Screen, SwitchingSceneDropsTheTouch)
{
    ButtonPtr a = add(root, button(0, 0), "a");
    NodePtr other = sceneRoot();
    root->update(0);
    finger.down(5, 5);
    EXPECT_EQ("down", looks(*a));
    // The second argument hides the scene being left. The held button gets its released look back
    // without a release event, and the later up finds nothing to release.
    manager.setActiveUIScene(other, true);
    EXPECT_EQ("up", looks(*a));
    EXPECT_EQ(Spatial::CullHidden, root->cullMode);
    EXPECT_EQ(Spatial::CullNever, other->cullMode);
    finger.up(5, 5);
    EXPECT_EQ((Lines{"a press 5,5"}), log.take());

    // Old and new scene are the same node here, so hiding has to come before showing; the reverse
    // order would leave it hidden.
    manager.setActiveUIScene(other, true); // the same scene again ends shown
    EXPECT_EQ(Spatial::CullNever, other->cullMode);
    manager.setActiveUIScene(root, false);
    EXPECT_EQ(Spatial::CullNever, other->cullMode);
    manager.setActiveUIScene(NodePtr(), false); // no scene: touches do nothing
    EXPECT_TRUE(tap(5, 5).empty());
}

// Three buttons in a navigation container, the middle one highlighted.
class Navigation : public Screen
{
protected:
    Navigation() : container(new UIContainer(3))
    {
        for (int i = 0; i < 3; ++i)
        {
            buttons[i] = add(root, button(50 * i, 0), std::string(1, char('a' + i)));
            container->addUI(buttons[i]);
        }
        // The container goes in before the highlight is set, because activating a container resets
        // its current index to -1. The take then drops the event fired by setHighlight, so tests
        // start with an empty log.
        manager.setActiveHighlightContainer(container);
        manager.setHighlight(1);
        log.take();
    }

    ButtonPtr buttons[3];
    UIContainerPtr container;
};

TEST_F(Navigation, ButtonWordsPickOneActionByTheMasks)
{
    // When a word matches several masks, next beats prev and prev beats select: 1 | 2 steps
    // forward, 1 | 16 steps back. A zero mask matches nothing, even with every bit set in the
    // word. Select releases the current button at -1,-1, with no press before it.
    struct Case
    {
        unsigned next, prev, select;
        unsigned long word;
        bool enabled;
        Lines events;
    } cases[] = {
        {2, 1, 16, 2, true, {"b highlight false", "c highlight true"}},
        {2, 1, 16, 1, true, {"b highlight false", "a highlight true"}},
        {2, 1, 16, 16, true, {"b release -1,-1"}},
        {2, 1, 16, 2 | 16, true, {"b highlight false", "c highlight true"}},
        {2, 1, 16, 1 | 16, true, {"b highlight false", "a highlight true"}},
        {2, 1, 16, 1 | 2, true, {"b highlight false", "c highlight true"}},
        {2, 1, 16, 4, true, {}},
        {2, 1, 16, 2, false, {}},
        {4, 8, 16, 4, true, {"b highlight false", "c highlight true"}},
        {4, 8, 16, 8, true, {"b highlight false", "a highlight true"}},
        {4, 8, 16, 2, true, {}},
        {0, 0, 0, 2, true, {}}, // the dialog's masks
        {0, 0, 0, 16, true, {}},
        {0, 0, 0, 0xFFFFFFFFul, true, {}},
    };
    for (const Case& c : cases)
    {
        manager.nextMask = c.next;
        manager.prevMask = c.prev;
        manager.selectMask = c.select;
        manager.buttonsEnabled = c.enabled;
        // Moves the index back without firing events. The pictures stay as the previous case left
        // them, yet "b highlight false" is logged again, so the event does not depend on b being
        // lit.
        container->current = 1;
        manager.processButton(c.word);
        EXPECT_EQ(c.events, log.take()) << "masks " << c.next << "," << c.prev << "," << c.select << " word " << c.word
                                        << (c.enabled ? "" : " disabled");
    }
}

TEST_F(Navigation, HighlightWalksTheContainerAndWraps)
{
    manager.highlightNext();
    // From index 1 the two steps go to 2 and then wrap to 0; the step back below wraps from 0 to
    // 2.
    manager.highlightNext();
    EXPECT_EQ("a", std::string(1, char('a' + container->current)));
    EXPECT_EQ("up+hi", looks(*buttons[0]));
    EXPECT_EQ("up", looks(*buttons[2]));
    manager.highlightPrev();
    EXPECT_EQ(2, container->current);
    log.take();

    manager.setHighlight(5); // outside the list: nothing highlighted
    EXPECT_EQ((Lines{"c highlight false"}), log.take());
    manager.select();
    EXPECT_TRUE(log.take().empty());

    // A fresh container: nothing current until the first step, which starts at the end.
    manager.setHighlight(0);
    UIContainerPtr other(new UIContainer(1));
    other->addUI(buttons[1]);
    // Preset to a valid index so that the -1 below proves a reset and not just an untouched
    // default.
    other->current = 0;
    manager.setActiveHighlightContainer(other);
    EXPECT_EQ(-1, other->current);
    manager.highlightPrev();
    // The first line comes from setHighlight(0), which had no earlier highlight to turn off.
    // Replacing the container darkens a, though a is not in the new one, and the step back from -1
    // lands on the last entry, here the single b.
    EXPECT_EQ((Lines{"a highlight true", "a highlight false", "b highlight true"}), log.take());
}
