#pragma once
// FillStorm drives a kid's fill game through a storm: a first visit (the demonstration
// runs) at level 1, sublevel 2, from the story's stage for that game; played right by
// pumping the amount the game asks, resetting an overfull vat, and filling. Once: the
// round's activity opened and closed once, its score stored once (the stored previous
// score starts empty, so a second scoring would show) and the stage moved once.

#include "../StormScreen.h"

#include "Vandrel/Fill/FillGameState.h"
#include "Vandrel/Fill/FillRound.h"
#include "Vandrel/Shell/LS_Game.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/UIBase.h"

#include <string>

template <class Game>
class FillStorm : public StormScreen
{
public:
    // `type`: the game's run-time type name.
    FillStorm(const char* type, Vandrel::GameCharacter::Type kid, int stage, int demonstrationFlag, int pumpHintFlag)
        : type(type), kid(kid), stage(stage), demonstrationFlag(demonstrationFlag), pumpHintFlag(pumpHintFlag)
    {
    }

    std::string stateType() const override { return type; }

    Vandrel::GameState* start(GameBench& bench) override
    {
        GameBench::Setup setup{kid, Vandrel::LS_Game::Fill, kLevel, kSublevel, {}, {}};
        setup.tutorials = {{demonstrationFlag, false}, {pumpHintFlag, false}};
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = stage;
        record->singleStage = false;
        record->previousScores[kid][Vandrel::LS_Game::Fill][0] = -1.0f;
        record->chapterScore[kid][Vandrel::LS_Game::Fill] = kNoScore;
        return bench.start(new Game(), setup);
    }

    std::string moment() const override
    {
        return "phase " + std::to_string(game()->phase()) + ", question " + std::to_string(game()->questionIndex()) +
               (game()->quitDialog().isShown() ? ", dialog" : "") + (game()->hintPlaying() ? ", hint" : "") +
               (game()->isAnyUnitAnimating() ? ", units moving" : "");
    }

    bool busy() const override
    {
        return game()->phase() == Vandrel::FillGameState::Demonstrating || game()->hintPlaying() ||
               game()->isAnyUnitAnimating();
    }

    unsigned idlePromptMs() const override
    {
        const bool asking =
            game()->phase() == Vandrel::FillGameState::Asking || game()->phase() == Vandrel::FillGameState::Waiting;
        return idlePromptWhile(asking, game()->quitDialog().isShown());
    }

    int stormWithinFrames() const override { return 2500; }

    void play(GameBench& bench) override
    {
        Game* fill = game();
        if (answerNo(bench, fill->quitDialog()))
            return;
        if (fill->phase() != Vandrel::FillGameState::Waiting || fill->askedAmount() <= 0 ||
            fill->isAnyUnitAnimating() || !rested(kRestFrames))
            return;
        const int units = fill->unitsInVat(), asked = fill->askedAmount();
        const int button = units < asked ? kPump : units > asked ? kReset : kFill;
        if (Vandrel::UIBase* target = buttonOf(button))
            touch(bench, *target);
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        int reason = -1;
        const testing::AssertionResult activity = activityOnce(bench, Vandrel::FillRound::activityCode(kid), reason);
        if (!activity)
            return activity;
        const bool completed = reason == 1;
        const Vandrel::VozidevUdevPlayer& record = *bench.player();
        const float score = record.chapterScore[kid][Vandrel::LS_Game::Fill];
        const float previous = record.previousScores[kid][Vandrel::LS_Game::Fill][0];
        const int sublevel = record.gameSublevel[kid][Vandrel::LS_Game::Fill];
        const int level = record.gameLevel[kid][Vandrel::LS_Game::Fill];
        // Scored once: a score above 0 is kept to be averaged with the next; 0 drops a
        // sublevel. Scored twice, the two would have been averaged, or dropped twice.
        const bool scoredOnce =
            completed && ((score > 0.0f && previous == score && level == kLevel && sublevel == kSublevel) ||
                          (score == 0.0f && previous < -0.5f && level == kLevel && sublevel == kSublevel - 1));
        const bool unscored = !completed && score == kNoScore && level == kLevel && sublevel == kSublevel;
        if (!scoredOnce && !unscored)
            return testing::AssertionFailure()
                   << "the round (exit reason " << reason << ") left score " << score << ", previous score " << previous
                   << ", level " << level << "." << sublevel << " from " << kLevel << "." << kSublevel;
        return stageMoved(bench, stage, completed);
    }

private:
    static constexpr int kLevel = 1;
    static constexpr int kSublevel = 2;
    static constexpr float kNoScore = -2.0f;
    // Frames between two presses of right play, for the units to start moving.
    static constexpr int kRestFrames = 20;
    enum
    {
        kPump = 0,
        kFill = 1,
        kReset = 2
    };

    Game* game() const { return static_cast<Game*>(screen); }

    // The touchable part of a button of the game.
    Vandrel::UIBase* buttonOf(int button) const
    {
        const auto& node = game()->buttonNodes().at(std::size_t(button));
        for (int i = 0; node && i < node->getChildQuantity(); ++i)
            if (Vandrel::UIBase* target = dynamic_cast<Vandrel::UIBase*>(node->getChild(i).get()))
                return target;
        return nullptr;
    }

    const char* const type;
    const Vandrel::GameCharacter::Type kid;
    const int stage;
    const int demonstrationFlag;
    const int pumpHintFlag;
};
