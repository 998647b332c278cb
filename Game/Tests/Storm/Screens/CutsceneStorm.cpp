// Zoz's intro cutscene of the first subchapter under the storm: played right by
// letting it run to its end. Once: the stage moved once, to Zoz's first option picker,
// or left on a quit.

#include "../StormScreen.h"

#include "Vandrel/Flow/NISTestGameState.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

class CutsceneStorm : public StormScreen
{
public:
    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = kStage;
        record->playingChapter = 0;
        record->playingSubchapter = 0;
        record->singleStage = false;
        Vandrel::NISTestGameState* made = new Vandrel::NISTestGameState("data/NIS_1.1_zoz_intro.json");
        return pushed(bench, made);
    }

    std::string stateType() const override { return "NISTestGameState"; }

    std::string moment() const override
    {
        return std::string(cutscene()->exiting ? "leaving" : "playing") + (dialogShown() ? ", dialog" : "");
    }

    int stormWithinFrames() const override { return 1500; }

    void play(GameBench& bench) override
    {
        if (cutscene()->quitDialog)
            answerNo(bench, *cutscene()->quitDialog);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        return stageMoved(bench, kStage, bench.player()->playStage != kStage);
    }

private:
    static constexpr int kStage = 4;
    Vandrel::NISTestGameState* cutscene() const { return static_cast<Vandrel::NISTestGameState*>(screen); }
    bool dialogShown() const { return cutscene()->quitDialog && cutscene()->quitDialog->isShown(); }
};

STORM_SCREEN(Cutscene, CutsceneStorm)
