// The option picker on the product bench, with a fixed seed and the built title's data
// and speech: its narration chain on the game's clock, choosing and confirming, the
// unlocks and the kid's request, the hint key, idle reminders, the microphone and the
// quit question, as the child hears and sees them.

#include "ProductBench.h"
#include "SaveDump.h"

#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Vandrel;

void Application::pushFirstState() {}

namespace
{

typedef PickerMenuState Picker;
typedef std::vector<std::string> Lines;
const unsigned HomeKey = 0x100, HintKey = 0x200;
const char* const Half = "half_second_silence.ogg";
const char* const Quarter = "quarter_second_silence.ogg";

// The screen below the picker: the main menu's place.
class MenuScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MenuScreen)
};

const Rtti MenuScreen::RuntimeType("Vandrel.MenuScreen", &VozidevUdevGameState::RuntimeType);

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// What the player record holds before the picker opens.
struct Record
{
    int stage = 5;
    bool howToPlayHeard = false;
    bool introHeard = false;
    int playCount = 0;
    int request = -1;
    int parameter = -1;
    std::function<void(VozidevUdevPlayer&)> more;
};

// A player who has heard the how-to-play and this picker's intro.
Record heard(int stage = 5)
{
    Record record;
    record.stage = stage;
    record.howToPlayHeard = record.introHeard = true;
    return record;
}

class PickerBench : public testing::Test
{
protected:
    void TearDown() override { Picker::resetRunValues(); }

    void open(const std::string& kid, const std::string& game, const Record& record = Record(),
              ProductBench::Options options = ProductBench::Options())
    {
        Picker::resetRunValues();
        picker = nullptr;
        bench.reset();
        bench.reset(new ProductBench(options));
        ASSERT_TRUE(bench->push(new MenuScreen()));
        VozidevUdevPlayer& player = *bench->player();
        player.playStage = record.stage;
        player.scuttlebuttType = record.request;
        player.scuttlebuttParam = record.parameter;
        player.setTutorialPlayed(Tutorials::Type(0), record.howToPlayHeard);
        player.kidPlayCount[kid == "zoz" ? 0 : kid == "zad" ? 1 : 2] = record.playCount;
        picker = new Picker(kid, game);
        if (record.introHeard)
            player.setTutorialPlayed(Tutorials::Type(Picker::IntroFlags[stageIndex(record.stage)]), true);
        if (record.more)
            record.more(player);
        ASSERT_TRUE(bench->push(picker));
    }

    static int stageIndex(int stage)
    {
        const int stages[] = {5, 7, 9, 16, 18, 20, 27, 29, 31};
        return int(std::find(stages, stages + 9, stage) - stages);
    }

    // The sounds of a priority started since the last call: speech 101, effects 80.
    Lines started(int priority)
    {
        Lines files;
        const std::vector<Json::Value> sounds = bench->soundsStarted();
        for (std::size_t i = seenUpTo[priority]; i < sounds.size(); ++i)
            if (sounds[i]["priority"].asInt() == priority)
                files.push_back(fileName(sounds[i]["sound"].asString()));
        seenUpTo[priority] = sounds.size();
        return files;
    }
    Lines spoken() { return started(101); }
    Lines effects() { return started(80); }

    bool quiet() const { return !picker->audioPlayer->isSpeechPlaying(); }

    testing::AssertionResult waitQuietAnd(const std::function<bool()>& done, const std::string& what,
                                          int frameLimit = 6000)
    {
        int quietFrames = 0;
        return bench->waitUntil(
            [&]
            {
                quietFrames = quiet() ? quietFrames + 1 : 0;
                return quietFrames >= 3 && done();
            },
            what, frameLimit);
    }
    testing::AssertionResult waitForChoosing()
    {
        return waitQuietAnd([&] { return picker->pickerMode == Picker::ChoosingMode; }, "choosing, quiet");
    }
    testing::AssertionResult waitQuiet()
    {
        return waitQuietAnd([] { return true; }, "quiet", 2000);
    }

    void touchOption(int index) { bench->touchObject(*picker->optionButtons[index]); }
    void touchConfirm()
    {
        const ButtonPtr& shown = picker->confirmOnButton->cullMode == Spatial::CullHidden ? picker->confirmOffButton
                                                                                          : picker->confirmOnButton;
        bench->touchObject(*shown);
    }
    int active() const { return picker->optionGroup->getActiveRadioboxIndex(); }

    std::unique_ptr<ProductBench> bench;
    Picker* picker = nullptr; // raw: the state stack owns it
    std::map<int, std::size_t> seenUpTo;
};

// Choosing.

TEST_F(PickerBench, ATappedOptionConfirmedGoesOnToTheGameWithItsValue)
{
    open("zoz", "fill", heard());
    ASSERT_TRUE(waitForChoosing());
    touchOption(2);
    EXPECT_EQ(2, active());
    EXPECT_EQ(2, bench->player()->picks[0]);
    EXPECT_NE(Spatial::CullHidden, picker->confirmOnButton->cullMode);
    touchConfirm();
    EXPECT_TRUE(picker->confirmed);
    ASSERT_TRUE(bench->waitUntil([&] { return bench->top() != picker; }, "the game", 3000));
    EXPECT_EQ(6, bench->player()->playStage);
    EXPECT_EQ(2, bench->player()->picks[0]);
}

} // namespace
