/*
 * Runs one round of a fill game for any kid: it reads the level data, builds the vat scene, asks
 * for amounts and judges fills. Control moves through the phases held by kit.steps; the ends of
 * sounds change the phase, and the frame handlers of the derived games do the work in between. The
 * life cycle is enter, load, begin, update per frame, exit. Button presses change unitCount,
 * beginFill compares it with targetIndex, and responseHeard notes the result in questionResults,
 * from which the round is scored. Bad level data sets dataProblem, and the round is then skipped
 * unscored.
 */
#include "Vandrel/Fill/FillGameState.h"

#include "Vandrel/Fill/FillRound.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/BaseAudio.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/Tutorials.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/UIBase.h"

#include "CLogFile.h"
#include "LogDataSarvo.h"
#include "NRX/CJSonFile.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti FillGameState::RuntimeType("Vandrel.FillGameState", &VozidevUdevGameState::RuntimeType);

const char* const FillGameState::kLimitSound = "h_WIXL_LimitSfx_6.ogg";
const char* const FillGameState::kHintSound = "h_WIXL_HintButtonSfx_6.ogg";
const char* const FillGameState::kAskedNote = "fill question asked";

namespace
{

const char* const HalfSecond = "half_second_silence.ogg";
// roundEndAudioCallback compares the next queued sound with this name to bring up the star, so it
// has to match the name used in the closing list.
const char* const StarSound = "h_SX_StarEarnedSfx_6.ogg";
// The buttons' wavs play under the other effects.
const unsigned char kQuietWavVolume = 64;

// A null node is passed on to show as a null pointer instead of being dereferenced here.
void showChild(const boost::shared_ptr<Node>& node, int index, bool shown)
{
    show(node ? node->getChild(index) : SpatialPtr(), shown);
}

} // namespace

FillGameState::FillGameState(GameCharacter::Type kid)
    : kid(kid), hintActive(false), hintLevel(-1), wrongTries(0), unitCount(0), hintStep(0), roundScored(false),
      kit(audioPlayer), questionCount(FillRound::roundLength(kid)), idleHintCount(-1),
      gameIndex(0), vatData{0, 0, 0, 0}, vatLeavesOutFifth(false), skipping(false)
{
    showing.ended += Event<void, Demonstration&>::fromMethod(this, &FillGameState::demonstrationOver);
    quitAsk.closing = [this](bool yes) { quitClosing(yes); };
    quitAsk.answered = [this](bool) { goingOut = quitChosen; };
    quitAsk.pauses(idleHint);
    // The round over and its last line heard, the game leaves for the next stage (not
    // while the quit question is shown or its answer is said).
    const auto leave = [this]
    {
        if (goingOut || quitAsk.isShown())
            return;
        // Set before advancing, so that a further call while the phase is still RoundOver returns
        // early and the stage is not advanced twice.
        goingOut = true;
        AdvanceToNextGameStage();
    };
    // Both callbacks of a row call the same member function, and the unsigned argument of the
    // second is dropped. The call goes through a member pointer on this, so a derived game's
    // override runs although the table is built in the base constructor.
    const auto row = [this](Phase phase, void (FillGameState::*kidsPart)())
    {
        return StepRunner::Row(
            phase, [=] { (this->*kidsPart)(); }, [=](unsigned) { (this->*kidsPart)(); });
    };
    kit.steps.setRows({row(Waiting, &FillGameState::waitingFrame),
                       row(FillingRight, &FillGameState::fillFrame),
                       row(FillingUnder, &FillGameState::fillFrame),
                       row(FillingOver, &FillGameState::fillFrame),
                       row(WrongHeard, &FillGameState::wrongHeardFrame),
                       row(AutoCompleteHeard, &FillGameState::responseHeardFrame),
                       row(RightHeard, &FillGameState::responseHeardFrame),
                       {RoundOver, leave, [leave](unsigned) { leave(); }}});
    useKit(kit);
}

FillGameState::~FillGameState() = default;

// Life cycle.

void FillGameState::enter()
{
    // Level and sublevel are copied from the player first because the activity record opened next
    // is keyed by them.
    roundLevel = player->gameLevel[kid][LS_Game::Fill];
    roundSublevel = player->gameSublevel[kid][LS_Game::Fill];
    roundRecord = RoundEnd::openActivity(FillRound::activityCode(kid), roundLevel, roundSublevel,
                                         FillRound::questionID(kid, unsigned(roundLevel), unsigned(roundSublevel)));
    // -1 marks a question with no judged fill yet; responseHeard later replaces it with 1 for
    // right or 0 for wrong. scoreRound takes a round of nothing but -1 as undecided.
    questionResults.assign(questionCount, -1);
    VozidevUdevGameState::enter();
}

void FillGameState::load()
{
    uiManager.setActiveUIScene(orthographicRoot, true);
    if (dataProblem.empty())
    {
        // The order matters: loadNumbers sets unitPixels, and loadUnits reads it and makes one
        // unit for each entry of numberLabels.
        loadButtons();
        loadNumbers();
        loadUnits();
        loadBG();
        loadHTP();
    }
    else
        skipping = true;
    loadQC();
    VozidevUdevGameState::load();
    lastFrameMs = 0;
}

void FillGameState::begin()
{
    hintStep = 0;
    kit.steps.go(Opening);
    responseStage = 0;
    if (skipping)
    {
        // Nothing to play: leave for the next stage without scoring.
        closeActivity(ExitReason::Left);
        // Replaces the Opening phase set above, so the round goes directly to the row that leaves
        // the game and no introduction is spoken.
        kit.steps.go(RoundOver);
    }
    else
        kit.say({HalfSecond}, AudioEvent::fromMethod(this, &FillGameState::introAudioCallback));
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void FillGameState::update(unsigned ms)
{
    // The idle hint is told to count only while the game waits for the player, so speech and fill
    // animations do not use up its time.
    idleHint.update(ms, phase() == Waiting);
    lastFrameMs = ms;
    VozidevUdevGameState::update(ms);
}

void FillGameState::exit()
{
    closeActivity(ExitReason::Left);
    unloadButtons();
    unloadNumbers();
    unloadUnits();
    unloadHTP();
    unloadQC();
    VozidevUdevGameState::exit();
}

void FillGameState::closeActivity(ExitReason::Type reason) { RoundEnd::closeActivity(roundRecord, reason); }

// Level data.

void FillGameState::readFillData(const std::string& path)
{
    NRX::CJSonFile json(Glib::ustring(path), 0);
    const bool read = json.Load();
    levelData = json.GetRoot()["fill_data"];
    questionData = json.GetRoot()["question_data"];
    gameIndex = levelData["game_idx"].asInt();
    gfxFolder = levelData["gfx_folder"].asString();
    if (!read)
        dataProblem = "cannot read " + path;
    else if (!levelData.isObject())
        dataProblem = path + " has no \"fill_data\"";
    else
    {
        // The levels are checked here, before any loader indexes into the data. A problem found
        // now makes load skip the game's own loaders.
        const std::string problem = FillLevels::loadProblem(levelData, roundLevel, roundSublevel, vatLeavesOutFifth);
        if (!problem.empty())
            dataProblem = path + ", fill_data " + problem;
    }
    if (!dataProblem.empty())
    {
        // The value read from a rejected file is dropped, and the return below comes before
        // gfxFolder is registered with the scene manager.
        gameIndex = 0;
        Debug::write("Fill game skipped: " + dataProblem + "\n", DebugLevel::Warning);
        return;
    }
    sceneManager.addSceneInfo(gfxFolder);
}

void FillGameState::loadData()
{
    readFillData(dataPath.empty() ? System::getPath() + "data/" + kidName() + "_data.json" : dataPath);
}

std::string FillGameState::kidName() const
{
    // "ZOZ1" names the kid as "zoz".
    std::string name = FillRound::activityCode(kid);
    name.pop_back();
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// A player standing at the level cap gets a random earlier level instead. With a cap of 4 the
// level is drawn from 1 to 3, so level 0 does not come back.
void FillGameState::applyReplayRule()
{
    if (roundLevel != player->getLevelCap(kid, LS_Game::Fill))
        return;
    const int cap = player->getLevelCap(kid, LS_Game::Fill);
    roundLevel = std::rand() % (cap - 1) + 1;
    // Drawn after the level because the range depends on it. The + 1 makes the sublevel cap itself
    // a possible result: a cap of 4 gives 0 to 4.
    roundSublevel = std::rand() % (player->getSublevelCap(kid, LS_Game::Fill, roundLevel) + 1);
}

void FillGameState::loadNumbers()
{
    // Entries 2 and 3 bound the span that is shared out among the slots. If they are 20 and 140
    // with 5 slots, unitPixels is 120 / 5 = 24.
    for (unsigned i = 0; i < 4; ++i)
        vatData[i] = levelData["vat_data"][i].asInt();
    const unsigned slots = FillLevels::slotCount(levelData, roundLevel, roundSublevel);
    // An empty list never reaches here (the round is skipped); still, no division by 0.
    unitPixels = slots == 0 ? 0.0f : float(vatData[3] - vatData[2]) / float(slots);
}

void FillGameState::unloadNumbers() { numberLabels.clear(); }

void FillGameState::loadUnits()
{
    // Pieces are stacked 6 pixels apart, and the cast drops a remainder: a unit of 24 pixels gets
    // 4 pieces, one of 28 pixels also gets 4.
    const int columns = int(unitPixels / 6.0f);
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        // A missing scene character is replaced by an empty one, so unitFigures and unitAnimators
        // stay parallel to numberLabels and refreshButtons still counts the right number of slots.
        CharacterPtr unit = sceneCharacter("unit", false);
        if (!unit)
            unit = boost::make_shared<Character>();
        CharacterControllerPtr controller = boost::make_shared<CharacterController>();
        unit->addController(controller);
        controller->setIdleAnimation("hang");
        controller->playIdleAnimation();
        boost::shared_ptr<Node> column = boost::make_shared<Node>();
        column->cullMode = Spatial::CullHidden;
        for (int k = 0; k < columns; ++k)
        {
            SpritePtr piece = sceneSprite(gfxFolder + "/unit_single.png");
            if (!piece)
                break;
            piece->movePosition(tFixed(), tFixed(-6 * k), tFixed(-0.1f));
            column->addChild(piece);
        }
        unit->addChild(column);
        orthographicRoot->addChild(unit);
        unitFigures.push_back(unit);
        unitAnimators.push_back(controller);
    }
}

void FillGameState::unloadUnits()
{
    unitAnimators.clear();
    unitFigures.clear();
}

// The node comes back even when the sprite is missing, then without a child, so callers can place
// it without a null test.
boost::shared_ptr<Node> FillGameState::spriteNode(const std::string& name)
{
    boost::shared_ptr<Node> node = boost::make_shared<Node>();
    SpritePtr sprite = sceneSprite(name);
    if (sprite)
        node->addChild(sprite);
    return node;
}

void FillGameState::loadBG()
{
    SpritePtr background = sceneSprite(gfxFolder + "/bg.png");
    if (!background)
        return;
    background->movePosition(handheldOffsetX, handheldOffsetY, tFixed(-6.5f));
    orthographicRoot->addChild(background);
}

// Buttons and the vat.

void FillGameState::unloadButtons()
{
    // The handlers point at this state, and the controllers are shared pointers that the scene may
    // still hold after the lists are cleared. Removing the handlers first keeps a late animation
    // event from calling into a state that is gone.
    for (const CharacterControllerPtr& controller : keyAnimators)
        if (controller)
            controller->animationEvent.clear();
    keyNodes.clear();
    keyAnimators.clear();
}

void FillGameState::buttonCallback(UIEventArgs const& args)
{
    // Stopping the hint comes before the phase test, so the press is judged by the phase that
    // stopHint leaves behind.
    if (hintActive && hintLevel == 1)
        stopHint();
    if (refuse(phase() < Demonstrating || phase() > Waiting))
        return;
    switch (args.sender ? args.sender->tag : -1)
    {
    case 0: addUnit(); break;
    case 1: beginFill(); break;
    case 2: emptyVat(); break;
    // Tags 3 to 5 belong to the disabled twins of buttons 0 to 2, which refreshButtons shows in
    // their place. Pressing one gives the limit sound and leaves the vat alone.
    case 3:
    case 4:
    case 5: playPressEffect(*audioPlayer, BaseAudio::LimitReached); break;
    default: break;
    }
}

// Made-up arguments for calling an audio callback directly, as askAgain does; the callbacks here
// ignore a status that is not final.
AudioEventArgs FillGameState::finishedArgs()
{
    AudioEventArgs args;
    args.status = AudioEventArgs::Finished;
    return args;
}

void FillGameState::noteRightFill()
{
    if (roundRecord)
        roundRecord->correctAnswer("", "");
}

// Returns how many wrong fills the current question has had, this one included. The count is kept
// even without an activity record, and initQuestion sets it back to 0.
int FillGameState::noteWrongFill()
{
    if (roundRecord)
        roundRecord->wrongAnswer("", "");
    return ++wrongTries;
}

void FillGameState::resumeAfterHint()
{
    showAll(howToPlayOverlays, false);
    refreshButtons();
    idleHint.restart();
    uiManager.touchEnabled = true;
    kit.steps.go(Waiting);
    responseStage = 0;
}

void FillGameState::showButtonPress(UIEventArgs const& args)
{
    const int id = args.sender ? args.sender->tag : -1;
    if (phase() < Demonstrating || phase() > Waiting || id < 0 || std::size_t(id) >= keyAnimators.size())
        return;
    // A press is queued only on an idle button, so quick repeated taps do not pile up animations
    // that would play on after the last tap.
    const CharacterControllerPtr& controller = keyAnimators[std::size_t(id)];
    if (controller && controller->animationQueue.empty())
        controller->pushAnimation("press");
}

void FillGameState::pumpButtonAnimationCallback(AnimationEventArgs const& args)
{
    if (args.nextIsIdle)
        refreshButtons();
}

void FillGameState::resetButtonAnimationCallback(AnimationEventArgs const& args)
{
    if (args.nextIsIdle)
        refreshButtons();
}

void FillGameState::fillButtonAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle || phase() < FillingRight || phase() > FillingOver || responseStage != 0)
        return;
    // The count is set to 0 just for this refresh, which makes the buttons look as they do for an
    // empty vat while the fill runs. The real amount is put back at once because the fill still
    // needs it.
    const std::int32_t units = unitCount;
    unitCount = 0;
    refreshButtons();
    unitCount = units;
}

void FillGameState::queue(const CharacterControllerPtr& controller, const std::string& animation)
{
    if (controller)
        controller->pushAnimation(animation);
}

void FillGameState::setIdle(const CharacterControllerPtr& controller, const std::string& animation)
{
    if (controller)
        controller->setIdleAnimation(animation);
}

bool FillGameState::refuse(bool refused)
{
    if (refused)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    return refused;
}

// wavVolume is shared by all wavs, so it is lowered for this one sound. Afterwards it becomes
// kEffectVolume, not whatever value it had before the call.
void FillGameState::playQuietWav(const std::string& file)
{
    AudioPlayer::wavVolume = kQuietWavVolume;
    audioPlayer->playWav(file, false);
    AudioPlayer::wavVolume = kEffectVolume;
}

CharacterPtr FillGameState::startedCharacter(const std::string& name, const std::string& idle,
                                             CharacterControllerPtr& controller, bool emptyWhenMissing)
{
    CharacterPtr character = sceneCharacter(name, false);
    if (!character)
    {
        // In this case the caller's controller is left as it was and the result is null. With
        // emptyWhenMissing set, an empty character gets a working controller instead, so
        // animations can still be queued on it.
        if (!emptyWhenMissing)
            return character;
        character = boost::make_shared<Character>();
    }
    controller = boost::make_shared<CharacterController>();
    character->addController(controller);
    controller->setIdleAnimation(idle);
    controller->play();
    return character;
}

void FillGameState::addUnit()
{
    ++unitCount;
    refreshButtons();
}

void FillGameState::emptyVat()
{
    unitCount = 0;
    refreshButtons();
}

void FillGameState::refreshButtons()
{
    // In the order pump, fill, reset. With 5 slots, 0 units enable only pump, 3 units enable all
    // three, and 5 units enable only fill and reset.
    const bool enabled[3] = {unitCount < int(unitFigures.size()), unitCount != 0, unitCount != 0};
    // Node i is the live button and node i + 3 its disabled twin, and one of the two is shown. The
    // bound on i + 3 lets this run before the buttons exist or after they are unloaded.
    for (std::size_t i = 0; i < 3 && i + 3 < keyNodes.size(); ++i)
    {
        if (keyNodes[i])
            keyNodes[i]->cullMode = enabled[i] ? Spatial::CullNever : Spatial::CullHidden;
        if (keyNodes[i + 3])
            keyNodes[i + 3]->cullMode = enabled[i] ? Spatial::CullHidden : Spatial::CullNever;
    }
}

bool FillGameState::isAnyUnitAnimating()
{
    for (const auto& controller : unitAnimators)
        if (controller && !controller->animationQueue.empty())
            return true;
    return false;
}

// Questions and answers.

void FillGameState::initQuestion()
{
    unitCount = 0;
    // The buttons follow the emptied vat at once.
    refreshButtons();
    wrongTries = 0;
    selectCA();
}

int FillGameState::checkCA()
{
    // targetIndex counts from 0 and unitCount from 1. With targetIndex 4 the right amount is 5
    // units: 4 units are under and 6 are over.
    if (unitCount == targetIndex + 1)
        return Right;
    return unitCount <= targetIndex ? Under : Over;
}

void FillGameState::selectCA()
{
    std::cout << "selecting CA" << std::endl;
    const FillLevels::Pool pool = FillLevels::pool(roundLevel, roundSublevel);
    Debug::assertion(pool.size > 0, "No amounts to ask at level " + std::to_string(roundLevel) + " sublevel " +
                                        std::to_string(roundSublevel));
    // A fresh pool at each round's start; a pool of another size would be fatal.
    if (questionAt == 0)
        drawnTargets.assign(std::size_t(pool.size), false);
    // The draw is a position in the pool, from 0 to size - 1, and the pool turns it into the
    // zero-based index that checkCA compares with.
    targetIndex = pool.targetIndex(Random<int>::intervalRandomExhaustive(0, pool.size - 1, &drawnTargets));
    // The asked amount in the usage log, so a scripted run can answer without knowing
    // the draw.
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(askedAmount()), kAskedNote));
    kit.events.questionAsked({questionAt, askedAmount()});
    // On the first two sublevels of level 0 the asked number is marked. All labels first go back
    // to child 0, which clears the mark of the previous question, then the target's label switches
    // to child 1.
    if (roundLevel == 0 && roundSublevel <= 1)
    {
        for (const auto& node : numberLabels)
        {
            showChild(node, 0, true);
            showChild(node, 1, false);
        }
        if (targetIndex < int(numberLabels.size()))
        {
            showChild(numberLabels[targetIndex], 0, false);
            showChild(numberLabels[targetIndex], 1, true);
        }
    }
}

void FillGameState::beginFill()
{
    // A fill ends a hint or a question being asked again: their lines would otherwise be
    // cut by the response and never end, and the next question would be taken for the
    // hint's repeat and never asked.
    if (hintActive)
        stopHint();
    // Listeners hear the verdict before the phase leaves Waiting and with the amount still in the
    // vat.
    kit.events.answerJudged({checkCA() == Right, unitCount});
    switch (checkCA())
    {
    case Right: beginFillCorrect(); break;
    case Under: beginFillUnder(); break;
    default: beginFillOver(); break;
    }
}

void FillGameState::beginFillCorrect()
{
    kit.steps.go(FillingRight);
    playJudgedSound(Right);
}

void FillGameState::beginFillUnder()
{
    kit.steps.go(FillingUnder);
    playJudgedSound(Under);
}

void FillGameState::beginFillOver()
{
    kit.steps.go(FillingOver);
    playJudgedSound(Over);
}

void FillGameState::playJudgedSound(Answer answer)
{
    // A null name means that this game has no sound for the verdict. Nothing listens for the end
    // of the sound, so it does not move the round on.
    if (const char* sound = judgedSound(answer))
        audioPlayer->playSfx(sound, nullptr, kEffectVolume, false);
}

void FillGameState::responseHeard(AudioEventArgs const& args, Phase next, Answer answer)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // An auto-complete is no judged fill: the record keeps the 0 of the question's first
    // wrong fill. Only a question's first fill counts.
    if (next != AutoCompleteHeard)
    {
        responseEnded(answer);
        // If the first fill is under, the entry becomes 0 and stays 0 when a later fill of the
        // same question is right; only a right first fill gives 1.
        if (questionResults.at(questionAt) == -1)
            questionResults[questionAt] = answer == Right ? 1 : 0;
    }
    responseStage = 0;
    kit.steps.go(next);
}

void FillGameState::fillCorrectAudioCallback(AudioEventArgs const& args) { responseHeard(args, RightHeard, Right); }

void FillGameState::fillUnderAudioCallback(AudioEventArgs const& args) { responseHeard(args, WrongHeard, Under); }

void FillGameState::fillOverAudioCallback(AudioEventArgs const& args) { responseHeard(args, WrongHeard, Over); }

void FillGameState::fillAutoCompleteAudioCallback(AudioEventArgs const& args)
{
    responseHeard(args, AutoCompleteHeard);
}

void FillGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    static const char* const next_quest_prefix[3] = {"VRE_NA_0178.ogg", "VRE_NA_0179.ogg", "VRE_NA_0180.ogg"};
    // The index moves on here, once the sound after the response has ended, so until then it still
    // names the question just answered.
    ++questionAt;
    kit.steps.go(NextQuestion);
    kit.say({next_quest_prefix[std::rand() % 3]},
            AudioEvent::fromMethod(this, &FillGameState::questionPromptAudioCallback));
    hintLevel = -1;
}

bool FillGameState::nextQuestionAfterResponse()
{
    // questionAt counts from 0: in a round of three questions, index 2 is the last. The false
    // result leaves it to the caller to start the round's end.
    if (questionAt >= int(questionCount) - 1)
        return false;
    // The sound depends on the current phase, so it has to be chosen before the phase changes to
    // NextQuestion below.
    kit.say({phase() == RightHeard ? HalfSecond : "ZOHBN0321.ogg"},
            AudioEvent::fromMethod(this, &FillGameState::gotoNextQuestCallback));
    kit.steps.go(NextQuestion);
    return true;
}

// Repeats the current question without drawing a new amount. hintActive is set first so that the
// prompt callback can tell a repeat from a new question, and beginPlayAudioCallback clears it when
// the prompt has ended.
void FillGameState::askAgain()
{
    hintActive = true;
    responseStage = 0;
    questionPromptAudioCallback(finishedArgs());
    kit.steps.go(Asking);
}

void FillGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    hintActive = false;
    idleHint.restart();
    // Only the Asking phase opens the vat for play. If something else has moved the round on
    // meanwhile, the end of the prompt leaves that phase alone.
    if (phase() == Asking)
        kit.steps.go(Waiting);
}

void FillGameState::roundEndAudioCallback(AudioEventArgs const& args)
{
    // The star comes up as its line, the list's next, starts.
    if (args.status == AudioEventArgs::ItemFinished && star &&
        audioPlayer->getSpeechAtIndex(unsigned(args.index + 1)) == StarSound)
    {
        show(star, true);
        queue(starController, "blam");
    }
    else if (args.status == AudioEventArgs::Finished)
        kit.steps.go(RoundOver);
}

FillGameState::LeadIn FillGameState::chooseLeadIn(bool zozRule) const
{
    // The asked amount is targetIndex + 1, so an even index means an odd amount: index 2 asks for
    // 3.
    const bool oddAmount = (targetIndex + 1) % 2 == 1;
    if (roundLevel == 0)
        return NormalLeadIn;
    if (roundLevel == 1)
    {
        switch (roundSublevel)
        {
        case 0: return OddLeadIn;
        case 1: return EvenLeadIn;
        case 2: return ShouldEvenLeadIn;
        case 3: return ShouldOddLeadIn;
        default: return oddAmount ? OddLeadIn : EvenLeadIn;
        }
    }
    if (roundLevel == 2)
    {
        if (roundSublevel >= 4)
            return FractionLeadIn;
        // Without zozRule the amounts 1 and 5, indices 0 and 4, get the normal lead-in; with it
        // they are treated like the others on these sublevels.
        if (!zozRule && (targetIndex == 0 || targetIndex == 4))
            return NormalLeadIn;
        return ShouldLeadIn;
    }
    return NoLeadIn;
}

// Spaces out the praise. From 0 the call gives praise and sets the counter to 3; the next two
// calls refuse and bring it down to 1. The call after that tosses a coin: a win starts again at 3,
// a loss sets 0, so the following call is sure to praise.
bool FillGameState::takePraiseTurn()
{
    bool praise = true;
    if (praiseTurns == 1)
        praise = Random<int>::intervalRandom(0, 1) != 0;
    else if (praiseTurns > 1)
    {
        --praiseTurns;
        return false;
    }
    praiseTurns = praise ? 3 : 0;
    return praise;
}

// The first question of a round takes entry 0 and later ones take any entry at random. entries
// must be at least 1, as it is the divisor.
int FillGameState::leadInEntry(int entries) const { return questionAt == 0 ? 0 : std::rand() % entries; }

// Hardware keys.

void FillGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    if (player->cheatsEnabled && (keys & (kAllRightKey | kAllWrongKey)))
        developerKeys(keys);
    // The keys are tested in a fixed order and each of the first two groups returns, so with
    // several keys down the limit keys win over hint, and hint wins over home.
    if (keys & kLimitKeys)
    {
        playWrongKey(phase() == Waiting);
        return;
    }
    if (keys & Tovarin::Quenta::kButtonHint)
    {
        // No hint re-asks a question before its amount has been drawn.
        if (skipping || targetIndex < 0 || !(hintActive || phase() == Waiting))
            return;
        if (roundRecord)
            roundRecord->requestHint("");
        player->unlockAchievement(AchievementName::Type(2), true);
        // A running hint is ended before the next one starts, so that two hints do not speak or
        // point at the same time.
        stopHint();
        playHint();
        return;
    }
    if ((keys & Tovarin::Quenta::kButtonHome) && !goingOut)
        PlayQuitConfirmationSpeech();
}

void FillGameState::developerKeys(std::uint32_t keys)
{
    // Once the round has been scored it is not scored again.
    if (roundScored || skipping)
        return;
    // With both keys the all-wrong record wins.
    const int result = (keys & kAllWrongKey) ? 0 : 1;
    questionResults.assign(questionResults.size(), result);
    // In Zad's outro, step 7 is the scoring, so a forced round does not replay the questions
    // first.
    hintStep = 7;
    startRoundEnd(HalfSecond);
}

// Round end.

bool FillGameState::startRoundEnd(const std::string& sound)
{
    // A round-end sound cut short (a hint replaced it) scored nothing: only a scored
    // round refuses a new start.
    if (roundScored)
        return false;
    roundEndStarted = true;
    kit.say({sound}, AudioEvent::fromMethod(this, &FillGameState::gotoRoundEndCallback));
    return true;
}

void FillGameState::gotoRoundEndCallback(AudioEventArgs const&)
{
    // This has to happen before scoreRound, which passes firstTryRatio on to FillRound::finish.
    firstTryRatio = FillRound::ratio(questionResults, firstTryRatio);
}

int FillGameState::scoreRound()
{
    if (roundScored)
        return 0;
    // Set before anything is decided, so an undecided round also counts as handled; further calls
    // return 0 and do not touch the player's record again.
    roundScored = true;
    const bool decided =
        std::any_of(questionResults.begin(), questionResults.end(), [](std::int32_t result) { return result >= 0; });
    if (!decided)
    {
        Debug::write("Fill round ended with no question decided; it is left unscored\n", DebugLevel::Warning);
        closeActivity(ExitReason::Completed);
        return 0;
    }
    const RoundOutcome outcome = FillRound::finish(*player, *this, kid, firstTryRatio, roundRecord);
    kit.events.roundEnded(outcome);
    return outcome.grade();
}

// Grade 2 picks one of the three up lines and adds the star award, grade 1 picks a stay line, and
// other grades get the down line. The lines play as one list, whose end sets RoundOver.
void FillGameState::playClosingLines(int grade, const char* const (&up)[3], const char* const (&stay)[3],
                                     const char* down, const char* starLine, const char* firstStarLine)
{
    std::vector<std::string> outro;
    if (grade == 2)
    {
        outro.push_back(up[Random<int>::intervalRandom(0, 2)]);
        RoundEnd::awardStar(*player, *this, kid, FillRound::starGames(kid), outro, starLine, firstStarLine);
    }
    else if (grade == 1)
        outro.push_back(stay[Random<int>::intervalRandom(0, 2)]);
    else
        outro.push_back(down);
    kit.say(outro, AudioEvent::fromMethod(this, &FillGameState::roundEndAudioCallback));
}

boost::shared_ptr<Node> FillGameState::buttonGroup(int index, const std::string& name, const CharacterPtr& figure,
                                                   const CharacterControllerPtr& controller)
{
    boost::shared_ptr<Node> group = boost::make_shared<Node>();
    if (ButtonPtr button = sceneButton(gfxFolder + "/" + name, false))
    {
        button->pressEvent += UIBase::UIEvent::fromMethod<FillGameState>(this, &FillGameState::buttonCallback);
        // The tag is what buttonCallback switches on, so index must follow its numbering: 0 pump,
        // 1 fill, 2 reset, and 3 to 5 for their disabled twins.
        button->tag = index;
        button->movePosition(tFixed(), tFixed(), tFixed(-15));
        group->addChild(button);
    }
    typedef void (FillGameState::*PressEnd)(AnimationEventArgs const&);
    // The entries stand in the order of the tags 0 to 2. Disabled twins have no press animation to
    // follow, so higher indices get no handler.
    static const PressEnd pressEnds[3] = {&FillGameState::pumpButtonAnimationCallback,
                                          &FillGameState::fillButtonAnimationCallback,
                                          &FillGameState::resetButtonAnimationCallback};
    if (index < 3 && controller)
        controller->animationEvent += Event<void, AnimationEventArgs const&>::fromMethod(this, pressEnds[index]);
    group->addChild(figure);
    return group;
}

// A demonstration shown as a hint ends like other hints, through stopHint. Only one that was not a
// hint reaches the game's own demonstrationEnded.
void FillGameState::demonstrationOver(Demonstration& shown)
{
    if (hintActive)
        stopHint();
    else
        demonstrationEnded(shown);
}

void FillGameState::stopHintSpeech()
{
    // Speech is cut only when it belongs to a hint, so calling this at other times leaves a
    // running line alone. The demonstration is stopped in both cases.
    if (hintActive)
        audioPlayer->stopSpeech();
    hintActive = false;
    showing.stop();
}

} // namespace Vandrel
