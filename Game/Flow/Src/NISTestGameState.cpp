#include "Vandrel/Flow/NISTestGameState.h"

#include "Vandrel/Flow/NISEngine.h"
#include "Vandrel/Flow/ScuttlebuttOverlay.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/DebugLevel.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Shell/ScuttlebuttRequest.h"
#include "Vandrel/Shell/SpokenQuitDialog.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <fstream>

namespace Vandrel
{

const Rtti NISTestGameState::RuntimeType("Vandrel.NISTestGameState", &VozidevUdevGameState::RuntimeType);

namespace
{

const std::uint32_t kAKey = 0x10;
using Tovarin::Quenta::kButtonHome;
const std::uint32_t kDirectionKeys = 0xF;
// Every key but A, home and pause that the handheld answers with the limit effect.
const std::uint32_t kHandheldLimitKeys = 0x2EF;
const tFixed kSkipDepth = tFixed(0.7);

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool isOutro(int stage) { return stage == 14 || stage == 25 || stage == 35; }

} // namespace

NISTestGameState::NISTestGameState(const std::string& name)
    : scriptName(name), exiting(false), changeMakingPushed(false), leaveAfterAnswer(false), lastUpdateTime(0),
      overlay(new ScuttlebuttOverlay(player))
{
    ScuttlebuttRequest::clearOverrides();
    player->scuttlebuttCompliance = 0;
}

NISTestGameState::~NISTestGameState() = default;

std::string NISTestGameState::musicFor(const std::string& name)
{
    if (contains(name, "NIS_1"))
        return "MUS_NIS_BouncyCastle_Loop.ogg";
    if (contains(name, "NIS_2"))
        return "MUS_NIS_Volcano_Loop.ogg";
    return "MUS_NIS_AnimalNursery_Loop.ogg";
}

void NISTestGameState::enter()
{
    ScuttlebuttRequest::choose(*player);
    exiting = false;
    leaveAfterAnswer = false;
    lastUpdateTime = 0;
    VozidevUdevGameState::enter();
}

void NISTestGameState::load()
{
    engine.reset(new NISEngine(*audioPlayer, *this));
    LoadMenu();
    VozidevUdevGameState::load();
}

void NISTestGameState::LoadMenu()
{
    sceneManager.addSceneInfo("shared");

    menuNode.reset(new Node());
    menuNode->movePosition(screenOffsetX, screenOffsetY, tFixed());
    orthographicRoot->addChild(menuNode);
    overlay->build(menuNode, getDefaultFont());

    // The way home on the tablet, and its pause key.
    setHardwareButtons(9);

    quitDialog.reset(new SpokenQuitDialog(*this));
    quitDialog->load(orthographicRoot);
    quitDialog->answered = [this](bool yes)
    {
        // After yes the dialog pops this screen: nothing may move the story on meanwhile.
        if (yes)
            exiting = true;
    };

    // A touch anywhere skips: a barely visible dot stretched over the screen.
    if (SpritePtr dot = sceneSprite("shared/BarelyVisibleDot.png"))
    {
        skipButton.reset(new Button(dot, SpatialPtr(), SpatialPtr()));
        skipButton->setScale(
            Vector3<tFixed>(tFixed(Application::getScreenWidth()), tFixed(Application::getScreenHeight()), tFixed(1)));
        skipButton->setPosition(tFixed(), tFixed(), kSkipDepth);
        skipButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &NISTestGameState::ButtonReleasedCallback);
        orthographicRoot->addChild(skipButton);
    }

    content.reset(new Node());
    content->movePosition(screenOffsetX, screenOffsetY, tFixed());
    orthographicRoot->addChild(content);

    LoadNISData(scriptName);
    uiManager.setActiveUIScene(orthographicRoot, true);
}

void NISTestGameState::LoadNISData(const std::string& name) { engine->LoadNISData(name); }

void NISTestGameState::begin()
{
    audioPlayer->setMusicVolume(60);
    audioPlayer->playMusic(musicFor(scriptName), true);
    VozidevUdevGameState::begin();
}

void NISTestGameState::giveAwards()
{
    struct Badge
    {
        const char* chapter;
        BadgeName::Type badge;
    };
    static const Badge badges[] = {
        {"NIS_1.5", BadgeName::BounceALot}, {"NIS_2.5", BadgeName::KaBoom}, {"NIS_3.5", BadgeName::CuddleRanch}};
    for (const Badge& award : badges)
        if (contains(scriptName, award.chapter) && contains(scriptName, "outro") && !player->hasBadge(award.badge))
        {
            player->unlockBadge(award.badge);
            showAchievementWindow(player->getBadgeName(award.badge), true, AchievementWindow::Badge);
        }
    const auto achieve = [this](int achievement)
    {
        const AchievementName::Type type = static_cast<AchievementName::Type>(achievement);
        if (!player->hasAchievement(type))
            player->unlockAchievement(type, false);
    };
    if (contains(scriptName, "NIS_2.1") && contains(scriptName, "intro"))
        achieve(3);
    if (contains(scriptName, "NIS_3.1") && contains(scriptName, "intro"))
        achieve(4);
    if (player->hasBadge(BadgeName::BounceALot) && player->hasBadge(BadgeName::KaBoom) &&
        player->hasBadge(BadgeName::CuddleRanch))
        achieve(0);
    if (!player->hasBadge(BadgeName::UltimateBadge) && player->hasAllBadges())
    {
        player->unlockBadge(BadgeName::UltimateBadge);
        showAchievementWindow(player->getBadgeName(BadgeName::UltimateBadge), true, AchievementWindow::Badge);
    }
}

void NISTestGameState::update(unsigned ms)
{
    giveAwards();
    if (leaveAfterAnswer && !quitDialog->isShown() && !quitDialog->isAnswering())
        ExitScreen();
    // The developer's line stands the script still while it is open.
    if (overlay->isVisible())
    {
        if (lastUpdateTime != 0)
            overlay->UpdateScuttlebuttCheat(ms, lastUpdateTime);
    }
    else if (engine)
        engine->Step(ms);
    lastUpdateTime = ms;
    VozidevUdevGameState::update(ms);
}

void NISTestGameState::exit()
{
    engine.reset();
    if (quitDialog)
        quitDialog->unload();
    skipButton.reset();
    VozidevUdevGameState::exit();
}

void NISTestGameState::processTouchEvent(Tovarin::Quenta::tTouchData const& touch)
{
    GameState::processTouchEvent(touch);
}

void NISTestGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    const std::uint32_t keys = button.buttonState;
    overlay->processButtons(keys);
    if ((keys & kButtonHome) && !exiting && quitDialog && !quitDialog->isShown())
        quitDialog->open();
    if (!Application::isHalvix())
    {
        if (keys & kAKey)
            audioPlayer->playSfx(BaseAudio::Select,
                                 AudioPlayer::AudioEvent::fromMethod(this, &NISTestGameState::ExitAudioCallback),
                                 kEffectVolume);
        else if (keys & kHandheldLimitKeys)
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    }
    else if (keys & kDirectionKeys)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    VozidevUdevGameState::processButtonEvent(button);
}

void NISTestGameState::ButtonReleasedCallback(UIEventArgs const&)
{
    if (!Application::isHalvix() || exiting || (quitDialog && quitDialog->isAnswering()))
        return;
    audioPlayer->stopAllAudio();
    audioPlayer->playSfx(BaseAudio::Select,
                         AudioPlayer::AudioEvent::fromMethod(this, &NISTestGameState::ExitAudioCallback),
                         kEffectVolume);
}

void NISTestGameState::ExitAudioCallback(AudioEventArgs const& args)
{
    // The skip has stopped the script and its music: held back by the quit question, it
    // still leaves once a "no" has been said.
    if (args.ended())
        leaveCutscene();
}

void NISTestGameState::ExitScreen()
{
    // Skip, the script's end and the quit question each leave at most once, and not
    // while the question is open or its answer is spoken.
    if (exiting || (quitDialog && (quitDialog->isShown() || quitDialog->isAnswering())))
        return;
    exiting = true;
    if (player->singleStage)
    {
        player->singleStage = false;
        popGameState();
        return;
    }
    if (isOutro(player->playStage))
        player->playStage = 2;
    else
        ++player->playStage;
    gotoGameStage();
}

void NISTestGameState::leaveCutscene()
{
    // The script ran on (or a skip's effect ended) while the question was open or the
    // "no" was spoken: it leaves once that has been said, rather than waiting for a skip
    // that the child has no reason to make.
    if (!exiting && quitDialog && (quitDialog->isShown() || quitDialog->isAnswering()))
        leaveAfterAnswer = true;
    ExitScreen();
}

bool NISTestGameState::addCutsceneScene(const std::string& scene) { return addTitleScene(scene); }

SpritePtr NISTestGameState::cutsceneSprite(const std::string& name) { return sceneSprite(name); }

CharacterPtr NISTestGameState::cutsceneCharacter(const std::string& name) { return sceneCharacter(name, false); }

void NISTestGameState::pushChangeMaking()
{
    // After a yes to the quit question the cutscene only waits to be popped.
    if (changeMakingPushed || !storyMayMoveOn())
        return;
    changeMakingPushed = true;
    Application::PushGameState(StageScreens::makeMathTest());
}

} // namespace Vandrel
