// The kid picker with all three kids offered, a first visit, under the storm: played
// right by choosing Zoz and touching his badge. Once: the stage set once to the chosen
// kid's intro (a second advance would land past it), or left at the picker's on a quit.

#include "../StormScreen.h"

#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

class KidPickerStorm : public StormScreen
{
public:
    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::KidPickerMenuState::resetRunCounters();
        bench.player()->playStage = kStage;
        Vandrel::KidPickerMenuState* made = new Vandrel::KidPickerMenuState(3);
        return pushed(bench, made);
    }

    std::string stateType() const override { return "KidPickerMenuState"; }

    std::string moment() const override
    {
        const auto& zoz = picker()->kidButtons[0];
        return "phase " + std::to_string(picker()->phase) + ", kid " + std::to_string(picker()->selectedKid) +
               (zoz[1] && zoz[1]->cullMode != Vandrel::Spatial::CullHidden ? ", badge" : "") +
               (picker()->ui().touchEnabled ? "" : ", no touch") + (picker()->quitDialog.isShown() ? ", dialog" : "");
    }

    unsigned idlePromptMs() const override
    {
        return idlePromptWhile(picker()->phase == Vandrel::KidPickerMenuState::Choosing,
                               picker()->quitDialog.isShown());
    }

    int stormWithinFrames() const override { return 2000; }

    void play(GameBench& bench) override
    {
        const auto& zoz = picker()->kidButtons[0];
        if (answerNo(bench, picker()->quitDialog) || picker()->phase != Vandrel::KidPickerMenuState::Choosing ||
            !zoz[0])
            return;
        const bool badgeShown =
            picker()->selectedKid == 0 && zoz[1] && zoz[1]->cullMode != Vandrel::Spatial::CullHidden;
        chooseThenConfirm(bench, *zoz[0], badgeShown ? zoz[1].get() : nullptr);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        const int stage = bench.player()->playStage;
        for (int kid = 0; kid < 3; ++kid)
            if (stage == Vandrel::KidPickerMenuState::NIS_SCREEN_CHOSEN[kid])
                return testing::AssertionSuccess();
        return stageMoved(bench, kStage, false);
    }

private:
    static constexpr int kStage = 3;
    Vandrel::KidPickerMenuState* picker() const { return static_cast<Vandrel::KidPickerMenuState*>(screen); }
};

STORM_SCREEN(KidPicker, KidPickerStorm)
