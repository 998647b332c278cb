#pragma once
// SellItCheatState is the store's developer menu, which the jump menu's sell-it cell
// opens (only with cheats on). Four rows, each a left and a right arrow around a white
// label, choose the store upgrade, whether the kid's request counts as followed, which
// customer comes (one character for every customer, or random ones) and which kid runs
// the store; the check starts the store over the menu in single-stage mode, so the store
// comes back here when it ends, and the menu is then at its defaults again. The keys
// only answer with the limit sound, but Home, which leaves the menu.
//
// Frame thread, except load and LoadMenu (the state's loader thread).

#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class SellItCheatState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(SellItCheatState)

public:
    // The labels, by choice.
    static const char* const UPGRADE_TEXT[6];
    static const char* const SCUTTLEBUTT_TEXT[2];
    static const char* const BUYER_TEXT[11];
    static const char* const SELLER_TEXT[3];
    // `_buyer` for random customers.
    static const std::int32_t RANDOM_BUYERS = 10;

    // The character every customer of the store will be (0 to 9), or random ones (10);
    // the store reads it while it deals its customers, and uses it when `_overrideBuyer`
    // is set.
    static std::int32_t _buyer;
    static bool _overrideBuyer;

    SellItCheatState();
    ~SellItCheatState() override;

    void load() override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;

    void LoadMenu();
    void UpdateText();
    void IncrementUpgrade(bool up);
    void IncrementScuttle(bool up);
    void IncrementBuyer(bool up);
    void IncrementSeller(bool up);
    // The release of every button of the menu, by the button's tag.
    void ButtonReleaseCallback(UIEventArgs const& args);
    // Sets the player record up for the chosen store and pushes it.
    void PushGameMode();

    // The four rows' labels, as the menu shows them.
    std::vector<std::string> labels() const
    {
        return {upgradeLabel->getText(), scuttlebuttLabel->getText(), buyerLabel->getText(), sellerLabel->getText()};
    }

private:
    std::int32_t upgradeSelection;
    std::int32_t scuttlebuttChoice;
    std::int32_t sellerChoice;
    // The rows' labels; the rows themselves live in the scene.
    TextPtr upgradeLabel;
    TextPtr scuttlebuttLabel;
    TextPtr buyerLabel;
    TextPtr sellerLabel;

    void unloadMenu();

    std::vector<ButtonPtr> buttons;
};

} // namespace Vandrel
