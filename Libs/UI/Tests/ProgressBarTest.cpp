// The progress bar: fill scale and placement for a fraction, and deafness to touches.

#include "UITestSupport.h"

#include "Vandrel/UI/ProgressBar.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

class Bar : public ::testing::Test
{
protected:
    Bar() : back(picture(0, 0, 110, 24)), fill(picture(6, 10, 101, 10)), bar(new ProgressBar(back, fill)) {}

    SpritePtr back;
    SpritePtr fill;
    ProgressBarPtr bar;
};

} // namespace

TEST_F(Bar, FillMovesFromItsLayoutPlaceAndFollowsTheBackground)
{
    EXPECT_EQ(back, bar->getChild(0));
    EXPECT_EQ(fill, bar->getChild(1));
    EXPECT_FALSE(bar->releasedGeo);
    EXPECT_EQ(Vector3<tFixed>(tFixed(56.5) - tFixed(3), tFixed(15 - 8), tFixed()), bar->basePosition);
    EXPECT_EQ(bar->basePosition, fill->localTransform.getTranslation());

    ProgressBar loose(NodePtr(new Node()), picture(0, 0, 10, 10)); // a background that is no sprite
    EXPECT_FALSE(loose.getChild(0));
}

TEST_F(Bar, FractionScalesTheFillAboutItsLeftEnd)
{
    // At 0.5 the centre moves 25.25 left while the half width shrinks from 50.5 to 25.25, so the
    // left end stays put. At 0.3 the offset is 992870 - 3309568: the first number is 15.15 * 65536
    // cut down, and using the truncated scale 19660 instead would give 992830.
    struct Case
    {
        float fraction;
        std::int32_t scaleRaw;
        std::int32_t offsetRaw; // from basePosition x
    } cases[] = {
        {0.5f, 0x8000, -1654784}, // -25.25
        {0.3f, 19660, -2316698},  // -35.350006103515625: both halves truncated
        {1.0f, 0x10000, 0},       {7.0f, 0x10000, 0}, {-2.0f, 0, -0x328000}, // -50.5
    };
    for (const Case& c : cases)
    {
        bar->SetPercentage(c.fraction);
        EXPECT_EQ(c.scaleRaw, fill->localTransform.getScale().x.raw()) << c.fraction;
        EXPECT_EQ(tFixed(1), fill->localTransform.getScale().y) << c.fraction;
        const Vector3<tFixed> expected(bar->basePosition.x + tFixed::fromRaw(c.offsetRaw), bar->basePosition.y,
                                       bar->basePosition.z);
        EXPECT_EQ(expected, fill->localTransform.getTranslation()) << c.fraction;
    }
}

TEST_F(Bar, HiddenFillShowsAgainAndTouchesChangeNothing)
{
    EventLog log;
    log.watch(*bar, "bar");
    NodePtr root = sceneRoot();
    root->addChild(bar);
    root->update(0);
    UIManager manager;
    manager.setActiveUIScene(root, false);
    Finger finger{manager};

    bar->SetPercentage(0.25f);
    const Vector3<tFixed> place = fill->localTransform.getTranslation();
    finger.down(50, 12);
    finger.move(60, 12);
    finger.move(500, 12);
    finger.up(50, 12);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(place, fill->localTransform.getTranslation());

    // The fraction is the same 0.25 as before, so skipping unchanged values would leave the fill
    // hidden here.
    fill->cullMode = Spatial::CullHidden;
    bar->SetPercentage(0.25f);
    EXPECT_EQ(Spatial::CullNever, fill->cullMode);
}
