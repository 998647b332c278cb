// The developer's overlay that forces the kid's request at an intro cutscene: its keys,
// its countdown and its line.

#include "PlayerFixture.h"

#include "Vandrel/Flow/ScuttlebuttOverlay.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/Shell/ScuttlebuttRequest.h"

#include <vector>

using namespace Vandrel;

namespace
{

// Holds one player at stage 4, an intro cutscene where the kid is Zoz, and an overlay that writes
// into that player. The tests press keys through processButtons, then call frame() so that the
// overlay writes the request and rebuilds its line.
class ScuttlebuttOverlayTest : public PlayerFixture
{
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        // The overrides are static, so a request forced by one test would carry into the next;
        // they are cleared both before and after a test.
        ScuttlebuttRequest::clearOverrides();
        player.cheatsEnabled = true;
        player.playStage = 4;
        player.scuttlebuttCompliance = 0;
    }
    void TearDown() override
    {
        ScuttlebuttRequest::clearOverrides();
        PlayerFixture::TearDown();
    }

    // One overlay frame `ms` after the previous one.
    void frame(unsigned ms)
    {
        // Takes the new time first and the previous one second, so now may advance only
        // afterwards: the first frame(16) passes 1016 and 1000.
        overlay.UpdateScuttlebuttCheat(now + ms, now);
        now += ms;
    }

    // Declared before the overlay, which is built with its address: members are constructed in
    // this order and destroyed in reverse.
    VozidevUdevPlayer player;
    ScuttlebuttOverlay overlay{&player};
    unsigned now = 1000;
};

} // namespace

TEST_F(ScuttlebuttOverlayTest, FirstKeyOpensOnTheKidsFirstRequest)
{
    EXPECT_FALSE(overlay.processButtons(0x3)) << "two keys held";
    EXPECT_FALSE(overlay.processButtons(0x4));
    EXPECT_FALSE(overlay.isVisible());

    // The opening key also steps the request, from -1 for no override to 0.
    EXPECT_TRUE(overlay.processButtons(0x1));
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ(-1, player.scuttlebuttType) << "written on the next frame";
    frame(16);
    EXPECT_EQ(Scuttlebutt::ZOZ_BODY_COLOR, player.scuttlebuttType);
    EXPECT_EQ(0, player.scuttlebuttParam);
    // 5000 ms less the 16 ms frame leaves 4984; Blue is parameter 0.
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text());

    // Six more presses go round the kid's six requests and back.
    std::vector<int> seen;
    // Counts from 2 because the opening press was the first. Requests 1 to 5 follow and the
    // seventh press wraps to 0. A press restarts the countdown, which is why the line reads 4984
    // again at the end.
    for (int press = 2; press <= 7; ++press)
    {
        overlay.processButtons(0x1);
        frame(16);
        seen.push_back(player.scuttlebuttType);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 0}), seen);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text());
}

TEST_F(ScuttlebuttOverlayTest, WithoutCheatsOrAwayFromAnIntroNothingOpens)
{
    player.cheatsEnabled = false;
    EXPECT_FALSE(overlay.processButtons(0x1));
    EXPECT_FALSE(overlay.isVisible());
    player.cheatsEnabled = true;
    // Three of these border the intros used by the other tests: 5 follows 4, 14 precedes 15 and 25
    // precedes 26. Cheats are on again, so here the stage alone keeps the overlay shut.
    for (int stage : {14, 25, 35, 5})
    {
        player.playStage = stage;
        overlay.processButtons(0x1);
        EXPECT_FALSE(overlay.isVisible()) << stage;
    }
    // A refused key must not step the static value, or the next opening would start at a later
    // request.
    EXPECT_EQ(-1, ScuttlebuttRequest::scuttlebuttOverrideValue);
}

TEST_F(ScuttlebuttOverlayTest, ParameterAndComplianceKeys)
{
    // Zoz's colours cycle 0..3 while the colour request is forced.
    overlay.processButtons(0x1);
    std::vector<int> colours;
    for (int press = 0; press < 5; ++press)
    {
        overlay.processButtons(0x2);
        frame(16);
        colours.push_back(player.scuttlebuttParam);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 0, 1}), colours);
    // The fifth press ended on parameter 1, Brown.
    EXPECT_EQ("ZOZ_BODY_COLOR- Brown  - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text());

    std::vector<int> compliance;
    for (int press = 0; press < 3; ++press)
    {
        overlay.processButtons(0x8);
        // Read without a frame in between: the compliance key writes to the player at once, while
        // the request type waits for the next update.
        compliance.push_back(player.scuttlebuttCompliance);
    }
    EXPECT_EQ((std::vector<int>{1, 2, 0}), compliance);
    // The cycle above ended at 0, so two presses reach 2, shown as Always Not Followed.
    overlay.processButtons(0x8);
    overlay.processButtons(0x8);
    frame(16);
    EXPECT_EQ("ZOZ_BODY_COLOR- Brown  - 4984ms remaining Force scuttlebutt compliance: Always Not Followed",
              overlay.text());
}

TEST_F(ScuttlebuttOverlayTest, LabelShapesAtRudsIntroAndNoParameterAtZads)
{
    player.playStage = 26;
    ScuttlebuttRequest::scuttlebuttOverrideValue = 4; // the first key moves on to the label
    overlay.processButtons(0x1);
    for (int press = 0; press < 3; ++press)
        overlay.processButtons(0x2);
    frame(16);
    EXPECT_EQ(Scuttlebutt::RUD_LABEL_CUSTOM, player.scuttlebuttType);
    EXPECT_EQ(0, player.scuttlebuttParam) << "0, 1, 2 and round to 0";
    overlay.processButtons(0x2);
    overlay.processButtons(0x2);
    frame(16);
    // Parameter 2 is Square. The custom label has a colon after its name where the colour request
    // has a dash.
    EXPECT_EQ("RUD_LABEL_CUSTOM: Square - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text());

    // A second overlay shares the player and the static override, so it goes on from the label
    // request and wraps to 0. It gets its times directly because frame() drives the fixture's
    // overlay.
    ScuttlebuttOverlay zads(&player);
    player.playStage = 15;
    zads.processButtons(0x2); // opens on the next request, 0
    zads.processButtons(0x2);
    zads.UpdateScuttlebuttCheat(2000, 1984);
    EXPECT_EQ(Scuttlebutt::ZAD_BG_BUILDINGS, player.scuttlebuttType);
    EXPECT_EQ(0, player.scuttlebuttParam) << "the overlay writes 0 for requests without one";
}

TEST_F(ScuttlebuttOverlayTest, CountdownRefreshesOnWholeSecondsAndClosesAt5000)
{
    overlay.processButtons(0x1);
    frame(16);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text());
    // 516 ms have run and 4484 remain, yet the line keeps its old text until the count passes a
    // whole second at 1016 ms.
    frame(500);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 4984ms remaining Force scuttlebutt compliance: Off", overlay.text())
        << "no second has passed";
    frame(500);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 3984ms remaining Force scuttlebutt compliance: Off", overlay.text());
    // 3016 ms in total leave 1984. Below 2000 the line no longer waits for a whole second, so the
    // next 100 ms show at once.
    frame(2000);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 1984ms remaining Force scuttlebutt compliance: Off", overlay.text());
    frame(100);
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 1884ms remaining Force scuttlebutt compliance: Off", overlay.text())
        << "every frame in the last two seconds";

    // A key restarts the countdown.
    overlay.processButtons(0x8);
    // One millisecond short of the limit; the next one makes exactly 5000, which already closes
    // the overlay.
    frame(4999);
    EXPECT_TRUE(overlay.isVisible());
    EXPECT_EQ("ZOZ_BODY_COLOR- Blue  - 1ms remaining Force scuttlebutt compliance: Always Followed", overlay.text());
    frame(1);
    EXPECT_FALSE(overlay.isVisible());
    EXPECT_EQ(Scuttlebutt::ZOZ_BODY_COLOR, player.scuttlebuttType) << "the last request written stays";

    // Reopening carries on from the kept override.
    overlay.processButtons(0x1);
    frame(16);
    EXPECT_EQ(Scuttlebutt::ZOZ_BODY_PATTERN, player.scuttlebuttType);
}

TEST_F(ScuttlebuttOverlayTest, TheLineIsShownOnlyWhileOpen)
{
    boost::shared_ptr<Node> menu(new Node());
    overlay.build(menu, Font::fromFile(std::string(VANDREL_TEST_TITLE_DIR) + "fonts/ZQRorer.ttf", 14));
    // The checks below dereference the line, so a null one has to end the test here.
    ASSERT_TRUE(overlay.line());
    EXPECT_EQ(Spatial::CullHidden, overlay.line()->cullMode);
    EXPECT_EQ(" ", overlay.line()->getText());
    overlay.processButtons(0x1);
    // The key itself shows the line; its text follows with the next frame.
    EXPECT_EQ(Spatial::CullNever, overlay.line()->cullMode);
    frame(16);
    EXPECT_EQ(overlay.text(), overlay.line()->getText());
    frame(5000);
    EXPECT_EQ(Spatial::CullHidden, overlay.line()->cullMode);
}
