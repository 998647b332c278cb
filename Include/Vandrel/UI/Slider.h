#pragma once
// Slider is a knob the finger drags along one axis between two limits; the knob's own
// local position on that axis is the value, reported as a ratio from 0 to 1 through
// moveEvent. The track is drawn by the owner. The knob fires none of the touch events.
// It stays abstract: a concrete slider decides what a roll onto the knob does.

#include "Vandrel/UI/UIBase.h"

namespace Vandrel
{

class Slider;
typedef boost::shared_ptr<Slider> SliderPtr;

class Slider : public UIBase
{
    VANDREL_RUNTIME_TYPE(Slider)

public:
    enum SliderType
    {
        Horizontal = 0, // along x
        Vertical = 1    // any other value: along y
    };

    Slider(SpatialPtr released, SpatialPtr pressed);
    ~Slider() override;

    void setType(SliderType sliderType) { type = sliderType; }
    // Stores the limits and centres the knob (whole units), silently.
    void setMinMax(int minimum, int maximum);
    // Places the knob at a ratio of the travel, clamped to [0, 1], silently.
    void setRatio(float ratio);
    // Unclamped; fatal when the limits are equal.
    float getRatio();
    // The knob to the touch's coordinate on its axis, clamped to the travel; fires
    // moveEvent (with 0 when the limits are equal).
    void move(int x, int y);

    void onPress(int x, int y) override;
    void onRelease(int x, int y) override;
    void onRolloff(int x, int y) override;

    Event<void, float> moveEvent;
    SliderType type;
    int min;
    int max;

private:
    tFixed axisCoordinate() const;
    void setAxisCoordinate(tFixed value);
};

} // namespace Vandrel
