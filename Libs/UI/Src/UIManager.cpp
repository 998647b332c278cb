/*
 * Turns touch and button input into calls on interface elements and runs a spoken instruction
 * tour. A touch is bound at press time to the topmost element under it, and that element receives
 * the rest of the touch until it is released or lost. Buttons move a highlight through a container
 * or select the current element. The tour steps through its own container, speaking and blinking
 * for one element at a time, and relies on repeated calls to updateUIInstructions() to advance.
 */
#include "Vandrel/UI/UIManager.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BlinkController.h"

#include <cstdint>
#include <limits>

namespace Vandrel
{

namespace
{

const unsigned BlinkPeriodMs = 250;

std::int32_t worldZ(const Spatial& spatial) { return spatial.worldTransform.getTranslation().z.raw(); }

} // namespace

UIManager::UIManager()
    : audioPlayer(nullptr), nextMask(2), prevMask(1), selectMask(16), lastTouchState(0), lastTouchX(0), lastTouchY(0),
      instructionsRunning(false), buttonsEnabled(true), touchEnabled(true)
{
}

UIManager::~UIManager() = default;

// Hides the old scene before showing the new one, so passing the same scene again leaves it
// visible. A touch held in the old scene is lost, not released.
void UIManager::setActiveUIScene(NodePtr scene, bool hidePrevious)
{
    if (hidePrevious && activeScene)
        activeScene->cullMode = Spatial::CullHidden;
    activeScene = scene;
    if (activeScene)
        activeScene->cullMode = Spatial::CullNever;
    letGoOfTouched();
}

void UIManager::setActiveHighlightContainer(UIContainerPtr container)
{
    if (highlightContainer)
        if (const UIBasePtr highlighted = highlightContainer->getCurrent())
            highlighted->onUnHighlight();
    highlightContainer = container;
    // Nothing is highlighted at first; the next step decides where the highlight begins.
    if (highlightContainer)
        highlightContainer->current = -1;
}

// Drops the references without calling handlers: a touched element gets neither a release nor a
// touch-lost call.
void UIManager::clear()
{
    activeScene.reset();
    touched.reset();
    instructing.reset();
    highlightContainer.reset();
    instructionContainer.reset();
    blinkController.reset();
}

// Touch -------------------------------------------------------------------------------

void UIManager::processTouch(const Ray<tFixed>& ray, int state)
{
    if (touchEnabled)
    {
        // The previous state tells a press from a move: 0 then 1 is a press, 1 then 1 a move, 1
        // then 0 a release.
        if (state == 0)
            doTouchRelease(ray);
        else if (lastTouchState != 0)
            doTouchMove(ray);
        else
            doTouchPress(ray);
    }
    // Kept while touch is off, so a touch begun then never presses anything.
    lastTouchState = state;
    lastTouchX = ray.screenX;
    lastTouchY = ray.screenY;
}

void UIManager::touchLost()
{
    letGoOfTouched();
    // Makes the next non-zero state count as a new press.
    lastTouchState = 0;
}

// Ends the touch early: an element with `releaseAnywhere` gets a normal release at the last known
// position, others are told that the touch is lost. `lastTouchState` stays as it is, so the rest
// of the same touch presses nothing new.
void UIManager::dropTouched()
{
    if (!touched)
        return;
    // Held here: the drop may switch the scene.
    const UIBasePtr element = touched;
    touched.reset();
    if (element->releaseAnywhere)
        element->onRelease(lastTouchX, lastTouchY);
    else
        element->onTouchLost();
}

void UIManager::letGoOfTouched()
{
    if (!touched)
        return;
    touched->onTouchLost();
    touched.reset();
}

void UIManager::doTouchPress(const Ray<tFixed>& ray)
{
    if (!activeScene)
        return;
    touched = rayVSscene(activeScene, ray, UIBasePtr());
    if (touched)
        touched->onPress(ray.screenX, ray.screenY);
}

void UIManager::doTouchMove(const Ray<tFixed>& ray)
{
    // No new element is picked up during a move, so sliding onto a neighbour does not press it.
    if (!touched)
        return;
    if (touched->worldBound->isIntersecting(ray))
        touched->onRollOn(ray.screenX, ray.screenY);
    else
        touched->onRolloff(ray.screenX, ray.screenY);
}

void UIManager::doTouchRelease(const Ray<tFixed>& ray)
{
    if (!touched)
        return;
    // Held here: a handler may switch the scene, which lets go of `touched`.
    const UIBasePtr element = touched;
    touched.reset();
    // Let go outside its bound, an element without `releaseAnywhere` gets no call here.
    if (element->releaseAnywhere || element->worldBound->isIntersecting(ray))
        element->onRelease(ray.screenX, ray.screenY);
}

// Searches depth first, skipping branches whose bound the ray misses, and carries the best element
// so far through the recursion. Depths thus compete across the whole tree: after a hit at z 5,
// another at 5 replaces it and one at 3 does not.
UIBasePtr UIManager::rayVSscene(const SpatialPtr& spatial, const Ray<tFixed>& ray, UIBasePtr best) const
{
    if (!spatial->isDerived(Node::RuntimeType))
        return best; // geometry and sprites are pictures, never touched on their own
    const BoundingVolume& bound = *spatial->worldBound;
    if (!bound.alwaysHit && !bound.isIntersecting(ray))
        return best;
    if (spatial->isDerived(UIBase::RuntimeType))
    {
        // An element is touched as a whole: its children are not searched.
        const UIBasePtr element = boost::static_pointer_cast<UIBase>(spatial);
        // With no candidate yet this is the lowest possible depth, so the first active hit is
        // accepted.
        const std::int32_t bestZ = best ? worldZ(*best) : std::numeric_limits<std::int32_t>::min();
        return element->isActive() && worldZ(*element) >= bestZ ? element : best;
    }
    const Node& node = static_cast<const Node&>(*spatial);
    const int count = node.getChildQuantity();
    for (int i = 0; i < count; ++i)
    {
        const SpatialPtr child = node.getChild(i);
        if (!child || child->cullMode == Spatial::CullHidden)
            continue;
        // Later candidates of equal z win: they are drawn over the earlier ones.
        if (UIBasePtr found = rayVSscene(child, ray, best))
            best = found;
    }
    return best;
}

// Buttons -----------------------------------------------------------------------------

void UIManager::processButton(unsigned long buttons)
{
    if (!buttonsEnabled)
        return;
    // One action per call, with next before previous before select. No earlier button state is
    // kept, so a button still set in the next call acts again.
    if (buttons & nextMask)
        highlightNext();
    else if (buttons & prevMask)
        highlightPrev();
    else if (buttons & selectMask)
        select();
}

void UIManager::moveHighlight(void (UIContainer::*step)())
{
    if (!highlightContainer)
        return;
    // The old element has to be told before the step, which changes what getCurrent() returns. At
    // the end of a list that does not wrap, the same element is unhighlighted and highlighted
    // again.
    if (const UIBasePtr old = highlightContainer->getCurrent())
        old->onUnHighlight();
    ((*highlightContainer).*step)();
    if (const UIBasePtr now = highlightContainer->getCurrent())
        now->onHighlight();
}

void UIManager::highlightNext() { moveHighlight(&UIContainer::iterateNext); }

void UIManager::highlightPrev() { moveHighlight(&UIContainer::iteratePrevious); }

void UIManager::setHighlight(int index)
{
    if (!highlightContainer)
        return;
    if (const UIBasePtr old = highlightContainer->getCurrent())
        old->onUnHighlight();
    // An index outside the container, such as -1, leaves nothing highlighted.
    highlightContainer->current = index;
    if (const UIBasePtr now = highlightContainer->getCurrent())
        now->onHighlight();
}

void UIManager::select()
{
    if (!highlightContainer)
        return;
    if (const UIBasePtr current = highlightContainer->getCurrent())
        current->onSelect();
}

// Instruction tour --------------------------------------------------------------------

AudioPlayer& UIManager::speech() const
{
    Debug::assertion(audioPlayer != nullptr, "Instruction tour without an audio player");
    return *audioPlayer;
}

void UIManager::fireInstructions(int state) { instructionsEvent(InstructionsEventArgs{state}); }

void UIManager::present()
{
    if (!instructing)
        return;
    speech().playSpeech(instructing->instructionSpeech);
    attachBlinkController();
}

void UIManager::attachBlinkController()
{
    if (!instructing || !blinkController)
        return;
    // A running tour's resume finds it still attached: it only starts over there.
    if (!blinkController->getObject())
    {
        // The end mode follows the target's resting state: a highlight picture ends hidden, the
        // element itself ends shown.
        if (instructing->highlightGeo)
        {
            blinkController->endMode = BlinkController::EndHidden;
            instructing->highlightGeo->addController(blinkController);
        }
        else
        {
            blinkController->endMode = BlinkController::EndShown;
            instructing->addController(blinkController);
        }
    }
    blinkController->restart();
}

void UIManager::removeBlinkControler()
{
    if (!instructing || !blinkController)
        return;
    blinkController->stop();
    // Detached from whatever holds it, in case the element's highlight picture was
    // replaced while it blinked.
    if (const ObjectPtr holder = blinkController->getObject())
        holder->removeController(blinkController);
}

void UIManager::startInstructions()
{
    if (!instructionContainer)
        return;
    if (!blinkController)
        blinkController.reset(new BlinkController(BlinkPeriodMs));
    // A restart must detach the blink from the old element, or attachBlinkController() would find
    // it held and merely restart it there.
    if (instructionsRunning)
        removeBlinkControler();
    else
        instructionsRunning = true;
    instructionContainer->current = 0;
    instructing = instructionContainer->getCurrent();
    present();
    fireInstructions(InstructionsEventArgs::Started);
}

void UIManager::updateUIInstructions()
{
    if (!instructionsRunning || !instructionContainer)
        return;
    if (speech().isSpeechPlaying())
        return;
    // Saved to recognise the end: three wrapping elements go 0, 1, 2, then 0 and stop; a lone
    // element stops after its first speech.
    const int before = instructionContainer->current;
    instructionContainer->iterateNext();
    // Wrapped past the last element, or a list that does not wrap stopped advancing.
    if (instructionContainer->current == 0 || instructionContainer->current == before)
    {
        stopInstructions();
        return;
    }
    // Done before `instructing` changes, since an empty one makes the removal return early and
    // leaves the blink on the old element.
    removeBlinkControler();
    instructing = instructionContainer->getCurrent();
    present();
    fireInstructions(InstructionsEventArgs::Next);
}

// Keeps `instructing`, so resumeInstructions() can present the same element again.
void UIManager::stopInstructions()
{
    instructionsRunning = false;
    speech().stopSpeech();
    removeBlinkControler();
    fireInstructions(InstructionsEventArgs::Stopped);
}

void UIManager::resumeInstructions()
{
    instructionsRunning = true;
    // Plays the element's speech again and restarts its blink, attaching it again only
    // when a stop took it away.
    present();
}

} // namespace Vandrel
