/*
 * Shows a window onto a longer item list through a fixed row of slot nodes under one root.
 * `topIndex` names the item in the first slot; scrolling changes it and refills the slots, and
 * stepping the current item past either edge of the window scrolls by one first. A wrapping list
 * takes indices modulo the item count, a plain one clamps them.
 */
#include "Vandrel/UI/ListContainer.h"

#include "Vandrel/Foundation/Debug.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(ListContainer, UIContainer)

ListContainer::ListContainer(Type listType, int slots, int slotSpacing, const Vector3<tFixed>& position,
                             bool wrapAround)
    : UIContainer(0), root(new Node()), type(listType), spacing(slotSpacing), slotCount(slots), topIndex(0),
      wrap(wrapAround)
{
    root->setPosition(position);
    for (int k = 0; k < slotCount; ++k)
    {
        NodePtr slot(new Node());
        const tFixed offset(spacing * (k + 1));
        if (type == Vertical)
            slot->setPosition(tFixed(), -offset, tFixed());
        else
            slot->setPosition(offset, tFixed(), tFixed());
        root->addChild(slot);
    }
}

ListContainer::~ListContainer() = default;

int ListContainer::getBottom() const
{
    const int count = getItemCount();
    if (count == 0)
        return -1;
    // Can run past the end of a wrapping list: with 4 items, 3 slots and topIndex 3 the sum is 5,
    // so the bottom item is 1.
    int bottom = topIndex + std::min(slotCount, count) - 1;
    if (bottom >= count)
        bottom -= count;
    return bottom;
}

float ListContainer::getDistanceToBottom() const
{
    if (wrap)
        return -1.0f;
    // Counts the items that do not fit: 5 items in 3 slots leave 2, so topIndex 1 gives 0.5 and
    // topIndex 2 gives 0.
    const float below = static_cast<float>(getItemCount()) - static_cast<float>(slotCount);
    if (below <= 0)
        return 1.0f;
    return 1.0f - static_cast<float>(topIndex) / below;
}

void ListContainer::setSlot(int slot, NodePtr item)
{
    Debug::assertion(root.get() != nullptr, "List container used after clear");
    Debug::assertion(slot >= 0 && slot < slotCount, "List slot out of range");
    Debug::assertion(item.get() != nullptr, "Empty item for a list slot");
    Node* slotNode = static_cast<Node*>(root->getChild(slot).get());
    // The item must leave its old slot before it joins this one. The whole old parent is emptied,
    // which suits a slot because it holds a single item.
    if (Node* holder = static_cast<Node*>(item->getParent()))
        holder->removeAllChildren();
    slotNode->removeAllChildren();
    slotNode->addChild(item);
}

void ListContainer::scrollUp(int n)
{
    const int count = getItemCount();
    if (wrap)
    {
        if (count > 0)
            topIndex = ((topIndex + n) % count + count) % count;
    }
    else
    {
        if (topIndex + slotCount >= count)
            return;
        topIndex = std::max(0, std::min(topIndex + n, count - slotCount));
    }
    refillSlots();
}

void ListContainer::scrollDown(int n)
{
    const int count = getItemCount();
    if (wrap)
    {
        // C++ remainders keep the sign: from topIndex 0 with 4 items, n = 6 gives -6 % 4 = -2, and
        // adding 4 makes it 2.
        if (count > 0)
            topIndex = ((topIndex - n) % count + count) % count;
    }
    else
    {
        if (topIndex == 0)
            return;
        topIndex = std::max(0, topIndex - n);
    }
    refillSlots();
}

void ListContainer::refillSlots()
{
    if (!root) // cleared: nothing is shown any more
        return;
    const int count = getItemCount();
    for (int slot = 0; slot < slotCount; ++slot)
    {
        // Fewer items than slots: the surplus slots stay empty rather than repeat items.
        if (slot < count)
            setSlot(slot, items[static_cast<size_t>((topIndex + slot) % count)]);
        else
            static_cast<Node*>(root->getChild(slot).get())->removeAllChildren();
    }
}

void ListContainer::clear() { root.reset(); }

void ListContainer::iterateNext()
{
    if (current < 0)
    {
        current = topIndex;
        return;
    }
    if (!wrap && current >= getItemCount() - 1)
        return;
    // Compares the old position, so the scroll has to come before the base class moves `current`.
    if (current == getBottom())
        scrollUp(1);
    UIContainer::iterateNext();
}

void ListContainer::iteratePrevious()
{
    if (current < 0)
    {
        current = getBottom();
        return;
    }
    if (!wrap && current <= 0)
        return;
    if (current == topIndex)
        scrollDown(1);
    UIContainer::iteratePrevious();
}

void ListContainer::onAdd()
{
    const int count = getItemCount();
    if (slotCount < count || !root)
        return;
    // addUI() has already appended the item, so its slot number is the new last index; items
    // beyond the last slot wait for a scroll.
    setSlot(count - 1, items.back());
}

} // namespace Vandrel
