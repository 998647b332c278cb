#pragma once
// VozidevUdevGameState is the base of every product screen. On top of GameState it keeps
// the pointer to the run's player record and the device's screen offset, sequences the
// story through the player's play stage (gotoGameStage, AdvanceToNextGameStage), saves
// the record whenever the screen is left, opens modal dialogs, says numbers aloud, and
// shows the badge and "Level Up" pop-ups one after another, the tablet's on-screen keys
// and the tablet's pause picture.
//
// Pictures the title lacks never end the game: sceneSprite, sceneCharacter and
// sceneButton report a missing name once and return an empty pointer, which the screen
// leaves out of its scene. A missing sound stays fatal (the audio player's rule).

#include "Vandrel/Framework/BadgePopUpController.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/Shell/AchievementPopUps.h"
#include "Vandrel/Shell/AchievementWindow.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/DialogBox.h"
#include "Vandrel/UI/UIEventArgs.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace Vandrel
{

class ScreenKit;
class VozidevUdevPlayer;

class VozidevUdevGameState : public GameState, public AchievementPopUps
{
    VANDREL_GAME_STATE_TYPE(VozidevUdevGameState)

public:
    VozidevUdevGameState();
    ~VozidevUdevGameState() override;

    void enter() override;
    // Builds the on-screen keys and the pause picture, then marks the state loaded:
    // a derived screen builds its own scene first and calls this last.
    void load() override;
    // Ticks the screen's kit (useKit), then pops once the pop-ups asked for before have
    // all been shown.
    void update(unsigned ms) override;
    void begin() override;
    // Saves the player record, then releases pop-ups, keys and pause picture.
    void exit() override;
    void suspend() override;
    void resume() override;
    void setupLoadingScreen(boost::shared_ptr<Node> root) override;
    // The pause key's press (0x400) suspends the application, then the base handling runs.
    // Key records from the keys and the button queue that press it stop before this
    // handler (isPauseRecord); a record handed here straight on still pauses.
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override;
    // The keys that went down with this record, not those held from before; a record that
    // names no change (an on-screen key's) presses all its keys.
    static std::uint32_t keysPressed(Tovarin::Quenta::tButtonData2 const& button);
    // Waits for queued pop-ups before popping.
    void popGameState() override;

    // `settle` runs as the screen is left, before its audio stops. Stopping drops every
    // completion delegate uncalled, so whatever waits for a line's end is told here. The
    // key returned takes it back (forgetLeaving), as its owner goes before the screen.
    int whenLeaving(std::function<void()> settle);
    void forgetLeaving(int key);
    // The screen pops itself as soon as it begins again: a leave decided while it was
    // being covered by another screen.
    void leaveWhenBack();

    // Builds the screen of the player's play stage and puts it in place.
    void gotoGameStage();
    void incrementGameStage();
    void AdvanceToNextGameStage();
    // The child said "yes" to the quit question: the yes's own pop is all that is left, so
    // no confirmation, line end or timer of the screen moves the story on any more.
    void confirmQuit() { quitConfirmed = true; }
    // False once the quit is confirmed, which the log is told. A screen asks before it
    // writes the play stage or leaves for the next stage; the three above ask themselves.
    bool storyMayMoveOn() const;

    void OpenModalDialog(DialogBoxPtr dialog);
    void CloseModalDialog();

    // Britain (2) and Australia (3), whose recordings say "maths" and "nought": true for
    // those locale country codes.
    static bool britishEnglish(int country);

    // Appends the speech files that say n; `ending` picks the sentence-final
    // recordings (0 to 60 only).
    static void fillNumberAudioList(int n, std::vector<std::string>& list, bool ending);

    // The answer to a key this screen has no use for: the limit effect and, on the
    // handheld while nothing is being said and `speak` allows, the line saying so.
    void playWrongKey(bool speak = true);

    void showAchievementWindow(std::string const& text, bool fromTop, AchievementWindow::Type type) override;
    bool isAchievementWindowVisible() const;
    void achievementWindowCallback(BadgePopUpController::BadgePopUpEventArgs const& args);

    void createHardwareEmulationButtons();
    // The on-screen key `tag` (1 back, 2 A, 4 help, 8 pause) at its place in the 2-D
    // root, sending its key to processButtonEvent when released; empty for a key this
    // model has not or whose pictures the title lacks.
    ButtonPtr createHardwareEmulationButton(int tag);
    void setHardwareButtons(unsigned mask);
    void showHardwareButtons(bool show);
    void HardwareButtonReleasedCallback(UIEventArgs const& args);
    void addPauseOverlay();
    void pauseGame();

    // The title's pictures, or an empty pointer (reported once per name) when it lacks one.
    SpritePtr sceneSprite(const std::string& name);
    // The title's picture `name` at its layout place, added to `parent`; empty (reported
    // once, nothing added) when the title lacks it.
    SpritePtr addSceneSprite(const std::string& name, const boost::shared_ptr<Node>& parent);
    CharacterPtr sceneCharacter(const std::string& name, bool flip);
    // The title's character `name` with a controller of its own (`controller`), idling on
    // `idle` (none: "") and playing when `playing`; empty (reported once) when the title
    // lacks it.
    CharacterPtr startedCharacter(const std::string& name, const std::string& idle, CharacterControllerPtr& controller,
                                  bool playing = true);
    ButtonPtr sceneButton(const std::string& baseName, bool withHighlight);
    // Registers a scene the title has; one it lacks is reported and left out (its
    // pictures then report themselves missing), and false returned.
    bool addTitleScene(const std::string& scene);
    // The kid's on-screen back button ("shared/<kid>_Back_default.png"), top left at `depth`
    // in the 2-D root, which asks the quit question as the home key does; empty when the
    // title lacks its pictures.
    ButtonPtr loadBackButton(const std::string& kidName, tFixed depth);

    // The run's record, owned by VozidevUdevPlayer for the whole run.
    VozidevUdevPlayer* player;

protected:
    // The screen's own kit, ticked at the start of each of the screen's frames, so that
    // it stands still while the screen is paused or covered.
    void useKit(ScreenKit& kit) { tickedKit = &kit; }
    // Slides a queued pop-up in with the sound of its kind.
    void startPopUp(const boost::shared_ptr<Node>& popUp);
    // Lets go of the on-screen keys and of their callbacks into this screen.
    void releaseKeys();
    // The pause key, alone or with others.
    bool isPauseRecord(Tovarin::Quenta::tButtonData2 const& button) const override;

    boost::shared_ptr<Node> pauseOverlay;

public:
    std::vector<ButtonPtr> emulationButtons;

protected:
    std::uint32_t hardwareButtonMask;
    bool pauseOverlayShown;
    // Where the tablet's pause picture stands; a screen whose dialogs stand higher sets it
    // before load, because the picture is built on the loader thread.
    tFixed pauseOverlayDepth;

public:
    bool tutorialReturn;
    // Set once the child has chosen to leave: touches stay off until the screen has gone,
    // whatever the screen's own lines turn back on as they end.
    bool leaving;
    tFixed screenOffsetX;
    tFixed screenOffsetY;
    tFixed handheldOffsetX;
    tFixed handheldOffsetY;

    // What tests and scripts read of a screen's engine state, read-only: its audio player
    // (made by the first enter), whether it is paused, the 2-D root its pictures hang
    // from, and where the handheld's screen stands in that root.
    AudioPlayer& audio() const { return *audioPlayer; }
    bool isPaused() const { return paused; }
    const boost::shared_ptr<Node>& screenRoot() const { return orthographicRoot; }
    tFixed handheldX() const { return handheldOffsetX; }
    tFixed handheldY() const { return handheldOffsetY; }
    // Its touch and key routing (the scene taking touches, the highlight, the tour), its
    // title's pictures and characters, whether a modal dialog holds it and which, its
    // on-screen keys, the tablet's pause picture, whether it is coming back from a
    // tutorial, and the game time of its last frame.
    const UIManager& ui() const { return uiManager; }
    const SceneManager& scenes() const { return sceneManager; }
    bool isModal() const { return modal; }
    const boost::shared_ptr<Node>& modalScene() const { return modalRoot; }
    const std::vector<ButtonPtr>& onScreenKeys() const { return emulationButtons; }
    const boost::shared_ptr<Node>& pausePicture() const { return pauseOverlay; }
    bool returningFromTutorial() const { return tutorialReturn; }
    std::uint32_t frameTime() const { return lastFrameTime; }

    // Moves the key highlight to element `index` of the screen's highlight list.
    void highlightElement(int index) { uiManager.setHighlight(index); }

protected:
    boost::shared_ptr<Node> popUpLayer;
    std::queue<boost::shared_ptr<Node>> popUpQueue;
    bool deferredPop;

private:
    // Raw: a member of the derived screen, which lives as long as this base.
    ScreenKit* tickedKit = nullptr;
    std::vector<std::pair<int, std::function<void()>>> leavingSettlers;
    int lastLeavingKey;
    bool popWhenBack;
    bool quitConfirmed = false;
};

} // namespace Vandrel
