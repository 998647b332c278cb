#pragma once
// OptionsWindow is the main menu's options pop-up: two spoken choices, erasing the game
// and the credits, and a back button. Erasing asks a spoken yes/no question in a dialog
// and, on yes, resets the player's progress and saves it at once. The credits scroll a
// tall picture up at 20 units a second behind two masks and start again from the top a
// second after reaching the end. The window takes part in the UI manager's spoken tour
// and answers keys it does not use with the wrong-key feedback.
//
// A choice's lead-in line must be heard out before the credits or the question appear;
// while it plays the window ignores its keys and close(). A lead-in stopped before its
// end gives the choices back instead, so the window never stays deaf.

#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/TiledBillboard.h"
#include "Vandrel/Shell/MenuWindow.h"
#include "Vandrel/UI/DialogBox.h"
#include "Vandrel/UI/InstructionsEventArgs.h"

#include "CButtonEventQueue.h"

namespace Vandrel
{

class OptionsWindow : public MenuWindow
{
public:
    // Where the credits' centre starts and ends its climb, in the tablet's layout.
    static constexpr int CreditsStartY = -1663;
    static constexpr int CreditsEndY = 1613;

    explicit OptionsWindow(MainMenuState* mainMenu);
    ~OptionsWindow() override;

    void load(VozidevUdevPlayer* player, SceneManager& scenes, UIManager* uiManager, AudioPlayer* audioPlayer);
    void loadButtons(SceneManager& scenes);
    void open();
    // Backs out of the question, else ends the credits, else closes the window; nothing
    // while a choice's lead-in plays.
    void close() override;
    // Every frame while open: scrolls the credits on the game's clock.
    void update(unsigned ms);
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& event);

    void showCredits();
    void hideCredits();

    void menuPressCallback(UIEventArgs const& args);
    void eraseGamePressCallback(UIEventArgs const& args);
    void creditsPressCallback(UIEventArgs const& args);
    void creditsPressAudioCallback(AudioEventArgs const& args);
    void newGameDialogOpenCallback(AudioEventArgs const& args);
    void newGameCallbackPt2(AudioEventArgs const& args);
    void newGameDialogCloseCallback(DialogEventArgs const& args);
    void instructionsCallback(InstructionsEventArgs const& args);
    void newGameCallbackPt3(InstructionsEventArgs const& args);
    void instructionsAudioCallback(AudioEventArgs const& args);
    void hardwareButtonReleasedCallback(UIEventArgs const& args);

    // Erase game, then credits: the window's highlight and tour container.
    UIContainerPtr optionsContainer;
    SpritePtr title;
    SpritePtr creditsBackground;
    SpritePtr creditsMask;
    SpritePtr creditsMask2;
    ButtonPtr eraseGameButton;
    ButtonPtr creditsButton;
    TiledBillboardPtr creditsText;
    SpritePtr frame;
    DialogBoxPtr newGameDialog;
    bool dialogShown;
    bool creditsShown;
    // Distance climbed, 0 to the whole climb.
    tFixed creditsScroll;
    bool dialogIntroRunning;
    bool choicePending;
    unsigned creditsPause;
    ButtonPtr helpButton;
    // The tablet's two pause keys: on the question and in the window.
    ButtonPtr dialogPauseButton;
    ButtonPtr pauseButton;

private:
    // The credits' centre (a billboard's place) at height `y`, depth `z`.
    void placeCredits(int y, tFixed z);
    void showCreditsParts(bool show);
    // The title, the two choices and the help key.
    void showChoices(bool show);
    // The choices take the highlight, the tour and the keys again; the first is lit.
    void useChoices();
    void bindTour(void (OptionsWindow::*handler)(InstructionsEventArgs const&));
    // A lead-in stopped before its end: the choices answer again.
    void leadInStopped();
    // The question's introduction or its tour has ended: the question answers touches.
    void dialogIntroEnded();
    ButtonPtr addKey(Node& parent, int tag);
    void speakChoice(const char* line, void (OptionsWindow::*handler)(AudioEventArgs const&));
};

} // namespace Vandrel
