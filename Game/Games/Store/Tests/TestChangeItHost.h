#pragma once
// TestChangeItHost is a small screen of the tests' own that hosts the coin popup in its
// 2-D scene, as the store and the change-making test screen do: it loads the popup for a
// kid, names itself its store or test host, keeps its own UI scene while the popup is
// closed, passes its frames and keys to the popup while it is open, and counts the
// popup's end events and quit requests.

#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Store/ChangeItPopup.h"

#include <vector>

namespace Vandrel
{

class TestChangeItHost : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(TestChangeItHost)

public:
    TestChangeItHost(GameCharacter::Type kid, bool store);

    void load() override;
    void update(unsigned ms) override;
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& data) override;

    ChangeItPopupPtr popup;
    std::vector<ChangeItPopupEventArgs> endings;
    int quitRequests = 0;

private:
    void popupEnded(ChangeItPopupEventArgs const& args);

    const GameCharacter::Type kid;
    const bool store;
};

} // namespace Vandrel
