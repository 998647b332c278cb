#pragma once
// Button is the push button: it shows its pressed picture while the finger is on it and
// fires the four touch events with the touch point and itself as sender. A hardware
// select acts as a release at (-1, -1). Each handler changes the picture first, then
// fires, then updates the pressed flag.

#include "Vandrel/UI/UIBase.h"

#include <string>

namespace Vandrel
{

class SceneManager;
class Button;
typedef boost::shared_ptr<Button> ButtonPtr;

class Button : public UIBase
{
    VANDREL_RUNTIME_TYPE(Button)

public:
    Button(SpatialPtr released, SpatialPtr pressed, SpatialPtr highlight);
    ~Button() override;

    // From the sprites "<name>_up.png", "<name>_down.png" and, when asked, "<name>_hi.png".
    static ButtonPtr create(SceneManager& scene, const std::string& name, bool withHighlight);

    void onPress(int x, int y) override;
    void onRelease(int x, int y) override;
    void onRollOn(int x, int y) override;
    void onRolloff(int x, int y) override;
    void onSelect() override;

protected:
    // A widget picture as every widget loads it: RGBA4444, not flipped.
    static SpatialPtr loadPicture(SceneManager& scene, const std::string& name);
    // The up and down pictures of `name`, and its highlight when asked (else empty).
    static void loadPictures(SceneManager& scene, const std::string& name, bool withHighlight, SpatialPtr& up,
                             SpatialPtr& down, SpatialPtr& highlight);
};

} // namespace Vandrel
