#pragma once
// RadioboxContainer is a group of radio boxes that keeps at most one of them active.
// It is an ordinary container too, so button navigation can walk it.

#include "Vandrel/UI/Radiobox.h"
#include "Vandrel/UI/UIContainer.h"

namespace Vandrel
{

class RadioboxContainer;
typedef boost::shared_ptr<RadioboxContainer> RadioboxContainerPtr;

class RadioboxContainer : public UIContainer
{
    VANDREL_RUNTIME_TYPE(RadioboxContainer)

public:
    RadioboxContainer();
    // Clears the group link of every radio box still listed, so none calls back here.
    ~RadioboxContainer() override;

    // Lists the radio box (fatal when empty) and joins it to this group.
    void addRadiobox(RadioboxPtr radiobox);
    // Unselects the active one, then activates `radiobox` (fatal when null).
    void setActiveRadiobox(Radiobox* radiobox);
    Radiobox* getActiveRadiobox() const { return activeRadiobox; }
    // The first selected radio box among all items, by their flags; -1 for none.
    int getActiveRadioboxIndex() const;
    void deselectAll();

    // Raw: one of the listed radio boxes, which the items own.
    Radiobox* activeRadiobox;
};

} // namespace Vandrel
