// Every screen a child lands on, on both screen models: each picture, word and button
// showing lies inside the screen, but for the pictures that leave it on purpose; no two
// buttons a finger could touch share a spot, but for the few pairs that overlap on
// purpose (both exceptions listed with their reasons below); and no screen's words lie
// over a button.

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
#include "Vandrel/MultipleChoice/MultipleChoiceRudGameState.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZadGameState.h"
#include "Vandrel/MultipleChoice/MultipleChoiceZozGameState.h"
#include "Vandrel/Pattern/PatternZadGameState.h"
#include "Vandrel/Pattern/PatternZozGameState.h"
#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Poster/PosterRewardState.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Geometry.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Store/MathTestState.h"
#include "Vandrel/Store/SellItCheatState.h"
#include "Vandrel/Store/SellItState.h"
#include "Vandrel/UI/IntersectingButton.h"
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

Area screenArea(const std::string& name, const BoundingVolume& bound, int screenHeight)
{
    const auto& box = static_cast<const BoundingRectangle&>(bound);
    return Area{name, float(box.getLeft()), screenHeight - float(box.getTop()), float(box.getRight()),
                screenHeight - float(box.getBottom())};
}

// What shows on a screen: the buttons a finger could touch (shown all the way up and
// active), and every other picture shown all the way up, named by its picture and the
// character or node that holds it ("body1: fill_zoz_body1/body1_sitns_001.png").
// A node met twice (the modal root hangs under the 2-D root) counts once.
void collect(const Spatial& object, int screenHeight, const std::string& holder, std::vector<Area>& buttons,
             std::vector<Area>& pictures, std::set<const Spatial*>& seen)
{
    if (object.cullMode == Spatial::CullHidden || !seen.insert(&object).second)
        return;
    const bool rectangle = object.worldBound && object.worldBound->isDerived(BoundingRectangle::RuntimeType);
    if (object.isDerived(UIBase::RuntimeType))
    {
        const UIBase& button = static_cast<const UIBase&>(object);
        // A drop target is an area things are dragged onto, not a key: it fits the screen
        // like a picture, and keys and words may lie on it.
        if (object.isDerived(IntersectingButton::RuntimeType))
        {
            if (rectangle)
                pictures.push_back(
                    screenArea(ScreenObjectFinder::buttonName(button), *button.worldBound, screenHeight));
        }
        else if (button.isActive() && rectangle)
            buttons.push_back(screenArea(ScreenObjectFinder::buttonName(button), *button.worldBound, screenHeight));
        return; // a button's pictures are its own
    }
    if (object.isDerived(Text::RuntimeType))
    {
        // A text plane is as wide as its screen gives room for: what shows is its words.
        const Text& text = static_cast<const Text&>(object);
        if (text.getLines().empty() || !text.getFont())
            return;
        const Vector3<tFixed> at = text.worldTransform.getTranslation();
        const int tall = text.getFont()->getLineHeight() * int(text.getLines().size());
        // The plane is centred on its position; its words start this far from its top left.
        const double planeLeft = float(at.x) - text.getWidth() / 2.0;
        const double planeTop = screenHeight - float(at.y) - text.getHeight() / 2.0;
        Area words{"text \"" + text.getText() + "\"", 1e9, planeTop + text.getVerticalCursor(tall), -1e9, 0};
        words.bottom = words.top + tall;
        for (const Text::TextLine& line : text.getLines())
        {
            const double left = planeLeft + text.getHorizontalCursor(line.width);
            words.left = std::min(words.left, left);
            words.right = std::max(words.right, left + line.width);
        }
        pictures.push_back(words);
        return;
    }
    if (object.isDerived(Geometry::RuntimeType))
    {
        if (rectangle)
            pictures.push_back(screenArea(holder.empty() ? object.getName() : holder + ": " + object.getName(),
                                          *object.worldBound, screenHeight));
        return;
    }
    if (!object.isDerived(Node::RuntimeType))
        return;
    const Node& node = static_cast<const Node&>(object);
    const std::string& own = object.getName().empty() ? holder : object.getName();
    for (int i = 0; i < node.getChildQuantity(); ++i)
        if (SpatialPtr child = node.getChild(i))
            collect(*child, screenHeight, own, buttons, pictures, seen);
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
    // The coin popup's coins lie in overlapping stacks, in the bank and in the change area.
    {"change_it/", "change_it/", "stacked coins"},
    {"coin_", "coin_", "stacked coins"},
    {"change_", "change_", "stacked coins"},
};

// A name of the list ending in "/" stands for every name in that folder, and one ending
// in "_" for every name it begins.
bool sameName(const std::string& name, const std::string& listed)
{
    if (!listed.empty() && (listed.back() == '/' || listed.back() == '_'))
        return name.compare(0, listed.size(), listed) == 0;
    return name == listed;
}

bool deliberate(const std::string& a, const std::string& b)
{
    for (const auto& pair : DeliberateOverlaps)
        if ((sameName(a, pair.first) && sameName(b, pair.second)) ||
            (sameName(a, pair.second) && sameName(b, pair.first)))
            return true;
    return false;
}

// Pictures that leave the screen on purpose, by the start of their name, with the reason.
const struct
{
    const char* name;
    const char* reason;
} DeliberatelyOffScreen[] = {
    {"body", "Zoz's next toy body waits above the screen until it comes down"},
    {"bottle", "Rud's bottle waits above the screen, held by the forceps, until they lower it"},
    {"froth", "the froth rides on Rud's waiting bottle"},
    {"forcep", "the forceps wait above the screen with the bottle"},
    {"fill_rud/liquid.png", "the liquid column hangs down behind the bench; only its surface shows"},
    {"bubbles", "the bubbles ride the liquid's surface, behind the bench while the vessel is empty"},
    {"zad_", "Zad's world scrolls: its tiles come in from one side and leave by the other"},
    {"fill_zoz/bg.png", "Zoz's backdrop fills the tablet; the handheld shows its middle"},
    {"fill_zoz/mask_c.png", "the vat's foot reaches down to the tablet's edge, hiding the units that sink through the "
                            "base; the handheld shows its top"},
    {"face_finder_bg/", "the face finder's backdrop fills the tablet; the handheld shows its middle"},
    {"poster_reward/", "the reward's backdrops fill the tablet; the handheld shows their middle"},
    {"pattern_zad/bg.png", "Zad's map room fills the tablet; the handheld shows its middle"},
    {"pattern_zad/Desktop.png", "Zad's desk fills the tablet; the handheld shows its middle"},
    {"poster_town/map.png", "the poster game's town map fills the tablet; the handheld shows its middle"},
    {"poster_harbour/map.png", "the poster game's harbour map fills the tablet; the handheld shows its middle"},
    {"poster_park/map.png", "the poster game's park map fills the tablet; the handheld shows its middle"},
    {"shared/BlackAlpha.png", "the dimmer is larger than either screen so that no edge of it shows"},
    {"potion_mixer/bg.png", "Rud's lab wall fills the tablet; the handheld shows its middle"},
    {"TopBar: pattern_zad/", "the map's bars frame the tablet's screen; the handheld shows the map between them"},
    {"BottomBar: pattern_zad/", "the map's bars frame the tablet's screen; the handheld shows the map between them"},
    {"pattern_zoz/bg.png", "Zoz's shirt room fills the tablet; the handheld shows its middle"},
    {"Sell_It_Adventure_Land/", "the store's place, its skies and the shelf are laid out on the tablet; the handheld "
                                "shows their middle"},
    {"Sailboat: Sell_It_Adventure_Land/", "the boats sail the tablet's width of sea"},
    {"Waves: Sell_It_Adventure_Land/", "the waves run the tablet's width of sea"},
    {"Waterfall: Sell_It_Adventure_Land/", "the waterfall stands at the tablet's right edge"},
};

bool offScreenOnPurpose(const std::string& name)
{
    for (const auto& exception : DeliberatelyOffScreen)
        if (name.compare(0, std::char_traits<char>::length(exception.name), exception.name) == 0)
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
        const VozidevUdevGameState* top = bench.topAs<VozidevUdevGameState>();
        ASSERT_TRUE(top) << "a product screen on top";
        std::vector<Area> buttons, pictures;
        std::set<const Spatial*> seen;
        for (const NodePtr& root : {top->screenRoot(), top->modalScene()})
            if (root)
                collect(*root, model.screenHeight, "", buttons, pictures, seen);
        EXPECT_FALSE(buttons.empty()) << "no button shows";
        const auto inside = [&model](const Area& area)
        {
            return area.left >= -Grace && area.top >= -Grace && area.right <= model.screenWidth + Grace &&
                   area.bottom <= model.screenHeight + Grace;
        };
        for (const Area& area : buttons)
            EXPECT_TRUE(inside(area)) << describe(area) << " leaves the " << model.screenWidth << "x"
                                      << model.screenHeight << " screen";
        EXPECT_FALSE(pictures.empty()) << "no picture shows";
        for (const Area& area : pictures)
            EXPECT_TRUE(inside(area) || offScreenOnPurpose(area.name))
                << "the picture " << describe(area) << " leaves the " << model.screenWidth << "x" << model.screenHeight
                << " screen";
        const auto apart = [](const Area& a, const Area& b)
        {
            return a.right <= b.left + Grace || b.right <= a.left + Grace || a.bottom <= b.top + Grace ||
                   b.bottom <= a.top + Grace;
        };
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_TRUE(apart(buttons[i], buttons[j]) || deliberate(buttons[i].name, buttons[j].name))
                    << describe(buttons[i]) << " and " << describe(buttons[j]) << " overlap";
        // A screen's own words lie beside its buttons, never over them.
        for (const Area& words : pictures)
        {
            if (words.name.compare(0, 5, "text ") != 0)
                continue;
            for (const Area& button : buttons)
                EXPECT_TRUE(apart(words, button)) << describe(words) << " covers " << describe(button);
        }
    }
};

TEST_P(ScreenLayout, EveryPictureAndButtonFitsTheScreenAndNothingCoversAButton)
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
        {"Zoz's face finder", [](ProductBench& bench) { bench.push(new MultipleChoiceZozGameState()); }},
        {"chapter reward", [](ProductBench& bench) { bench.push(new PosterRewardState()); }},
        {"Zad's map game", [](ProductBench& bench) { bench.push(new PatternZadGameState()); }},
        {"Zad's anim station", [](ProductBench& bench) { bench.push(new MultipleChoiceZadGameState()); }},
        {"store's developer menu", [](ProductBench& bench) { bench.push(new SellItCheatState()); }},
        {"Rud's potion mixer", [](ProductBench& bench) { bench.push(new MultipleChoiceRudGameState()); }},
        {"change-making test, a question open",
         [](ProductBench& bench)
         {
             bench.push(new MathTestState());
             bench.pressAndRelease(0x10);
         }},
        {"Zoz's shirt game", [](ProductBench& bench) { bench.push(new PatternZozGameState()); }},
        {"poster game", [](ProductBench& bench) { bench.push(new PosterGameState()); }},
        {"store",
         [](ProductBench& bench) { bench.push(new SellItState(GameCharacter::Zad, SellItBackground::AdventureLand)); }},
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
