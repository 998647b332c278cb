/*
 * Runs a one-button question screen that counts button releases and unclaimed key presses. Loading
 * reads the questions and wires the button's release event to a counter; key events go to the base
 * game first, then to the quit question, then to the count. Exit closes the activity log and drops
 * the button.
 */
#include "TestMultipleChoiceGame.h"

#include "CButtonEventQueue.h"
#include "Vandrel/Framework/Application.h"

#include <boost/make_shared.hpp>

namespace Vandrel
{

const Rtti TestMultipleChoiceGame::RuntimeType("Vandrel.TestMultipleChoiceGame", &MultipleChoiceGame::RuntimeType);

namespace
{
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
const std::uint32_t PauseKey = 0x400;
// The tablet's on-screen back, help and pause keys.
const unsigned OnScreenKeys = 1 | 4 | 8;
} // namespace

TestMultipleChoiceGame::TestMultipleChoiceGame(const std::string& levelFile, int count)
    : levelFile(levelFile), count(count)
{
}

void TestMultipleChoiceGame::enter()
{
    activityLog = boost::make_shared<ActivityLogEvent>("TEST2", "", "1.1");
    activityLog->exitValue = 0;
    MultipleChoiceGame::enter();
}

void TestMultipleChoiceGame::load()
{
    LoadJsonData(levelFile, count);
    sceneManager.addSceneInfo("shared");
    answerButton = sceneButton("shared/check", false);
    answerButton->setPosition(handheldOffsetX + tFixed(230.0), handheldOffsetY - tFixed(90.0), tFixed(1.0));
    answerButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &TestMultipleChoiceGame::answerReleased);
    orthographicRoot->addChild(answerButton);
    loadQuitDialog();
    uiManager.setActiveUIScene(orthographicRoot, true);
    uiManager.touchEnabled = true;
    if (Application::isHalvix())
        setHardwareButtons(OnScreenKeys);
    MultipleChoiceGame::load();
}

void TestMultipleChoiceGame::exit()
{
    // The reset makes a repeated exit skip this block, so the log is closed once.
    if (activityLog)
    {
        activityLog->exit(ExitReason::Left);
        activityLog.reset();
    }
    unloadQuitDialog();
    // answer() dereferences this pointer, so call it only between load and exit.
    answerButton.reset();
    MultipleChoiceGame::exit();
}

void TestMultipleChoiceGame::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    MultipleChoiceGame::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    // A refused quit question falls through to the test below.
    if ((keys & kButtonHome) && !(keys & kButtonHint) && openQuitQuestion(quitAllowed))
        return;
    // Keys pressed together count once: 0x402 leaves 0x2 and adds one, while 0x400 alone leaves 0.
    if (keys & ~PauseKey)
    {
        ++unusedKeys;
        playWrongKey();
    }
}

void TestMultipleChoiceGame::answerReleased(UIEventArgs const&) { ++taps; }

} // namespace Vandrel
