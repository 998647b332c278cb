/*
 * Stores its value as the knob's own position on one axis, between two limits in the same units.
 * Touches and setRatio() move the knob, and getRatio() reads the position back as a fraction.
 * Moving by touch raises `moveEvent`, while setRatio() does not.
 */
#include "Vandrel/UI/Slider.h"

#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Slider, UIBase)

Slider::Slider(SpatialPtr released, SpatialPtr pressed)
    : UIBase(released, pressed, SpatialPtr()), type(Horizontal), min(0), max(100)
{
}

Slider::~Slider() = default;

tFixed Slider::axisCoordinate() const
{
    const Vector3<tFixed>& position = localTransform.getTranslation();
    return type == Horizontal ? position.x : position.y;
}

void Slider::setAxisCoordinate(tFixed value)
{
    Vector3<tFixed> position = localTransform.getTranslation();
    (type == Horizontal ? position.x : position.y) = value;
    setPosition(position);
}

void Slider::setMinMax(int minimum, int maximum)
{
    min = minimum;
    max = maximum;
    // Puts the knob in the middle, in whole units: limits 10 and 21 give 10 + 5 = 15.
    setAxisCoordinate(tFixed(min + (max - min) / 2));
}

void Slider::setRatio(float ratio)
{
    if (!(ratio >= 0.0f)) // NaN too
        ratio = 0.0f;
    else if (ratio > 1.0f)
        ratio = 1.0f;
    const float value = static_cast<float>(min) + static_cast<float>(max - min) * ratio;
    // Keeps the fractional part, unlike move(): limits 0 and 10 at ratio 0.25 give 2.5, raw
    // 163840.
    setAxisCoordinate(tFixed::fromRaw(static_cast<std::int32_t>(static_cast<double>(value) * 65536.0)));
}

float Slider::getRatio()
{
    const float travel = static_cast<float>(max) - static_cast<float>(min);
    Debug::assertion(travel != 0.0f, "Possible divide by 0 when getting Slider Ratio");
    const float coordinate = static_cast<float>(axisCoordinate().raw()) * (1.0f / 65536.0f);
    return (coordinate - static_cast<float>(min)) / travel;
}

void Slider::move(int x, int y)
{
    const int c = type == Horizontal ? x : y;
    // Touch coordinates are compared with the limits directly: with limits 50 and 150, x = 175
    // stops at 150 and reports 1.
    const int v = c < min ? min : (c < max ? c : max);
    setAxisCoordinate(tFixed(v));
    const float travel = static_cast<float>(max) - static_cast<float>(min);
    // Equal limits leave no travel: the knob sits at its only place, the start.
    moveEvent(travel == 0.0f ? 0.0f : (static_cast<float>(v) - static_cast<float>(min)) / travel);
}

void Slider::onPress(int x, int y)
{
    showDownImage();
    // Raises `moveEvent` before the base class sets `pressed`.
    move(x, y);
    UIBase::onPress(x, y);
}

void Slider::onRelease(int x, int y)
{
    showUpImage();
    UIBase::onRelease(x, y);
}

// Lets the knob follow a finger that has slid off it; move() holds it within the limits.
void Slider::onRolloff(int x, int y) { move(x, y); }

} // namespace Vandrel
