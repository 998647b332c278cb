/*
 * Covers two nodes that show one child at a time. A StackNode attaches just its top spatial, as
 * child 0, and reattaches the one below on pop. A SwitchNode keeps its children attached and marks
 * the shown one through cullMode, 2 for the active child and 1 for the others.
 */
#include "Vandrel/SceneGraph/StackNode.h"
#include "Vandrel/SceneGraph/SwitchNode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vandrel;

TEST(StackNode, ShowsOnlyTheTopAsChildZero)
{
    StackNodePtr stack(new StackNode);
    NodePtr elsewhere(new Node);
    const SpatialPtr a(new Node), b(new Node);
    // A filler in slot 0 puts b in slot 1, so the hole that push leaves behind can be told from a
    // shortened list.
    elsewhere->addChild(SpatialPtr(new Node));
    elsewhere->addChild(b);

    stack->push(a);
    EXPECT_EQ(stack->getChild(0), a);
    EXPECT_EQ(a->getParent(), stack.get());

    // Taken from its former parent, whose slot stays empty.
    stack->push(b);
    EXPECT_EQ(stack->getChild(0), b);
    EXPECT_EQ(stack->top(), b);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_FALSE(elsewhere->getChild(1));
    EXPECT_EQ(elsewhere->getChildQuantity(), 2);

    stack->pop();
    EXPECT_EQ(stack->getChild(0), a);
    EXPECT_EQ(b->getParent(), nullptr);
    stack->pop();
    EXPECT_FALSE(stack->getChild(0));
    EXPECT_FALSE(stack->top());
    EXPECT_EQ(a->getParent(), nullptr);
    // Popping an empty stack is allowed and leaves it empty.
    stack->pop();
    EXPECT_FALSE(stack->top());
}

TEST(StackNode, SameSpatialTwiceInARowPopsBackToItself)
{
    StackNodePtr stack(new StackNode);
    const SpatialPtr a(new Node);
    stack->push(a);
    stack->push(a);
    // Both entries are the same spatial, so taking off the upper one must not leave it without its
    // parent.
    stack->pop();
    EXPECT_EQ(stack->getChild(0), a);
    EXPECT_EQ(a->getParent(), stack.get());
    stack->pop();
    EXPECT_FALSE(stack->getChild(0));
}

TEST(SwitchNode, ShowsOnlyTheActiveChild)
{
    SwitchNodePtr switcher(new SwitchNode);
    std::vector<SpatialPtr> children;
    for (int i = 0; i < 3; ++i)
    {
        children.push_back(SpatialPtr(new Node));
        EXPECT_EQ(switcher->addChild(children.back()), i);
    }
    const auto cullModes = [&children]
    {
        std::vector<int> modes;
        for (const SpatialPtr& child : children)
            modes.push_back(child->cullMode);
        return modes;
    };
    // With no index chosen yet, added children all start out hidden.
    EXPECT_EQ(switcher->getActiveIndex(), -1);
    EXPECT_FALSE(switcher->getActiveChild());
    EXPECT_EQ(cullModes(), (std::vector<int>{1, 1, 1}));

    switcher->setActiveChildIndex(1);
    EXPECT_EQ(cullModes(), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(switcher->getActiveChild(), children[1]);

    // An active index with no child there shows nothing until a child is put there.
    switcher->setActiveChildIndex(5);
    EXPECT_EQ(switcher->getActiveIndex(), 5);
    EXPECT_EQ(cullModes(), (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(switcher->getActiveChild());
    // The vector index and the slot differ from here on: this child is children[3] but goes into
    // slot 5.
    children.push_back(SpatialPtr(new Node));
    switcher->setChild(children.back(), 5);
    EXPECT_EQ(children.back()->cullMode, 2);
    EXPECT_EQ(switcher->getActiveChild(), children.back());

    // Emptying the active slot and switching away is harmless.
    switcher->setChild(SpatialPtr(), 5);
    switcher->setActiveChildIndex(0);
    EXPECT_EQ(children[0]->cullMode, 2);
}
