#pragma once
// ListContainer is a container that also lays its items out: a row or column of slot
// nodes under `root` shows a window of consecutive items, and the window scrolls as
// navigation moves past its ends. A wrapping list is circular. Slots beyond the items
// stay empty; the owner attaches `root` to its scene.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/UI/UIContainer.h"

namespace Vandrel
{

class ListContainer;
typedef boost::shared_ptr<ListContainer> ListContainerPtr;

class ListContainer : public UIContainer
{
    VANDREL_RUNTIME_TYPE(ListContainer)

public:
    enum Type
    {
        Horizontal = 0, // slots to the right
        Vertical = 1    // slots stacked downward
    };

    // Slot k sits (k + 1) spacings from the root's origin.
    ListContainer(Type type, int slotCount, int spacing, const Vector3<tFixed>& position, bool wrap);
    ~ListContainer() override;

    // The index of the last item in the window; -1 for an empty list.
    int getBottom() const;
    // 1.0 at the top of the list down to 0.0 at the bottom; -1.0 for a wrapping list.
    float getDistanceToBottom() const;
    // Shows `item` alone in the slot, taking it out of any slot it was in. Fatal after
    // clear(), for a slot out of range or an empty item.
    void setSlot(int slot, NodePtr item);
    // Move the window n items toward the end (up) or the start (down) and refill.
    void scrollUp(int n);
    void scrollDown(int n);
    // Drops the slots; the items stay listed.
    void clear();

    void iterateNext() override;
    void iteratePrevious() override;
    void onAdd() override;

    NodePtr root;
    Type type;
    int spacing;
    int slotCount;
    int topIndex;
    bool wrap;

private:
    void refillSlots();
};

} // namespace Vandrel
