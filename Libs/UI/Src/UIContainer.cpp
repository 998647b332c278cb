/*
 * Holds an ordered list of nodes and a cursor into it. `current` is -1 before the first step and
 * may lie past the end after a removal, so the getters check it and the steps bring it back into
 * range. Derived containers react to additions through onAdd().
 */
#include "Vandrel/UI/UIContainer.h"

#include "Vandrel/Foundation/Debug.h"

#include <algorithm>

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(UIContainer, Object)

UIContainer::UIContainer(int capacity) : current(-1)
{
    if (capacity > 0)
        items.reserve(static_cast<size_t>(capacity));
}

UIContainer::~UIContainer() = default;

void UIContainer::addUI(NodePtr node)
{
    items.push_back(node);
    onAdd();
}

void UIContainer::removeUI(NodePtr node)
{
    const auto found = std::find(items.begin(), items.end(), node);
    if (found == items.end())
        return;
    const int index = static_cast<int>(found - items.begin());
    items.erase(found);
    // Keeps the same item current: removing 0 while 2 is current leaves 1. Removing the current
    // item itself makes its successor current.
    if (current > index)
        --current;
}

NodePtr UIContainer::getNodeAtIndex(int index) const
{
    if (index < 0 || index >= getItemCount())
        return NodePtr();
    return items[static_cast<size_t>(index)];
}

NodePtr UIContainer::getCurrentNode() const { return getNodeAtIndex(current); }

UIBasePtr UIContainer::getCurrent() const
{
    if (current < 0 || current >= getItemCount())
        return UIBasePtr();
    const NodePtr& item = items[static_cast<size_t>(current)];
    Debug::assertion(item.get() != nullptr, "Empty item in a UI container");
    if (!item->isDerived(UIBase::RuntimeType))
        return UIBasePtr();
    return boost::static_pointer_cast<UIBase>(item);
}

void UIContainer::iterateNext()
{
    ++current;
    if (current >= getItemCount())
        current = 0;
}

void UIContainer::iteratePrevious()
{
    // Copes with a cursor past the end: current 2 with 2 items left steps to 1.
    current = std::min(current, getItemCount()) - 1;
    if (current < 0)
        current = getItemCount() - 1;
}

void UIContainer::onAdd() {}

} // namespace Vandrel
