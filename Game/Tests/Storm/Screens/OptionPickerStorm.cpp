// Zoz's option picker before his fill game, a first visit, under the storm: played
// right by choosing the first option and confirming it. Once: the stage moved once, to
// the game's, or left on a quit.

#include "../StormScreen.h"

#include "Vandrel/Flow/PickerMenuState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

// Drives the picker through a storm from a fixed stage and judges the outcome by the stage left in
// the player's record. start prepares that record before the picker exists, play reads the
// picker's live mode and buttons on every call, and once compares the record with the same
// starting stage.
class OptionPickerStorm : public StormScreen
{
public:
    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::PickerMenuState::resetRunValues();
        bench.player()->playStage = kStage;
        bench.player()->singleStage = false;
        Vandrel::PickerMenuState* made = new Vandrel::PickerMenuState("zoz", "fill");
        return pushed(bench, made);
    }

    std::string stateType() const override { return "PickerMenuState"; }

    std::string moment() const override
    {
        return "mode " + std::to_string(picker()->pickerMode) + ", step " + std::to_string(picker()->speechStep) +
               (picker()->quitDialog.isShown() ? ", dialog" : "");
    }

    bool busy() const override { return picker()->pickerMode == Vandrel::PickerMenuState::HowToPlayMode; }

    unsigned idlePromptMs() const override
    {
        return idlePromptWhile(picker()->pickerMode == Vandrel::PickerMenuState::ChoosingMode,
                               picker()->quitDialog.isShown());
    }

    int stormWithinFrames() const override { return 3000; }

    void play(GameBench& bench) override
    {
        // The order matters: an open quit dialog is answered before any option is touched, and the
        // empty check guards the optionButtons[0] read below.
        if (answerNo(bench, picker()->quitDialog) || picker()->pickerMode != Vandrel::PickerMenuState::ChoosingMode ||
            picker()->optionButtons.empty())
            return;
        // A hidden confirm button is passed on as null, so the first option is offered alone until
        // the button shows.
        const bool confirmShown = picker()->confirmOnButton->cullMode != Vandrel::Spatial::CullHidden;
        chooseThenConfirm(bench, *picker()->optionButtons[0], confirmShown ? picker()->confirmOnButton.get() : nullptr);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        // Both endings go through here: a stage still at 5 passes false, as after a quit, and any
        // other value passes true.
        return stageMoved(bench, kStage, bench.player()->playStage != kStage);
    }

private:
    static constexpr int kStage = 5;
    Vandrel::PickerMenuState* picker() const { return static_cast<Vandrel::PickerMenuState*>(screen); }
};

STORM_SCREEN(OptionPicker, OptionPickerStorm)
