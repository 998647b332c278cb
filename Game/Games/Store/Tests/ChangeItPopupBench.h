#pragma once
// ChangeItPopupBench is the coin popup in a test host on the game bench: the player's
// change-making level set before the host loads, the popup's states waited for, coins
// dragged and the check button touched by finger through the touch queue, and a title
// whose level file is a fixture, so that the question asked is known without reading
// the draw.

#include "ChangeItAnswer.h"
#include "GameBench.h"
#include "TestChangeItHost.h"

#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Vandrel
{

// A title of links to the built one whose level file `name` (in "data/") is `fixture`.
inline void titleWithLevel(const TempFolder& title, const std::string& name, const std::string& fixture)
{
    namespace fs = std::filesystem;
    const fs::path built = ProductBench::builtTitle();
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "data")
            fs::create_symlink(entry.path(), fs::path(title.folder()) / entry.path().filename());
    fs::create_directory(fs::path(title.folder()) / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "data"))
        if (entry.path().filename() != name)
            fs::create_symlink(entry.path(), fs::path(title.folder()) / "data" / entry.path().filename());
    fs::copy_file(std::string(CHANGE_IT_FIXTURES) + fixture, fs::path(title.folder()) / "data" / name);
}

class ChangeItPopupBench
{
public:
    explicit ChangeItPopupBench(const ProductBench::Options& options = ProductBench::Options(), bool store = true)
        : bench(options), host(new TestChangeItHost(GameCharacter::Zad, store))
    {
    }

    // The popup loaded in its host, the player at `level`.`sublevel`.
    testing::AssertionResult start(int level, int sublevel)
    {
        bench.player()->changeItLevel = level;
        bench.player()->changeItSublevel = sublevel;
        return bench.push(host);
    }
    ChangeItPopup& popup() { return *host->popup; }

    // Loaded at `level`.`sublevel` with the intro heard before, opened, and the question
    // asked: the popup waits for the answer.
    testing::AssertionResult openAsked(int level, int sublevel)
    {
        bench.player()->setTutorialPlayed(Tutorials::Type(34), true);
        testing::AssertionResult started = start(level, sublevel);
        if (!started)
            return started;
        popup().open(true, Pelmora_Character::Zoz);
        return waitForState(ChangeItPopup::StateWaitForAnswer);
    }
    testing::AssertionResult waitForState(int state, int frameLimit = 2000)
    {
        return bench.waitUntil([this, state] { return popup().state() == state && popup().isSettled(); },
                               "popup state " + std::to_string(state), frameLimit);
    }

    // The question answered right by finger, coin by coin, and judged: the outro.
    testing::AssertionResult answerRight()
    {
        for (int press = 0; press < 40 && popup().state() == ChangeItPopup::StateWaitForAnswer; ++press)
            bench.frames(ChangeItAnswer::step(bench, popup()) ? 6 : 1);
        return waitForState(ChangeItPopup::StateOutro);
    }

    // A wrong answer as a child gives one, heard to its end: the bank's smallest coins laid
    // in until the change area holds a total other than the one asked, then the check
    // button touched. `judged` gets the total laid in.
    testing::AssertionResult answerWrong(int stateAfter, int* judged = nullptr)
    {
        while (popup().coinsAdded() == 0 || popup().changeGiven() == popup().asked().expectedTotal())
        {
            DraggableButtonPtr coin;
            for (int index = 0; index < ChangeItLevels::kCoinCount && !coin; ++index)
                if ((coin = bankTop(index)) && !coin->draggable)
                    coin.reset();
            if (!coin)
                return testing::AssertionFailure() << "no bank coin left to lay in";
            const int before = popup().coinsAdded();
            drag(*coin, changeArea());
            if (popup().coinsAdded() == before)
                return testing::AssertionFailure() << "a coin dragged to the change area was not laid in";
        }
        if (judged)
            *judged = popup().changeGiven();
        bench.touchObject(*popup().ok());
        if (popup().state() != ChangeItPopup::StateWrongAnswer)
            return testing::AssertionFailure() << "not judged wrong";
        return waitForState(stateAfter);
    }

    // A finger on `object`, moved to `to` and lifted there.
    void drag(const Spatial& object, ProductBench::Point to) { bench.drag(bench.screenPointOf(object), to); }
    ProductBench::Point changeArea() const { return bench.screenPointOf(*host->popup->dropArea()); }
    ProductBench::Point bank() const { return bench.screenPointOf(*host->popup->bankArea()); }
    // The top coin of the bank's stack of coin `index` (1, 5, 10, 20, 25 cents).
    DraggableButtonPtr bankTop(int index)
    {
        const std::vector<DraggableButtonPtr>& stack = popup().stacksInBank()[unsigned(index)];
        for (auto coin = stack.rbegin(); coin != stack.rend(); ++coin)
            if ((*coin)->cullMode != Spatial::CullHidden)
                return *coin;
        return DraggableButtonPtr();
    }
    // The coins of each type shown in the change area, pre-placed ones left out.
    std::vector<int> changeCounts()
    {
        std::vector<int> counts;
        for (const std::vector<DraggableButtonPtr>& stack : popup().stacksInChange())
        {
            int shown = 0;
            for (const DraggableButtonPtr& coin : stack)
                shown += coin->cullMode != Spatial::CullHidden && !(coin->tag & ChangeItPopup::kPreplaced);
            counts.push_back(shown);
        }
        return counts;
    }

    static std::vector<bool> draggable(const std::vector<DraggableButtonPtr>& stack)
    {
        std::vector<bool> flags;
        for (const DraggableButtonPtr& coin : stack)
            flags.push_back(coin->draggable);
        return flags;
    }
    std::vector<std::string> recordKinds() const
    {
        std::vector<std::string> kinds;
        for (const Json::Value& record : bench.log())
            kinds.push_back(record["record"].asString());
        return kinds;
    }

    GameBench bench;
    TestChangeItHost* host; // owned by the bench's state stack
};

} // namespace Vandrel
