// Navigation containers and scrolling lists.

#include "UITestSupport.h"

#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/ListContainer.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

// Makes separate nodes, so the tests can tell items apart by pointer.
std::vector<NodePtr> nodes(int count)
{
    std::vector<NodePtr> made;
    for (int i = 0; i < count; ++i)
        made.push_back(NodePtr(new Node()));
    return made;
}

UIContainerPtr containerOf(const std::vector<NodePtr>& items)
{
    UIContainerPtr container(new UIContainer(4));
    for (const NodePtr& item : items)
        container->addUI(item);
    return container;
}

// The index of the item each slot shows, -1 for an empty slot.
std::vector<int> slots(const ListContainer& list, const std::vector<NodePtr>& items)
{
    std::vector<int> shown;
    for (int s = 0; s < list.slotCount; ++s)
    {
        const Node& slot = static_cast<const Node&>(*list.root->getChild(s));
        // Stays -1 for an empty slot, but also for a slot with several children or a node not in
        // `items`.
        int index = -1;
        for (size_t i = 0; i < items.size(); ++i)
            if (slot.getChildQuantity() == 1 && slot.getChild(0) == items[i])
                index = static_cast<int>(i);
        shown.push_back(index);
    }
    return shown;
}

ListContainerPtr listOf(const std::vector<NodePtr>& items, int slotCount, bool wrap)
{
    ListContainerPtr list(new ListContainer(ListContainer::Vertical, slotCount, 10, Vector3<tFixed>(), wrap));
    for (const NodePtr& item : items)
        list->addUI(item);
    return list;
}

} // namespace

// From -1, a step forward gives 0 and a step back gives the last item, 2. Stepping back from 0
// also gives 2, and forward from 2 gives 0.
TEST(UIContainer, NavigationStartsNowhereAndWrapsBothWays)
{
    const std::vector<NodePtr> items = nodes(3);
    UIContainerPtr forward = containerOf(items);
    EXPECT_FALSE(forward->getCurrentNode());
    forward->iterateNext();
    EXPECT_EQ(0, forward->current);
    forward->iteratePrevious();
    EXPECT_EQ(2, forward->current);
    forward->iterateNext();
    EXPECT_EQ(0, forward->current);

    UIContainerPtr backward = containerOf(items);
    backward->iteratePrevious();
    EXPECT_EQ(2, backward->current);

    UIContainer empty(0);
    empty.iterateNext();
    // With no items the step forward ends at 0, which is still out of range, so getCurrent()
    // returns nothing.
    EXPECT_EQ(0, empty.current);
    empty.iterateNext();
    EXPECT_EQ(0, empty.current);
    EXPECT_FALSE(empty.getCurrent());
    UIContainer emptyBack(0);
    emptyBack.iteratePrevious();
    EXPECT_EQ(-1, emptyBack.current);
}

TEST(UIContainer, RemovalKeepsTheCurrentItem)
{
    // With three items, removing 0 shifts item 2 to index 1 and the cursor follows. Removing item
    // 1 while it is current leaves the cursor at 1, now item 2. Removing item 2 while it is
    // current leaves the cursor past the end, and removing it while 0 is current changes nothing.
    struct Case
    {
        int current;
        int removed;
        int expectedItem; // -1: none current
    } cases[] = {{2, 0, 2}, {1, 1, 2}, {2, 2, -1}, {0, 2, 0}};
    for (const Case& c : cases)
    {
        const std::vector<NodePtr> items = nodes(3);
        UIContainerPtr container = containerOf(items);
        container->current = c.current;
        container->removeUI(items[static_cast<size_t>(c.removed)]);
        const NodePtr expected = c.expectedItem < 0 ? NodePtr() : items[static_cast<size_t>(c.expectedItem)];
        EXPECT_EQ(expected, container->getCurrentNode()) << "current " << c.current << " removed " << c.removed;
    }

    // Left past the end by the removal, the next step forward comes back to the first item.
    const std::vector<NodePtr> items = nodes(3);
    UIContainerPtr container = containerOf(items);
    container->current = 2;
    container->removeUI(items[2]);
    container->iterateNext();
    EXPECT_EQ(items[0], container->getCurrentNode());
    // Index 2 lies just past the two remaining items, so the step back gives min(2, 2) - 1 = 1.
    container->current = 2;
    container->iteratePrevious();
    EXPECT_EQ(items[1], container->getCurrentNode());
}

TEST(UIContainer, DuplicatesAndPlainNodes)
{
    const std::vector<NodePtr> items = nodes(2);
    ButtonPtr button(new Button(SpritePtr(), SpritePtr(), SpritePtr()));
    UIContainerPtr container = containerOf({items[0], button, items[0], items[1]});
    // Takes out the first match alone: {0, button, 0, 1} becomes {button, 0, 1}, so the second
    // copy now sits at index 1.
    container->removeUI(items[0]);
    ASSERT_EQ(3, container->getItemCount());
    EXPECT_EQ(items[0], container->getNodeAtIndex(1));
    EXPECT_FALSE(container->getNodeAtIndex(3));
    EXPECT_FALSE(container->getNodeAtIndex(-1));

    container->current = 1;
    EXPECT_EQ(items[0], container->getCurrentNode());
    EXPECT_FALSE(container->getCurrent()); // a plain node is no element
    container->current = 0;
    EXPECT_EQ(button, container->getCurrent());
}

// Slot positions are relative to the root, so the root's (5, 6, 0) does not appear in them. Slot 0
// already lies one spacing away: 100, 200, 300, along +x or -y.
TEST(ListContainer, SlotsSitOneSpacingApart)
{
    ListContainer across(ListContainer::Horizontal, 3, 100, Vector3<tFixed>(5, 6, 0), false);
    ListContainer down(ListContainer::Vertical, 3, 100, Vector3<tFixed>(), false);
    EXPECT_EQ(Vector3<tFixed>(5, 6, 0), across.root->localTransform.getTranslation());
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(Vector3<tFixed>(100 * (k + 1), 0, 0), across.root->getChild(k)->localTransform.getTranslation());
        EXPECT_EQ(Vector3<tFixed>(0, -100 * (k + 1), 0), down.root->getChild(k)->localTransform.getTranslation());
    }
}

TEST(ListContainer, ListWithoutWrapScrollsToItsEndAndStops)
{
    const std::vector<NodePtr> items = nodes(5);
    ListContainerPtr list;
    list = listOf({items[0], items[1], items[2]}, 3, false);
    list->addUI(items[3]); // waits outside the window
    list->addUI(items[4]);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), slots(*list, items));
    EXPECT_FLOAT_EQ(1.0f, list->getDistanceToBottom());

    // Two of the five items do not fit, so the distance is 1 - topIndex / 2. The window rests
    // until `current` is 2, its bottom; the next two steps scroll to topIndex 1 and 2, and the
    // sixth, at the last item, changes nothing.
    struct Step
    {
        int current;
        std::vector<int> shown;
        float distance;
    } steps[] = {{0, {0, 1, 2}, 1.0f}, {1, {0, 1, 2}, 1.0f}, {2, {0, 1, 2}, 1.0f},
                 {3, {1, 2, 3}, 0.5f}, {4, {2, 3, 4}, 0.0f}, {4, {2, 3, 4}, 0.0f}};
    for (const Step& step : steps)
    {
        list->iterateNext();
        EXPECT_EQ(step.current, list->current);
        EXPECT_EQ(step.shown, slots(*list, items)) << "current " << list->current;
        EXPECT_FLOAT_EQ(step.distance, list->getDistanceToBottom());
    }
    // And back: the window follows the current item up again.
    for (int expected : {3, 2, 1, 0, 0})
    {
        // The window still starts at item 2, so the steps to 3 and 2 do not scroll; the steps to 1
        // and 0 do.
        list->iteratePrevious();
        EXPECT_EQ(expected, list->current);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2}), slots(*list, items));
}

TEST(ListContainer, WrappingListScrollsRound)
{
    const std::vector<NodePtr> items = nodes(4);
    ListContainerPtr list = listOf(items, 3, true);
    // Placed on the bottom slot's item, so the first step already scrolls.
    list->current = 2;
    // After the second step topIndex is 2 and the bottom is 2 + 3 - 1 - 4 = 0, which is also
    // `current`, so the third step scrolls again and lands on item 1.
    struct Step
    {
        std::vector<int> shown;
        int current;
    } steps[] = {{{1, 2, 3}, 3}, {{2, 3, 0}, 0}, {{3, 0, 1}, 1}};
    for (const Step& step : steps)
    {
        list->iterateNext();
        EXPECT_EQ(step.shown, slots(*list, items));
        EXPECT_EQ(step.current, list->current);
    }
    EXPECT_FLOAT_EQ(-1.0f, list->getDistanceToBottom());
    list->scrollUp(9); // more than the item count: still a place in the list
    // From topIndex 3: (3 + 9) % 4 = 0.
    EXPECT_EQ(0, list->topIndex);
    list->scrollDown(6);
    // -6 % 4 is -2, and adding 4 gives 2.
    EXPECT_EQ(2, list->topIndex);
    EXPECT_EQ((std::vector<int>{2, 3, 0}), slots(*list, items));
}

TEST(ListContainer, ShortListsLeaveTheSurplusSlotsEmpty)
{
    const std::vector<NodePtr> items = nodes(2);
    ListContainerPtr plain = listOf(items, 3, false);
    EXPECT_EQ((std::vector<int>{0, 1, -1}), slots(*plain, items));
    // Returns at once, as 3 slots from topIndex 0 already reach past the 2 items.
    plain->scrollUp(1);
    for (int step = 0; step < 3; ++step)
        plain->iterateNext();
    EXPECT_EQ(0, plain->topIndex);
    EXPECT_EQ(1, plain->current);
    EXPECT_EQ((std::vector<int>{0, 1, -1}), slots(*plain, items));

    ListContainerPtr round = listOf(items, 3, true);
    round->scrollUp(1);
    EXPECT_EQ((std::vector<int>{1, 0, -1}), slots(*round, items));
    // (1 + 5) % 2 = 0 puts the first item back on top.
    round->scrollUp(5);
    EXPECT_EQ((std::vector<int>{0, 1, -1}), slots(*round, items));
}

TEST(ListContainer, RefilledWithNoItemsEmptiesItsSlots)
{
    const std::vector<NodePtr> items = nodes(3);
    ListContainerPtr round = listOf(items, 3, true);
    for (const NodePtr& item : items)
        round->removeUI(item);
    // Removing the items leaves the slots as they were; this scroll refills them, and with a count
    // of zero it must skip the modulo.
    round->scrollUp(1);
    round->iterateNext();
    round->iteratePrevious();
    EXPECT_EQ((std::vector<int>{-1, -1, -1}), slots(*round, items));
    // slots() also reports -1 for nodes it does not know, so the child count is what proves the
    // slots empty.
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(0, static_cast<Node&>(*round->root->getChild(s)).getChildQuantity());
    EXPECT_FALSE(round->getCurrent());
}

TEST(ListContainer, ClearDropsTheSlotsButKeepsTheItems)
{
    const std::vector<NodePtr> items = nodes(4);
    ListContainerPtr list = listOf(items, 2, true);
    list->clear();
    EXPECT_FALSE(list->root);
    EXPECT_EQ(4, list->getItemCount());
    list->iterateNext(); // navigation still works, with nothing to show
    list->iterateNext();
    list->iterateNext();
    // The steps go to 0 and 1; the third moves topIndex with no slots to refill and still reaches
    // 2.
    EXPECT_EQ(2, list->current);
}

// EXPECT_DEATH runs its statement in a child process, so the list here survives for the next
// check.
TEST(ListContainerDeathTest, SlotMisuseIsFatal)
{
    ListContainer list(ListContainer::Horizontal, 2, 10, Vector3<tFixed>(), false);
    EXPECT_DEATH(list.setSlot(2, NodePtr(new Node())), "List slot out of range");
    EXPECT_DEATH(list.setSlot(0, NodePtr()), "Empty item for a list slot");
    list.clear();
    // Slot and item are both valid here, so the missing root alone causes the failure.
    EXPECT_DEATH(list.setSlot(0, NodePtr(new Node())), "List container used after clear");
}
