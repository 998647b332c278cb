#pragma once
// StoreStorm drives Zoz's store through a storm: a day of level 0 in Adventure Land from
// the story's play stage 13, on a first visit (the tutorial with Ali and the coin popup's
// own intro run) or a later one, with a frame step of 40 ms as the day runs long. Played
// right by dragging to each waiting customer the icon of as many items as are still
// wanted (the largest that fits), tapping each customer who waits for change and making
// the change in the coin popup. Once: each change question closed once, the day's coins
// counted once into the record, the kid's store days counted once, and the story moved
// once: on after a good day, back to the chapter picker after another (or left as it was
// after a yes).

#include "../StormScreen.h"
#include "ChangeItAnswer.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/RoundOutcome.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/SellItCharacter.h"
#include "Vandrel/Store/SellItState.h"

#include <string>

class StoreStorm : public StormScreen
{
public:
    explicit StoreStorm(bool firstVisit) : firstVisit(firstVisit) {}

    void configure(ProductBench::Options& options) const override { options.frameMs = kFrameMs; }

    Vandrel::GameState* start(GameBench& bench) override
    {
        Vandrel::VozidevUdevPlayer* record = bench.player();
        record->playStage = kStage;
        record->singleStage = false;
        record->playingChapter = 0;
        record->playingSubchapter = 0;
        record->posterExtraCustomers = 0;
        record->upgradeChoice = kNoUpgrade;
        record->setTutorialPlayed(Vandrel::Tutorials::Type(Vandrel::SellItState::kTutorialFlag), !firstVisit);
        record->setTutorialPlayed(Vandrel::Tutorials::Type(Vandrel::SellItState::kMultipleItemFlag), true);
        record->setTutorialPlayed(Vandrel::Tutorials::Type(kPopupIntroFlag), !firstVisit);
        coinsBefore = record->coinsEarned;
        daysBefore = record->kidPlayCount[Vandrel::GameCharacter::Zoz];
        Vandrel::SellItState* state =
            new Vandrel::SellItState(Vandrel::GameCharacter::Zoz, Vandrel::SellItBackground::AdventureLand);
        state->events().roundEnded +=
            Vandrel::Event<void, const Vandrel::RoundOutcome&>::fromMethod(this, &StoreStorm::dayEnded);
        return pushed(bench, state);
    }

    std::string moment() const override
    {
        observe();
        const Vandrel::SellItState& s = *store();
        std::string text = "state " + std::to_string(s.state()) + ", tutorial step " +
                           std::to_string(s.tutorialStep()) + ", served " + std::to_string(s.served());
        if (s.popup() && s.popup()->isOpen())
            text += ", popup state " + std::to_string(s.popup()->state());
        return text + (s.quitQuestion().isShown() ? ", dialog" : "");
    }

    bool busy() const override
    {
        const Vandrel::SellItState& s = *store();
        return s.state() == Vandrel::SellItState::SELL_IT_TUTORIAL ||
               s.state() == Vandrel::SellItState::SELL_IT_MULTIPLE_ITEM_HTP ||
               s.state() == Vandrel::SellItState::SELL_IT_SINGLE_ITEM_HTP ||
               (s.popup() && s.popup()->isOpen() && s.popup()->state() == Vandrel::ChangeItPopup::StateHowToPlay);
    }

    // A customer waiting in play, with the popup shut, is prompted for; the popup
    // prompts while it waits for the change.
    unsigned idlePromptMs() const override
    {
        const Vandrel::SellItState& s = *store();
        if (s.quitQuestion().isShown())
            return 0;
        if (s.popup() && s.popup()->isOpen())
            return s.popup()->state() == Vandrel::ChangeItPopup::StateWaitForAnswer ? Vandrel::ChangeItPopup::kIdleMs
                                                                                    : 0;
        if (s.state() != Vandrel::SellItState::SELL_IT_PLAY)
            return 0;
        for (const Vandrel::SellItCharacterPtr& customer : s.booth())
            if (customer && (customer->phase() == Vandrel::SellItCharacter::WAITING_FOR_ITEMS ||
                             customer->phase() == Vandrel::SellItCharacter::NEEDS_CHANGE))
                return Vandrel::SellItState::kInactivityPromptMs;
        return 0;
    }

    int stormWithinFrames() const override { return 1500; }

    void play(GameBench& bench) override
    {
        observe();
        Vandrel::SellItState& s = *store();
        if (answerNo(bench, s.quitQuestion()))
            return;
        if (rest > 0)
        {
            --rest;
            return;
        }
        if (s.popup() && s.popup()->isOpen())
        {
            if (ChangeItAnswer::step(bench, *s.popup()))
                rest = kRestFrames;
            return;
        }
        if (s.state() == Vandrel::SellItState::SELL_IT_TUTORIAL)
        {
            if (serveAli(bench))
                rest = kRestFrames;
            return;
        }
        if (s.state() != Vandrel::SellItState::SELL_IT_PLAY)
            return;
        for (const Vandrel::SellItCharacterPtr& customer : s.booth())
            if (customer && serve(bench, *customer))
            {
                rest = kRestFrames;
                return;
            }
    }

    testing::AssertionResult once(const GameBench& bench) const override
    {
        int asked = 0, closed = 0;
        const testing::AssertionResult questions = ChangeItAnswer::questionsOnce(bench, asked, closed);
        if (!questions)
            return questions;
        const Vandrel::VozidevUdevPlayer& record = *bench.player();
        if (record.coinsEarned != coinsBefore + coins)
            return testing::AssertionFailure()
                   << record.coinsEarned << " coins in the record after a day of " << coins << " from " << coinsBefore;
        const int days = record.kidPlayCount[Vandrel::GameCharacter::Zoz] - daysBefore;
        if (days != (outro ? 1 : 0))
            return testing::AssertionFailure()
                   << days << " store days counted, the outro " << (outro ? "told" : "never reached");
        const int stage = record.playStage;
        const bool moved = outro ? stage == (good ? kStage + 1 : kChapterPickerStage) : stage == kStage;
        if (!moved)
            return testing::AssertionFailure() << "play stage " << stage << " from " << kStage << " after "
                                               << (outro ? (good ? "a good day" : "a short day") : "a yes");
        return testing::AssertionSuccess();
    }

private:
    static constexpr int kStage = 13;
    static constexpr int kChapterPickerStage = 2;
    static constexpr int kNoUpgrade = 5;
    static constexpr int kPopupIntroFlag = 34;
    static constexpr unsigned kFrameMs = 40;
    static constexpr int kRestFrames = 6;

    Vandrel::SellItState* store() const { return static_cast<Vandrel::SellItState*>(screen); }

    // The day as it stands, kept for once().
    void observe() const { coins = store()->coins(); }

    // The outro told: a good day reached the goal.
    void dayEnded(const Vandrel::RoundOutcome& day)
    {
        outro = true;
        good = day.score >= 1.0f;
    }

    // Ali in the tutorial: the item when asked for, the tap for change once the store
    // has said its line.
    bool serveAli(GameBench& bench)
    {
        Vandrel::SellItState& s = *store();
        if (!s.tutorialShopper() || !s.tutorialShopper()->characterButton())
            return false;
        Vandrel::SellItCharacter& ali = *s.tutorialShopper();
        if (s.tutorialStep() == 4 && !s.itemIcons().empty())
        {
            bench.drag(bench.screenPointOf(*s.itemIcons()[0]), bench.screenPointOf(*ali.characterButton()), 1);
            return true;
        }
        if (ali.phase() == Vandrel::SellItCharacter::TUTORIAL_NEEDS_CHANGE && !s.audio().isSpeechPlaying())
        {
            touch(bench, *ali.characterButton());
            return true;
        }
        return false;
    }

    // A booth customer waiting: the icon of the most items that fit, or the tap for change.
    bool serve(GameBench& bench, Vandrel::SellItCharacter& customer)
    {
        if (!customer.characterButton() || !customer.active())
            return false;
        if (customer.phase() == Vandrel::SellItCharacter::NEEDS_CHANGE)
        {
            touch(bench, *customer.characterButton());
            return true;
        }
        if (customer.phase() != Vandrel::SellItCharacter::WAITING_FOR_ITEMS)
            return false;
        const int wanted = customer.itemsWanted() - customer.itemsGiven();
        Vandrel::DraggableButton* best = nullptr;
        for (const Vandrel::DraggableButtonPtr& icon : store()->itemIcons())
            if (icon && icon->active && icon->tag <= wanted && (!best || icon->tag > best->tag))
                best = icon.get();
        if (!best)
            return false;
        bench.drag(bench.screenPointOf(*best), bench.screenPointOf(*customer.characterButton()), 1);
        return true;
    }

    const bool firstVisit;
    int coinsBefore = 0;
    int daysBefore = 0;
    int rest = 0;
    mutable int coins = 0;
    bool outro = false;
    bool good = false;
};
