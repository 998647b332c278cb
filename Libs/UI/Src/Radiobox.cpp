/*
 * Adds a lasting selected state to a button, with an optional extra picture shown while selected.
 * A release asks the group to make this box the active one; the group then calls unselect() on the
 * old box and activate() on this one, so the two states change together.
 */
#include "Vandrel/UI/Radiobox.h"

#include "Vandrel/UI/RadioboxContainer.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Radiobox, Button)

Radiobox::Radiobox(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight, SpatialPtr active)
    : Button(released, pressed, highlight), activeGeo(active), group(nullptr), selected(false)
{
    if (!activeGeo)
        return;
    addChild(activeGeo);
    activeGeo->cullMode = CullHidden;
}

Radiobox::~Radiobox() = default;

RadioboxPtr Radiobox::create(SceneManager& scene, std::string name, bool withHighlight)
{
    SpatialPtr up, down, highlight;
    loadPictures(scene, name, withHighlight, up, down, highlight);
    SpatialPtr activePicture = loadPicture(scene, name + "_active.png");
    return RadioboxPtr(new Radiobox(up, down, highlight, activePicture));
}

RadioboxPtr Radiobox::create(SceneManager& scene, std::string up, std::string down, std::string highlight,
                             std::string active)
{
    SpatialPtr upPicture = loadPicture(scene, up + ".png");
    SpatialPtr downPicture = loadPicture(scene, down + ".png");
    SpatialPtr highlightPicture = loadPicture(scene, highlight + ".png");
    SpatialPtr activePicture = loadPicture(scene, active + ".png");
    return RadioboxPtr(new Radiobox(upPicture, downPicture, highlightPicture, activePicture));
}

void Radiobox::select()
{
    // Without a group nothing happens here: the box stays unselected and no event fires.
    if (group)
        group->setActiveRadiobox(this);
}

void Radiobox::activate()
{
    selected = true;
    if (activeGeo)
        activeGeo->cullMode = CullNever;
    // Raised last, so handlers see the new flag and picture.
    selectedEvent(true);
}

void Radiobox::unselect()
{
    selected = false;
    if (activeGeo)
        activeGeo->cullMode = CullHidden;
    selectedEvent(false);
}

void Radiobox::onRelease(int x, int y)
{
    Button::onRelease(x, y);
    // A second release on the selected box would otherwise make the group unselect and reactivate
    // it, firing both events.
    if (!selected)
        select();
}

} // namespace Vandrel
