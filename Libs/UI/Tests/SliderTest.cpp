// The slider knob: limits, ratios and the finger dragging it.

#include "UITestSupport.h"

#include "Vandrel/UI/Slider.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

// Rolling back onto the knob also follows the finger.
class Knob : public Slider
{
public:
    // Both pictures are centred on the origin, so the knob's position is also the centre of its 10
    // by 10 touch area.
    Knob() : Slider(picture(-5, -5, 10, 10), picture(-5, -5, 10, 10)) {}
    // Replaces the base handler without calling it; move does the clamping and the reporting.
    void onRollOn(int x, int y) override { move(x, y); }
};

Vector3<tFixed> placeOf(const Spatial& spatial) { return spatial.localTransform.getTranslation(); }

} // namespace

TEST(Slider, LimitsCentreTheKnob)
{
    Knob knob;
    EXPECT_EQ(0, knob.min);
    EXPECT_EQ(100, knob.max);
    EXPECT_EQ(Vector3<tFixed>(), placeOf(knob));
    knob.setMinMax(0, 100);
    EXPECT_EQ(tFixed(50), placeOf(knob).x);
    EXPECT_FLOAT_EQ(0.5f, knob.getRatio());
    // The centre is worked out in whole numbers: limits 0 and 5 give 2, not 2.5.
    knob.setMinMax(0, 5);
    EXPECT_EQ(tFixed(2), placeOf(knob).x);
}

TEST(Slider, MoveClampsToTheTravelAndReports)
{
    EventLog log;
    Knob knob;
    // The type has to be set before the limits, because setMinMax centres the knob along the
    // current axis; done the other way round, x would become 120 instead of staying 3.
    knob.setType(Slider::Vertical);
    knob.setPosition(tFixed(3), tFixed(0), tFixed(7));
    knob.setMinMax(20, 220);
    log.watchFloat(knob.moveEvent, "move");
    struct Case
    {
        int y;
        int knobY;
        std::string event;
    } cases[] = {{70, 70, "move 0.25"}, {300, 220, "move 1"}, {-4, 20, "move 0"}};
    for (const Case& c : cases)
    {
        // The ratio is the distance from the lower limit over the travel: y 70 gives (70 - 20) /
        // 200 = 0.25. The x argument is ignored on a vertical slider, and the knob keeps its own x
        // and z.
        knob.move(5, c.y);
        EXPECT_EQ(Vector3<tFixed>(3, c.knobY, 7), placeOf(knob)) << c.y;
        EXPECT_EQ((Lines{c.event}), log.take()) << c.y;
    }
}

TEST(Slider, SetRatioClampsSilentlyAndKeepsFractions)
{
    EventLog log;
    Knob knob;
    log.watchFloat(knob.moveEvent, "move");
    knob.setRatio(1.5f);
    EXPECT_EQ(tFixed(100), placeOf(knob).x);
    knob.setRatio(-1.0f);
    EXPECT_EQ(tFixed(0), placeOf(knob).x);
    // Unlike move, which takes whole screen points, this can land between them: 33.3 is stored as
    // raw 2182348, cut down rather than rounded.
    knob.setRatio(0.333f);
    EXPECT_EQ(tFixed::fromRaw(static_cast<std::int32_t>(static_cast<double>(0.333f * 100.0f) * 65536.0)),
              placeOf(knob).x);
    EXPECT_NEAR(0.333f, knob.getRatio(), 1e-5f);
    EXPECT_TRUE(log.take().empty());
}

TEST(Slider, FingerDragsTheKnobWithoutTouchEvents)
{
    EventLog log;
    NodePtr root = sceneRoot();
    boost::shared_ptr<Knob> knob(new Knob());
    knob->setPosition(tFixed(50), tFixed(10), tFixed());
    root->addChild(knob);
    root->update(0);
    log.watch(*knob, "knob");
    log.watchFloat(knob->moveEvent, "move");
    UIManager manager;
    manager.setActiveUIScene(root, false);
    Finger finger{manager};

    // The press itself moves the knob, from 50 to 52 on the default travel of 0 to 100, hence 0.52
    // before any drag.
    finger.down(52, 12);
    EXPECT_EQ((Lines{"move 0.52"}), log.take());
    EXPECT_EQ("down", looks(*knob));
    root->update(0);
    finger.move(90, 30); // off the knob: it follows
    EXPECT_EQ((Lines{"move 0.9"}), log.take());
    root->update(0);
    finger.up(90, 12); // back on the knob: released where it is
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ("up", looks(*knob));
    EXPECT_EQ(tFixed(90), placeOf(*knob).x);

    // Lifted beyond the end of the travel, off the knob: no release reaches it.
    root->update(0);
    finger.down(90, 12);
    root->update(0);
    // The knob stops at 100 and covers 95 to 105, so a finger at 400 is well off it.
    finger.move(400, 12);
    root->update(0);
    finger.up(400, 12);
    EXPECT_EQ((Lines{"move 0.9", "move 1"}), log.take());
    EXPECT_EQ("down", looks(*knob));
    EXPECT_TRUE(knob->pressed);
}

TEST(SliderDeathTest, RatioOfEqualLimitsIsFatal)
{
    EventLog log;
    Knob knob;
    knob.setMinMax(40, 40);
    log.watchFloat(knob.moveEvent, "move");
    // With no travel, move still clamps to 40 and reports 0; asking for the ratio directly is what
    // ends the process.
    knob.move(90, 0);
    EXPECT_EQ((Lines{"move 0"}), log.take());
    EXPECT_DEATH(knob.getRatio(), "Possible divide by 0 when getting Slider Ratio");
}
