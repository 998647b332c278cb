#pragma once
// serveStep takes one step of serving the store's customers as a child does, for the
// tests that play a day: the coin popup answered right (by its developer key, cheats on),
// else a customer asking for change tapped, else the items of one waiting for some
// dragged onto it, three at most at a time, the finger resting a frame over the customer
// so that the drop counts.

#include "GameBench.h"

#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItState.h"

#include <algorithm>
#include <vector>

namespace Vandrel
{

// One step among `customers` of `store`; false when there was nothing to do.
inline bool serveStep(GameBench& bench, SellItState& store, const std::vector<SellItCharacterPtr>& customers)
{
    const ChangeItPopupPtr& popup = store.popup();
    if (popup->isOpen())
    {
        if (popup->state() != ChangeItPopup::StateQuestion && popup->state() != ChangeItPopup::StateWaitForAnswer)
            return false;
        bench.pressAndRelease(ChangeItPopup::kRightKey);
        return true;
    }
    for (const SellItCharacterPtr& customer : customers)
    {
        if (!customer->active())
            continue;
        if (customer->phase() == SellItCharacter::NEEDS_CHANGE)
        {
            bench.touchObject(*customer->characterButton());
            return true;
        }
        if (customer->phase() == SellItCharacter::WAITING_FOR_ITEMS)
        {
            const int items = std::min(3, customer->itemsWanted() - customer->itemsGiven());
            bench.drag(bench.screenPointOf(*store.itemIcons()[std::size_t(items - 1)]),
                       bench.screenPointOf(*customer->characterButton()), 1);
            return true;
        }
    }
    return false;
}

} // namespace Vandrel
