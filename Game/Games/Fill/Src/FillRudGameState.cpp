/*
 * Plays Rud's fill game as a chain of motions and animations that hand over to one another: units
 * are pumped into a vat, flame and steam carry them over to a bottle, and forceps clamp and lift
 * it. Animation and audio callbacks mostly set flags and motion states, which update() acts on
 * frame by frame. Bottle and forceps come down for a question, a fill drains the vat and leads to
 * the spoken response, and the bottle must be back up before another try, the next question or the
 * round's end. The phase decides which step may act; unitCount decides where the liquid stops.
 */
#include "Vandrel/Fill/FillRudGameState.h"

#include "Vandrel/Framework/AnimatedSprite.h"
#include "Vandrel/Framework/AnimationController.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti FillRudGameState::RuntimeType("Vandrel.FillRudGameState", &FillGameState::RuntimeType);

namespace
{

const char* const HalfSecond = "half_second_silence.ogg";
const char* const QuarterSecond = "quarter_second_silence.ogg";
const unsigned char MusicVolume = 60;

// The lead-in tables.
const char* const prompt_normal_speech[] = {"KVB_BN_0633.ogg", "KVB_BN_0634.ogg", "KVB_BN_0635.ogg"};
const char* const prompt_odd_speech[] = {"KVB_BN_0636.ogg", "KVB_BN_0637.ogg", "KVB_BN_0638.ogg"};
const char* const prompt_shouldodd_speech[] = {"KVB_BN_3012.ogg", "KVB_BN_3013.ogg", "KVB_BN_3014.ogg"};
const char* const prompt_even_speech[] = {"KVB_BN_0639.ogg", "KVB_BN_0640.ogg", "KVB_BN_0641.ogg"};
const char* const prompt_shouldeven_speech[] = {"KVB_BN_3009.ogg", "KVB_BN_3010.ogg", "KVB_BN_3011.ogg"};
const char* const prompt_fraction_speech[] = {"KVB_BN_0642.ogg", "KVB_BN_0643.ogg", "KVB_BN_0644.ogg"};
const char* const prompt_should_speech[] = {"KVB_BN_1008.ogg", "KVB_BN_1009.ogg", "KVB_BN_1010.ogg"};
const char* const subintro_speech[] = {"KVB_RUD_0228.ogg", "KVB_RUD_0230.ogg", "KVB_RUD_0231.ogg"};
const char* const CA_Speech[] = {"KVB_RUD_0232.ogg", "KVB_RUD_0233.ogg", "KVB_RUD_0234.ogg", "KVB_RUD_0236.ogg",
                                 "KVB_RUD_0238.ogg"};
const char* const WA_Speech[] = {"KVB_RUD_0239.ogg", "KVB_RUD_0125.ogg", "KVB_RUD_0240.ogg", "KVB_RUD_0241.ogg",
                                 "KVB_RUD_0244.ogg"};
const char* const end_down[] = {"KVB_RUD_2001.ogg"};
const char* const end_stay[] = {"KVB_RUD_0253.ogg", "KVB_RUD_0254.ogg", "KVB_RUD_0255.ogg"};
const char* const end_up[] = {"KVB_RUD_0246.ogg", "KVB_RUD_0247.ogg", "KVB_RUD_0250.ogg"};

// The lead-in tables by FillGameState::LeadIn (NoLeadIn has none).
const char* const* const LeadIns[8] = {nullptr,
                                       prompt_normal_speech,
                                       prompt_odd_speech,
                                       prompt_even_speech,
                                       prompt_shouldodd_speech,
                                       prompt_shouldeven_speech,
                                       prompt_should_speech,
                                       prompt_fraction_speech};

tFixed yOf(const boost::shared_ptr<Node>& node) { return node ? node->localTransform.getTranslation().y : tFixed(); }

// One step of `node` carried up (or down) to `end`, the last one not cut short; true once there.
bool carried(const boost::shared_ptr<Node>& node, tFixed step, tFixed end, bool up)
{
    // The callers test node for null first, as only yOf accepts a null one. At the end nothing
    // moves and the result stays true, so moveForcep can call this frame after frame while
    // clampForceps is still waiting.
    if (up ? yOf(node) < end : yOf(node) > end)
        node->movePosition(tFixed(), up ? step : -step, tFixed());
    return up ? yOf(node) >= end : yOf(node) <= end;
}

std::string idleOf(const CharacterControllerPtr& controller)
{
    // A missing controller gives an empty name, which equals none of the animation names it is
    // compared with.
    return controller ? controller->getIdleAnimationName() : std::string();
}

} // namespace

FillRudGameState::FillRudGameState()
    : FillGameState(GameCharacter::Rud), liquidMotion(Still), flameLooping(false), unitsAtFill(0), bottleMotion(Still),
      forcepMotion(Still), demoLiquidMotion(Still), demoUnitCount(0), scaleLongTicks(0), scaleShortTicks(0),
      transferDone(false)
{
    vatLeavesOutFifth = true;
}

FillRudGameState::~FillRudGameState() = default;

// Life cycle.

void FillRudGameState::load()
{
    applyReplayRule();
    loadData();
    // With a problem in the level data the body and the forcep are not loaded, but the buttons and
    // the base class still are. moveBottle and moveForcep therefore return on a null node.
    if (levelDataProblem().empty())
    {
        loadBody();
        loadForcep();
    }
    loadHardwareButtons();
    FillGameState::load();
}

void FillRudGameState::loadHardwareButtons() { backButton = loadBackButton("Rud", tFixed::fromRaw(0xCCCC)); }

void FillRudGameState::begin()
{
    // No pick (or one past the bottles) is kept as the first bottle, on the frame thread.
    std::int32_t& pick = player->picks[gameIndex % 3];
    if (pick < 0 || pick > 7)
        pick = 0;
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic("h_SX_RudGame1Music_6.ogg", true);
    FillGameState::begin();
}

void FillRudGameState::exit()
{
    unloadBody();
    unloadForcep();
    liquid.reset();
    demoLiquid.reset();
    star.reset();
    starController.reset();
    backButton.reset();
    FillGameState::exit();
}

CharacterPtr FillRudGameState::makeCharacter(const std::string& name, const std::string& idle,
                                             CharacterControllerPtr& controller)
{
    CharacterPtr character = startedCharacter(name, idle, controller);
    controller->playIdleAnimation();
    return character;
}

// Questions.

void FillRudGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Flag 21 marks the demonstration as seen. While it is unset the intro leads through
    // howToPlayAudioCallback into the demonstration, and demonstrationEnded sets it, so later
    // visits go straight to the question.
    if (!player->getTutorialPlayed(Tutorials::Type(21)))
        kit.say(
            {"KVB_RUD_0224.ogg", QuarterSecond, "KVB_RUD_0225.ogg", QuarterSecond, "KVB_BN_0628.ogg", QuarterSecond},
            AudioEvent::fromMethod<FillGameState>(this, &FillGameState::howToPlayAudioCallback));
    else
    {
        kit.say({subintro_speech[Random<int>::intervalRandom(0, 2)]},
                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::questionPromptAudioCallback));
        refreshButtons();
    }
}

void FillRudGameState::initQuestion()
{
    FillGameState::initQuestion();
    queue(bottleController, "empty");
    // The idle name is also state: clampForceps takes "empty" to mean that the bottle has not been
    // filled yet. Leaving the last question's "full" here would let the forceps clamp before the
    // transfer.
    setIdle(bottleController, "empty");
    setIdle(frothController, "idleoff");
    forcepMotion = Lowering;
    bottleMotion = Lowering;
}

void FillRudGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // With hintActive set the prompt only repeats the current question, keeping the units already
    // pumped. Otherwise the demonstration or hint is cleared away and a new question is set up.
    if (!hintActive)
    {
        stopHint();
        initQuestion();
        // The liquid falls at double speed to the surface of the current unitCount, where
        // moveLiquid sets the motion back to Still. Until then addUnit and emptyVat refuse
        // presses.
        liquidMotion = DrainingFast;
        kit.steps.go(Asking);
    }
    std::vector<std::string> list;
    // NoLeadIn maps to a null table, and the number is then spoken without a lead-in. Each of the
    // other tables must hold three lines, because leadInEntry(3) picks the entry without knowing
    // which table was chosen.
    if (const char* const* table = LeadIns[chooseLeadIn(false)])
        list.push_back(table[leadInEntry(3)]);
    list.push_back(
        levelData["number_speech"][unsigned(roundLevel)][unsigned(roundSublevel)][unsigned(targetIndex)].asString());
    kit.say(list, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::beginPlayAudioCallback));
    idleHint.restart();
}

// Buttons.

void FillRudGameState::buttonCallback(UIEventArgs const& args)
{
    // Restarted before the refusal, so a press that is turned down still counts as activity and
    // puts off the idle hint.
    idleHint.restart();
    // The range test relies on the order of the phase values, with Demonstrating the first and
    // Waiting the last phase that accepts a press.
    if (refuse(phase() < Demonstrating || phase() > Waiting))
        return;
    showButtonPress(args);
    FillGameState::buttonCallback(args);
}

void FillRudGameState::addUnit()
{
    // The queue covers the time between the press and the start of the rise, when liquidMotion is
    // still Still. Without this test a second press could slip in there and add two units for one
    // stroke.
    const bool pumping = pumpController && !pumpController->animationQueue.empty();
    if (refuse(pumping || liquidMotion != Still || unitCount >= int(unitFigures.size())))
        return;
    audioPlayer->playSfx("h_SX_AddButtonPressedSfx_6.ogg", nullptr, kEffectVolume, false);
    playQuietWav("SX_BeakerFill.wav");
    if (!player->getTutorialPlayed(Tutorials::Type(22)) && !pumpHintHeard)
        pumpHintWanted = true;
    queue(pumpController, "play1");
    queue(pumpController, "play2");
    // The count goes up at the press, but the liquid waits for addUnitFillAnimationCallback. By
    // the time it rises, moveLiquid already has the new surface to aim for.
    setUnitCount(unitCount + 1);
}

// Pairs the count with a refresh of the buttons, but does not move the liquid. A caller that wants
// the level to follow must set liquidMotion as well.
void FillRudGameState::setUnitCount(std::int32_t units)
{
    unitCount = units;
    refreshButtons();
}

void FillRudGameState::addUnitFillAnimationCallback(AnimationEventArgs const& args)
{
    // The rise begins as "play1" hands over to "play2", so the liquid moves with the second half
    // of the pump stroke.
    if (args.nextAnimation == "play2")
        liquidMotion = Rising;
}

void FillRudGameState::emptyVat()
{
    const bool pumping = pumpController && !pumpController->animationQueue.empty();
    if (refuse(pumping || liquidMotion != Still || unitCount == 0))
        return;
    playQuietWav("h_SX_ResetButtonPressedSfx_6.wav");
    audioPlayer->playSfx("SX_BeakerReset.ogg", nullptr, kEffectVolume, false);
    queue(drainController, "play");
    setUnitCount(0);
    liquidMotion = Draining;
}

// Filling.

void FillRudGameState::beginFill()
{
    // Before the first question there is nothing to judge against.
    if (refuse(targetIndex < 0))
        return;
    FillGameState::beginFill();
    playQuietWav("h_SX_FillButtonPressedSfx_6.wav");
    if (bottle && bottleController)
        if (AnimatedSpritePtr animation = bottle->getAnimation(bottleController->getCurrentAnimationName()))
            if (animation->getControllerQuantity() > 0)
                if (AnimationControllerPtr controller =
                        boost::dynamic_pointer_cast<AnimationController>(animation->getController(0)))
                    controller->update(lastFrameMs);
    queue(flameController, "on");
    queue(flameController, "loop");
    // "loop" must be the idle too, not just the last queued animation: burnerAnimationCallback
    // checks for that idle name to know that the flame is burning steadily.
    setIdle(flameController, "loop");
    audioPlayer->playSfx("SX_BottleFill.ogg", nullptr, kEffectVolume, false);
}

void FillRudGameState::burnerAnimationCallback(AnimationEventArgs const& args)
{
    // The name test keeps the flame's later return to "idleoff" from starting a second transfer.
    if (args.nextIsIdle && idleOf(flameController) == "loop")
        flameLooping = true;
}

void FillRudGameState::transferStep()
{
    // If the flame is ready while the bottle is still moving, the flag stays set and the transfer
    // starts in the first frame with the bottle at rest. Clearing it makes the transfer run once
    // for each fill.
    if (flameLooping && bottleMotion == Still)
    {
        flameLooping = false;
        queue(steamController, "start");
        // Must be read before the count is set to zero, because playFillResponse needs the filled
        // amount after the vat has drained.
        unitsAtFill = unitCount;
        setUnitCount(0);
        liquidMotion = Draining;
    }
    if (transferDone)
    {
        transferDone = false;
        // A right fill and an overfill share the same bottle animation; the froth from
        // fillAnimationCallback tells them apart. Either new idle name replaces "empty" and so
        // allows clampForceps to go ahead.
        const bool under = phase() == FillingUnder;
        queue(bottleController, under ? "underfill" : "fill");
        setIdle(bottleController, under ? "ufull" : "full");
    }
}

void FillRudGameState::steamAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle)
        return;
    audioPlayer->playSfx("h_SX_LiquidTransferSfx_6.ogg", nullptr, kEffectVolume, false);
    // Only a flag is set here; transferStep fills the bottle at a following update. The forceps
    // may start down at once, since clampForceps holds them open until the bottle's idle name has
    // changed.
    transferDone = true;
    queue(flameController, "off");
    setIdle(flameController, "idleoff");
    forcepMotion = Lowering;
}

void FillRudGameState::fillAnimationCallback(AnimationEventArgs const& args)
{
    // Froth belongs to an overfill alone, so right fills and underfills stop here.
    if (!args.nextIsIdle || phase() != FillingOver)
        return;
    if (args.finishedAnimation == "fill" || idleOf(bottleController) == "underfill")
    {
        queue(frothController, "play");
        setIdle(frothController, "idleon");
    }
}

void FillRudGameState::clampForceps()
{
    // Waits for three things: a judged fill, forceps that have opened and a bottle no longer
    // empty. On a return forcepMotion stays Lowering, so moveForcep asks again next frame. Once
    // clamped, the idle name "idleclose" and the motion Still keep the response from being played
    // twice.
    if (phase() < FillingRight || phase() > FillingOver || idleOf(forcepFrontController) != "idleopen" ||
        idleOf(bottleController) == "empty")
        return;
    queue(forcepFrontController, "clamp");
    queue(forcepBackController, "clamp");
    setIdle(forcepFrontController, "idleclose");
    setIdle(forcepBackController, "idleclose");
    forcepMotion = Still;
    playFillResponse();
}

void FillRudGameState::forcepAnimationCallback(AnimationEventArgs const& args)
{
    // Only the opening sends the forceps up alone. After "clamp" they stay on the bottle until
    // liftBottle raises both.
    if (args.nextIsIdle && args.finishedAnimation == "unclamp")
        forcepMotion = Raising;
}

// Judging.

void FillRudGameState::playFillResponse()
{
    if (phase() == FillingRight)
    {
        noteRightFill();
        std::vector<std::string> list = {"h_WIXL_CorrectAnswerSfx_6.ogg"};
        if (takePraiseTurn())
            list.push_back(CA_Speech[Random<int>::intervalRandom(0, 4)]);
        kit.say(list, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillCorrectAudioCallback));
    }
    else if (phase() == FillingUnder || phase() == FillingOver)
    {
        noteWrongFill();
        // With wrongTries at 1 a single line is spoken, at 2 a second line follows that depends on
        // the direction of the error, and from 3 on the game fills in the answer itself.
        if (wrongTries < 3)
        {
            std::vector<std::string> list = {WA_Speech[std::rand() % 5]};
            if (wrongTries == 2)
            {
                std::cout << "WA_unit_idx: " << unitsAtFill << ", selected_CA_idx: " << targetIndex << "\n";
                // The right amount is targetIndex + 1 units. With targetIndex 2, a fill of 5 units
                // gives 2 < 4 and picks the overfill line, while a fill of 2 gives 2 < 1, which is
                // false, and picks the other.
                list.push_back(targetIndex < unitsAtFill - 1 ? "KVB_BN_0648.ogg" : "KVB_BN_0650.ogg");
            }
            kit.say(list, phase() == FillingUnder
                              ? AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillUnderAudioCallback)
                              : AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillOverAudioCallback));
        }
        else
            kit.say({"KVB_RUD_0239.ogg", "KVB_BN_0050.ogg"},
                    AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillAutoCompleteAudioCallback));
    }
    ++responseStage;
}

void FillRudGameState::responseEnded(Answer) { liftBottle(); }

// Bottle and forceps start from the same height and move by the same speed to the same end, so
// they rise as one. Both motions must be set together or the forceps would part from the bottle.
void FillRudGameState::liftBottle()
{
    audioPlayer->playSfx("SX_BottleRise.ogg", nullptr, kEffectVolume, false);
    forcepMotion = Raising;
    bottleMotion = Raising;
}

void FillRudGameState::fillAutoCompleteAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
    {
        // Cleared so that a following question prompt sets up a new question instead of repeating
        // this one.
        hintActive = false;
        liftBottle();
        audioPlayer->playSfx("h_SX_LiquidUnitAddedSfx_6.ogg", nullptr, kEffectVolume, false);
        // Shows the answer in the vat: for targetIndex 3 the liquid rises, at double speed, to the
        // surface of 4 units.
        setUnitCount(targetIndex + 1);
        liquidMotion = RisingFast;
    }
    FillGameState::fillAutoCompleteAudioCallback(args);
}

// Runs when the bottle of a wrong fill has reached the top, so the change back to an empty bottle
// happens up there. The vat was drained by the transfer, so the count is reset without a liquid
// motion.
void FillRudGameState::askAgainWithTheBottleDown()
{
    askAgain();
    queue(bottleController, "empty");
    setIdle(bottleController, "empty");
    setIdle(frothController, "idleoff");
    forcepMotion = Lowering;
    bottleMotion = Lowering;
    setUnitCount(0);
}

void FillRudGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        hintActive = false;
    FillGameState::gotoNextQuestCallback(args);
}

// Round end.

void FillRudGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    FillGameState::gotoRoundEndCallback(args);
    playClosingLines(scoreRound(), end_up, end_stay, end_down[0], "KVB_RUD_1007.ogg", "KVB_RUD_1008.ogg");
}

// Hints and the demonstration.

std::vector<DemonstrationStep> FillRudGameState::demonstrationSteps()
{
    std::vector<DemonstrationStep> steps = buttonDemonstration(
        {{"VRU_BN_0046.ogg"}, {"VRE_NA_0002.ogg"}, {"KVB_BN_0629.ogg"}, {"KVB_BN_0630.ogg"}, {"KVB_BN_0631.ogg"}});
    if (steps.size() == 5)
    {
        // The demonstration has its own liquid, motion and count, so the stylus can pump and reset
        // without touching the units of the real vat.
        steps[0].shows.push_back(demoLiquid);
        steps[0].started += DemonstrationStep::Move::fromMethod(this, &FillRudGameState::demonstrationBegins);
    }
    return steps;
}

void FillRudGameState::demonstrationBegins(Demonstration&) { demoUnitCount = 0; }

void FillRudGameState::demonstrationEnded(Demonstration&)
{
    // The first question's prompt ends the demonstration (stopHint) half a second later.
    askAfterFirstDemonstration(21);
}

void FillRudGameState::stylusArrivePump(boost::shared_ptr<Object> const)
{
    playQuietWav("h_SX_PumpPressedSfx_6.wav");
    demoLiquidMotion = Rising;
    demoUnitCount = 1;
}

void FillRudGameState::stylusArriveReset(boost::shared_ptr<Object> const)
{
    playQuietWav("h_SX_ResetButtonPressedSfx_6.wav");
    demoLiquidMotion = Draining;
    demoUnitCount = 0;
}

void FillRudGameState::stopHint()
{
    stopHintSpeech();
    show(demoLiquidTop, false);
    if (demoLiquid)
    {
        // Returned to the empty surface while its motion is also stopped, so the next
        // demonstration does not begin with the level where this one was cut off.
        demoLiquid->setPosition(handheldOffsetX, surfaceFor(0), tFixed(-5));
        show(demoLiquid, false);
    }
    demoLiquidMotion = Still;
    demoUnitCount = 0;
    resumeAfterHint();
}

void FillRudGameState::giveIdleHint()
{
    const bool empty = unitCount == 0;
    kit.say({empty ? "KVB_BN_0645.ogg" : "KVB_BN_0646.ogg"},
            AudioEvent::fromMethod<FillGameState>(this, &FillGameState::idleHintAudioCallback));
    // Target 0 is the pump and target 1 the fill button, in the order of the level data's button
    // places. With no units the stylus points at the pump, otherwise at the fill button.
    const std::size_t target = empty ? 0 : 1;
    stylus.placeAt(target < guideTargets.size() ? guideTargets[target] : nullptr);
}

// Motion and the frame.

void FillRudGameState::moveLiquid(const boost::shared_ptr<Node>& node, std::int32_t& motion, int units, unsigned dt)
{
    if (motion == Still || !node)
        return;
    const tFixed end = surfaceFor(units);
    const bool rising = motion == Rising || motion == RisingFast;
    const bool fast = motion == RisingFast || motion == DrainingFast;
    const tFixed y = yOf(node);
    // Nothing to do when the liquid already stands past its end in the way it moves.
    if (rising ? y >= end : y <= end)
    {
        motion = Still;
        return;
    }
    const tFixed step(float(dt) * kLiquidSpeed * (fast ? 2.0f : 1.0f));
    node->movePosition(tFixed(), rising ? step : -step, tFixed());
    const tFixed now = yOf(node);
    // The last step is not shortened, so the liquid may stop up to one step past its end. With an
    // end of 50, a height of 48 and a step of 3 it comes to rest at 51.
    if (rising ? now >= end : now <= end)
        motion = Still;
}

void FillRudGameState::moveBottle(unsigned dt)
{
    if (!bottle || bottleMotion == Still)
        return;
    const tFixed step(float(dt) * kCarrySpeed);
    if (bottleMotion == Lowering)
    {
        const tFixed y = yOf(bottle);
        // The sound starts in the band from 200 to 250 above the handheld's offset. The bottle can
        // spend several frames there, and the test for a playing effect keeps the sound from
        // starting anew in each of them.
        if (!audioPlayer->isSfxPlaying() && y >= handheldOffsetY + tFixed(200) && y <= handheldOffsetY + tFixed(250))
            audioPlayer->playSfx("SX_BottleFall.ogg", nullptr, kEffectVolume, false);
        if (carried(bottle, step, handheldOffsetY + tFixed(kDown), false))
        {
            // Queued once for each descent, since the motion turns Still below. When "unclamp"
            // ends, forcepAnimationCallback sends the open forceps up and leaves the bottle
            // standing.
            queue(forcepFrontController, "unclamp");
            queue(forcepBackController, "unclamp");
            setIdle(forcepFrontController, "idleopen");
            setIdle(forcepBackController, "idleopen");
            bottleMotion = Still;
        }
    }
    else if (bottleMotion == Raising)
    {
        if (carried(bottle, step, handheldOffsetY + tFixed(kUp), true))
        {
            // askAgainWithTheBottleDown sets the motion to Lowering itself, so it must not be
            // followed by Still, or the bottle would stay at the top.
            if (phase() == WrongHeard)
                askAgainWithTheBottleDown();
            else
                bottleMotion = Still;
        }
    }
}

void FillRudGameState::moveForcep(unsigned dt)
{
    if (!forcep || forcepMotion == Still)
        return;
    const tFixed step(float(dt) * kCarrySpeed);
    if (forcepMotion == Lowering && carried(forcep, step, handheldOffsetY + tFixed(kDown), false))
        clampForceps();
    else if (forcepMotion == Raising && carried(forcep, step, handheldOffsetY + tFixed(kUp), true))
        forcepMotion = Still;
}

// May be called repeatedly: givePumpHint does nothing unless addUnit has asked for the hint and it
// has not been heard. Overlay 3 is the pump's highlight, and 22 is the flag addUnit tests, set
// once the hint has been heard to its end.
void FillRudGameState::waitingFrame() { givePumpHint("KVB_BN_0647.ogg", "KVB_BN_0048.ogg", 3, 22); }

void FillRudGameState::update(unsigned ms)
{
    unsigned dt = sinceLastFrame(ms);
    // After a long gap everything stays in place for one frame; a step of the full gap would carry
    // bottle, forceps and liquid far past their ends.
    if (dt > kLongestStep)
        dt = 0;

    // Before this frame's moves, where a row would come after them: the transfer, and
    // at a response's end the next question or the round's end.
    if (phase() >= FillingRight && phase() <= FillingOver)
        transferStep();
    // The order of the tests matters: the round's end is tried only with the bottle at rest and no
    // further question to ask. If startRoundEnd declines, the phase stays and the next frame tries
    // again. WrongHeard is left out because moveBottle handles it at the top.
    if ((phase() == AutoCompleteHeard || phase() == RightHeard) && bottleMotion == Still &&
        !nextQuestionAfterResponse() && startRoundEnd(HalfSecond))
        kit.steps.go(RoundEnding);
    moveLiquid(liquid, liquidMotion, unitCount, dt);
    moveLiquid(demoLiquid, demoLiquidMotion, demoUnitCount, dt);
    moveBottle(dt);
    moveForcep(dt);
    FillGameState::update(ms);
}

} // namespace Vandrel
