// A demonstration run by a small screen on the product bench, whose clock is the game's:
// two steps that speak, hide and show, glide the stylus and tap, then the end; a stop
// in the middle; a line cut short; a step that waits for a time while the stylus
// glides to a point.

#include "ProductBench.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/Demonstration.h"
#include "Vandrel/Shell/DemonstrationStep.h"
#include "Vandrel/Shell/StylusGuide.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

using namespace Vandrel;

namespace
{

const char* const Half = "half_second_silence.ogg";
const char* const Quarter = "quarter_second_silence.ogg";

// A screen with a stylus, a button to point at, its pressed look and two nodes that the
// first step swaps; it notes what the demonstration tells it.
class DemoScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(DemoScreen)

public:
    DemoScreen() : demonstration(stylus)
    {
        demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &DemoScreen::ended);
    }
    void load() override
    {
        stylus.build(SpritePtr(), Vector3<tFixed>(tFixed(28), tFixed(22), tFixed(2)),
                     Vector3<tFixed>(tFixed(100), tFixed(100), tFixed(-1)), orthographicRoot);
        for (NodePtr* node : {&button, &pressedLook, &before, &after})
        {
            *node = boost::make_shared<Node>();
            orthographicRoot->addChild(*node);
        }
        button->setPosition(tFixed(110), tFixed(100), tFixed());
        pressedLook->cullMode = Spatial::CullHidden;
        after->cullMode = Spatial::CullHidden;
        VozidevUdevGameState::load();
    }
    void update(unsigned ms) override
    {
        demonstration.update(ms);
        VozidevUdevGameState::update(ms);
    }

    // Step 1 says half a second and swaps `before` for `after`; step 2 says a quarter
    // second while the stylus glides to the button, and waits for its tap.
    std::vector<DemonstrationStep> twoSteps()
    {
        std::vector<DemonstrationStep> steps(2);
        steps[0].line = {Half};
        steps[0].hides = {before};
        steps[0].shows = {after};
        steps[0].started += DemonstrationStep::Move::fromMethod(this, &DemoScreen::started);
        steps[1].line = {Quarter};
        steps[1].stylus = button;
        steps[1].pressed = {pressedLook};
        steps[1].started += DemonstrationStep::Move::fromMethod(this, &DemoScreen::started);
        steps[1].tapped += StylusGuide::ArrivalEvent::fromMethod(this, &DemoScreen::tapped);
        steps[1].wait = DemonstrationStep::Condition;
        steps[1].ready += DemonstrationStep::Test::fromMethod(this, &DemoScreen::hasTapped);
        return steps;
    }

    void started(Demonstration& running) { events.push_back("step " + std::to_string(running.step())); }
    void tapped(const boost::shared_ptr<Object>) { events.push_back("tap"); }
    bool hasTapped(const Demonstration&) { return !events.empty() && events.back() == "tap"; }
    void ended(Demonstration&) { events.push_back("end"); }

    StylusGuide stylus;
    Demonstration demonstration;
    NodePtr button, pressedLook, before, after;
    std::vector<std::string> events;
};

const Rtti DemoScreen::RuntimeType("Vandrel.DemoScreen", &VozidevUdevGameState::RuntimeType);

bool shown(const NodePtr& node) { return node->cullMode != Spatial::CullHidden; }

int xOf(const NodePtr& node) { return int(node->localTransform.getTranslation().x); }
int yOf(const NodePtr& node) { return int(node->localTransform.getTranslation().y); }

class DemonstrationRun : public testing::Test
{
protected:
    void SetUp() override
    {
        screen = new DemoScreen();
        ASSERT_TRUE(bench.push(screen));
        firstSound = bench.soundsStarted().size();
    }
    void start(const std::vector<DemonstrationStep>& steps) { screen->demonstration.start(screen->audio(), steps); }
    std::vector<std::string> heard() const { return bench.soundFilesFrom(firstSound); }

    ProductBench bench;
    // Raw: the state stack owns it.
    DemoScreen* screen = nullptr;
    std::size_t firstSound = 0;
};

TEST_F(DemonstrationRun, TwoStepsSpeakSwapGlideTapAndTellTheScreenAtTheEnd)
{
    start(screen->twoSteps());
    EXPECT_EQ(1u, screen->demonstration.step());
    EXPECT_FALSE(shown(screen->before));
    EXPECT_TRUE(shown(screen->after));
    EXPECT_FALSE(shown(screen->stylus.node())) << "the stylus waits for its step";
    EXPECT_EQ(std::vector<std::string>{Half}, heard());

    ASSERT_TRUE(bench.waitUntil([&] { return screen->demonstration.step() == 2; }, "the second step"));
    EXPECT_EQ(std::vector<std::string>({Half, Quarter}), heard()) << "the second line after the first";
    EXPECT_TRUE(shown(screen->stylus.node()));
    EXPECT_FALSE(shown(screen->pressedLook));

    ASSERT_TRUE(bench.waitUntil([&] { return !screen->demonstration.isRunning(); }, "the end"));
    EXPECT_EQ(std::vector<std::string>({"step 1", "step 2", "tap", "end"}), screen->events);
    EXPECT_TRUE(shown(screen->pressedLook)) << "the tap shows the pressed look";
    EXPECT_EQ(xOf(screen->button), xOf(screen->stylus.node()));
    EXPECT_EQ(yOf(screen->button), yOf(screen->stylus.node()));
    EXPECT_EQ(-1, int(screen->stylus.node()->localTransform.getTranslation().z)) << "its depth stays";

    // Nothing more comes: no line, no second end.
    bench.runFor(1000);
    EXPECT_EQ(std::vector<std::string>({Half, Quarter}), heard());
    EXPECT_EQ(4u, screen->events.size());
}

TEST_F(DemonstrationRun, AStopInTheMiddleEndsItWithoutTheEndAndPutsTheStylusAway)
{
    start(screen->twoSteps());
    ASSERT_TRUE(bench.waitUntil([&] { return screen->demonstration.step() == 2; }, "the second step"));
    bench.frames(2);
    ASSERT_TRUE(screen->stylus.isShown());
    screen->demonstration.stop();
    EXPECT_FALSE(screen->demonstration.isRunning());
    EXPECT_EQ(0u, screen->demonstration.step());
    EXPECT_FALSE(screen->stylus.isShown());
    EXPECT_EQ(100, xOf(screen->stylus.node())) << "back at its rest place";

    // The line still playing and the glide's arrival belong to the stopped run.
    bench.runFor(1500);
    EXPECT_EQ(std::vector<std::string>({"step 1", "step 2"}), screen->events);
    EXPECT_EQ(100, xOf(screen->stylus.node()));
    EXPECT_FALSE(shown(screen->pressedLook));

    // A new start runs from the first step again.
    start(screen->twoSteps());
    ASSERT_TRUE(bench.waitUntil([&] { return !screen->demonstration.isRunning(); }, "the end of the new run"));
    EXPECT_EQ(std::vector<std::string>({"step 1", "step 2", "step 1", "step 2", "tap", "end"}), screen->events);
}

TEST_F(DemonstrationRun, ALineCutShortHoldsTheDemonstrationAtItsStep)
{
    start(screen->twoSteps());
    bench.frames(3);
    screen->audio().stopSpeech();
    bench.runFor(1500);
    EXPECT_TRUE(screen->demonstration.isRunning());
    EXPECT_EQ(1u, screen->demonstration.step());
    EXPECT_EQ(std::vector<std::string>{Half}, heard());
    EXPECT_EQ(std::vector<std::string>{"step 1"}, screen->events);
}

TEST_F(DemonstrationRun, ATimedStepWaitsItsTimeWhileTheStylusGlidesToAPointOverIt)
{
    // From (100, 100) to (140, 130): 50 units in 800 ms, a good deal faster than its
    // own pace; the step lasts 900 ms.
    std::vector<DemonstrationStep> steps(1);
    steps[0].stylus = StylusTarget::at(Vector3<tFixed>(tFixed(140), tFixed(130), tFixed()));
    steps[0].glideMs = 800;
    steps[0].wait = DemonstrationStep::Time;
    steps[0].waitMs = 900;
    steps[0].started += DemonstrationStep::Move::fromMethod(screen, &DemoScreen::started);
    steps[0].tapped += StylusGuide::ArrivalEvent::fromMethod(screen, &DemoScreen::tapped);
    start(steps);

    bench.runFor(600);
    EXPECT_TRUE(screen->demonstration.isRunning());
    EXPECT_EQ(std::vector<std::string>{"step 1"}, screen->events) << "no tap before the glide's time";
    EXPECT_GT(xOf(screen->stylus.node()), 120);
    EXPECT_LT(xOf(screen->stylus.node()), 140);
    ASSERT_TRUE(bench.waitUntil([&] { return !screen->demonstration.isRunning(); }, "the step's time", 30));
    EXPECT_EQ(std::vector<std::string>({"step 1", "tap", "end"}), screen->events);
    const Vector3<tFixed>& at = screen->stylus.node()->localTransform.getTranslation();
    EXPECT_NEAR(140.0f, float(at.x), 1.0f);
    EXPECT_NEAR(130.0f, float(at.y), 1.0f);
    EXPECT_TRUE(heard().empty()) << "a step without a line says nothing";
}

} // namespace
