/*
 * Adds a check mark to a button: a release flips the stored state, shows or hides the mark and
 * reports the new state.
 */
#include "Vandrel/UI/Checkbox.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Checkbox, UIBase)

Checkbox::Checkbox(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight, SpatialPtr check, bool isChecked)
    : Button(released, pressed, highlight), checkGeo(check), checked(isChecked)
{
    // Without a check picture the state still flips and is reported; only the mark is absent.
    if (!checkGeo)
        return;
    showCheck();
    checkGeo->movePosition(tFixed::fromRaw(0x1999), tFixed(), tFixed());
    addChild(checkGeo);
}

Checkbox::~Checkbox() = default;

CheckboxPtr Checkbox::create(SceneManager& scene, const std::string& name, bool isChecked)
{
    SpatialPtr up, down, highlight;
    loadPictures(scene, name, true, up, down, highlight);
    SpatialPtr check = loadPicture(scene, name + "_check.png");
    return CheckboxPtr(new Checkbox(up, down, highlight, check, isChecked));
}

void Checkbox::onRelease(int x, int y)
{
    // Release listeners run before the flip and still find the old state, whereas checkedEvent
    // carries the new one.
    Button::onRelease(x, y);
    checked = !checked;
    showCheck();
    checkedEvent(checked);
}

void Checkbox::showCheck()
{
    if (checkGeo)
        checkGeo->cullMode = checked ? CullNever : CullHidden;
}

} // namespace Vandrel
