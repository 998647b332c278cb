// Zoz's chapter reward under the storm, from play stage 11 with a gold medal; played
// right by touching the check once the kid has spoken. Once: the story moved on once
// (or stayed, after a yes).

#include "../StormScreen.h"

#include "Vandrel/Poster/PosterRewardState.h"
#include "Vandrel/Shell/IdleHint.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <string>

class PosterRewardStorm : public StormScreen
{
public:
    void configure(ProductBench::Options& options) const override { options.accelerometer = true; }

    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = kStage;
        record->singleStage = false;
        for (auto& kid : record->chapterScore)
            std::fill(std::begin(kid), std::end(kid), 1.0f);
        Vandrel::PosterRewardState* state = new Vandrel::PosterRewardState();
        return pushed(bench, state);
    }

    std::string moment() const override
    {
        return "phase " + std::to_string(reward()->rewardPhase()) +
               (reward()->quitDialog().isShown() ? ", dialog" : "");
    }

    unsigned idlePromptMs() const override
    {
        return reward()->rewardPhase() == Vandrel::PosterRewardState::CHECK_AWAITED &&
                       !reward()->quitDialog().isShown() && reward()->ui().buttonsEnabled
                   ? Vandrel::IdleHint::kDelayMs
                   : 0;
    }

    void play(GameBench& bench) override
    {
        if (answerNo(bench, reward()->quitDialog()))
            return;
        if (rest > 0)
        {
            --rest;
            return;
        }
        if (reward()->rewardPhase() != Vandrel::PosterRewardState::CHECK_AWAITED || !reward()->confirmButton() ||
            !reward()->ui().buttonsEnabled)
            return;
        touch(bench, *reward()->confirmButton());
        rest = kRestFrames;
    }

    // Moved on once, or left as it was by a yes.
    testing::AssertionResult once(const GameBench& bench) const override
    {
        return stageMoved(bench, kStage, bench.player()->playStage != kStage);
    }

private:
    static constexpr int kStage = 11;
    static constexpr int kRestFrames = 30;

    Vandrel::PosterRewardState* reward() const { return static_cast<Vandrel::PosterRewardState*>(screen); }

    int rest = 0;
};

STORM_SCREEN(PosterReward, PosterRewardStorm)
