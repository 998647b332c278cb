#pragma once
// The game module run by the launcher from the game's start, on both screen models: the
// screen models, the script pieces that reach each screen, the places to touch, and the
// fixtures the end-to-end tests of every screen share.

#include "LauncherRun.h"
#include "SaveDump.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CSystemData.h"
#include "NRX/CSystem.h"

#include <json/json.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace EndToEnd
{

struct ScreenModel
{
    const char* name;
    int width;
    int height;
    std::vector<std::string> options;
};

// Test names and messages show the model's name.
inline void PrintTo(const ScreenModel& model, std::ostream* out) { *out << model.name; }

const ScreenModel kTablet{"tablet", 480, 272, {}};
const ScreenModel kHandheld{"handheld", 320, 240, {"--screen", "320x240"}};

// Input reaches a screen from the frame after it has begun.
const std::string kMenuShown = "wait state MainMenuState\n"
                               "wait frames 1\n";
// The game opens with the film; a touch anywhere skips it.
const std::string kFilmShown = "wait state IntroMovieState\n"
                               "wait frames 1\n";
const std::string kFilmSkipped = kFilmShown + "touch down 100 100\ntouch up 100 100\n" + kMenuShown;
// The chapter picker has begun speaking, then its introduction (and for a new player the
// how-to-play, some 40 s) has ended.
const std::string kPickerQuiet = "wait frames 3\nwait quiet 3000\n";

// A fill game's next question drawn: its amount, read from the usage log, kept as $asked.
const std::string kFillAsked = "wait record DebugInfo \"message=fill question asked\" keep code as asked 3000\n";

inline std::string press(const std::string& key)
{
    return "button down " + key + "\nwait frames 1\nbutton up " + key + "\nwait frames 1\n";
}

inline std::string tap(int x, int y)
{
    const std::string at = std::to_string(x) + " " + std::to_string(y) + "\n";
    return "touch down " + at + "wait frames 1\ntouch up " + at + "wait frames 1\n";
}

// The records a test looks at: type, then the fields named, in the log's order.
inline std::vector<std::string> records(const LauncherRun& run, const std::vector<std::string>& types)
{
    std::vector<std::string> found;
    for (const Json::Value& record : run.log())
    {
        const std::string type = record["record"].asString();
        if (std::find(types.begin(), types.end(), type) == types.end())
            continue;
        std::string line = type;
        for (const char* key : {"achievement", "reason"})
            if (record.isMember(key))
                line += std::string(" ") + key + "=" + record[key].asString();
        found.push_back(line);
    }
    return found;
}

class GameEndToEnd : public testing::TestWithParam<ScreenModel>
{
protected:
    const ScreenModel& model() const { return GetParam(); }
    bool tablet() const { return model().height == 272; }

    // Runs the module from its start with the built title on this screen model, and the
    // launcher options `extra`.
    void play(const std::string& script, const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> options = {"--title", VANDREL_TEST_TITLE_DIR, "--seed", "5"};
        options.insert(options.end(), model().options.begin(), model().options.end());
        options.insert(options.end(), extra.begin(), extra.end());
        run.run(GAME_MODULE, script, options);
    }

    // A screenshot of the run, of this model's size, matched with "<name>-<model>.png".
    testing::AssertionResult looksLikeReference(const std::string& shot, const std::string& name) const
    {
        const PngImage image = run.screenshot(shot);
        if (image.width != model().width || image.height != model().height)
            return testing::AssertionFailure()
                   << shot << " is " << image.width << "x" << image.height << ", not the screen's size";
        return image.matches(std::string(VANDREL_E2E_REFERENCES) + "/" + name + "-" + model().name + ".png", 3,
                             VANDREL_E2E_OUTPUT);
    }

    LauncherRun run;
};

// The records of the activity `code` ("ZOZ3") in a run's usage log, oldest first: "start
// <level text>", "LevelUp <level text>", "LevelDown <level text>" and "exit <reason>".
inline std::vector<std::string> activityOf(const LauncherRun& run, const std::string& code)
{
    std::vector<std::string> found;
    bool ours = false;
    for (const Json::Value& record : run.log())
    {
        const std::string type = record["record"].asString();
        if (type == "ActivityStart")
        {
            ours = record["activity"].asString() == code;
            if (ours)
                found.push_back("start " + record["text2"].asString());
        }
        else if (ours && (type == "LevelUp" || type == "LevelDown"))
            found.push_back(type + " " + record["level"].asString());
        else if (ours && type == "ActivityExit")
            found.push_back("exit " + std::to_string(record["reason"].asInt()));
    }
    return found;
}

// The sounds a run started, by file name, those whose names start with `prefix`; the
// main menu's welcome and its "Let's play!" left out.
inline std::vector<std::string> soundsStarting(const LauncherRun& run, const std::string& prefix)
{
    std::vector<std::string> names;
    for (const Json::Value& sound : run.sounds())
    {
        const std::string path = sound["sound"].asString();
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (name.rfind(prefix, 0) == 0 && name != "KVB_BN_0700.ogg" && name != "KVB_BN_0702.ogg")
            names.push_back(name);
    }
    return names;
}

// The chapter picker's places on this model: the menu's play icon, a coin box, the check,
// the back button and the quit dialog's yes.
class ChapterPickerEndToEnd : public GameEndToEnd
{
protected:
    std::string toPicker() const
    {
        // The play icon's centre: the menu is laid out on the handheld's screen and moved
        // by (80, 16) on the tablet's.
        return kFilmSkipped + tapPlay() + "wait state SubchapterPickerMenuState\n";
    }
    std::string tapPlay() const { return tablet() ? tap(168, 47) : tap(88, 31); }
    std::string tapCell(int row, int column) const
    {
        return tablet() ? tap(190 + 37 * column, 71 + 50 * row) : tap(110 + 37 * column, 55 + 50 * row);
    }
    std::string tapCheck() const { return tablet() ? tap(378, 116) : tap(298, 100); }
    std::string tapBack() const { return tap(30, 25); }
    std::string tapYes() const { return tablet() ? tap(170, 178) : tap(90, 162); }
};

// The developer jump menu's buttons on the screen, from the top-left corner: the menu is
// laid out on the handheld's screen and moved by (80, 16) on the tablet's.
struct JumpMenuButtons
{
    std::string levelUp, play, reset, back;
};

inline JumpMenuButtons jumpMenuButtons(bool tablet)
{
    if (tablet)
        return {tap(365, 86), tap(210, 37), tap(240, 237), tap(30, 25)};
    return {tap(285, 70), tap(130, 21), tap(160, 221), tap(30, 25)};
}

// A touch on an arrow of the jump menu, given by its corner in the menu's layout (y up):
// the rows (106, 141), the kid (106, 41), the level (256, 141) and the sublevel (256, 41).
inline std::string jumpMenuArrow(bool tablet, int x, int y)
{
    return tablet ? tap(x + 80 + 29, 272 - (y + 16 + 29)) : tap(x + 29, 240 - (y + 29));
}

const std::string kJumpMenuShown = press("0x1") + "wait state CheatMenuState\nwait frames 1\n";
const std::vector<std::string> kCheats = {"--cheats"};

// A spot of the menu's windows, given on the tablet's screen: on the handheld the
// windows sit 80 pixels left and 16 higher, like the menu's icons.
inline std::string tapAt(bool tablet, int x, int y) { return tablet ? tap(x, y) : tap(x - 80, y - 16); }

const int kBadgesIcon[] = {300, 47};
const int kMicromodsIcon[] = {234, 47};
const int kOptionsIcon[] = {366, 47};

// The option picker: every picker lays out its options four to a row from the same
// margins of "data/picker_data.json" (16 + 62 a column, 92 - 62 a row, from the 320x240
// area's lower left); option n is the n-th of the entry, whose value is n. A new player
// hears the intro and the how-to-play before the options take touches.
const std::string kPickerChoosing = "wait frames 3\nwait quiet 3000\n";

inline std::string pickerOption(bool tablet, int n)
{
    const int x = 16 + 62 * (n % 4) + 28, up = 92 - 62 * (n / 4) + 28;
    return tablet ? tap(x + 80, 272 - (up + 16)) : tap(x, 240 - up);
}

inline std::string pickerConfirm(bool tablet) { return tablet ? tap(370, 206) : tap(290, 190); }

// The kid picker.

class KidPickerEndToEnd : public ChapterPickerEndToEnd
{
protected:
    // From the game's start to the kid picker, through the chapter picker's first
    // subchapter.
    std::string toKidPicker() const
    {
        return toPicker() + kPickerQuiet + tapCell(0, 0) + "wait ms 2500\n" + tapCheck() +
               "wait state KidPickerMenuState\nwait frames 1\n";
    }

    // On to Zoz's intro cutscene: the kid picker's introduction heard, Zoz and the badge
    // touched.
    std::string toZozsIntro() const
    {
        return toKidPicker() + "wait frames 3\nwait quiet 3000\n" + tapKid(0, false) + "wait ms 3000\n" +
               tapKid(0, true) + "wait state NISTestGameState 600\nwait frames 2\n";
    }

    // A touch skips a cutscene on the tablet, the A button on the handheld.
    std::string skipCutscene() const { return tablet() ? tap(model().width / 2, model().height / 2) : press("a"); }

    // A kid's option picker: the first option, once the picker takes touches, confirmed.
    std::string chooseFirstOption() const
    {
        return kPickerChoosing + pickerOption(tablet(), 0) + "wait quiet\n" + pickerConfirm(tablet());
    }

    // A kid's figure (0 Zoz, 1 Rud, 2 Zad) or confirm badge, laid out on the tablet and
    // moved by (-80, -16) on the handheld; y up in the layout, down on the screen.
    std::string tapKid(int kid, bool badge) const
    {
        const int x = 133 + 107 * kid - (tablet() ? 0 : 80);
        const int up = (badge ? 198 : 130) - (tablet() ? 0 : 16);
        return tap(x, model().height - up);
    }

    // The quit dialog's yes or no, laid out on the tablet likewise.
    std::string tapAnswer(bool yes) const
    {
        const int x = (yes ? 170 : 310) - (tablet() ? 0 : 80);
        const int up = 94 - (tablet() ? 0 : 16);
        return tap(x, model().height - up);
    }

    // The player's record as the game itself writes it, before the run.
    void writeRecord(const std::function<void(Vandrel::VozidevUdevPlayer&)>& change)
    {
        CSystemData::Instance()->SetDataRoot(run.dataRoot());
        CSystemData::Instance()->SetCurrentGamePackageID("VozidevUdev");
        NRX::CSystem::SetCurrentPlayerID(0);
        {
            Vandrel::VozidevUdevPlayer record;
            record.load();
            change(record);
            record.save();
        }
        CSystemData::Instance()->SetDataRoot("");
        CSystemData::Instance()->SetCurrentGamePackageID("");
    }

    // The speech lines the run started, by file name.
    std::vector<std::string> spoken() const
    {
        std::vector<std::string> lines;
        for (const Json::Value& sound : run.sounds())
            if (sound["priority"].asInt() == 101)
            {
                const std::string path = sound["sound"].asString();
                lines.push_back(path.substr(path.find_last_of('/') + 1));
            }
        return lines;
    }
};

// Instantiates a fixture's tests on both screen models, named after the model.
#define END_TO_END_ON_BOTH_MODELS(Fixture)                                                                             \
    INSTANTIATE_TEST_SUITE_P(ScreenModels, Fixture, testing::Values(EndToEnd::kTablet, EndToEnd::kHandheld),           \
                             [](const testing::TestParamInfo<EndToEnd::ScreenModel>& info)                             \
                             { return std::string(info.param.name); })

} // namespace EndToEnd

namespace EndToEnd
{

// The top poster of the poster game's pile dragged onto every spot of every map the
// title lists, each drop let settle (a poster off the drawn map's spots flies back
// first). The maps are laid out for the tablet (y up) and centred on the handheld.
inline std::string posterOnEverySpot(bool tablet)
{
    const auto at = [tablet](int x, int y)
    {
        const int sx = tablet ? x : x - 80;
        const int sy = tablet ? 272 - y : 240 - (y - 16);
        return std::to_string(sx) + " " + std::to_string(sy);
    };
    std::ifstream in(std::string(VANDREL_TEST_TITLE_DIR) + "data/poster_data.json");
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
    std::string script;
    for (const Json::Value& map : root["poster_data"])
        for (const Json::Value& spot : map["posters"])
        {
            const int x = spot[0].asInt(), y = spot[1].asInt();
            script += "touch down " + at(103, 51) + "\nwait frames 1\n";
            script += "touch move " + at((103 + x) / 2, (51 + y) / 2) + "\nwait frames 1\n";
            script += "touch move " + at(x, y) + "\nwait frames 1\n";
            script += "touch up " + at(x, y) + "\nwait frames 1\nwait ms 2500\n";
        }
    return script;
}

// How many records of `type` a run logged.
inline std::size_t recordCount(const LauncherRun& run, const std::string& type)
{
    std::size_t n = 0;
    for (const Json::Value& record : run.log())
        n += record["record"].asString() == type;
    return n;
}

} // namespace EndToEnd
