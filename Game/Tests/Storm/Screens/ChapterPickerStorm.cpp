// The chapter and subchapter picker, a first visit, under the storm: played right by
// tapping the first subchapter and the check. Once: the stage moved once, to the kid
// picker's, or left on a quit.

#include "../StormScreen.h"

#include "Vandrel/Flow/SubchapterPickerMenuState.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

// Sets the player's stage to a known value before the picker is built, then judges the run by
// whether that value has changed. In between, play answers the quit dialog first and taps only in
// the Choosing mode. The state queries and play read the live picker through the inherited screen
// pointer, cast unchecked to the type that start creates.
class ChapterPickerStorm : public StormScreen
{
public:
    Vandrel::GameState* start(GameBench& bench) override
    {
        bench.player()->playStage = kStage;
        Vandrel::SubchapterPickerMenuState* made = new Vandrel::SubchapterPickerMenuState();
        return pushed(bench, made);
    }

    std::string stateType() const override { return "SubchapterPickerMenuState"; }

    std::string moment() const override
    {
        return "mode " + std::to_string(picker()->pickerMode) + (picker()->activeOption() ? ", chosen" : "") +
               (dialogShown() ? ", dialog" : "");
    }

    bool busy() const override { return picker()->pickerMode == Vandrel::SubchapterPickerMenuState::HowToPlay; }

    unsigned idlePromptMs() const override
    {
        return idlePromptWhile(picker()->pickerMode == Vandrel::SubchapterPickerMenuState::Choosing, dialogShown());
    }

    int stormWithinFrames() const override { return 3000; }

    void play(GameBench& bench) override
    {
        // The dialog pointer may be null, so it is tested before it is dereferenced; an answered
        // dialog ends the call without a tap on the picker.
        if ((picker()->quitDialog && answerNo(bench, *picker()->quitDialog)) ||
            picker()->pickerMode != Vandrel::SubchapterPickerMenuState::Choosing)
            return;
        // Until an option is active and the check is not culled, null is passed in place of the
        // button.
        const bool checkShown =
            picker()->activeOption() && picker()->confirmButton->cullMode != Vandrel::Spatial::CullHidden;
        chooseThenConfirm(bench, *picker()->coinBoxes[0][0], checkShown ? picker()->confirmButton.get() : nullptr);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        // A stage still at 2 counts as not completed; any other value is passed as completed.
        return stageMoved(bench, kStage, bench.player()->playStage != kStage);
    }

private:
    static constexpr int kStage = 2;
    Vandrel::SubchapterPickerMenuState* picker() const
    {
        return static_cast<Vandrel::SubchapterPickerMenuState*>(screen);
    }
    bool dialogShown() const { return picker()->quitDialog && picker()->quitDialog->isShown(); }
};

STORM_SCREEN(ChapterPicker, ChapterPickerStorm)
