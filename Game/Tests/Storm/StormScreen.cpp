/*
 * Shared behaviour for the storm's screen drivers, and the registry they are looked up in. During
 * right play the helpers pace a driver's presses and turn down an open quit question. After the
 * end, others read the bench's log and player record to tell one ending from none or two. The
 * registry fills as registration objects are constructed, each making a throwaway driver to copy
 * its traits.
 */
#include "StormScreen.h"

#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/DialogBox.h"

#include <algorithm>

// Compares pointers only, so it holds even after the stack has destroyed the state.
bool StormScreen::ended(const GameBench& bench) const { return bench.top() != screen; }

testing::AssertionResult StormScreen::once(const GameBench&) const { return testing::AssertionSuccess(); }

bool StormScreen::answerNo(GameBench& bench, const Vandrel::SpokenQuitDialog& dialog)
{
    if (!dialog.isShown())
        return false;
    // While an answer is under way nothing is touched, yet the result stays true so that the
    // caller keeps waiting.
    if (!dialog.isAnswering() && dialog.dialogBox() && dialog.dialogBox()->noButton)
        bench.touchObject(*dialog.dialogBox()->noButton);
    return true;
}

bool StormScreen::rested(int frames)
{
    // Counts calls, not frames: with 30, one call returns true, the next 30 return false and the
    // 32nd is true again.
    if (rest > 0)
    {
        --rest;
        return false;
    }
    rest = frames;
    return true;
}

void StormScreen::chooseThenConfirm(GameBench& bench, const Vandrel::Spatial& choice, const Vandrel::Spatial* confirm)
{
    if (rested())
        bench.touchObject(confirm ? *confirm : choice);
}

unsigned StormScreen::idlePromptWhile(bool choosing, bool dialogShown)
{
    return choosing && !dialogShown ? Vandrel::IdleHint::kDelayMs : 0;
}

testing::AssertionResult StormScreen::activityOnce(const GameBench& bench, const std::string& code, int& reason)
{
    int starts = 0, exits = 0;
    bool ours = false;
    for (const Json::Value& record : bench.log())
    {
        const std::string type = record["record"].asString();
        if (type == "ActivityStart")
        {
            // An exit record is credited to the latest start. The flag outlives the exit, so a
            // second exit with no start between counts too and fails the check.
            ours = record["activity"].asString() == code;
            starts += ours;
        }
        else if (type == "ActivityExit" && ours)
        {
            ++exits;
            reason = record["reason"].asInt();
        }
    }
    if (starts == 1 && exits == 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "activity " << code << ": " << starts << " start records and " << exits
                                       << " exit records, not one of each";
}

testing::AssertionResult StormScreen::stageMoved(const GameBench& bench, int from, bool advanced)
{
    const int stage = bench.player()->playStage;
    // From stage 4, an advance must give exactly 5; a round counted twice gives 6 and fails.
    if (stage == from + (advanced ? 1 : 0))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "play stage " << stage << " after the screen, from " << from
                                       << (advanced ? " advanced once" : " left as it was");
}

std::vector<StormScreens::Entry>& StormScreens::entries()
{
    // Built on first use, because registrations in other source files may run before this file's
    // own statics are set up.
    static std::vector<Entry> registered;
    return registered;
}

const std::vector<StormScreens::Entry>& StormScreens::all() { return entries(); }

const StormScreens::Entry* StormScreens::find(const std::string& name)
{
    for (const Entry& entry : entries())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

const StormScreens::Entry* StormScreens::forState(const std::string& type)
{
    for (const Entry& entry : entries())
        if (!entry.stateType.empty() && entry.stateType == type)
            return &entry;
    return nullptr;
}

StormScreens::Registration::Registration(const std::string& name, Make make)
{
    std::vector<Entry>& list = entries();
    // Registrations arrive in no fixed order, so each is inserted at its sorted place.
    const auto at = std::lower_bound(list.begin(), list.end(), name,
                                     [](const Entry& entry, const std::string& key) { return entry.name < key; });
    const std::unique_ptr<StormScreen> driver = make();
    list.insert(at, Entry{name, std::move(make), driver->stateType(), driver->asksToQuit()});
}
