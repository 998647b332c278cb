// The fill games' hints, how-to-play and quit question: the hint key's three levels
// (the question again, the tutorial module or the counting hint, the demonstration),
// the pump hint, the demonstration every kid gives, and the spoken quit question.

#include "Vandrel/Fill/FillGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CAppManager.h"
#include "CSystemData.h"

#include <boost/make_shared.hpp>

#include <iostream>

namespace Vandrel
{

namespace
{

const char* const HalfSecond = "half_second_silence.ogg";
const char* const QuarterSecond = "quarter_second_silence.ogg";
const char* const TutorialModule = "MN_Tutorials.swf";

// The counting hint's lines at level 2, sublevel 4, ending where it stops.
const char* const FracHintSpeech[] = {"KVB_BN_0407.ogg", "KVB_BN_0409.ogg", "KVB_BN_0410.ogg", HalfSecond};

// Both the start and the end of the hint's blinking act on a number node's first
// controller, which the kids attach.
ControllerPtr firstController(const boost::shared_ptr<Node>& node)
{
    return node && node->getControllerQuantity() > 0 ? node->getController(0) : ControllerPtr();
}

} // namespace

// Hints.

void FillGameState::playHint()
{
    hintActive = true;
    hintLevel = (hintLevel + 1) % 3;
    responseStage = 0;
    if (hintLevel == 0)
        kit.say({kHintSound}, AudioEvent::fromMethod(this, &FillGameState::questionPromptAudioCallback));
    else if (hintLevel == 1 && roundLevel < 2)
    {
        // The clock jumps over the tutorial: the frame time and the quiet spell start again.
        lastFrameMs = 0;
        idleHint.restartAtNextUpdate();
        playBaseTutorial();
    }
    else if (hintLevel == 1)
    {
        hintStep = 0;
        std::vector<std::string> lines = {kHintSound};
        if (roundSublevel == 4)
            lines.push_back("KVB_BN_0406.ogg");
        else
        {
            static const char* const bySublevel[] = {"KVB_BN_0401.ogg", "KVB_BN_0403.ogg", "KVB_BN_0404.ogg",
                                                     "KVB_BN_0405.ogg"};
            lines.push_back("KVB_BN_0400.ogg");
            if (roundSublevel >= 0 && roundSublevel < 4)
                lines.push_back(bySublevel[roundSublevel]);
            lines.push_back("KVB_BN_0402.ogg");
        }
        countingFrom = int(lines.size());
        // One number line a slot; the count stops at its end line, at the list's end or at
        // the last slot, then the question is asked again.
        for (unsigned slot = 0; slot < numberLabels.size(); ++slot)
        {
            std::string name = slot < 4 ? FracHintSpeech[slot] : HalfSecond;
            if (roundSublevel != 4)
                name = levelData["number_speech"][unsigned(roundLevel)][unsigned(roundSublevel)][slot].asString();
            if (name == HalfSecond || name.empty())
                break;
            lines.push_back(name);
        }
        lines.push_back(QuarterSecond);
        kit.say(lines, this, &FillGameState::hint2AudioCallback);
    }
    else
        kit.say({kHintSound}, AudioEvent::fromMethod(this, &FillGameState::howToPlayAudioCallback));
}

void FillGameState::hint2AudioCallback(AudioEventArgs const& args)
{
    const auto blink = [this](int slot, bool on)
    {
        if (slot >= 0 && slot < int(numberLabels.size()))
            if (ControllerPtr blinking = firstController(numberLabels[std::size_t(slot)]))
                on ? blinking->play() : blinking->stop();
    };
    if (args.status == AudioEventArgs::ItemFinished)
    {
        // hintStep counts the lines of the count begun, the closing line's too: the
        // label of the slot spoken now blinks, the one before stops.
        const int begun = kit.itemsHeard() - countingFrom;
        if (begun < 0)
            return;
        blink(begun - 1, false);
        // The closing line, the list's last, has no slot.
        if (!audioPlayer->getSpeechAtIndex(unsigned(kit.itemsHeard() + 1)).empty())
            blink(begun, true);
        hintStep = begun + 1;
        return;
    }
    if (args.status == AudioEventArgs::Finished)
        questionPromptAudioCallback(args);
    else if (args.status == AudioEventArgs::Stopped)
        for (int slot = 0; slot < int(numberLabels.size()); ++slot)
            blink(slot, false);
}

void FillGameState::givePumpHint(const char* line, const char* fillLine, std::size_t overlay, int flag)
{
    if (phase() != Waiting || !pumpHintWanted || pumpHintHeard)
        return;
    kit.say({line, fillLine}, AudioPlayer::AudioEvent::fromMethod(this, &FillGameState::pumpHintAudioCallback));
    pumpHintWanted = false;
    pumpHintHeard = true;
    hintActive = true;
    pumpHintOverlay = overlay;
    pumpHintFlag = flag;
    showOverlay(overlay, true);
}

void FillGameState::pumpHintAudioCallback(AudioEventArgs const& args)
{
    // A line cut short (a fill's response replaced it) hides FILL's highlight too, or it
    // would stay up for the rest of the visit.
    showOverlay(pumpHintOverlay, false);
    showOverlay(5, args.status == AudioEventArgs::ItemFinished);
    if (!args.ended())
        return;
    hintActive = false;
    if (args.status == AudioEventArgs::Finished)
        player->setTutorialPlayed(Tutorials::Type(pumpHintFlag), true);
}

void FillGameState::idleHintAudioCallback(AudioEventArgs const&)
{
    idleHint.restart();
    stylus.setShown(false);
}

void FillGameState::playBaseTutorial()
{
    const int base = levelData["number_base"][unsigned(roundLevel)][unsigned(roundSublevel)].asInt();
    const std::string vars = std::string(roundLevel == 0 ? "tutorialId=MN.1.1" : "tutorialId=MN.1.11") +
                             "&myNum=" + std::to_string(base + targetIndex);
    const std::string path = std::string(CSystemData::Instance()->GetBaseTutorialPath()) + TutorialModule;
    std::cout << "tutorialPath: " << path << ", swfName: " << TutorialModule << ", vars: " << vars << std::endl;
    std::string parameters = vars; // read by PushApp before it returns
    CAppManager::Instance()->EnableInactivity(false);
    CAppManager::Instance()->PushApp(Glib::ustring(path), parameters.empty() ? nullptr : &parameters);
    CAppManager::Instance()->EnableInactivity(true);
}

void FillGameState::loadHTP()
{
    sceneManager.addSceneInfo("shared");
    stylus.build(sceneSprite("shared/stylus.png"), Vector3<tFixed>(tFixed(28), tFixed(22), tFixed(2)),
                 Vector3<tFixed>(handheldOffsetX + tFixed(150), handheldOffsetY + tFixed(150), tFixed(-1)),
                 orthographicRoot);
    guideNode = stylus.node();
    stylusMover = stylus.mover();
    static const char* const overlays[] = {"pump_up.png", "fill_up.png", "reset_up.png",
                                           "pump_hi.png", "fill_hi.png", "reset_hi.png"};
    for (const char* image : overlays)
    {
        boost::shared_ptr<Node> overlay = spriteNode(gfxFolder + "/" + image);
        overlay->cullMode = Spatial::CullHidden;
        overlay->setPosition(handheldOffsetX, handheldOffsetY, tFixed());
        orthographicRoot->addChild(overlay);
        howToPlayOverlays.push_back(overlay);
    }
    for (unsigned j = 0; j < 3; ++j)
    {
        const NRX::Value place = levelData["button_data"][j];
        boost::shared_ptr<Node> target = boost::make_shared<Node>();
        target->movePosition(handheldOffsetX + tFixed(place["x"].asInt()), handheldOffsetY + tFixed(place["y"].asInt()),
                             tFixed(1.1f));
        guideTargets.push_back(target);
        orthographicRoot->addChild(target);
    }
}

void FillGameState::showOverlay(std::size_t index, bool shown)
{
    if (index < howToPlayOverlays.size())
        show(howToPlayOverlays[index], shown);
}

void FillGameState::unloadHTP()
{
    showing.stop();
    stylus.release();
    guideNode.reset();
    stylusMover.reset();
    howToPlayOverlays.clear();
    guideTargets.clear();
}

bool FillGameState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }
void FillGameState::howToPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    kit.steps.go(Demonstrating);
    showing.start(*audioPlayer, demonstrationSteps());
}

std::vector<DemonstrationStep> FillGameState::buttonDemonstration(const std::vector<std::vector<std::string>>& lines)
{
    typedef StylusGuide::ArrivalEvent Arrival;
    void (FillGameState::*const arrivals[3])(boost::shared_ptr<Object>) = {
        &FillGameState::stylusArrivePump, &FillGameState::stylusArriveFill, &FillGameState::stylusArriveReset};
    const auto overlay = [this](std::size_t i)
    { return i < howToPlayOverlays.size() ? howToPlayOverlays[i] : nullptr; };
    std::vector<DemonstrationStep> steps(lines.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i].line = lines[i];
    if (steps.size() != 5)
    {
        Debug::write("FillGameState: a demonstration needs five lines\n", DebugLevel::Warning);
        return steps;
    }
    steps[0].hides.assign(unitFigures.begin(), unitFigures.end());
    steps[0].hides.insert(steps[0].hides.end(), keyNodes.begin(), keyNodes.end());
    for (std::size_t i = 0; i < 3; ++i)
        steps[0].shows.push_back(overlay(i));
    // Steps 2, 4 and 5 tap PUMP, FILL and RESET.
    const std::size_t tapping[3] = {1, 3, 4};
    for (std::size_t button = 0; button < 3; ++button)
    {
        DemonstrationStep& step = steps[tapping[button]];
        if (button > 0)
            step.hides.push_back(overlay(2 + button));
        if (button < guideTargets.size())
            step.stylus = guideTargets[button];
        step.pressed.push_back(overlay(3 + button));
        step.tapped += Arrival::fromMethod<FillGameState>(this, arrivals[button]);
    }
    return steps;
}

void FillGameState::stylusArriveFill(boost::shared_ptr<Object>) { playQuietWav("h_SX_FillButtonPressedSfx_6.wav"); }

void FillGameState::askAfterFirstDemonstration(int flag)
{
    kit.say({HalfSecond}, AudioEvent::fromMethod(this, &FillGameState::questionPromptAudioCallback));
    player->setTutorialPlayed(Tutorials::Type(flag), true);
}

void FillGameState::holdUntilFirstQuestion()
{
    stopHint();
    kit.steps.go(Asking);
    if (keyNodes.size() > 3 && keyNodes[0] && keyNodes[3])
    {
        keyNodes[0]->cullMode = Spatial::CullHidden;
        keyNodes[3]->cullMode = Spatial::CullNever;
    }
}

// The quit question.

void FillGameState::loadQC()
{
    quitAsk.load(orthographicRoot);
    if (Application::isHalvix())
        setHardwareButtons(12);
}

void FillGameState::unloadQC()
{
    quitAsk.unload();
    releaseKeys();
}

void FillGameState::PlayQuitConfirmationSpeech()
{
    if (quitAsk.open())
        idleHint.restart();
}

void FillGameState::quitClosing(bool yes)
{
    // Until the answer has been heard the home key and the stage advance wait; after yes
    // for good.
    goingOut = true;
    idleHint.restart();
    if (!yes)
        return;
    quitChosen = true;
    closeActivity(ExitReason::Quit);
}

} // namespace Vandrel
