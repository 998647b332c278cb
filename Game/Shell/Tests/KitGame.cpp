#include "KitGame.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/AverageOfTwoRule.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

namespace Vandrel
{

const Rtti KitGame::RuntimeType("Vandrel.KitGame", &VozidevUdevGameState::RuntimeType);

const std::vector<std::string> KitGame::kRows[2] = {{"KVB_BN_0004.ogg"}, {"KVB_BN_0017.ogg"}};
const char* const KitGame::kQuestion = "KVB_BN_0028.ogg";
const char* const KitGame::kHint = "KVB_BN_0020.ogg";
const char* const KitGame::kRight = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const KitGame::kWrong = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const KitGame::kRightButton = "shared/cheat_right";
const char* const KitGame::kWrongButton = "shared/cheat_left";

KitGame::KitGame() : demonstration(stylus), idleHint(*this, lastUpdateMs), quit(*this)
{
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &KitGame::ask);
    quit.closing = [this](bool yes)
    {
        if (yes)
            RoundEnd::closeActivity(activity, ExitReason::Quit);
    };
    // A no before the question was asked asks it, since opening the dialog stopped the rows.
    quit.answered = [this](bool yes)
    {
        if (!yes && !waiting)
            ask(demonstration);
    };
    quit.activity = [this] { idleHint.restart(); };
    quit.pauses(idleHint);
}

void KitGame::enter()
{
    activity = boost::make_shared<ActivityLogEvent>(
        "KIT", "", RoundEnd::levelText(player->gameLevel[kKid][kGame], player->gameSublevel[kKid][kGame]));
    VozidevUdevGameState::enter();
}

void KitGame::load()
{
    sceneManager.addSceneInfo("shared");
    left = placeButton(kWrongButton, 160);
    right = placeButton(kRightButton, 320);
    stylus.build(sceneSprite("shared/stylus.png"), Vector3<tFixed>(tFixed(28), tFixed(22), tFixed(2)),
                 Vector3<tFixed>(tFixed(400), tFixed(40), tFixed(3)), orthographicRoot);
    quit.load(orthographicRoot);
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

ButtonPtr KitGame::placeButton(const char* name, int x)
{
    ButtonPtr button = sceneButton(name, false);
    button->setPosition(tFixed(x), tFixed(136), tFixed(1));
    button->releaseEvent += UIBase::UIEvent::fromMethod(this, &KitGame::chosen);
    orthographicRoot->addChild(button);
    return button;
}

void KitGame::begin()
{
    VozidevUdevGameState::begin();
    idleHint.restartAtNextUpdate();
    if (player->getTutorialPlayed(Tutorials::Type(kDemonstrationFlag)))
        ask(demonstration);
    else
        demonstration.start(*audioPlayer, rows());
}

std::vector<DemonstrationStep> KitGame::rows()
{
    // The question's two halves: the buttons, then the stylus on the right one.
    std::vector<DemonstrationStep> steps(2);
    steps[0].line = kRows[0];
    steps[1].line = kRows[1];
    steps[1].stylus = NodePtr(right);
    return steps;
}

void KitGame::ask(Demonstration&)
{
    player->setTutorialPlayed(Tutorials::Type(kDemonstrationFlag), true);
    stylus.hide();
    waiting = true;
    audioPlayer->playSpeech(kQuestion, AudioPlayer::AudioEvent::fromMethod(this, &KitGame::lineEnded));
}

void KitGame::update(unsigned ms)
{
    demonstration.update(ms);
    idleHint.update(ms, waiting && !quit.isShown());
    lastUpdateMs = ms;
    VozidevUdevGameState::update(ms);
}

bool KitGame::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

void KitGame::giveIdleHint()
{
    audioPlayer->playSpeech(kHint, AudioPlayer::AudioEvent::fromMethod(this, &KitGame::lineEnded));
}

void KitGame::lineEnded(AudioEventArgs const&) { idleHint.restart(); }

void KitGame::chosen(UIEventArgs const& args)
{
    if (!waiting || answered)
        return;
    waiting = false;
    answered = true;
    const bool rightOne = args.sender == right.get();
    if (rightOne)
        activity->correctAnswer("", "");
    else
        activity->wrongAnswer("", "");
    const RoundEnd::Game game = {kKid, kGame, AchievementName::Type(3), 3};
    RoundEnd(*player, *this, game).finish(rightOne ? 1.0f : 0.0f, AverageOfTwoRule(), activity);
    audioPlayer->playSpeech(rightOne ? kRight : kWrong,
                            AudioPlayer::AudioEvent::fromMethod(this, &KitGame::closingHeard));
}

void KitGame::closingHeard(AudioEventArgs const&) { popGameState(); }

void KitGame::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    if ((button.buttonState & Tovarin::Quenta::kButtonHome) && !answered && quit.open())
        demonstration.stop();
}

void KitGame::exit()
{
    joinLoader();
    demonstration.stop();
    stylus.release();
    quit.unload();
    left.reset();
    right.reset();
    RoundEnd::closeActivity(activity, ExitReason::Left);
    VozidevUdevGameState::exit();
}

} // namespace Vandrel
