// Every screen a child lands on, on both screen models: each button showing lies inside
// the screen, and no two buttons a finger could touch share a spot, but for the few
// pairs that overlap on purpose (listed with their reasons below).

#include "ProductBench.h"

#include "Vandrel/Fill/FillRudGameState.h"
#include "Vandrel/Fill/FillZadGameState.h"
#include "Vandrel/Fill/FillZozGameState.h"
#include "Vandrel/Flow/CheatMenuState.h"
#include "Vandrel/Flow/FlowScreens.h"
#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/ScreenObjectFinder.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/UIBase.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

using namespace Vandrel;

void Application::pushFirstState() {}

namespace
{

class BelowScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(BelowScreen)
};

const Rtti BelowScreen::RuntimeType("Vandrel.LayoutBelowScreen", &VozidevUdevGameState::RuntimeType);

struct Area
{
    std::string name;
    double left, top, right, bottom; // screen pixels, y down
};

// The buttons a finger could touch: shown all the way up and active.
// A node met twice (the modal root hangs under the 2-D root) counts once.
void collect(const Spatial& object, int screenHeight, std::vector<Area>& buttons, std::set<const Spatial*>& seen)
{
    if (object.cullMode == Spatial::CullHidden || !seen.insert(&object).second)
        return;
    if (object.isDerived(UIBase::RuntimeType))
    {
        const UIBase& button = static_cast<const UIBase&>(object);
        if (button.isActive() && button.worldBound && button.worldBound->isDerived(BoundingRectangle::RuntimeType))
        {
            const auto& bound = static_cast<const BoundingRectangle&>(*button.worldBound);
            buttons.push_back(Area{ScreenObjectFinder::buttonName(button), float(bound.getLeft()),
                                   screenHeight - float(bound.getTop()), float(bound.getRight()),
                                   screenHeight - float(bound.getBottom())});
        }
        return; // a button's pictures are its own
    }
    if (!object.isDerived(Node::RuntimeType))
        return;
    const Node& node = static_cast<const Node&>(object);
    for (int i = 0; i < node.getChildQuantity(); ++i)
        if (SpatialPtr child = node.getChild(i))
            collect(*child, screenHeight, buttons, seen);
}

// Pairs of buttons (by name, either order) that overlap on purpose.
const struct
{
    const char* first;
    const char* second;
    const char* reason;
} DeliberateOverlaps[] = {
    // Rud's switched-off buttons lie over their live twins: the game shows one of each pair.
    {"fill_rud/pump", "fill_rud/pumpoff", "twins"},
    {"fill_rud/fill", "fill_rud/filloff", "twins"},
    {"fill_rud/reset", "fill_rud/resetoff", "twins"},
    // The options window brings a pause key of its own over the screen's, at the same place.
    {"shared/pause_up.png", "shared/pause", "the same key twice"},
};

bool deliberate(const std::string& a, const std::string& b)
{
    for (const auto& pair : DeliberateOverlaps)
        if ((a == pair.first && b == pair.second) || (a == pair.second && b == pair.first))
            return true;
    return false;
}

// A pixel's grace: bounds are in 16.16 fixed point and pictures meet edge to edge.
const double Grace = 1.0;

std::string describe(const Area& area)
{
    std::ostringstream text;
    text << '"' << area.name << "\" (" << area.left << ", " << area.top << ")-(" << area.right << ", " << area.bottom
         << ")";
    return text.str();
}

// A tap on the button or picture of that name on the screen on top.
void tapNamed(ProductBench& bench, const std::string& name, int screenHeight)
{
    const ScreenObjectFinder::Found found = ScreenObjectFinder::find(*bench.top(), name, screenHeight);
    ASSERT_TRUE(found.found) << name
                             << " is not among the buttons showing: " << ::testing::PrintToString(found.buttons);
    bench.tap(found.x, found.y);
}

struct Landing
{
    const char* screen;
    std::function<void(ProductBench&)> land;
};

class ScreenLayout : public testing::TestWithParam<bool>
{
protected:
    ProductBench::Options options() const { return GetParam() ? ProductBench::handheld() : ProductBench::Options(); }

    void check(ProductBench& bench, const std::string& screen)
    {
        SCOPED_TRACE(screen);
        const ProductBench::Options model = options();
        GameState* top = bench.top();
        ASSERT_TRUE(top);
        std::vector<Area> buttons;
        std::set<const Spatial*> seen;
        for (const NodePtr& root : {top->orthographicRoot, top->modalRoot})
            if (root)
                collect(*root, model.screenHeight, buttons, seen);
        EXPECT_FALSE(buttons.empty()) << "no button shows";
        for (const Area& area : buttons)
            EXPECT_TRUE(area.left >= -Grace && area.top >= -Grace && area.right <= model.screenWidth + Grace &&
                        area.bottom <= model.screenHeight + Grace)
                << describe(area) << " leaves the " << model.screenWidth << "x" << model.screenHeight << " screen";
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
            {
                const Area& a = buttons[i];
                const Area& b = buttons[j];
                const bool apart = a.right <= b.left + Grace || b.right <= a.left + Grace ||
                                   a.bottom <= b.top + Grace || b.bottom <= a.top + Grace;
                EXPECT_TRUE(apart || deliberate(a.name, b.name)) << describe(a) << " and " << describe(b) << " overlap";
            }
    }
};

TEST_P(ScreenLayout, EveryButtonFitsTheScreenAndNoneCoversAnother)
{
    FlowScreens::install();
    const int height = options().screenHeight;
    auto menuWindow = [height](const char* button)
    {
        return [height, button](ProductBench& bench)
        {
            bench.push(new MainMenuState());
            bench.runFor(3000);
            tapNamed(bench, button, height);
        };
    };
    const Landing landings[] = {
        {"badges window", menuWindow("menu/menu_badges")},
        {"micro-mods window", menuWindow("menu/menu_micromods")},
        {"options window", menuWindow("menu/menu_options")},
        {"quit question",
         [height](ProductBench& bench)
         {
             bench.push(new FillZozGameState());
             bench.runFor(3000);
             tapNamed(bench, "shared/Zoz_Back_default.png", height);
         }},
        {"main menu", [](ProductBench& bench) { bench.push(new MainMenuState()); }},
        {"jump menu", [](ProductBench& bench) { bench.push(new CheatMenuState()); }},
        {"kid picker", [](ProductBench& bench) { bench.push(new KidPickerMenuState(0)); }},
        {"chapter picker", [](ProductBench& bench) { bench.push(new SubchapterPickerMenuState()); }},
        {"option picker", [](ProductBench& bench) { bench.push(new PickerMenuState("zoz", "fill")); }},
        {"Zoz's fill game", [](ProductBench& bench) { bench.push(new FillZozGameState()); }},
        {"Zad's fill game", [](ProductBench& bench) { bench.push(new FillZadGameState()); }},
        {"Rud's fill game", [](ProductBench& bench) { bench.push(new FillRudGameState()); }},
        {"Zad's anim station", [](ProductBench& bench) { bench.push(new MultipleChoiceZadGameState()); }},
    };
    for (const Landing& landing : landings)
    {
        ProductBench bench(options());
        ASSERT_TRUE(bench.push(new BelowScreen()));
        landing.land(bench);
        bench.runFor(3000); // past the screens' opening moves
        check(bench, landing.screen);
    }
}

INSTANTIATE_TEST_SUITE_P(BothModels, ScreenLayout, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& model) { return model.param ? "Handheld" : "Tablet"; });

} // namespace
