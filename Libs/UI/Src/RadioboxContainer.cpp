/*
 * Switches the active radio box of a group: the old one is unselected first, then the new one is
 * activated. Boxes hold a raw pointer back to this container, set when they are added and cleared
 * when it is destroyed.
 */
#include "Vandrel/UI/RadioboxContainer.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(RadioboxContainer, UIContainer)

namespace
{

Radiobox* asRadiobox(const NodePtr& item)
{
    return item && item->isDerived(Radiobox::RuntimeType) ? static_cast<Radiobox*>(item.get()) : nullptr;
}

} // namespace

RadioboxContainer::RadioboxContainer() : UIContainer(0), activeRadiobox(nullptr) {}

RadioboxContainer::~RadioboxContainer()
{
    // Items may outlive the container, so their back pointers are cleared, except for a box that
    // has since joined another group.
    for (const NodePtr& item : items)
        if (Radiobox* radiobox = asRadiobox(item))
            if (radiobox->group == this)
                radiobox->setGroup(nullptr);
}

void RadioboxContainer::addRadiobox(RadioboxPtr radiobox)
{
    Debug::assertion(radiobox.get() != nullptr, "Cannot add an empty radio box");
    addUI(radiobox);
    radiobox->setGroup(this);
}

void RadioboxContainer::setActiveRadiobox(Radiobox* radiobox)
{
    Debug::assertion(radiobox != nullptr, "Cannot activate an empty radio box");
    if (activeRadiobox)
        activeRadiobox->unselect();
    activeRadiobox = radiobox;
    radiobox->activate();
}

// Finds the box by its own `selected` flag and counts other items too: a plain button at 0 and a
// selected box at 1 give 1.
int RadioboxContainer::getActiveRadioboxIndex() const
{
    for (size_t i = 0; i < items.size(); ++i)
    {
        Debug::assertion(items[i].get() != nullptr, "Empty item in a UI container");
        const Radiobox* radiobox = asRadiobox(items[i]);
        if (radiobox && radiobox->selected)
            return static_cast<int>(i);
    }
    return -1;
}

void RadioboxContainer::deselectAll()
{
    if (activeRadiobox)
        activeRadiobox->unselect();
    activeRadiobox = nullptr;
}

} // namespace Vandrel
