#pragma once
// Radiobox is a button with an active picture that belongs to a RadioboxContainer; the
// group keeps at most one of its radio boxes active. Releasing an unselected radio box
// asks its group to make it the active one.

#include "Vandrel/UI/Button.h"

namespace Vandrel
{

class RadioboxContainer;
class Radiobox;
typedef boost::shared_ptr<Radiobox> RadioboxPtr;

class Radiobox : public Button
{
    VANDREL_RUNTIME_TYPE(Radiobox)

public:
    Radiobox(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight, SpatialPtr active);
    ~Radiobox() override;

    // From "<name>_up.png", "_down.png", "_hi.png" when asked, and "_active.png".
    static RadioboxPtr create(SceneManager& scene, std::string name, bool withHighlight);
    // From four picture names, each with ".png" appended.
    static RadioboxPtr create(SceneManager& scene, std::string up, std::string down, std::string highlight,
                              std::string active);

    void setGroup(RadioboxContainer* container) { group = container; }
    // Asks the group to make this one active; nothing without a group.
    void select();
    // Fire their event every time, whatever `selected` was.
    void activate();
    void unselect();

    void onRelease(int x, int y) override;

    BoolEvent selectedEvent;
    SpatialPtr activeGeo;
    // Raw: the group owns its radio boxes and clears this link when it goes.
    RadioboxContainer* group;
    bool selected;
};

} // namespace Vandrel
