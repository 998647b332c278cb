/*
 * Runs a one-question activity as a game state: a demonstration, a question with a right and a
 * wrong button, a judged answer and the way out. Control moves through the steps held in
 * kit.steps. begin() chooses the first, the end of the demonstration leads to Asking, the end of
 * the question to Waiting, and a touch in chosen() to Answered, after which the state pops itself.
 * The quit dialog can cut in before an answer, and its callbacks put the steps back on course. The
 * activity log event made in enter() is shared by the answer, the quit and exit().
 */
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

// One row for each half of the demonstration; rows() pairs the second with the stylus.
const std::vector<std::string> KitGame::kRows[2] = {{"KVB_BN_0004.ogg"}, {"KVB_BN_0017.ogg"}};
const char* const KitGame::kQuestion = "KVB_BN_0028.ogg";
const char* const KitGame::kHint = "KVB_BN_0020.ogg";
const char* const KitGame::kRight = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const KitGame::kWrong = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const KitGame::kRightButton = "shared/cheat_right";
const char* const KitGame::kWrongButton = "shared/cheat_left";

KitGame::KitGame() : kit(audioPlayer), demonstration(stylus), quit(*this)
{
    kit.steps.setRows({
        {Showing, [this] { demonstration.start(*audioPlayer, rows()); },
         [this](unsigned ms) { demonstration.update(ms); }},
        {Asking,
         [this]
         {
             // Set on entering Asking, so a demonstration cut short by the quit dialog counts as
             // played too. Saying the question names Waiting as the step that follows it.
             player->setTutorialPlayed(Tutorials::Type(kDemonstrationFlag), true);
             stylus.hide();
             kit.events.questionAsked({0, 1});
             kit.say({kQuestion}, Waiting);
         }},
        // A quiet spell says the question again; the next spell starts at its end.
        {Waiting, nullptr, nullptr, IdleHint::kDelayMs, IdleHint::Over,
         [this] { kit.sayThen({kHint}, [this] { kit.steps.quietRestart(); }); }},
    });
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &KitGame::demonstrated);
    // A yes closes the activity with Quit as the reason, whereas exit() gives Left.
    quit.closing = [this](bool yes)
    {
        if (yes)
            RoundEnd::closeActivity(activity, ExitReason::Quit);
    };
    // A no during the demonstration asks the question, since opening the dialog stopped it.
    quit.answered = [this](bool yes)
    {
        if (!yes && kit.steps.is(Showing))
            kit.steps.go(Asking);
    };
    // Use of the dialog starts the quiet spell again, so the hint does not follow right after it.
    quit.activity = [this] { kit.steps.quietRestart(); };
    useKit(kit);
}

void KitGame::enter()
{
    activity = boost::make_shared<ActivityLogEvent>(
        "KIT", "", RoundEnd::levelText(player->gameLevel[kKid][kGame], player->gameSublevel[kKid][kGame]));
    VozidevUdevGameState::enter();
}

void KitGame::load()
{
    // Comes first because the buttons and the stylus are taken from this scene.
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
    // Both buttons report to the same method, which tells them apart by the sender.
    button->releaseEvent += UIBase::UIEvent::fromMethod(this, &KitGame::chosen);
    orthographicRoot->addChild(button);
    return button;
}

void KitGame::begin()
{
    VozidevUdevGameState::begin();
    // A player who has seen the demonstration goes straight to the question.
    kit.steps.go(player->getTutorialPlayed(Tutorials::Type(kDemonstrationFlag)) ? Asking : Showing);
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

void KitGame::demonstrated(Demonstration&) { kit.steps.go(Asking); }

void KitGame::chosen(UIEventArgs const& args)
{
    // An answer counts from the question on, while it is said too.
    if (!(kit.steps.is(Asking) && !kit.steps.isPending()) && !kit.steps.is(Waiting))
        return;
    // Done before anything is judged: from here the check above turns further touches away, so a
    // round is scored once.
    kit.steps.go(Answered);
    const bool rightOne = args.sender == right.get();
    kit.events.answerJudged({rightOne, rightOne ? 1 : 0});
    if (rightOne)
        activity->correctAnswer("", "");
    else
        activity->wrongAnswer("", "");
    const RoundEnd::Game game = {kKid, kGame, AchievementName::Type(3), 3};
    kit.events.roundEnded(RoundEnd(*player, *this, game).finish(rightOne ? 1.0f : 0.0f, AverageOfTwoRule(), activity));
    // The state leaves when the sound has ended, so the child hears the result first.
    kit.sayThen({rightOne ? kRight : kWrong}, [this] { popGameState(); });
}

void KitGame::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    // open() stands last because it acts: it is not called for other keys or after an answer. The
    // demonstration stops just when the dialog did open, and the step stays Showing, which the
    // answered callback looks for.
    if ((button.buttonState & Tovarin::Quenta::kButtonHome) && !kit.steps.is(Answered) && quit.open())
        demonstration.stop();
}

void KitGame::exit()
{
    // Comes before the releases below, which drop what load() built.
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
