#pragma once
// MainMenuState is the title's home screen: the booth with the three kids idling, the
// play, micromods, badges and options icons, the spoken tour of the icons and quitting.
// It stays on the stack for the whole run and is rebuilt each time the story comes back
// to it.
//
// A chosen icon first says its line and acts when that line has finished or was stopped:
// play starts the story (the chapter picker is pushed over the menu), the other three
// open the window the menu owns. While a window is open the menu routes the keys to it;
// the window hands the input back through windowClosed. Home quits the title once its
// effect has finished, writing the title's exit record.

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/TitleLogEvent.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/InstructionsEventArgs.h"
#include "Vandrel/UI/UIContainer.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Vandrel
{

class BadgesWindow;
class MicromodsWindow;
class OptionsWindow;

class MainMenuState : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(MainMenuState)

public:
    // Writes the title's start record at once.
    MainMenuState();
    ~MainMenuState() override;

    void enter() override;
    void load() override;
    void update(unsigned ms) override;
    void begin() override;
    // Waits for the loader, closes an open window and lets go of the scene; safe twice.
    void exit() override;
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& event) override;

    // A window has hidden itself and given the input back.
    void windowClosed();
    // The options window has reset and saved the player: nothing more to do here.
    void eraseGame();

    // Builds the on-screen keys of `mask` (1 back, 2 A, 4 help, 8 pause) into `node`.
    void createHardwareEmulationButtonsForNode(std::vector<ButtonPtr>& buttons, NodePtr node, unsigned mask);
    // The scene root, the icons' node and container, and the four icons.
    void loadButtons();

    void playReleaseCallback(UIEventArgs const& args);
    void playMicromodsReleaseCallback(UIEventArgs const& args);
    void playBadgesReleaseCallback(UIEventArgs const& args);
    void playOptionsReleaseCallback(UIEventArgs const& args);
    void playAudioCallback(AudioEventArgs const& args);
    void playMicromodsAudioCallback(AudioEventArgs const& args);
    void playBadgesAudioCallback(AudioEventArgs const& args);
    void playOptionsAudioCallback(AudioEventArgs const& args);
    void menuPressCallback(UIEventArgs const& args);
    void playRolloffCallback(UIEventArgs const& args);
    void playBadgesRolloffCallback(UIEventArgs const& args);
    void playOptionsRolloffCallback(UIEventArgs const& args);
    void instructionsCallback(InstructionsEventArgs const& args);
    void instructionsEventCallback(InstructionsEventArgs const& args);
    void instructionsEventAudioCallback(AudioEventArgs const& args);
    void quitYesCallback(AudioEventArgs const& args);

    NodePtr menuRoot;
    // The active UI scene while no window is open.
    NodePtr iconsNode;
    // Play, micromods, badges, options: the highlight and tour container.
    UIContainerPtr iconContainer;
    // The icon chosen and not yet acted on: 0 none, 1 play, 2 micromods, 3 badges, 4 options.
    int selection;
    boost::shared_ptr<MicromodsWindow> micromodsWindow;
    boost::shared_ptr<BadgesWindow> badgesWindow;
    boost::shared_ptr<OptionsWindow> optionsWindow;
    ButtonPtr playButton;
    ButtonPtr micromodsButton;
    ButtonPtr badgesButton;
    ButtonPtr optionsButton;
    std::vector<ButtonPtr> menuHardwareButtons;
    std::vector<ButtonPtr> badgesHardwareButtons;
    std::vector<ButtonPtr> optionsHardwareButtons;
    std::vector<ButtonPtr> micromodsHardwareButtons;
    // Zoz, Zad and Rud, with one controller each in the same order.
    std::vector<CharacterPtr> characters;
    std::vector<CharacterControllerPtr> characterControllers;
    boost::shared_ptr<TitleLogEvent> titleLog;

    // The limit effect, followed on the handheld by the spoken hint when nothing is said.
    void wrongKey();
    // Achievement 1 and the hint effect, as every help key gives them.
    void helpKey();

protected:
    // On the tablet a record with a direction key is the menu's alone, even with the
    // pause key.
    bool isPauseRecord(Tovarin::Quenta::tButtonData2 const& event) const override;

private:
    // The icons take the highlight, the tour and the next, previous and select keys,
    // the first icon highlighted.
    void useIcons();
    // Icon i (0 play .. 3 options) was released: says its line, then acts.
    void choose(int icon);
    // The key handling of the open windows and of the menu itself.
    void micromodsKeys(unsigned mask);
    void badgesKeys(unsigned mask);
    void menuKeys(unsigned mask);
    void quit();
    // The developer menu over the main menu.
    void pushCheatMenu();
};

} // namespace Vandrel
