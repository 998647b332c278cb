#pragma once
// Checkbox is a button that toggles a check picture on every release, from a touch or a
// hardware select, and reports the new state. Its run-time type derives from UIBase's
// record, not Button's.

#include "Vandrel/UI/Button.h"

namespace Vandrel
{

class Checkbox;
typedef boost::shared_ptr<Checkbox> CheckboxPtr;

class Checkbox : public Button
{
    VANDREL_RUNTIME_TYPE(Checkbox)

public:
    // The check picture sits 0.1 along x from its own place; an empty one is allowed and
    // then only the state toggles.
    Checkbox(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight, SpatialPtr check, bool checked);
    ~Checkbox() override;

    // From "<name>_up.png", "_down.png", "_hi.png" and "_check.png".
    static CheckboxPtr create(SceneManager& scene, const std::string& name, bool checked);

    void onRelease(int x, int y) override;

    BoolEvent checkedEvent;
    SpatialPtr checkGeo;
    bool checked;

private:
    void showCheck();
};

} // namespace Vandrel
