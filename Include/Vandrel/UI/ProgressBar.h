#pragma once
// ProgressBar is a horizontal bar of a background frame (child 0) and a fill (child 1)
// that shows a fraction from 0 to 1 by stretching the fill in x with its left end kept
// in place. The fill is taken as 101 pixels wide whatever its picture. The bar is a UI
// element so it can sit among touchable ones, but it ignores every touch.

#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/UI/UIBase.h"

#include <string>

namespace Vandrel
{

class SceneManager;
class ProgressBar;
typedef boost::shared_ptr<ProgressBar> ProgressBarPtr;

class ProgressBar : public UIBase
{
    VANDREL_RUNTIME_TYPE(ProgressBar)

public:
    static constexpr tFixed FG_IMAGE_WIDTH = tFixed::fromRaw(0x650000);      // 101.0
    static constexpr tFixed FG_HALF_IMAGE_WIDTH = tFixed::fromRaw(0x328000); // 50.5

    // Both pictures are sprites; the fill is fatal otherwise, a background that is not
    // one is left out.
    ProgressBar(SpatialPtr background, SpatialPtr foreground);
    ~ProgressBar() override;

    // The two sprites by their names as given, background first.
    static ProgressBarPtr create(SceneManager& scene, const std::string& background, const std::string& foreground);

    // A fraction, not a percentage: clamped to [0, 1]; shows the fill again if hidden.
    void SetPercentage(float fraction);

    void onPress(int x, int y) override;
    void onRelease(int x, int y) override;
    void onRollOn(int x, int y) override;
    void onRolloff(int x, int y) override;

    // Where the fill sits when the bar is full.
    Vector3<tFixed> basePosition;
};

} // namespace Vandrel
