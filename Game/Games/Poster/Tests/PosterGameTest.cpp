// The poster game on the product bench with the built title and the virtual clock: its
// tables (posters by subchapter, the posters' rank, the spot values drawn, the tally),
// the map data's rules, posters dragged by real touches onto the spots the game drew,
// the check with its lines, badges and count-up, the keys, and frames of every map on
// both models against their reference pictures.

#include "GameBench.h"
#include "SaveDump.h"
#include "ScreenMoments.h"
#include "SoundFiles.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Poster/PosterGameState.h"
#include "Vandrel/Poster/PosterMaps.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CHostStateReport.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Vandrel;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
using Tovarin::Quenta::kButtonPause;

// The program starts on an empty stack: each test pushes its own screens.
void Application::pushFirstState() {}

namespace
{

// The screen below the game, where the developer's single stage returns.
class MenuScreen : public VozidevUdevGameState
{
    // Only the type boilerplate is needed here, since the screen merely lies under the game on the
    // state stack. A round that ends or is quit pops back to it, and that is how the tests
    // recognise that the game has gone.
    VANDREL_GAME_STATE_TYPE(MenuScreen)
};

// The registered name differs from the class name. `waitForState` is given the part after the dot,
// "PosterMenuScreen", while `topName` yields the whole "Vandrel.PosterMenuScreen", so renaming it
// here means changing both kinds of comparison below.
const Rtti MenuScreen::RuntimeType("Vandrel.PosterMenuScreen", &VozidevUdevGameState::RuntimeType);

// Half the diagonal of a poster 76 wide and 34 high, about 41.63 map pixels. A drop counts for a
// spot when the two centres are nearer than this. The tests step over the limit in whole pixels:
// the floor, 41, is inside and the ceiling, 42, is outside.
const float Reach = std::sqrt(38.0f * 38.0f + 17.0f * 17.0f);

// Adds the poster game's own steps to the bench. `start` fills the player's record, pushes the
// menu and the game and waits for a phase; the other helpers then work on the `game` member it
// set. They translate map positions to touches, so the tests play through the same input path as a
// finger. A helper that returns a pointer gives null on failure, which the tests catch with
// ASSERT_TRUE.
class PosterBench : public GameBench
{
public:
    explicit PosterBench(const Options& options = Options()) : GameBench(options) {}

    // The game of `stage` at `subchapter` over the menu, its how-to-play heard before
    // (unless `firstRound`); waits for the phase `until`.
    PosterGameState* start(int stage, int subchapter, int map, bool firstRound, int until,
                           PosterGameState* made = nullptr)
    {
        // The record is filled before the game is pushed, because the game takes its stage, its
        // poster count and the choice between how-to-play and question from it while starting.
        // Values written after the push would come too late for the opening phases.
        player()->playStage = stage;
        player()->playingSubchapter = subchapter;
        player()->singleStage = true;
        // The sense is turned round: a first round is one whose how-to-play has not been played.
        // With `firstRound` true the flag is cleared and the game goes to HowToPlay; with false it
        // is set and the seller's line and the question lead to Placing.
        player()->setTutorialPlayed(PosterGameState::kHowToPlayPlayed, !firstRound);
        if (!push(new MenuScreen()))
            return nullptr;
        // A test that must attach something before the game runs, such as a watcher of its events,
        // makes the state itself and hands it in as `made`. Either way the state stack takes
        // ownership with the push, so no test deletes it.
        game = made ? made : new PosterGameState();
        game->chooseMap(map);
        // The limit is counted in frames. On a failed push or a phase not reached the caller gets
        // null, though the `game` member stays set to the state that was made, so tests must go by
        // the returned pointer and not by the member.
        if (!push(game) || !waitUntil([this, until] { return game->phase() == until; }, "the phase", 600))
            return nullptr;
        return game;
    }

    // A later round's game, waiting for the posters.
    PosterGameState* startPlacing(int stage = 12, int subchapter = 0, int map = -1)
    {
        return start(stage, subchapter, map, false, PosterGameState::Placing);
    }

    // The first round's game, as its how-to-play starts.
    PosterGameState* startFirstRound(int stage = 12, int subchapter = 0, int map = -1)
    {
        return start(stage, subchapter, map, true, PosterGameState::HowToPlay);
    }

    // A round of one poster on the best spot at `stage`, checked, to the upgrade window's
    // phase `until`.
    PosterGameState* toWindow(int stage = 12, int until = PosterGameState::Upgrading, int map = -1)
    {
        // Subchapter 0 has a pile of one poster, so a single drop empties it and brings up the
        // check. With more posters the check-off button would still be in its place and the press
        // below would not tally.
        if (!startPlacing(stage, 0, map))
            return nullptr;
        // The first of the ranking is the spot with the highest value, so a round played through
        // here is a perfect one, with performance 3 and the perfect count raised by one.
        placeOn({ranked()[0]});
        // The long limit covers everything between the check and the window: the crowd, the
        // seller's line, the count-up and its closing line. With `until` at UpgradeIntro the
        // caller gets the window as it opens; with Upgrading the intro has been heard too.
        if (!press("shared/check") ||
            !waitUntil([this, until] { return game->phase() == until; }, "the upgrade window", 3000))
            return nullptr;
        return game;
    }

    // From the upgrade window's opening: upgrade `index` chosen and confirmed, back to the
    // menu.
    testing::AssertionResult confirm(int index)
    {
        // The window opens in UpgradeIntro and takes a choice once it is in Upgrading, so the wait
        // comes first and the caller may start from either phase. Upgrade 5, the piggy bank, costs
        // no stars and is the usual way out of a round in these tests.
        testing::AssertionResult choosing =
            waitUntil([this] { return game->phase() == PosterGameState::Upgrading; }, "choosing", 3000);
        if (!choosing)
            return choosing;
        // `index` runs from 0 to 5 and is used unchecked. The frame after the touch lets the game
        // take the selection and put up the check; a press in the same frame would come before
        // there is anything to confirm.
        touchObject(*game->upgradeBoxes()[std::size_t(index)]);
        frame();
        testing::AssertionResult pressed = press("shared/check");
        if (!pressed)
            return pressed;
        return waitForState("PosterMenuScreen", 900);
    }

    // The spoken lines heard since `mark` (not the effects).
    std::vector<std::string> linesFrom(std::size_t mark) const
    {
        std::vector<std::string> lines;
        // `rfind(prefix, 0) == 0` tests whether the name starts with the prefix. Spoken files with
        // other prefixes, such as the numbers "V9BN_OT_..." and "VRO_BN_0008.ogg", are not
        // returned, so tests that expect those go through `soundFilesFrom` instead.
        for (const std::string& file : soundFilesFrom(mark))
            if (file.rfind("KVB_", 0) == 0 || file.rfind("VRU_", 0) == 0)
                lines.push_back(file);
        return lines;
    }

    // Screen pixels of a point of the map.
    Point screenOf(float x, float y) const
    {
        // The map's y runs up from the bottom and a touch's y down from the top, hence the
        // subtraction from the screen's height. The handheld offset is added first, as the map is
        // shifted on that model. With no offset on a screen 272 high, the map point (103, 46) is
        // touched at (103, 226).
        return {int(std::lround(x + float(game->handheldX()))),
                options().screenHeight - int(std::lround(y + float(game->handheldY())))};
    }

    // The centre of a poster, on the map.
    Vector2<tFixed> centreOf(const DragUIPtr& poster) const
    {
        // A poster's translation is its lower left corner, so half its size is added to reach the
        // centre. For a poster of 76 by 34 lying at (65, 29) this gives (103, 46), the lowest
        // place of the pile.
        const PosterInfo* info = PosterPiece::infoOf(poster.get());
        const Vector3<tFixed> at = poster->localTransform.getTranslation();
        return Vector2<tFixed>(at.x + info->halfWidth, at.y + info->halfHeight);
    }

    // A finger on the poster's centre, moved by (dx, dy) map pixels and lifted.
    void drag(const DragUIPtr& poster, float dx, float dy, bool lift = true)
    {
        // The start is read once, before the finger goes down, because the poster moves with the
        // finger from then on. Holding it by its centre makes the drop point and the poster's
        // centre the same, which the reach tests depend on.
        const Vector2<tFixed> from = centreOf(poster);
        const Point a = screenOf(float(from.x), float(from.y));
        const Point b = screenOf(float(from.x) + dx, float(from.y) + dy);
        touchDown(a.x, a.y);
        frame();
        // The move is made in two steps with a frame after each, so the game sees a touch
        // travelling over several updates and not one that jumps from press to lift.
        touchMove((a.x + b.x) / 2, (a.y + b.y) / 2);
        frame();
        touchMove(b.x, b.y);
        frame();
        // With `lift` false the finger stays down at the end point. The caller can look at the
        // game in mid-drag and has to send the `touchUp` itself.
        if (!lift)
            return;
        touchUp(b.x, b.y);
        frame();
    }

    // The poster's centre dragged onto the map point.
    void dragTo(const DragUIPtr& poster, Vector2<tFixed> point, float dx = 0, float dy = 0)
    {
        // The offset moves the drop away from the point by known map pixels. With `dx` 0 and `dy`
        // 42 the poster's centre ends 42 above a spot, just past the reach of 41.63.
        const Vector2<tFixed> from = centreOf(poster);
        drag(poster, float(point.x - from.x) + dx, float(point.y - from.y) + dy);
    }

    // The pile's last element is its top. On an empty pile the result is a null pointer, which
    // `centreOf` cannot take, so callers drag no more posters than the subchapter gives.
    DragUIPtr topPoster() const { return game->stack().empty() ? DragUIPtr() : game->stack().back(); }

    // Frames until no poster flies.
    testing::AssertionResult settle()
    {
        // Looks at the posters on spots as well as those on the pile, since one may be in flight
        // from either. A flying poster cannot be taken, so a test that wants to drag again waits
        // here first.
        return waitUntil(
            [this]
            {
                for (const DragUIPtr& poster : game->posters())
                    if (PosterPiece::infoOf(poster.get())->travelling)
                        return false;
                return true;
            },
            "the posters at rest", 300);
    }

    // The spots by value, highest first (ties by index).
    std::vector<int> ranked() const { return PosterScores::tally(game->spotValues(), {}).ranking; }

    // Every poster from the pile onto `spots`, in order.
    void placeOn(const std::vector<int>& spots)
    {
        // The top is read anew for each spot, because a poster that lands leaves the pile and the
        // next one becomes the top. At most as many spots may be given as posters are waiting.
        for (int spot : spots)
        {
            dragTo(topPoster(), game->spotPositions()[std::size_t(spot)]);
            // The helper returns nothing so that it can hold a fatal assertion. When one fails it
            // ends this function alone: the failure is recorded and the calling test runs on to
            // its own next assertion.
            ASSERT_TRUE(settle());
        }
    }

    // Null until `start` runs, or until a test sets it by hand. `screenOf`, `topPoster`, `settle`,
    // `ranked` and the drags all read it, so it has to be set before any of them is called.
    PosterGameState* game = nullptr; // raw: the state stack owns it
};

// Tables.

TEST(PosterTables, TheSubchapterSetsThePostersAndTheScoresTheirRank)
{
    // The number of posters grows with every second subchapter, as 1 + subchapter / 2 would give:
    // 1, 1, 2, 2, 3, 3. Later tests choose their subchapter for this number: 0 for one poster, 2
    // for two, 4 for three.
    const int posters[6] = {1, 1, 2, 2, 3, 3};
    for (int subchapter = 0; subchapter < 6; ++subchapter)
        EXPECT_EQ(posters[subchapter], PosterScores::posterCount(subchapter)) << subchapter;

    // The bench is here for the player's record alone. No screen is pushed: `loadData` works out
    // the rank from the record without a running game.
    PosterBench bench;
    const int zoz = GameCharacter::Zoz, rud = GameCharacter::Rud;
    // Rank 0 is bronze, 1 silver and 2 gold. In the first row the mean is (0.9 + 0.9 + 0.6) / 3 =
    // 0.8. The second and third rows mark the edge of the range: -1 means a game not scored and
    // gives gold when there is nothing else, while -0.5 is a real, low score and gives bronze.
    const struct
    {
        int stage;
        int kid;
        float fill, multipleChoice, pattern;
        int rank;
        const char* why;
    } cases[] = {
        {12, zoz, 0.9f, 0.9f, 0.6f, 2, "a mean of 0.8 is gold"},
        {12, zoz, -1.0f, -1.0f, -1.0f, 2, "nothing scored is gold"},
        {12, zoz, -0.5f, -0.5f, -0.5f, 0, "-0.5 is bronze"},
        {12, zoz, 0.6f, 0.6f, 0.6f, 1, "0.6 is silver"},
        {33, rud, -0.5f, -0.5f, 1.0f, 0, "Rud's two games only"},
        {11, zoz, 0.0f, 0.0f, 0.0f, 2, "another stage is gold"},
    };
    for (const auto& c : cases)
    {
        // One record serves all the cases, so each overwrites the stage and the three scores of
        // its character. The screen is made new for each case, so no rank is carried over from the
        // one before.
        VozidevUdevPlayer& record = *bench.player();
        record.playStage = c.stage;
        record.chapterScore[c.kid][LS_Game::Fill] = c.fill;
        record.chapterScore[c.kid][LS_Game::MultipleChoice] = c.multipleChoice;
        record.chapterScore[c.kid][LS_Game::Pattern] = c.pattern;
        PosterGameState screen;
        screen.loadData();
        EXPECT_EQ(c.rank, screen.iconRank()) << c.why;
    }
}

TEST(PosterTables, TheDrawnValuesKeepTheirSubchaptersRules)
{
    // How many spots get people in each subchapter. It is more than the number of posters in all
    // six (2 against 1, 3 against 2, 5 against 3), so a choice remains even among the spots that
    // somebody sees.
    const std::size_t counts[6] = {2, 3, 3, 4, 5, 5};
    // The values are drawn at random, so one draw proves little; 300 rounds of six subchapters
    // make 1800 draws. The trace names the draw and the subchapter in a failure's message.
    for (int draw = 1; draw <= 300; ++draw)
    {
        for (int subchapter = 0; subchapter < 6; ++subchapter)
        {
            const std::vector<int> v = PosterScores::drawValues(subchapter);
            SCOPED_TRACE("draw " + std::to_string(draw) + " subchapter " + std::to_string(subchapter));
            // Fatal, because the rules below read the first two values and the smallest and
            // largest, and these need a list of the right length.
            ASSERT_EQ(counts[subchapter], v.size());
            for (int value : v)
                EXPECT_TRUE(value >= 1 && value <= 6) << value;
            EXPECT_EQ(v.size(), std::set<int>(v.begin(), v.end()).size()) << "distinct values";
            // In these subchapters the first two values drawn are far apart, so that one spot is
            // plainly better. 1 and 4 would do, 3 and 5 would not. The rule holds for this pair
            // and says nothing of the values after it.
            if (subchapter == 0 || subchapter == 1 || subchapter == 3)
            {
                EXPECT_GE(std::abs(v[0] - v[1]), 3);
            }
            // A run is shown by its width: distinct whole numbers whose largest and smallest
            // differ by the count less one must be consecutive. For 2, 3, 4 that is 4 - 2 = 2 = 3
            // - 1. With five values from 1 to 6 just two runs are possible, 1 to 5 and 2 to 6. The
            // check for distinct values above is part of the proof.
            if (subchapter == 2 || subchapter >= 4)
            {
                // A run: the values are consecutive.
                const auto range = std::minmax_element(v.begin(), v.end());
                EXPECT_EQ(int(v.size()) - 1, *range.second - *range.first);
            }
        }
    }
}

TEST(PosterTables, TheSpotsGetTheDrawnValuesAndZeros)
{
    // The drawn values, one to a spot in any order, the other spots 0.
    const std::size_t counts[6] = {2, 3, 3, 4, 5, 5};
    // Spots from 5 to 7 are the sizes that the shipped maps are held to further down. With the 40
    // draws and six subchapters this makes 720 layouts.
    for (int draw = 1; draw <= 40; ++draw)
        for (int subchapter = 0; subchapter < 6; ++subchapter)
            for (std::size_t spots = 5; spots <= 7; ++spots)
            {
                SCOPED_TRACE("draw " + std::to_string(draw) + ", subchapter " + std::to_string(subchapter) + ", " +
                             std::to_string(spots) + " spots");
                const std::vector<int> values = PosterScores::spotValues(subchapter, spots);
                ASSERT_EQ(spots, values.size());
                // Taking out the zeros gives back the drawn values, because a drawn value is at
                // least 1. On a map of 5 spots subchapters 4 and 5 leave no zero at all; on one of
                // 7 they leave two.
                std::vector<int> drawn;
                for (int value : values)
                    if (value != 0)
                        drawn.push_back(value);
                EXPECT_EQ(counts[subchapter], drawn.size());
                EXPECT_EQ(drawn.size(), std::set<int>(drawn.begin(), drawn.end()).size()) << "distinct values";
                for (int value : drawn)
                    EXPECT_TRUE(value >= 1 && value <= 6) << value;
            }
}

TEST(PosterTables, TheTallyRanksAndScores)
{
    // `best` and `worst` are the sums of the highest and lowest values that this number of posters
    // could reach: for 1, 2, 3, 4, 5, 0 and three posters, 5 + 4 + 3 = 12 and 0 + 1 + 2 = 3.
    // Performance is 3 for the best total, 0 for the worst, 2 when the top spot is among those
    // taken and 1 otherwise. Being the worst outranks being the best, as the last row shows.
    const struct
    {
        std::vector<int> values;
        std::vector<int> posters;
        std::vector<int> ranking;
        int best, worst, total, performance;
        const char* why;
    } cases[] = {
        {{6, 2, 6, 0, 0}, {2}, {0, 2, 1, 3, 4}, 6, 0, 6, 3, "a tie ranks the lower index first; its equal scores 3"},
        {{1, 5, 0, 0, 0}, {1}, {1, 0, 2, 3, 4}, 5, 0, 5, 3, "one poster on the best"},
        {{1, 5, 0, 0, 0}, {0}, {1, 0, 2, 3, 4}, 5, 0, 1, 1, "one poster elsewhere"},
        {{1, 5, 0, 0, 0}, {3}, {1, 0, 2, 3, 4}, 5, 0, 0, 0, "one poster where nobody looks"},
        {{5, 4, 2, 0, 0}, {0, 1}, {0, 1, 2, 3, 4}, 9, 0, 9, 3, "two on the best two"},
        {{5, 4, 2, 0, 0}, {2, 0}, {0, 1, 2, 3, 4}, 9, 0, 7, 2, "the best spot taken, not the best total"},
        {{5, 4, 2, 0, 0}, {1, 2}, {0, 1, 2, 3, 4}, 9, 0, 6, 1, "the best spot missed"},
        {{5, 4, 2, 0, 0}, {3, 4}, {0, 1, 2, 3, 4}, 9, 0, 0, 0, "the worst total"},
        {{1, 2, 3, 4, 5, 0}, {4, 3, 2}, {4, 3, 2, 1, 0, 5}, 12, 3, 12, 3, "three on the best three"},
        {{3, 3}, {0, 1}, {0, 1}, 6, 6, 6, 0, "best equal to worst gives 0"},
    };
    for (const auto& c : cases)
    {
        const PosterScores::Tally t = PosterScores::tally(c.values, c.posters);
        EXPECT_EQ(c.ranking, t.ranking) << c.why;
        EXPECT_EQ(c.best, t.best) << c.why;
        EXPECT_EQ(c.worst, t.worst) << c.why;
        EXPECT_EQ(c.total, t.total) << c.why;
        EXPECT_EQ(c.performance, t.performance) << c.why;
    }
    // The lines list the spots by rank, not by index, and close with "(best,worst): total:
    // performance". For the values 6, 5, 3, 1, 0 with posters on spots 0 and 2 the best is 6 + 5 =
    // 11, the worst 1 + 0 = 1 and the total 6 + 3 = 9; the top spot is taken but the total is
    // short of the best, so the performance is 2.
    const std::vector<std::string> lines = {"Rank #0: idx = 1, val = 6: placed",
                                            "Rank #1: idx = 0, val = 2: missed",
                                            "Rank #2: idx = 2, val = 0: missed",
                                            "Rank #3: idx = 3, val = 0: missed",
                                            "Rank #4: idx = 4, val = 0: missed",
                                            "6",
                                            "(6,0): 6: 3"};
    EXPECT_EQ(lines, PosterScores::tally({2, 6, 0, 0, 0}, {1}).lines);
    EXPECT_EQ("(11,1): 9: 2", PosterScores::tally({6, 5, 3, 1, 0}, {0, 2}).lines.back());
}

// The map data.

PosterMaps::Result readMaps(const std::string& text)
{
    // The text has to be valid JSON, as the rules under test begin after the parser. The path
    // given to `read` is not opened here; it comes back at the head of each warning. The predicate
    // decides which folders are scenes, so "town" and "park" pass and "castle" does not.
    Json::Value root;
    std::istringstream in(text);
    std::string errors;
    Json::CharReaderBuilder builder;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    return PosterMaps::read(root, "data/poster_data.json",
                            [](const std::string& scene) { return scene == "town" || scene == "park"; });
}

std::string mapWith(const std::string& folder, const std::string& spots, const std::string& extra = "")
{
    // The brackets round the spots are added here, so `spots` is a bare list of elements. `extra`
    // goes in behind the list and has to begin with its own comma.
    return R"({"folder": ")" + folder + R"(", "background": "map.png", "posters": [)" + spots + "]" + extra + "}";
}

// Five is the fewest spots a map may have, so taking one out makes a bad map. All five lie inside
// the 480 x 272 map, and the bad cases below change one element of this list each.
const std::string FiveSpots = R"([150, 190, "a.png"], [225, 192, "b.png"], [300, 188, "c.png"], )"
                              R"([200, 92, "d.png"], [290, 90, "e.png"])";

TEST(PosterData, ABadMapIsLeftOutNamingTheFileAndTheMap)
{
    // Each map breaks a single rule, so its warning can only come from that rule. Maps and spots
    // are counted from 0: the bad one stands second in the list and is "map 1", its first spot
    // "spot 0".
    const struct
    {
        std::string map;
        const char* warning;
    } cases[] = {
        {R"({"background": "map.png", "posters": [)" + FiveSpots + "]}", "map 1: no \"folder\""},
        {mapWith("castle", FiveSpots), "map 1: the folder \"castle\" is not a scene of the title"},
        {R"({"folder": "park", "posters": [)" + FiveSpots + "]}", "map 1: no \"background\""},
        {mapWith("park", R"([150, 190, "a.png"], [225, 192, "b.png"], [300, 188, "c.png"], [200, 92, "d.png"])"),
         "map 1: fewer than 5 spots in \"posters\""},
        {mapWith("park", R"([150.5, 190, "a.png"], [225, 192, "b.png"], [300, 188, "c.png"], )"
                         R"([200, 92, "d.png"], [290, 90, "e.png"])"),
         "map 1: spot 0: x and y must be whole numbers"},
        {mapWith("park", R"([150, 290, "a.png"], [225, 192, "b.png"], [300, 188, "c.png"], )"
                         R"([200, 92, "d.png"], [290, 90, "e.png"])"),
         "map 1: spot 0: lies outside the 480 x 272 map"},
        {mapWith("park", R"([150, 190], [225, 192, "b.png"], [300, 188, "c.png"], )"
                         R"([200, 92, "d.png"], [290, 90, "e.png"])"),
         "map 1: spot 0: not [x, y, picture]"},
    };
    for (const auto& c : cases)
    {
        // The good map in front must survive its bad neighbour. One map is kept, one warning is
        // given, and the error stays empty, since the error is kept for a file that has nothing
        // left to play.
        const PosterMaps::Result read =
            readMaps(R"({"poster_data": [)" + mapWith("town", FiveSpots) + ", " + c.map + "]}");
        ASSERT_EQ(1u, read.maps.size()) << c.warning;
        EXPECT_EQ("town", read.maps[0].folder);
        ASSERT_EQ(1u, read.skipped.size()) << c.warning;
        EXPECT_EQ(std::string("data/poster_data.json: ") + c.warning, read.skipped[0]);
        EXPECT_EQ("", read.error);
    }
}

TEST(PosterData, AFileWithoutAPlayableMapIsAnError)
{
    // Four ways to end with no map: an empty list, a root that is not an object, another key, and
    // a list whose one map is left out for its folder. The last shows that skipped maps add up to
    // an error when none remains.
    for (const std::string& text :
         {std::string(R"({"poster_data": []})"), std::string("[]"), std::string(R"({"maps": []})"),
          R"({"poster_data": [)" + mapWith("castle", FiveSpots) + "]}"})
    {
        const PosterMaps::Result read = readMaps(text);
        EXPECT_TRUE(read.maps.empty()) << text;
        EXPECT_NE("", read.error) << text;
    }
    // The counterpart with a single good map. Its third spot is compared field by field, so a
    // reader that swapped x and y or shifted the list by one would be caught.
    const PosterMaps::Result good = readMaps(R"({"poster_data": [)" + mapWith("park", FiveSpots) + "]}");
    ASSERT_EQ(1u, good.maps.size());
    ASSERT_EQ(5u, good.maps[0].spots.size());
    EXPECT_EQ(300, good.maps[0].spots[2].x);
    EXPECT_EQ(188, good.maps[0].spots[2].y);
    EXPECT_EQ("c.png", good.maps[0].spots[2].picture);
}

TEST(PosterData, TheShippedMapsArePlayable)
{
    const std::string title = ProductBench::builtTitle();
    std::ifstream in(title + "/data/poster_data.json");
    Json::Value root;
    std::string errors;
    Json::CharReaderBuilder builder;
    ASSERT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    // Here the predicate asks the built title itself: a folder is a scene when its .tex file lies
    // under metadata. A misspelt folder in the shipped data would therefore turn up in `skipped`.
    const PosterMaps::Result read = PosterMaps::read(
        root, "data/poster_data.json",
        [&](const std::string& scene) { return std::filesystem::exists(title + "/metadata/" + scene + ".tex"); });
    EXPECT_TRUE(read.skipped.empty()) << testing::PrintToString(read.skipped);
    // At least three, because the picture tests at the end ask for the maps 0, 1 and 2 by index.
    EXPECT_GE(read.maps.size(), 3u);
    for (const PosterMap& map : read.maps)
    {
        EXPECT_GE(map.spots.size(), 5u) << map.folder;
        EXPECT_LE(map.spots.size(), 7u) << map.folder;
    }
}

// A title whose poster data cannot be played: the game says so and moves on with no
// extra customers.
void playWithoutMaps(const std::string& fileText)
{
    // The folder is declared before the bench, so it is destroyed after it and the title's files
    // are there for as long as the bench runs.
    TempFolder title;
    const std::string folder = title / "title";
    // The built title is linked in except for the poster data, whose place is then free for the
    // test's own text. An empty text writes nothing, which is the case of a title without the
    // file.
    ProductBench::linkBuiltTitle(folder, "data/poster_data.json");
    if (!fileText.empty())
        std::ofstream(folder + "/data/poster_data.json") << fileText;
    ProductBench::Options options;
    options.titleFolder = folder;
    PosterBench bench(options);
    bench.player()->playStage = 12;
    bench.player()->singleStage = true;
    // Starts at 2 so that the 0 at the end proves a reset. A value left by an earlier round must
    // not bring customers after a round that could not be played.
    bench.player()->posterExtraCustomers = 2;
    ASSERT_TRUE(bench.push(new MenuScreen()));
    ASSERT_TRUE(bench.push(new PosterGameState(), 200));
    ASSERT_TRUE(bench.waitForState("PosterMenuScreen"));
    EXPECT_EQ(0, bench.player()->posterExtraCustomers);
}

TEST(PosterData, AMissingFileMovesOnWithNoExtraCustomers) { playWithoutMaps(""); }
// The text breaks off inside the list and fails in the parser, while the empty list below is valid
// JSON and fails for want of a map. Both have to end in the same way for the player.
TEST(PosterData, BadJsonMovesOnWithNoExtraCustomers) { playWithoutMaps("{\"poster_data\": [}"); }
TEST(PosterData, AnEmptyListMovesOnWithNoExtraCustomers) { playWithoutMaps("{\"poster_data\": []}"); }

// Placement by real touches.

TEST(PosterPlacing, ThePileHoldsThePostersAtItsPlacesOnlyTheTopFreeAndNamed)
{
    PosterBench bench;
    // Subchapter 4 is taken for its three posters, the tallest pile there is.
    PosterGameState* game = bench.startPlacing(33, 4);
    ASSERT_TRUE(game);
    ASSERT_EQ(3u, game->stack().size());
    for (std::size_t i = 0; i < 3; ++i)
    {
        // The posters are stacked 5 pixels and half a unit of depth apart: centres at y 46, 51 and
        // 56, depths 0, 0.5 and 1.0. These numbers have exact fixed-point values, so they are
        // compared without a tolerance.
        const Vector2<tFixed> centre = bench.centreOf(game->stack()[i]);
        EXPECT_EQ(103.0, double(centre.x));
        EXPECT_EQ(46.0 + 5.0 * double(i), double(centre.y));
        EXPECT_EQ(0.5 * double(i), double(game->stack()[i]->localTransform.getTranslation().z));
        EXPECT_EQ(i == 2, game->stack()[i]->draggable) << i;
        EXPECT_EQ(i == 2, game->stack()[i]->getName() == "poster_top") << i;
    }
    // A script places them by names alone: the top onto a spot by index, each in turn,
    // until the pile is empty and no poster is named the top.
    for (std::size_t s = 0; s < 3; ++s)
    {
        // The name "poster_top" moves on to the next poster after a drop, so it is waited for and
        // looked up again in each turn. Coordinates kept from the turn before would point at the
        // place of a poster that has gone.
        ASSERT_TRUE(bench.waitUntil([] { return CHostStateReport::FindObject("poster_top").found; }, "a top poster"));
        const CHostStateReport::tNamedPoint poster = CHostStateReport::FindObject("poster_top");
        const CHostStateReport::tNamedPoint spot = CHostStateReport::FindObject("spot_" + std::to_string(s));
        ASSERT_TRUE(spot.found) << spot.known;
        // The qualified name is needed: the poster bench has a `drag` of its own, which takes a
        // poster and hides this one, which takes two points.
        bench.ProductBench::drag({poster.x, poster.y}, {spot.x, spot.y});
        EXPECT_TRUE(game->spotOccupied()[s]) << "spot " << s;
    }
    EXPECT_TRUE(game->stack().empty());
    EXPECT_FALSE(CHostStateReport::FindObject("poster_top").found);
}

// Each poster that waits on top of the pile is noted once, with the free spot most
// people see (the first of them on a tie), again after one flies back; the last to land
// is noted with the posters' count.
TEST(PosterPlacing, EachPosterWaitingOnThePileIsNotedWithTheBestFreeSpot)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(33, 4);
    ASSERT_TRUE(game);
    // Picks the codes of one kind of note out of the debug records, in the order written. For a
    // waiting poster the code is the index of the best free spot; for the last to land it is the
    // number of posters.
    const auto notes = [&](const char* note)
    {
        std::vector<int> codes;
        for (const Json::Value& record : bench.records("DebugInfo"))
            if (record["message"].asString() == note)
                codes.push_back(record["code"].asInt());
        return codes;
    };
    const std::vector<int> best = bench.ranked();
    ASSERT_GE(best.size(), 3u);
    bench.frames(2);
    EXPECT_EQ(notes(PosterGameState::kReadyNote), (std::vector<int>{best[0]}));
    // Dropped 42 pixels above the spot, outside its reach, so the poster flies back. The spot
    // stays free, and the second note must name the same spot again.
    bench.dragTo(bench.topPoster(), game->spotPositions()[std::size_t(best[0])], 0, std::ceil(Reach));
    ASSERT_TRUE(bench.settle());
    bench.frames(2);
    EXPECT_EQ(notes(PosterGameState::kReadyNote), (std::vector<int>{best[0], best[0]})) << "flown back";
    // The first of these drops uses up the poster already noted twice. Then the second poster
    // waits with the second spot as the best free one, and the third with the third, which makes
    // four notes for three posters. After the last landing nothing waits, so the count is noted in
    // place of a spot.
    bench.placeOn({best[0], best[1], best[2]});
    bench.frames(2);
    EXPECT_EQ(notes(PosterGameState::kReadyNote), (std::vector<int>{best[0], best[0], best[1], best[2]}));
    EXPECT_EQ(notes(PosterGameState::kAllPlacedNote), (std::vector<int>{3}));
}

TEST(PosterPlacing, ADropSticksStrictlyInsideTheReachAndFliesBackOtherwise)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    // Spot 0 is used whatever its value, since the reach has nothing to do with how many people
    // see a spot. The same poster is dropped twice, one whole pixel to either side of the limit.
    const Vector2<tFixed> spot = game->spotPositions()[0];
    const DragUIPtr poster = bench.topPoster();
    std::size_t mark = bench.soundMark();
    bench.dragTo(poster, spot, 0, std::ceil(Reach)); // just outside
    // A spot of -1 means that the poster lies on none. It is already so at the drop, while the
    // poster is still on its way back to the pile.
    EXPECT_EQ(-1, PosterPiece::infoOf(poster.get())->spot);
    EXPECT_TRUE(PosterPiece::infoOf(poster.get())->travelling);
    EXPECT_TRUE(bench.heardSince(mark, PosterGameState::kDroppedBackSound));
    // A flying poster cannot be taken.
    const Vector2<tFixed> flying = bench.centreOf(poster);
    // The touch is put where the poster is in this very frame of its flight. The finger therefore
    // does meet it, and the refusal comes from its flying and not from a miss.
    const ProductBench::Point p = bench.screenOf(float(flying.x), float(flying.y));
    bench.touchDown(p.x, p.y);
    bench.frame();
    EXPECT_FALSE(game->isDragging());
    bench.touchUp(p.x, p.y);
    bench.frame();
    ASSERT_TRUE(bench.settle());
    EXPECT_EQ(1u, game->stack().size());
    EXPECT_EQ(103.0, double(bench.centreOf(poster).x));
    EXPECT_TRUE(poster->draggable);

    mark = bench.soundMark();
    bench.dragTo(poster, spot, 0, std::floor(Reach)); // just inside
    EXPECT_EQ(0, PosterPiece::infoOf(poster.get())->spot);
    EXPECT_TRUE(game->spotOccupied()[0]);
    // The drop was 41 pixels above the spot, and the centre must now be exactly on it. The poster
    // is moved to the spot, not left where the finger let go.
    EXPECT_EQ(double(spot.x), double(bench.centreOf(poster).x)) << "snapped onto the spot";
    EXPECT_EQ(double(spot.y), double(bench.centreOf(poster).y));
    // A placed poster lies at depth -10, under the pile's 0 to 1.0. A poster still on the pile is
    // therefore not covered by one that was placed earlier.
    EXPECT_EQ(-10.0, double(poster->localTransform.getTranslation().z));
    EXPECT_EQ(Spatial::CullNever, game->spotPosterImages()[0]->cullMode);
    EXPECT_TRUE(bench.heardSince(mark, PosterGameState::kPlacedSound));
    EXPECT_FALSE(game->isDragging());
    // With a single poster this drop empties the pile, so the line for all posters placed follows
    // it.
    EXPECT_TRUE(bench.waitForLine(PosterGameState::kAllPlacedLine, mark));
}

TEST(PosterPlacing, OnlyTheNearestSpotCountsEvenWhenTaken)
{
    PosterBench bench;
    // Map 0 is chosen by name because the test needs two spots that lie near each other, and not
    // every layout has to offer such a pair.
    PosterGameState* game = bench.startPlacing(23, 2, 0);
    ASSERT_TRUE(game);
    // Two spots close enough that a point lies within reach of both.
    int a = -1, b = -1;
    for (std::size_t i = 0; i < game->spotPositions().size() && a == -1; ++i)
        for (std::size_t j = i + 1; j < game->spotPositions().size(); ++j)
        {
            const float dx = float(game->spotPositions()[j].x - game->spotPositions()[i].x);
            const float dy = float(game->spotPositions()[j].y - game->spotPositions()[i].y);
            // The drop will be 3 pixels on A's side of the middle, so its distance to B is half
            // the gap plus 3. That stays within the reach of 41.63 while the gap is under 2 *
            // 41.63 - 6, about 77.3. For a gap of 70 the drop is 32 from A and 38 from B.
            if (std::sqrt(dx * dx + dy * dy) < 2 * Reach - 6)
            {
                a = int(i), b = int(j);
                break;
            }
        }
    ASSERT_NE(-1, a) << "the map has two spots within reach of one point";
    // A is taken first. The second poster, dropped nearer A though also within B's reach, has to
    // go back to the pile: the nearest spot is found first and its being taken is asked after
    // that, with no search for a second choice.
    bench.placeOn({a});
    const DragUIPtr second = bench.topPoster();
    const Vector2<tFixed> pa = game->spotPositions()[std::size_t(a)], pb = game->spotPositions()[std::size_t(b)];
    // A point a little nearer A than B, within reach of both.
    const float dx = float(pb.x - pa.x), dy = float(pb.y - pa.y);
    const float length = std::sqrt(dx * dx + dy * dy);
    const float along = length / 2 - 3;
    bench.dragTo(second, pa, std::round(dx / length * along), std::round(dy / length * along));
    EXPECT_EQ(-1, PosterPiece::infoOf(second.get())->spot);
    EXPECT_TRUE(PosterPiece::infoOf(second.get())->travelling) << "back to the pile";
    EXPECT_FALSE(game->spotOccupied()[std::size_t(b)]);
}

TEST(PosterPlacing, APosterTakenFromASpotGoesBackOnItAndTheCheckFollowsThePile)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    EXPECT_EQ(Spatial::CullHidden, game->checkButton()->cullMode);
    const DragUIPtr poster = bench.topPoster();
    // Spot 2 is an arbitrary one. The button pair must follow the pile and not the quality of the
    // choice: one of the two is shown, and which one depends on whether posters still wait.
    bench.placeOn({2});
    bench.frame();
    EXPECT_EQ(Spatial::CullNever, game->checkButton()->cullMode) << "the pile is empty";
    EXPECT_EQ(Spatial::CullHidden, game->checkOffButton()->cullMode);

    std::size_t mark = bench.soundMark();
    // The finger stays down after 30 pixels, so the state in the middle of the drag can be seen.
    // The spot is given up when the poster is lifted, which lets the same poster be dropped back
    // on it as on any free spot.
    bench.drag(poster, 30, 0, false);
    EXPECT_TRUE(game->isDragging());
    EXPECT_FALSE(game->spotOccupied()[2]) << "the spot is freed at once";
    EXPECT_TRUE(bench.heardSince(mark, PosterGameState::kRemovedSound));
    bench.dragTo(poster, game->spotPositions()[2]);
    // `dragTo` has already lifted the finger. This further lift in the corner of the screen
    // belongs to no drag, and the poster must stay on spot 2.
    bench.touchUp(0, 0);
    bench.frame();
    EXPECT_EQ(2, PosterPiece::infoOf(poster.get())->spot);
    EXPECT_TRUE(game->spotOccupied()[2]);

    // Taken off and dropped far from every spot: back to the pile, the check hidden.
    bench.dragTo(poster, PosterGameState::pileCentre(0), 0, -2);
    ASSERT_TRUE(bench.settle());
    bench.frame();
    EXPECT_FALSE(game->spotOccupied()[2]);
    EXPECT_EQ(1u, game->stack().size());
    EXPECT_EQ(Spatial::CullHidden, game->checkButton()->cullMode);
    EXPECT_EQ(Spatial::CullNever, game->checkOffButton()->cullMode);
}

// Home or the pause key while a finger holds a poster: the dialog or the pause takes the
// rest of the touch, so the poster is dropped at once where it is, placed when over a spot
// and back on the pile when not, and the check scores what lies on the spots.
TEST(PosterPlacing, HomeOrPauseWhileAPosterIsHeldDropsIt)
{
    const struct
    {
        bool home, overSpot;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // A bench for each case, since a dialog or a pause left open would change the start of the
    // next one.
    for (const auto& c : cases)
    {
        const std::string label = std::string(c.home ? "home" : "pause") + (c.overSpot ? ", over the best" : ", off");
        PosterBench bench;
        PosterGameState* game = bench.startPlacing(12, 0);
        ASSERT_TRUE(game);
        const int best = bench.ranked()[0];
        const DragUIPtr poster = bench.topPoster();
        const Vector2<tFixed> from = bench.centreOf(poster);
        const Vector2<tFixed> to = c.overSpot ? game->spotPositions()[std::size_t(best)] : from;
        // Off a spot, the poster is raised 10 pixels from its place on the pile: enough for a real
        // drag, yet over no spot. Over the best spot the drop is exactly on its centre.
        const float dx = float(to.x - from.x), dy = float(to.y - from.y) + (c.overSpot ? 0.0f : 10.0f);
        bench.drag(poster, dx, dy, false);
        ASSERT_TRUE(game->isDragging()) << label;
        // Worked out from the start of the drag, because the game will already have dropped the
        // poster, and perhaps moved it, when the finger is lifted at this point.
        const ProductBench::Point finger = bench.screenOf(float(from.x) + dx, float(from.y) + dy);

        if (c.home)
        {
            bench.pressAndRelease(kButtonHome);
            ASSERT_TRUE(game->quitDialog().isShown()) << label;
            EXPECT_FALSE(game->isDragging()) << label << ": dropped as the dialog opens";
            // The lift comes after the dialog is up and so goes to the dialog. The drag has to be
            // over before it, and the assertion above checks that in this order.
            bench.touchUp(finger.x, finger.y);
            bench.frames(2);
            bench.touchObject(*game->quitDialog().dialogBox()->noButton);
            ASSERT_TRUE(bench.waitUntil([&] { return !game->quitDialog().isAnswering(); }, "the no said")) << label;
        }
        else
        {
            bench.pressAndRelease(kButtonPause);
            ASSERT_TRUE(game->isPaused()) << label;
            EXPECT_FALSE(game->isDragging()) << label << ": dropped as the game pauses";
            // On the tablet the finger's lift resumes.
            bench.touchUp(finger.x, finger.y);
            bench.frame();
            ASSERT_FALSE(game->isPaused()) << label;
        }
        ASSERT_TRUE(bench.settle()) << label;
        bench.frames(2);
        EXPECT_FALSE(poster->dragging) << label << ": the next touch starts a new drag";
        if (c.overSpot)
        {
            EXPECT_EQ(best, PosterPiece::infoOf(poster.get())->spot) << label;
            EXPECT_TRUE(game->spotOccupied()[std::size_t(best)]) << label;
            // Raw fixed-point values are compared, so the depth must be the very constant and not
            // a number close to it.
            EXPECT_EQ(PosterGameState::kPlacedZ.raw(), poster->localTransform.getTranslation().z.raw()) << label;
        }
        else
        {
            EXPECT_EQ(-1, PosterPiece::infoOf(poster.get())->spot) << label;
            ASSERT_EQ(1u, game->stack().size()) << label << ": back on the pile";
            EXPECT_EQ(Spatial::CullHidden, game->checkButton()->cullMode) << label;
            const Vector2<tFixed> rest = bench.centreOf(poster);
            EXPECT_EQ(PosterGameState::pileCentre(0).y.raw(), rest.y.raw()) << label;
            // The poster that went back is now placed by an ordinary drag. All four cases then
            // stand with one poster on the best spot, and the tally below can expect 3 from each.
            bench.placeOn({best});
        }
        bench.frame();
        ASSERT_TRUE(bench.press("shared/check")) << label;
        EXPECT_EQ(PosterGameState::Tally, game->phase()) << label;
        EXPECT_EQ(3, game->performance()) << label;
    }
}

TEST(PosterPlacing, TheSpotUnderADraggedPosterLightsUp)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    const Vector2<tFixed> spot = game->spotPositions()[1];
    const Vector2<tFixed> from = bench.centreOf(bench.topPoster());
    // Held 5 pixels beside the centre, as the light depends on being within reach and not on an
    // exact hit.
    bench.drag(bench.topPoster(), float(spot.x - from.x) + 5, float(spot.y - from.y), false);
    // Child 1 is the lit picture, on the spot as well as on its panel. Spot 0 has to stay dark
    // meanwhile, since a single spot lights at a time.
    EXPECT_EQ(Spatial::CullNever, game->spotNodes()[1]->getChild(1)->cullMode);
    EXPECT_EQ(Spatial::CullNever, game->spotHuds()[1]->getChild(1)->cullMode);
    EXPECT_EQ(Spatial::CullHidden, game->spotNodes()[0]->getChild(1)->cullMode);
    const ProductBench::Point end = bench.screenOf(float(spot.x) + 5, float(spot.y));
    bench.touchUp(end.x, end.y);
    bench.frame();
    EXPECT_EQ(Spatial::CullHidden, game->spotNodes()[1]->getChild(1)->cullMode);
}

TEST(PosterPlacing, ADropWhileTheSellerSpeaksEndsTheDrag)
{
    PosterBench bench;
    bench.player()->setTutorialPlayed(PosterGameState::kHowToPlayPlayed, true);
    bench.player()->playStage = 23;
    bench.player()->singleStage = true;
    ASSERT_TRUE(bench.push(new MenuScreen()));
    // The game is put into the bench's member before the helpers are used, because `topPoster` and
    // `drag` read it. The test then stops in SubIntro, while the seller is still speaking.
    bench.game = new PosterGameState();
    ASSERT_TRUE(bench.push(bench.game));
    PosterGameState* game = bench.game;
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::SubIntro; }, "the seller's line"));
    bench.drag(bench.topPoster(), 0, 120);
    EXPECT_FALSE(game->isDragging()) << "a drag left on would light spots under every later touch";
    // A touch near a spot without a poster lights nothing.
    const Vector2<tFixed> spot = game->spotPositions()[0];
    // The poster was dropped before this touch, so nothing is held now. If the game still believed
    // in a drag, this finger near spot 0 would light it.
    const ProductBench::Point p = bench.screenOf(float(spot.x), float(spot.y));
    bench.touchDown(p.x, p.y);
    bench.frame();
    EXPECT_EQ(Spatial::CullHidden, game->spotNodes()[0]->getChild(1)->cullMode);
    bench.touchUp(p.x, p.y);
    bench.frame();
}

// What a script watches: the question as it is asked (its answer the free spot most people
// see), each poster's drop as it is judged, the phases entered and the round's end.
TEST(PosterRound, ARoundRaisesItsMoments)
{
    // Declared before the bench and so destroyed after it: the game, which the bench's state stack
    // owns, goes first and cannot raise an event to a watcher that is gone.
    ScreenMoments watcher;
    PosterBench bench;
    PosterGameState* made = new PosterGameState();
    // Watched before the push, since the question is raised on the way to Placing. A watcher
    // attached after `start` had returned would find it already asked.
    watcher.watch(made->events());
    PosterGameState* game = bench.start(12, 2, -1, false, PosterGameState::Placing, made);
    ASSERT_TRUE(game);
    const std::vector<int> best = bench.ranked();
    ASSERT_EQ(1u, watcher.questions.size());
    EXPECT_EQ(0, watcher.questions[0].index);
    EXPECT_EQ(best[0], watcher.questions[0].answer) << "the spot most people see";
    // The best spot, then one nobody sees.
    bench.placeOn({best[0], best.back()});
    ASSERT_EQ(2u, watcher.judgements.size());
    EXPECT_TRUE(watcher.judgements[0].right);
    EXPECT_EQ(best[0], watcher.judgements[0].choice);
    EXPECT_FALSE(watcher.judgements[1].right);
    EXPECT_EQ(best.back(), watcher.judgements[1].choice);
    ASSERT_TRUE(bench.press("shared/check"));
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::UpgradeIntro; }, "the window", 2000));
    // The best spot is taken, but the total is less than that of the best two, which makes a
    // performance of 2. The score reported to scripts is that number over 3.
    EXPECT_EQ(2, game->performance()) << "the best spot taken, not both best";
    EXPECT_EQ(std::vector<float>{2.0f / 3.0f}, watcher.scores);
    for (int step : {int(PosterGameState::SubIntro), int(PosterGameState::Placing), int(PosterGameState::Tally),
                     int(PosterGameState::UpgradeIntro)})
        EXPECT_TRUE(watcher.wasEntered(step)) << step;
}

// The check and the count-up.

TEST(PosterRound, TheBestSpotsScoreThreeWithTheLinesInOrderAndTheBadges)
{
    PosterBench bench;
    // Four perfect rounds already counted, so the one played here is the fifth and earns the badge
    // for perfect posters.
    bench.player()->perfectPosterCount = 4;
    PosterGameState* game = bench.startPlacing(23, 2);
    ASSERT_TRUE(game);
    const std::vector<int> best = bench.ranked();
    bench.placeOn({best[0], best[1]});
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.press("shared/check"));
    EXPECT_EQ(PosterGameState::Tally, game->phase());
    EXPECT_EQ(3, game->performance());
    // The worst total is 0 because two posters could both lie on spots that nobody sees: three
    // values on five or more spots leave at least two zeros. The text is compared up to the space
    // after the first colon, the part that holds the best and worst totals.
    EXPECT_EQ("(" +
                  std::to_string(game->spotValues()[std::size_t(best[0])] + game->spotValues()[std::size_t(best[1])]) +
                  ",0): ",
              game->tallyLines().back().substr(0, game->tallyLines().back().find(':') + 2));
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::UpgradeIntro; }, "the window", 2000));
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    std::vector<std::string> lines;
    // Only the seller's and narrator's lines, the crowd and the ticks are kept. Other effects,
    // such as the sounds of the buttons, would get into the list and upset its order.
    for (const std::string& file : heard)
        if (file.rfind("KVB_", 0) == 0 || file.find("Walla") != std::string::npos ||
            file.find("TickUp") != std::string::npos)
            lines.push_back(file);
    ASSERT_EQ(7u, lines.size()) << testing::PrintToString(heard);
    EXPECT_EQ("h_SX_ExcitedWallaSfx_6.ogg", lines[0]);
    EXPECT_EQ(0u, lines[1].rfind("KVB_ZAD_000", 0)) << "Zad's perfect line: " << lines[1];
    EXPECT_EQ("KVB_BN_0247.ogg", lines[2]) << "two posters on the best";
    EXPECT_EQ(std::vector<std::string>(3, PosterGameState::kTickSound),
              std::vector<std::string>(lines.begin() + 3, lines.begin() + 6));
    EXPECT_EQ("KVB_BN_0249.ogg", lines[6]);
    EXPECT_EQ(5, bench.player()->perfectPosterCount);
    EXPECT_TRUE(bench.player()->hasBadge(BadgeName::Advertiser));
    EXPECT_TRUE(bench.player()->hasBadge(BadgeName::PerfectPosters)) << "the fifth perfect round";
    // The extra customers are looked at after the round has ended, so the upgrade window is left
    // by the piggy bank first. The number is the round's performance, 3.
    ASSERT_TRUE(bench.confirm(5));
    EXPECT_EQ(3, bench.player()->posterExtraCustomers);
}

TEST(PosterRound, APerfectRoundCountsOnWithTheBadgeHeldAndTheFourthEarnsNone)
{
    // Three before gives four after, one short of the badge. Five before, with the badge already
    // held, gives six: the count goes on past the fifth and the badge stays.
    for (int before : {3, 5})
    {
        PosterBench bench;
        bench.player()->perfectPosterCount = before;
        if (before == 5)
            bench.player()->unlockBadge(BadgeName::PerfectPosters);
        PosterGameState* game = bench.startPlacing(12, 0);
        ASSERT_TRUE(game);
        bench.placeOn({bench.ranked()[0]});
        ASSERT_TRUE(bench.press("shared/check"));
        // Read straight after the press, so the count is raised by the tally itself and does not
        // wait for the lines or for the window.
        EXPECT_EQ(before + 1, bench.player()->perfectPosterCount);
        EXPECT_EQ(before == 5, bench.player()->hasBadge(BadgeName::PerfectPosters));
    }
}

TEST(PosterRound, NobodySeesTheWorstSpotsAndTheCountUpShowsNothing)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    const std::vector<int> ranked = bench.ranked();
    // The last of the ranking has the value 0, since subchapter 0 fills two spots of at least
    // five. The total equals the worst possible, and the performance is 0.
    bench.placeOn({ranked.back()});
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.press("shared/check"));
    EXPECT_EQ(0, game->performance());
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0260.ogg", mark, 1500));
    // With a total of 0 there are no people to count, so the large panel stays hidden and no tick
    // is heard, while the closing lines are still said.
    EXPECT_EQ(Spatial::CullHidden, game->largeHud()->cullMode);
    EXPECT_FALSE(bench.heardSince(mark, PosterGameState::kTickSound));
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0257.ogg", mark, 600));
    EXPECT_TRUE(bench.heardSince(mark, "h_SX_CrowdAwwwSfx_6.ogg"));
    EXPECT_TRUE(bench.heardSince(mark, "h_SX_CricketsChirpingSfx_6.ogg"));
    EXPECT_TRUE(bench.heardSince(mark, "KVB_BN_0259.ogg")) << "one poster, nobody sees it";
}

TEST(PosterRound, LeavingBeforeTheTallyBringsNoExtraCustomers)
{
    PosterBench bench;
    // A 3 is left from an earlier round. Quitting before the tally has to clear it, or the next
    // day would get customers that this round never earned.
    bench.player()->posterExtraCustomers = 3;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    bench.pressAndRelease(kButtonHome);
    bench.frames(2);
    bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
    ASSERT_TRUE(bench.waitForState("PosterMenuScreen"));
    EXPECT_EQ(0, bench.player()->posterExtraCustomers) << "never -1";
}

TEST(PosterRound, ARestartDuringTheCountUpPlaysTheRoundAgain)
{
    PosterBench bench;
    bench.player()->cheatsEnabled = true;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    bench.placeOn({bench.ranked()[0]});
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.press("shared/check"));
    // The first tick is the sign that the count-up is running, so the restart falls in the middle
    // of its steps and not before or after them.
    ASSERT_TRUE(bench.waitForLine(PosterGameState::kTickSound, mark, 1500));
    bench.pressAndRelease(PosterGameState::kRestartKey);
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Placing; }, "placing again", 900));
    // Eight seconds are let go by in the new round. Had any step of the broken-off count-up stayed
    // waiting, it would bring up the large panel or the upgrade window in this time.
    bench.runFor(8000);
    EXPECT_EQ("PosterGameState", bench.topName().substr(bench.topName().rfind('.') + 1)) << "still playing";
    EXPECT_EQ(Spatial::CullHidden, game->largeHud()->cullMode);
    EXPECT_EQ(1u, game->stack().size());
}

TEST(PosterRound, TheCheckOffSaysPlaceThemAllFirst)
{
    PosterBench bench;
    // Two posters and none placed, so the check-off button stands where the check will come.
    // Pressing it explains what is still to be done and scores nothing.
    ASSERT_TRUE(bench.startPlacing(12, 2));
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.press("shared/checkoff"));
    EXPECT_TRUE(bench.heardSince(mark, PosterGameState::kPlaceAllFirstLine));
}

TEST(PosterRound, TheRoundOpensWithTheSellersLineAndTheQuestion)
{
    // The count line follows the number of posters, with 0337, 0338 and 0339 for one, two and
    // three. The second line has one form for a single poster and another for several. The
    // seller's line follows the stage, and its start alone is compared because its last digit may
    // differ.
    const struct
    {
        int stage;
        int subchapter;
        const char* count;
        const char* where;
        const char* seller; // the start of the seller's line, or "" for none
    } cases[] = {
        {12, 0, "KVB_BN_0337.ogg", "KVB_BN_0239.ogg", "KVB_ZOZ_020"},
        {23, 2, "KVB_BN_0338.ogg", "KVB_BN_0240.ogg", "KVB_ZAD_000"},
        {33, 4, "KVB_BN_0339.ogg", "KVB_BN_0240.ogg", "KVB_RUD_000"},
        {12, 5, "KVB_BN_0339.ogg", "KVB_BN_0240.ogg", "KVB_ZOZ_020"},
    };
    for (const auto& c : cases)
    {
        PosterBench bench;
        ASSERT_TRUE(bench.startPlacing(c.stage, c.subchapter));
        std::vector<std::string> lines;
        for (const std::string& file : bench.soundFilesFrom(0))
            if (file.rfind("KVB_", 0) == 0)
                lines.push_back(file);
        // The place of the question in the list: after the seller's line when there is one,
        // otherwise first. Two lines make up the question, so the whole list is two longer than
        // this index.
        const std::size_t question = c.seller[0] ? 1 : 0;
        ASSERT_EQ(question + 2, lines.size()) << testing::PrintToString(lines);
        if (question)
        {
            EXPECT_EQ(0u, lines[0].rfind(c.seller, 0)) << lines[0];
        }
        EXPECT_EQ(c.count, lines[question]);
        EXPECT_EQ(c.where, lines[question + 1]);
    }
}

// The first round's how-to-play.

TEST(PosterHowToPlay, TheDemonstrationSpotsAreTheBestTwo)
{
    // The best spot comes first in the result, then the second best, and a tie goes to the lower
    // index. In 3, 5, 5, 1 both fives are found in order, and in 0, 0, 0, 4 the second is the
    // first of the zeros. A map with one spot gives an empty list.
    const struct
    {
        std::vector<int> values;
        std::vector<int> spots;
    } cases[] = {
        {{3, 5, 5, 1}, {1, 2}}, // the first of equals is the best
        {{6, 2, 4}, {0, 2}},    // the second search starts past the best
        {{0, 0, 0, 4}, {3, 0}},
        {{2}, {}}, // too few spots for a demonstration
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spots, PosterGameState::bestTwo(c.values)) << testing::PrintToString(c.values);
}

TEST(PosterHowToPlay, ItsPileAndPanelsAreItsOwn)
{
    PosterBench bench;
    PosterGameState* game = bench.startFirstRound(33, 4, 0);
    ASSERT_TRUE(game);
    ASSERT_EQ(3u, game->demoPieces().size());
    for (std::size_t k = 0; k < 3; ++k)
    {
        const Vector3<tFixed> at = game->demoPieces()[k]->localTransform.getTranslation();
        // The demonstration's posters carry the handheld offset themselves, unlike the real ones,
        // whose place is given on the map. The rest matches the real pile: a corner at 29 with
        // half a height of 17 is a centre at 46, and each further poster is 5 higher.
        EXPECT_EQ(double(game->handheldY()) + 29.0 + 5.0 * double(k), double(at.y)) << k;
        EXPECT_EQ(0.5 * double(k), double(at.z)) << k;
        EXPECT_FALSE(game->demoPieces()[k]->draggable);
    }
    ASSERT_EQ(game->spotPositions().size(), game->demoHuds().size());
    bool zero = false;
    for (std::size_t i = 0; i < game->demoHuds().size(); ++i)
    {
        const int value = game->demoSpotValues()[i];
        zero = zero || value == 0;
        // A panel hangs 32 below its spot, and 20 lower again when nobody looks at the spot.
        const double lower = value == 0 ? 20.0 : 0.0;
        EXPECT_EQ(double(game->spotPositions()[i].y) - 32.0 - lower,
                  double(game->demoHuds()[i]->localTransform.getTranslation().y))
            << "spot " << i << " of value " << value;
        // Two children belong to every panel, and one silhouette is added for each person: a value
        // of 5 makes seven children, a value of 0 leaves two.
        EXPECT_EQ(2 + value, game->demoHuds()[i]->getChildQuantity()) << "its silhouettes";
    }
    // Makes sure that the lower position was tested at all. Without a zero among the values the
    // loop above would pass without having tried that branch.
    EXPECT_TRUE(zero) << "five values on a map of six or seven spots leave a zero";
}

TEST(PosterHowToPlay, TheStylusCarriesAPosterToTheSecondBestSpotThenTheBest)
{
    // Played once without and once with a microphone, as step 6, with its line and its blinking
    // record button, exists in the second case alone.
    for (bool microphone : {false, true})
    {
        SCOPED_TRACE(microphone ? "with a microphone" : "without a microphone");
        ProductBench::Options options;
        options.microphone = microphone;
        PosterBench bench(options);
        PosterGameState* game = bench.startFirstRound(23, 2);
        ASSERT_TRUE(game);
        EXPECT_FALSE(game->stack().back()->draggable) << "nothing moves before it is shown how";
        ASSERT_TRUE(bench.waitUntil([&] { return game->speechStep() == 1; }, "step 1"));
        EXPECT_TRUE(game->stylusShown());
        EXPECT_TRUE(game->stackCircleBlink()->isPlaying());
        // While the stylus shows how, the demonstration's panels and posters take the place of the
        // real ones. The two sets must not be seen together, and the loops at the end check that
        // they change back.
        for (std::size_t i = 0; i < game->spotHuds().size(); ++i)
        {
            EXPECT_EQ(Spatial::CullHidden, game->spotHuds()[i]->cullMode) << i;
            EXPECT_NE(Spatial::CullHidden, game->demoHuds()[i]->cullMode) << i;
        }
        for (std::size_t k = 0; k < game->posters().size(); ++k)
        {
            EXPECT_EQ(Spatial::CullHidden, game->posters()[k]->cullMode);
            EXPECT_NE(Spatial::CullHidden, game->demoPieces()[k]->cullMode);
        }
        const int best = game->demoSpots()[0], second = game->demoSpots()[1];
        // Child 2 of a spot is the picture of a poster lying there. The demonstration shows it on
        // the second-best spot first and then on the best, so these two pictures tell how far the
        // stylus has come.
        const SpatialPtr secondIcon = game->spotNodes()[std::size_t(second)]->getChild(2);
        const SpatialPtr bestIcon = game->spotNodes()[std::size_t(best)]->getChild(2);
        ASSERT_TRUE(bench.waitUntil([&] { return secondIcon->cullMode == Spatial::CullNever; }, "on the second", 900));
        EXPECT_EQ(Spatial::CullHidden, bestIcon->cullMode);
        ASSERT_TRUE(bench.waitUntil([&] { return game->speechStep() == 3; }, "step 3", 900));
        EXPECT_FALSE(game->stackCircleBlink()->isPlaying());
        EXPECT_TRUE(game->demoHudBlinker()->isPlaying()) << "the best spot's panel";
        ASSERT_TRUE(bench.waitUntil([&] { return game->speechStep() == 4; }, "step 4", 900));
        EXPECT_FALSE(game->demoHudBlinker()->isPlaying());
        EXPECT_EQ(Spatial::CullHidden, secondIcon->cullMode) << "the poster moves on";
        ASSERT_TRUE(bench.waitUntil([&] { return bestIcon->cullMode == Spatial::CullNever; }, "on the best", 900));
        const Vector3<tFixed> carried = game->demoPieces().back()->localTransform.getTranslation();
        const Vector2<tFixed> spot = game->spotPositions()[std::size_t(best)];
        // Half the poster's size, 38 and 17, is taken off to get from the spot to the corner. A
        // tolerance of one pixel is left because the poster is carried here by a movement and not
        // set down by a drop.
        EXPECT_NEAR(double(spot.x + game->handheldX()) - 38.0, double(carried.x), 1.0) << "centred on it";
        EXPECT_NEAR(double(spot.y + game->handheldY()) - 17.0, double(carried.y), 1.0);
        ASSERT_TRUE(bench.waitUntil([&] { return game->speechStep() == 5; }, "step 5", 900));
        EXPECT_TRUE(game->checkOffBlinker()->isPlaying());
        if (microphone)
        {
            ASSERT_TRUE(bench.waitUntil([&] { return game->speechStep() == 6; }, "step 6", 900));
            EXPECT_TRUE(game->recordBlinker()->isPlaying());
        }
        ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Placing; }, "placing", 900));

        // The whole speech in order. The last two lines are the ordinary question for two posters,
        // so the how-to-play runs on into the round without a restart.
        std::vector<std::string> expected = {PosterGameState::kFirstRoundLine,
                                             "VRU_BN_0046.ogg",
                                             "KVB_BN_0234.ogg",
                                             "KVB_BN_0235.ogg",
                                             "KVB_BN_0236.ogg",
                                             "KVB_BN_0237.ogg"};
        if (microphone)
            expected.push_back("KVB_BN_0413.ogg");
        expected.push_back("KVB_BN_0338.ogg");
        expected.push_back("KVB_BN_0240.ogg");
        EXPECT_EQ(expected, bench.linesFrom(0));
        EXPECT_TRUE(bench.player()->getTutorialPlayed(PosterGameState::kHowToPlayPlayed));
        EXPECT_TRUE(game->stack().back()->draggable) << "the pile is free";
        EXPECT_FALSE(game->stylusShown());
        // After the demonstration its posters must have left no trace. A picture still shown on a
        // spot would look like a poster placed there, though every real one waits on the pile.
        for (std::size_t i = 0; i < game->spotHuds().size(); ++i)
        {
            EXPECT_NE(Spatial::CullHidden, game->spotHuds()[i]->cullMode) << i;
            EXPECT_EQ(Spatial::CullHidden, game->demoHuds()[i]->cullMode) << i;
            EXPECT_EQ(Spatial::CullHidden, game->spotNodes()[i]->getChild(2)->cullMode) << "no poster placed: " << i;
        }
        for (const DragUIPtr& piece : game->demoPieces())
            EXPECT_EQ(Spatial::CullHidden, piece->cullMode);
        if (microphone)
        {
            EXPECT_FALSE(game->recordBlinker()->isPlaying());
        }
    }
}

// Half-second frames, so that a frame falls exactly 12 s after the quiet spell began.
ProductBench::Options slowFrames()
{
    ProductBench::Options options;
    options.frameMs = 500;
    return options;
}

TEST(PosterIdle, AQuietChildIsAskedAgainAfterMoreThanTwelveSeconds)
{
    PosterBench bench(slowFrames());
    PosterGameState* game = bench.startPlacing(12, 2);
    ASSERT_TRUE(game);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the question said", 40));
    // The quiet spell is counted from the end of speech, so its start is read after the question
    // has been said.
    const std::uint32_t since = game->quietSince();
    std::size_t mark = bench.soundMark();
    // Twelve seconds are 24 frames of 500 ms, so one frame falls exactly on the limit, where
    // nothing may be said yet. The prompt must come in one of the next few frames, the first of
    // which is at 12.5 s. With frames of another length the equality might never be met.
    ASSERT_TRUE(bench.waitUntil([&] { return game->lastUpdateTime() == since + 12000; }, "twelve seconds", 40));
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0338.ogg")) << "not at exactly 12 s";
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0338.ogg", mark, 3)) << "the full pile: the question again";

    // All placed: the check blinks with the line that says so.
    bench.placeOn({0, 1});
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the drop's line", 40));
    // The last drop says this same line. The mark is therefore set after that has ended, and what
    // is heard from here on can only be the idle prompt.
    mark = bench.soundMark();
    ASSERT_TRUE(bench.waitForLine(PosterGameState::kAllPlacedLine, mark, 30));
    EXPECT_TRUE(game->checkBlink()->isPlaying());
}

TEST(PosterIdle, WithAMicrophoneTheFirstPromptOffersTheAdvert)
{
    for (bool recorded : {false, true})
    {
        SCOPED_TRACE(recorded ? "an advert recorded" : "none recorded");
        ProductBench::Options options;
        options.microphone = true;
        PosterBench bench(options);
        // An advert kept from an earlier round, or none.
        const std::string kept = bench.player()->getRecordedAudioPath() + PosterAdvert::kFileName;
        std::filesystem::create_directories(bench.player()->getRecordedAudioPath());
        // A recording may lie there from the case before, so it is removed first; removing a file
        // that does not exist is no error. It is written before the game starts, because the game
        // already answers for it as soon as Placing is reached.
        std::filesystem::remove(kept);
        if (recorded)
        {
            ASSERT_TRUE(SoundFiles::write(kept, SoundFiles::Format::Wav, 22050, 1, {{1000, 0.25}}));
        }
        PosterGameState* game = bench.startPlacing(12, 2);
        ASSERT_TRUE(game);
        ASSERT_EQ(recorded, game->hasRecording());
        // One of two posters is placed, so the prompt is one that asks for more and not the
        // question or the line for a full set.
        bench.placeOn({0});
        std::size_t mark = bench.soundMark();
        const std::string offer = recorded ? PosterGameState::kPlayOfferLine : PosterGameState::kRecordOfferLine;
        const BlinkControllerPtr& blinker = recorded ? game->playBlinker() : game->recordBlinker();
        ASSERT_TRUE(bench.waitForLine(offer, mark, 1500));
        // The drop's own line, then the idle prompt and the offer.
        const std::vector<std::string> lines = bench.linesFrom(mark);
        ASSERT_EQ(3u, lines.size()) << testing::PrintToString(lines);
        EXPECT_EQ(0u, lines[1].rfind("KVB_BN_024", 0)) << "a place-more prompt: " << lines[1];
        EXPECT_EQ(offer, lines[2]);
        EXPECT_TRUE(blinker->isPlaying());
        ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "the offer said"));
        bench.frames(2); // its end heard
        EXPECT_FALSE(blinker->isPlaying()) << "the offer's end puts the hint away";

        // No prompt talks over a recording being asked for, and the quiet spell starts
        // again once it is over.
        mark = bench.soundMark();
        ASSERT_TRUE(bench.press(PosterAdvert::kRecordName));
        ASSERT_TRUE(game->recordRequested());
        ASSERT_TRUE(bench.waitUntil([&] { return !game->recordRequested(); }, "the recording over", 1200));
        // File names are compared as text. This orders them by number because the names have the
        // same length and the same prefix, so the range from 0241 to 0244 holds the four
        // place-more prompts.
        for (const std::string& line : bench.linesFrom(mark))
            EXPECT_TRUE(line < "KVB_BN_0241.ogg" || line > "KVB_BN_0244.ogg") << "a prompt: " << line;
        // Measured right after the recording has ended, so the quiet spell has to have begun again
        // within the last 100 ms. A spell that had run on during the recording would bring a
        // prompt at once.
        EXPECT_LE(game->lastUpdateTime() - game->quietSince(), 100u) << "the quiet spell held";
    }
}

// The upgrade window.

TEST(PosterUpgrade, WhatIsAvailableFollowsTheStarsAndTheChapters)
{
    // Per upgrade (sale sign, red carpet, balloon, tube man, hamster, piggy bank): available
    // with these stars, its chapter's last subchapter done.
    const struct
    {
        int stars;
        bool done;
        bool available[6];
    } cases[] = {
        {0, true, {false, false, false, false, false, true}}, {1, true, {false, false, false, false, false, true}},
        {2, true, {true, false, false, false, false, true}},  {9, true, {true, true, true, true, false, true}},
        {10, true, {true, true, true, true, true, true}},     {10, false, {true, true, false, false, false, true}},
        {2, false, {true, false, false, false, false, true}}, {0, false, {false, false, false, false, false, true}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.available[i], PosterGameState::upgradeAvailable(i, c.stars, c.done))
                << "upgrade " << i << ", " << c.stars << " stars, chapter " << (c.done ? "done" : "not done");

    // On the window: each chapter's upgrade is locked until its own last subchapter is done.
    PosterBench bench;
    // Ten stars pay for any of the six, so whatever is still locked on the window is locked by its
    // chapter. A score in one chapter's last subchapter opens the tube man and leaves the balloon
    // and the hamster shut.
    bench.player()->starCount = 10;
    bench.player()->highScore[1][4] = 120; // the second chapter's: the tube man
    PosterGameState* game = bench.toWindow(12, PosterGameState::UpgradeIntro);
    ASSERT_TRUE(game);
    const bool open[6] = {true, true, false, true, false, true};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(open[i], game->upgradeInfos()[std::size_t(i)].available) << i;
        // The record keeps the state of each upgrade as well, 2 for one that is open and 0 for one
        // that is locked, and it is already written when the window opens.
        EXPECT_EQ(open[i] ? 2 : 0, bench.player()->upgradeState[i]) << i;
        ASSERT_TRUE(game->upgradeBoxes()[std::size_t(i)]) << "the cards' pictures, locked or not: " << i;
    }
}

TEST(PosterUpgrade, ASelectionSaysItsLines)
{
    typedef std::vector<std::string> Lines;
    // The first line belongs to the upgrade. For one whose chapter is not done a second line ends
    // the answer. Otherwise the price follows, and the last line depends on the stars: with 2 the
    // sale sign gets its own line, with 1 it gets KVB_BN_1024, the line for too few stars. The red
    // carpet, which needs no chapter, gets its full answer with `done` false.
    const struct
    {
        int index, stars;
        bool done;
        Lines lines;
    } cases[] = {
        {0, 2, true, {"KVB_BN_0270.ogg", "KVB_BN_1018.ogg", "KVB_BN_1019.ogg", "KVB_BN_0422.ogg"}},
        {0, 1, true, {"KVB_BN_0270.ogg", "KVB_BN_1018.ogg", "KVB_BN_1019.ogg", "KVB_BN_1024.ogg"}},
        {1, 9, false, {"KVB_BN_0271.ogg", "KVB_BN_1018.ogg", "KVB_BN_1020.ogg", "KVB_BN_0424.ogg"}},
        {2, 9, false, {"KVB_BN_0272.ogg", "KVB_BN_0275.ogg"}},
        {3, 0, false, {"KVB_BN_0273.ogg", "KVB_BN_0276.ogg"}},
        {3, 7, true, {"KVB_BN_0273.ogg", "KVB_BN_1018.ogg", "KVB_BN_1022.ogg", "KVB_BN_1024.ogg"}},
        {4, 10, true, {"KVB_BN_0274.ogg", "KVB_BN_1018.ogg", "KVB_BN_1023.ogg", "KVB_BN_0430.ogg"}},
        {4, 10, false, {"KVB_BN_0274.ogg", "KVB_BN_0277.ogg"}},
        {5, 0, false, {"KVB_BN_1016.ogg", "KVB_BN_1017.ogg"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, PosterGameState::upgradeLines(c.index, c.stars, c.done))
            << "upgrade " << c.index << ", " << c.stars << " stars";
    // Numbers are spoken from files with two digits, so 7 is written 07. There is no file for 0
    // and a short silence takes its place, which keeps the speech at three parts.
    EXPECT_EQ("quarter_second_silence.ogg", PosterGameState::num_speech(0));
    EXPECT_EQ("V9BN_OT_07_2.ogg", PosterGameState::num_speech(7));
    EXPECT_EQ("V9BN_OT_99_2.ogg", PosterGameState::num_speech(99));
}

TEST(PosterUpgrade, EveryLineOfTheTablesIsInTheTitle)
{
    // The names are gathered from the tables and from the functions that build them, so a line
    // added to a table is checked here without a change to the test.
    std::vector<std::string> files = {PosterGameState::kFirstRoundLine, PosterGameState::kRecordOfferLine,
                                      PosterGameState::kPlayOfferLine, PosterGameState::kNoStarsLine};
    files.insert(files.end(), std::begin(PosterGameState::howToPlayLine), std::end(PosterGameState::howToPlayLine));
    for (int kid = 0; kid < 3; ++kid)
    {
        files.insert(files.end(), std::begin(PosterGameState::upgrade_sub_intro[kid]),
                     std::end(PosterGameState::upgrade_sub_intro[kid]));
        files.insert(files.end(), std::begin(PosterGameState::upgrade_select_speech[kid]),
                     std::end(PosterGameState::upgrade_select_speech[kid]));
    }
    for (int stars = 0; stars < 100; ++stars)
        files.push_back(PosterGameState::num_speech(stars));
    // No stars and ten stars, the highest price, with the chapter done or not, reach the answers
    // for locked, too dear and affordable for each upgrade.
    for (int index = 0; index < 6; ++index)
        for (int stars : {0, 10})
            for (bool done : {false, true})
                for (const std::string& line : PosterGameState::upgradeLines(index, stars, done))
                    files.push_back(line);
    for (const std::string& file : files)
        EXPECT_TRUE(std::ifstream(ProductBench::builtTitle() + "/audio/" + file).good()) << file;
}

TEST(PosterUpgrade, AChoiceOutOfReachBlinksTheStarsThenIsLetGo)
{
    PosterBench bench;
    // One star is less than the sale sign's price of 2. The intro is marked as explained, so the
    // window opens with the short one.
    bench.player()->starCount = 1;
    bench.player()->setTutorialPlayed(PosterGameState::kUpgradeExplained, true);
    PosterGameState* game = bench.toWindow();
    ASSERT_TRUE(game);
    const std::size_t mark = bench.soundMark();
    bench.touchObject(*game->upgradeBoxes()[0]);
    bench.frame();
    // The record holds the index 0, the sale sign, and not an empty choice. The selection is kept
    // there even though it cannot be bought, and it outlasts the moment when the box itself is let
    // go and its index becomes -1.
    EXPECT_EQ(0, bench.player()->upgradeChoice);
    EXPECT_EQ(0, bench.player()->upgradePick);
    EXPECT_EQ(Spatial::CullHidden, game->checkButton()->cullMode) << "nothing to confirm";
    ASSERT_TRUE(bench.waitForLine("KVB_BN_1024.ogg", mark));
    EXPECT_TRUE(bench.heardSince(mark, "h_WIXL_LimitSfx_6.ogg"));
    EXPECT_TRUE(game->starCountBlink()->isPlaying()) << "the count blinks while the stars are spoken of";
    ASSERT_TRUE(bench.waitUntil([&] { return !game->starCountBlink()->isPlaying(); }, "the line said"));
    EXPECT_EQ(-1, game->upgradeChoices()->getActiveRadioboxIndex()) << "let go";
    EXPECT_EQ(0, bench.player()->upgradeChoice) << "kept until another selection";

    // The check-off and the check without a choice answer with the limit sound.
    std::size_t before = bench.soundMark();
    // With nothing chosen the check-off is the button on show. Pressing it adds a sound and leaves
    // the phase as it was, so the player can still choose.
    ASSERT_TRUE(bench.press("shared/checkoff"));
    EXPECT_EQ(PosterGameState::Upgrading, game->phase());
    EXPECT_GT(bench.soundMark(), before);
    ASSERT_TRUE(bench.confirm(5));
    EXPECT_EQ(1, bench.player()->starCount);
}

TEST(PosterUpgrade, ConfirmingPaysAndRecordsTheUpgrade)
{
    const struct
    {
        // `left` is what remains after paying and `bits` the upgrades owned, one bit for each
        // index. The sale sign takes 2 of 3 stars and sets bit 0; the hamster takes all 10 and
        // sets bit 4; the piggy bank changes neither.
        int index, stars, left, bits;
    } cases[] = {
        {4, 10, 0, 1 << 4}, // the hamster takes every star
        {5, 10, 10, 0},     // the piggy bank costs nothing and buys nothing
        {0, 3, 1, 1 << 0},
    };
    for (const auto& c : cases)
    {
        PosterBench bench;
        bench.player()->starCount = c.stars;
        // A score in the last subchapter of the third chapter opens the hamster, which the first
        // case buys.
        bench.player()->highScore[2][4] = 50;
        PosterGameState* game = bench.toWindow(33);
        ASSERT_TRUE(game);
        const std::size_t mark = bench.soundMark();
        ASSERT_TRUE(bench.confirm(c.index));
        EXPECT_EQ(c.left, bench.player()->starCount) << c.index;
        EXPECT_EQ(c.bits, bench.player()->upgradesBought) << c.index;
        EXPECT_EQ(c.index, bench.player()->upgradeChoice);
        const std::vector<std::string> lines = bench.linesFrom(mark);
        ASSERT_FALSE(lines.empty());
        const std::string said = lines.back();
        // The four digits after "KVB_RUD_" are the line's number. Each upgrade has three lines in
        // a row from 0025 on, so the hamster, index 4, has the rows 12 to 14, which are 0037 to
        // 0039. The piggy bank's three stand before them, 0022 to 0024, and are counted from 22.
        const int row = std::stoi(said.substr(8, 4)) - (c.index == 5 ? 22 : 25 - 3 * 0);
        EXPECT_EQ(0u, said.rfind("KVB_RUD_00", 0)) << "Rud's choice line: " << said;
        EXPECT_TRUE(c.index == 5 ? row >= 0 && row < 3 : row >= 3 * c.index && row < 3 * c.index + 3) << said;
    }
}

TEST(PosterUpgrade, TheStarButtonSaysTheCount)
{
    const struct
    {
        // The last part changes with the number: one star has a line of its own, while 12 and 0
        // share the other.
        int stars;
        std::vector<std::string> said;
    } cases[] = {
        {1, {"KVB_BN_1025.ogg", "V9BN_OT_01_2.ogg", "KVB_BN_1027.ogg"}},
        {12, {"KVB_BN_1025.ogg", "V9BN_OT_12_2.ogg", "KVB_BN_1026.ogg"}},
        {0, {"KVB_BN_1025.ogg", "quarter_second_silence.ogg", "KVB_BN_1026.ogg"}},
    };
    for (const auto& c : cases)
    {
        PosterBench bench;
        bench.player()->starCount = c.stars;
        PosterGameState* game = bench.toWindow();
        ASSERT_TRUE(game);
        ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "quiet"));
        EXPECT_EQ(std::to_string(c.stars), game->starCountText()->getText());
        std::size_t mark = bench.soundMark();
        bench.touchObject(*game->starButton());
        bench.frame();
        std::vector<std::string> heard = bench.soundFilesFrom(mark);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(c.said[0], heard[0]);
        ASSERT_TRUE(bench.waitForLine(c.said[2], mark));
        std::vector<std::string> said;
        // Keeps the three parts and drops the button's sound and anything else heard in between.
        // What is left has to match in order and number, so a part said twice would fail.
        for (const std::string& file : bench.soundFilesFrom(mark))
            if (std::find(c.said.begin(), c.said.end(), file) != c.said.end())
                said.push_back(file);
        EXPECT_EQ(c.said, said) << c.stars;
        // Not over speech.
        bench.touchObject(*game->starButton());
        bench.frame();
        mark = bench.soundMark();
        bench.touchObject(*game->starButton());
        bench.frame();
        EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_1025.ogg"));
    }
}

TEST(PosterUpgrade, ARestartInTheWindowGivesTheCheckBackToTheRound)
{
    PosterBench bench;
    bench.player()->cheatsEnabled = true;
    PosterGameState* game = bench.toWindow();
    ASSERT_TRUE(game);
    bench.pressAndRelease(PosterGameState::kRestartKey);
    // The window goes in the same frame as the key, before the new round has got to Placing.
    EXPECT_EQ(Spatial::CullHidden, game->upgradeWindow()->cullMode);
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Placing; }, "placing again", 900));
    bench.placeOn({bench.ranked()[0]});
    bench.frame();
    // The same button confirms an upgrade in the window and tallies the round outside it. After a
    // restart it must do the second again, or the round could not be finished.
    ASSERT_TRUE(bench.press("shared/check"));
    EXPECT_EQ(PosterGameState::Tally, game->phase()) << "the check tallies the round again";
}

// Home while the confirmed upgrade is being said, answered yes: the quit leaves (back to
// the menu, the stage unchanged) and the confirmation's end does not put up the store;
// nor do the developer's skip keys after the yes.
TEST(PosterUpgrade, AYesDuringTheConfirmationLeavesWithoutTheStore)
{
    for (bool skipKeys : {false, true})
    {
        PosterBench bench;
        bench.player()->cheatsEnabled = true;
        PosterGameState* game = bench.toWindow(12, PosterGameState::Upgrading);
        ASSERT_TRUE(game);
        // Not a single stage: the story's advance would put up the store.
        bench.player()->singleStage = false;
        bench.touchObject(*game->upgradeBoxes()[5]);
        bench.frame();
        ASSERT_TRUE(bench.press("shared/check"));
        ASSERT_EQ(PosterGameState::UpgradeChosen, game->phase());
        bench.pressAndRelease(kButtonHome);
        ASSERT_TRUE(game->quitDialog().isShown());
        bench.frames(2);
        bench.touchObject(*game->quitDialog().dialogBox()->yesButton);
        // The skip keys come while the yes is still being answered. They would normally hurry the
        // round to its end, and they must not overtake the quit.
        if (skipKeys)
            bench.pressAndRelease(PosterGameState::kSkipKeys);
        // The wait is for the game to go, whatever comes up instead, so that a store put up by
        // mistake fails the comparison below and not the wait. The 30 frames after it leave time
        // for a screen that comes late.
        ASSERT_TRUE(bench.waitUntil([&] { return bench.topName() != "Vandrel.PosterGameState"; }, "the game gone", 900))
            << skipKeys;
        EXPECT_EQ("Vandrel.PosterMenuScreen", bench.topName()) << skipKeys;
        bench.frames(30);
        EXPECT_EQ("Vandrel.PosterMenuScreen", bench.topName()) << skipKeys;
        EXPECT_EQ(12, bench.player()->playStage) << skipKeys;
    }
}

TEST(PosterUpgrade, TheWindowsIntroFollowsTheVisits)
{
    typedef std::vector<std::string> Lines;
    const struct
    {
        // `explained` and `shown` are the two flags kept from earlier visits, and together with
        // the stars they choose the intro. The lines are given by their start, so "KVB_ZOZ_021"
        // accepts any of the seller's short intros, while a full name accepts one file.
        bool explained, shown;
        int stars;
        Lines start; // the first lines after the bonus line
        bool demonstration;
        const char* why;
    } cases[] = {
        {false, false, 1, {"KVB_ZOZ_1005.ogg", "KVB_BN_0267.ogg"}, false, "the first visit, short of stars"},
        {false, false, 2, {"KVB_ZOZ_2012.ogg"}, false, "the first visit never shows how"},
        {true,
         false,
         2,
         {"KVB_ZOZ_0215.ogg", "KVB_CHK_0001.ogg", "KVB_ZOZ_0216.ogg", "KVB_BN_0264.ogg", "KVB_BN_0265.ogg",
          "KVB_BN_0004.ogg"},
         true,
         "the first later visit with stars shows how"},
        {true, false, 0, {"KVB_ZOZ_021", "KVB_BN_0267.ogg"}, false, "without stars, nothing to show"},
        {true, true, 5, {"KVB_ZOZ_021"}, false, "later, the seller's short intro"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        PosterBench bench;
        bench.player()->starCount = c.stars;
        bench.player()->setTutorialPlayed(PosterGameState::kUpgradeExplained, c.explained);
        bench.player()->setTutorialPlayed(PosterGameState::kUpgradeShown, c.shown);
        PosterGameState* game = bench.toWindow(12, PosterGameState::UpgradeIntro);
        ASSERT_TRUE(game);
        const std::size_t mark = bench.soundMark();
        // The demonstration is a phase that comes and goes while the test waits for Upgrading, so
        // it is noted in each look at the game. Asked for afterwards, it would be over.
        bool demonstrated = false;
        ASSERT_TRUE(bench.waitUntil(
            [&]
            {
                demonstrated = demonstrated || game->phase() == PosterGameState::UpgradeHowToPlay;
                return game->phase() == PosterGameState::Upgrading && !game->audio().isSpeechPlaying();
            },
            "choosing", 3000));
        const Lines lines = bench.linesFrom(mark);
        ASSERT_EQ(c.start.size(), lines.size()) << testing::PrintToString(lines);
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(0u, lines[i].rfind(c.start[i], 0)) << lines[i];
        EXPECT_EQ(c.demonstration, demonstrated);
        EXPECT_TRUE(bench.player()->getTutorialPlayed(PosterGameState::kUpgradeExplained));
        // The second flag is set by the demonstration alone. A first visit marks the window as
        // explained and leaves this one unset, so that a later visit with stars can still show
        // how.
        EXPECT_EQ(c.shown || c.demonstration, bench.player()->getTutorialPlayed(PosterGameState::kUpgradeShown));
        EXPECT_FALSE(game->stylusShown());
        EXPECT_EQ(Spatial::CullHidden, game->upgradeCheckMark()->cullMode);
    }
}

TEST(PosterUpgrade, TheWindowsPromptAndHintsShareTheRoundsHintCount)
{
    PosterBench bench(slowFrames());
    // Four stars, so something can be bought, and both flags set, so that the window comes to
    // Upgrading without a demonstration. The one seen further down is then due to the hint key.
    bench.player()->starCount = 4;
    bench.player()->setTutorialPlayed(PosterGameState::kUpgradeExplained, true);
    bench.player()->setTutorialPlayed(PosterGameState::kUpgradeShown, true);
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    // Uses up form 0 while the posters are still being placed. The window goes on from the same
    // counter, and so its first hint is form 1.
    bench.pressAndRelease(kButtonHint); // a placing hint: form 0
    bench.placeOn({bench.ranked()[0]});
    ASSERT_TRUE(bench.press("shared/check"));
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Upgrading; }, "choosing", 200));
    ASSERT_TRUE(bench.waitUntil([&] { return !game->audio().isSpeechPlaying(); }, "quiet", 40));
    const std::uint32_t since = game->quietSince();
    std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.waitUntil([&] { return game->lastUpdateTime() == since + 12000; }, "twelve seconds", 40));
    EXPECT_TRUE(bench.linesFrom(mark).empty()) << "not at exactly 12 s";
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0265.ogg", mark, 40));
    EXPECT_EQ((std::vector<std::string>{"KVB_BN_0264.ogg", "KVB_BN_0265.ogg"}), bench.linesFrom(mark))
        << "nothing chosen";
    const std::size_t hints = bench.records("AchievementEarned").size();

    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    // The window has two forms: 1 shows how to choose, and 0 lights the hints on the window. From
    // the round's 0 the counter therefore goes to 1 and then back to 0.
    EXPECT_EQ(1, game->hintCycle()) << "after the placing hint's form 0";
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::UpgradeHowToPlay; }, "shown how", 40));
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Upgrading; }, "choosing", 100));
    bench.pressAndRelease(kButtonHint);
    EXPECT_EQ(0, game->hintCycle());
    bench.frame();
    for (const NodePtr& lit : game->upgradeHints())
        EXPECT_EQ(Spatial::CullNever, lit->cullMode);
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0004.ogg", mark, 100));
    EXPECT_EQ(hints + 2, bench.records("AchievementEarned").size()) << "one record per hint";
}

// Keys.

TEST(PosterKeys, HintsAreLoggedAndCycleTheirForms)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 2);
    ASSERT_TRUE(game);
    // One poster placed and one waiting, so the first hint has something to ask for and the second
    // has a taken spot to leave out.
    bench.placeOn({0});
    const std::size_t before = bench.records("AchievementEarned").size();
    std::size_t mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    // The round has three forms: 0 says what to do next, 1 makes the free spots blink, 2 plays the
    // how-to-play again. The counter starts before 0, so the first hint is form 0.
    EXPECT_EQ(0, game->hintCycle());
    EXPECT_TRUE(bench.waitForLine(PosterGameState::kPlaceAllFirstLine, mark));
    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    EXPECT_EQ(1, game->hintCycle());
    EXPECT_TRUE(bench.waitForLine("KVB_BN_0262.ogg", mark));
    for (std::size_t i = 0; i < game->spotOccupied().size(); ++i)
        EXPECT_EQ(!game->spotOccupied()[i], game->spotHudBlinkers()[i]->isPlaying()) << "free spots blink: " << i;
    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    EXPECT_EQ(2, game->hintCycle());
    EXPECT_EQ(PosterGameState::HowToPlay, game->phase()) << "the how-to-play again";
    // The end of the demonstration and the end of the phase are two things here. When the stylus
    // has finished, the phase stays HowToPlay with the pile free, and the next poster moved brings
    // back Placing.
    ASSERT_TRUE(bench.waitUntil([&] { return !game->isDemonstrating(); }, "the how-to-play shown", 3000));
    bench.runFor(2000);
    EXPECT_EQ(PosterGameState::HowToPlay, game->phase()) << "held until a poster moves";
    EXPECT_FALSE(bench.heardSince(mark, "KVB_BN_0338.ogg")) << "the question is not asked again";
    EXPECT_TRUE(game->stack().back()->draggable);
    bench.placeOn({1});
    EXPECT_EQ(PosterGameState::Placing, game->phase());
    EXPECT_EQ(before + 3, bench.records("AchievementEarned").size()) << "one record per hint";
    mark = bench.soundMark();
    bench.pressAndRelease(kButtonHint);
    // Form 0 again, with another line than the first time: the pile is now empty, so it points to
    // the check and no longer to the posters left.
    EXPECT_EQ(0, game->hintCycle()) << "the forms come round again";
    EXPECT_TRUE(bench.waitForLine(PosterGameState::kAllPlacedLine, mark));
}

TEST(PosterKeys, HomeAsksUnderTheMapAndTheDeveloperKeysRestartAndSkip)
{
    PosterBench bench(GameBench::Options{});
    bench.player()->cheatsEnabled = true;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    bench.pressAndRelease(kButtonHome);
    ASSERT_TRUE(game->quitDialog().isShown());
    // The dialog hangs on the map's node and so moves with the map. Its depth of 10 puts it over
    // the pile, which reaches 1.0, and over the placed posters at -10.
    EXPECT_EQ(game->quitDialog().dialogBox()->getParent(), game->mapNode().get());
    EXPECT_EQ(10.0, double(game->quitDialog().dialogBox()->localTransform.getTranslation().z));
    bench.frames(2);
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->quitDialog().isAnswering(); }, "the no said"));

    bench.placeOn({1});
    ASSERT_TRUE(game->stack().empty());
    bench.pressAndRelease(PosterGameState::kRestartKey);
    // Checked straight after the key: the poster is back and spot 1 is free at once, though the
    // phase needs a while to come to Placing again.
    EXPECT_EQ(1u, game->stack().size()) << "every poster back on the pile";
    EXPECT_FALSE(game->spotOccupied()[1]);
    ASSERT_TRUE(bench.waitUntil([&] { return game->phase() == PosterGameState::Placing; }, "placing again"));

    bench.pressAndRelease(PosterGameState::kSkipKeys);
    ASSERT_TRUE(bench.waitForState("PosterMenuScreen"));
}

TEST(PosterKeys, HomeWithThePauseKeyStillHeldAsksWithoutPausingAgain)
{
    PosterBench bench;
    PosterGameState* game = bench.startPlacing(12, 0);
    ASSERT_TRUE(game);
    const std::size_t mark = bench.soundMark();
    // Pressed without a release, so the pause key stays down through the rest of the test until it
    // is let go near the end.
    bench.press(kButtonPause);
    bench.frame();
    ASSERT_TRUE(game->isPaused());
    bench.tap(240, 136); // on the tablet a lift resumes; the key stays down
    ASSERT_FALSE(game->isPaused());
    // Home comes while the pause key is held. The game has to act on the key that has just gone
    // down and not on all that are down, or it would pause again under the dialog.
    bench.press(kButtonHome);
    bench.frame();
    bench.release(kButtonHome);
    bench.frame();
    ASSERT_TRUE(game->quitDialog().isShown());
    bench.frames(2);
    bench.touchObject(*game->quitDialog().dialogBox()->noButton);
    ASSERT_TRUE(bench.waitUntil([&] { return !game->quitDialog().isAnswering(); }, "the no said"));
    bench.release(kButtonPause);
    bench.frame();
    const std::vector<std::string> heard = bench.soundFilesFrom(mark);
    // One sound over the whole stretch, from the press of the pause key to its release. Neither
    // the home key, nor the answer, nor the late release may add a second.
    EXPECT_EQ(1, std::count(heard.begin(), heard.end(), "h_WIXL_PauseSfx_6.wav")) << "one pause, by its press";

    // The game's clock runs again: the badge's pop-up comes and goes, and the round ends.
    bench.placeOn({bench.ranked()[0]});
    ASSERT_TRUE(bench.press("shared/check"));
    ASSERT_TRUE(bench.confirm(5)); // the piggy bank
}

TEST(PosterKeys, AnUnusedKeyIsAnsweredAloudOnlyOnTheHandheld)
{
    for (bool tablet : {true, false})
    {
        PosterBench bench(tablet ? GameBench::Options() : ProductBench::handheld());
        ASSERT_TRUE(bench.startPlacing(12, 0));
        bench.runFor(1500); // past the panels' pop-in
        const std::size_t mark = bench.soundMark();
        bench.pressAndRelease(0x10);
        bench.frame();
        // Both models answer an unused key with a sound; the spoken line is added on the handheld,
        // which has keys to press by mistake.
        EXPECT_FALSE(bench.soundFilesFrom(mark).empty()) << "the limit sound";
        EXPECT_EQ(!tablet, bench.heardSince(mark, "VRO_BN_0008.ogg")) << (tablet ? "tablet" : "handheld");
    }
}

// Frames: every map's panels, pile and a placed poster on both models, with the advert's
// buttons on a device with a microphone, and the count-up.
struct FrameCase
{
    bool tablet;
    // The index handed to `chooseMap`, counted from 0 in the order of the title's poster data.
    int map;
    bool microphone;
};

// Test names and messages show the case, not its bytes.
void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << (c.tablet ? "tablet" : "handheld") << " map " << c.map << (c.microphone ? " microphone" : "");
}

class PosterFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(PosterFrame, ShowsTheMapThePanelsThePileAndAPlacedPoster)
{
    const FrameCase c = GetParam();
    ProductBench::Options options = c.tablet ? ProductBench::Options() : ProductBench::handheld();
    options.microphone = c.microphone;
    PosterBench bench(options);
    PosterGameState* game = bench.startPlacing(12, 2, c.map);
    ASSERT_TRUE(game);
    bench.runFor(2000); // the panels filled
    // Spot 0 is taken whatever its value, so that the poster lies in the same place in each run's
    // picture.
    bench.placeOn({0});
    // The first seven characters of the scene's folder are left out of the picture's name, so a
    // folder must have at least that many. The name goes on with the microphone, where there is
    // one, and the screen's size, for instance "-microphone-480x272".
    const std::string name = "poster-" + game->sceneFolder().substr(7) + (c.microphone ? "-microphone" : "") + "-" +
                             (c.tablet ? "480x272" : "320x240");
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + name + ".png", OUTPUT));
}

// Three maps on both models, and map 0 once more on both with a microphone, which is enough to
// show the advert's buttons.
INSTANTIATE_TEST_SUITE_P(Maps, PosterFrame,
                         testing::Values(FrameCase{true, 0, false}, FrameCase{false, 0, false},
                                         FrameCase{true, 1, false}, FrameCase{false, 1, false},
                                         FrameCase{true, 2, false}, FrameCase{false, 2, false},
                                         FrameCase{true, 0, true}, FrameCase{false, 0, true}),
                         [](const testing::TestParamInfo<FrameCase>& info)
                         {
                             // Gives names such as "TabletMap0Microphone". They have to differ
                             // from case to case and may hold only letters, digits and
                             // underscores.
                             return std::string(info.param.tablet ? "Tablet" : "Handheld") + "Map" +
                                    std::to_string(info.param.map) + (info.param.microphone ? "Microphone" : "");
                         });

// The how-to-play with its poster carried to the second-best spot, the best spot's
// panel about to blink.
// Every map on both models, without a microphone.
testing::internal::ValueArray<FrameCase, FrameCase, FrameCase, FrameCase, FrameCase, FrameCase> everyMap()
{
    // The return type spells out one FrameCase for each value, so a further map needs two more
    // here and two more in the type above.
    return testing::Values(FrameCase{true, 0, false}, FrameCase{false, 0, false}, FrameCase{true, 1, false},
                           FrameCase{false, 1, false}, FrameCase{true, 2, false}, FrameCase{false, 2, false});
}

std::string mapCaseName(const testing::TestParamInfo<FrameCase>& info)
{
    // The microphone is left out, as none of these cases has one. Two cases that differed in it
    // alone would get the same name, and the test library does not accept that.
    return std::string(info.param.tablet ? "Tablet" : "Handheld") + "Map" + std::to_string(info.param.map);
}

class PosterHowToPlayFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(PosterHowToPlayFrame, ShowsThePosterOnTheSecondBestSpot)
{
    const FrameCase c = GetParam();
    PosterBench bench(c.tablet ? ProductBench::Options() : ProductBench::handheld());
    PosterGameState* game = bench.startFirstRound(12, 2, c.map);
    ASSERT_TRUE(game);
    // The second of the demonstration's spots is the second best. The picture is taken on the
    // frame in which the poster is first seen lying there, which ties it to a step of the
    // demonstration and not to a time.
    const SpatialPtr icon = game->spotNodes()[std::size_t(game->demoSpots()[1])]->getChild(2);
    ASSERT_TRUE(bench.waitUntil([&] { return icon->cullMode == Spatial::CullNever; }, "on the second", 900));
    const std::string name =
        "poster-howtoplay-" + game->sceneFolder().substr(7) + "-" + (c.tablet ? "480x272" : "320x240");
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Maps, PosterHowToPlayFrame, everyMap(), mapCaseName);

// The upgrade window over the map, four stars to spend, the tube man's chapter done: the
// cards, the locked ones and the star count.
class PosterUpgradeFrame : public testing::TestWithParam<FrameCase>
{
};

TEST_P(PosterUpgradeFrame, ShowsTheCardsAndTheStars)
{
    const FrameCase c = GetParam();
    PosterBench bench(c.tablet ? ProductBench::Options() : ProductBench::handheld());
    // Four stars are enough for the sale sign and short of the hamster's ten, and of the three
    // chapters one is done. Open and locked cards are thus seen side by side.
    bench.player()->starCount = 4;
    bench.player()->highScore[1][4] = 100;
    // With both flags set the intro is the short one and no stylus is shown, so the window is at
    // rest when the picture is taken.
    bench.player()->setTutorialPlayed(PosterGameState::kUpgradeExplained, true);
    bench.player()->setTutorialPlayed(PosterGameState::kUpgradeShown, true);
    PosterGameState* game = bench.toWindow(12, PosterGameState::Upgrading, c.map);
    ASSERT_TRUE(game);
    // A set stretch of the virtual clock, so the picture is taken at the same moment of the window
    // in each run.
    bench.runFor(1000);
    const std::string name =
        "poster-upgrades-" + game->sceneFolder().substr(7) + "-" + (c.tablet ? "480x272" : "320x240");
    EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + name + ".png", OUTPUT));
}

INSTANTIATE_TEST_SUITE_P(Maps, PosterUpgradeFrame, everyMap(), mapCaseName);

class PosterCountUpFrame : public testing::TestWithParam<bool>
{
};

TEST_P(PosterCountUpFrame, ShowsTheLargeSilhouettes)
{
    PosterBench bench(GetParam() ? ProductBench::Options() : ProductBench::handheld());
    PosterGameState* game = bench.startPlacing(33, 4, 1);
    ASSERT_TRUE(game);
    const std::vector<int> best = bench.ranked();
    // Three posters on the three best spots give the largest total that this draw allows.
    bench.placeOn({best[0], best[1], best[2]});
    const std::size_t mark = bench.soundMark();
    ASSERT_TRUE(bench.press("shared/check"));
    // The line comes after the last tick, as in the test of the perfect round, so the picture
    // shows the large panel with its counting done.
    ASSERT_TRUE(bench.waitForLine("KVB_BN_0249.ogg", mark, 2000));
    EXPECT_TRUE(bench.matches(
        std::string(REFERENCES) + "/poster-countup-" + (GetParam() ? "480x272" : "320x240") + ".png", OUTPUT));
}

// The two values of the parameter are false and true, which become "Handheld" and "Tablet".
INSTANTIATE_TEST_SUITE_P(Models, PosterCountUpFrame, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "Tablet" : "Handheld"); });

} // namespace
