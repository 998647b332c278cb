#pragma once
// UIManager is the input router of one screen, held by value in its game state. It
// hit-tests each touch against the active UI scene and keeps the element it found for
// the whole touch; it moves a highlight through a container with the hardware buttons;
// and it runs instruction tours that speak each element of a container in turn while
// making it (or its highlight picture) blink.
//
// Hit test: from the active scene it descends only into visible nodes whose world bound
// is hit (or has alwaysHit), never into an element; among the active elements hit, the
// largest world z wins, the later one in depth-first order on a tie.
//
// Frame thread only. All fields are public: screens set the masks and flags directly.

#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Ray.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/UI/InstructionsEventArgs.h"
#include "Vandrel/UI/UIBase.h"
#include "Vandrel/UI/UIContainer.h"

namespace Vandrel
{

class AudioPlayer;
class BlinkController;

class UIManager
{
public:
    UIManager();
    ~UIManager();

    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void setAudioPlayer(AudioPlayer* player) { audioPlayer = player; }
    // Shows the new scene (cull mode 2), hides the old one when asked, and drops the
    // touch in progress after showing its element's released picture. An empty scene
    // switches touch off.
    void setActiveUIScene(NodePtr scene, bool hidePrevious);
    // Unhighlights the old container's element; the new one starts with none current.
    void setActiveHighlightContainer(UIContainerPtr container);
    void setActiveInstructionContainer(UIContainerPtr container) { instructionContainer = container; }
    // Drops the scene, touch, containers and blink controller; masks, flags, the audio
    // player and the event's delegates stay.
    void clear();

    // One touch sample; state 0 means the finger has left the screen.
    void processTouch(const Ray<tFixed>& ray, int state);
    // The touch in progress ended unseen (its release was dropped with the input queue,
    // or the finger left a paused screen): its element shows its released picture and is
    // forgotten, and the next sample that is down presses.
    void touchLost();
    // The touch in progress ends where the finger last was, though the finger may still be
    // down (a dialog opens over it, the game is suspended): a drag piece gets its drop there,
    // as from a lift, and anything else shows released. The rest of that touch presses
    // nothing.
    void dropTouched();
    // One button word: next, else previous, else select, by the masks.
    void processButton(unsigned long buttons);
    // Once per frame: moves the tour on once no speech plays.
    void updateUIInstructions();

    void highlightNext();
    void highlightPrev();
    // No range check: an index outside the list highlights nothing.
    void setHighlight(int index);
    void select();

    void startInstructions();
    void stopInstructions();
    void resumeInstructions();

    Event<void, InstructionsEventArgs const&> instructionsEvent;
    UIBasePtr touched;
    UIBasePtr instructing;
    NodePtr activeScene;
    UIContainerPtr highlightContainer;
    UIContainerPtr instructionContainer;
    boost::shared_ptr<BlinkController> blinkController;
    // Raw: the game state owns the audio player and outlives its UI manager's use of it.
    AudioPlayer* audioPlayer;
    unsigned nextMask;
    unsigned prevMask;
    unsigned selectMask;
    int lastTouchState;
    // Where the last touch sample was, in screen pixels.
    int lastTouchX;
    int lastTouchY;
    bool instructionsRunning;
    bool buttonsEnabled;
    bool touchEnabled;

private:
    void doTouchPress(const Ray<tFixed>& ray);
    void doTouchMove(const Ray<tFixed>& ray);
    void doTouchRelease(const Ray<tFixed>& ray);
    // The touched element shows released and the rest of its touch presses nothing.
    void letGoOfTouched();
    UIBasePtr rayVSscene(const SpatialPtr& spatial, const Ray<tFixed>& ray, UIBasePtr best) const;

    // Moves the highlight with `step` between unhighlighting and highlighting.
    void moveHighlight(void (UIContainer::*step)());
    // Plays the element's speech and makes it blink.
    void present();
    void attachBlinkController();
    void removeBlinkControler();
    AudioPlayer& speech() const;
    void fireInstructions(int state);
};

} // namespace Vandrel
