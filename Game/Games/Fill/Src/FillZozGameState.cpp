/*
 * Runs a stuffing game in which the player drops units into a column, and a fill sinks them and
 * stuffs a hanging body that is then judged right, under or over. Audio callbacks carry the talk
 * from intro to question to verdict, while per-frame methods move the figures and wait for their
 * animation queues to empty. Two small state machines do most of the work: bodyMotion takes the
 * body down, to rest and through the trapdoor, and responseStage takes a fill through its steps.
 * They meet in responseHeardFrame, which holds the next question until the body is at rest.
 * unitCount, unitFigures and unitAnimators are shared throughout, and an index means the same unit
 * in both vectors.
 */
#include "Vandrel/Fill/FillZozGameState.h"

#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>

namespace Vandrel
{

const Rtti FillZozGameState::RuntimeType("Vandrel.FillZozGameState", &FillGameState::RuntimeType);

namespace
{

typedef std::vector<std::string> Lines;

const char* const HalfSecond = "half_second_silence.ogg";
const char* const Music = "h_SX_ZozGame1Music_6.ogg";
const char* const PumpWav = "h_SX_PumpPressedSfx_6.wav";
const char* const FillWav = "h_SX_FillButtonPressedSfx_6.wav";
const char* const ResetWav = "h_SX_ResetButtonPressedSfx_6.wav";
const char* const CorrectSfx = "h_WIXL_CorrectAnswerSfx_6.ogg";
const char* const WrongSfx = "h_WIXL_WrongAnswerSfx_6.ogg";

const unsigned char MusicVolume = 60;
// A frame longer than this, in milliseconds, counts as no time for the body's movement, so a stall
// doesn't make it jump.
const unsigned MaxStep = 300;
// Coming down from StartHeight to RestHeight is 390 pixels, about 975 ms at this speed. A fall
// from rest to FallDepth is 280 pixels, about 350 ms at FallSpeed.
const float DescentSpeed = 0.4f; // pixels a millisecond
const float FallSpeed = 0.8f;
// The three heights are measured from handheldOffsetY: the first and last above it, FallDepth
// below it.
const int RestHeight = 10;
const int FallDepth = 270;
const int StartHeight = 400;

// The seven lead-in tables hold four entries each, matching the 4 that questionPromptAudioCallback
// passes to leadInEntry. A shorter table could be read past its end.
const Lines prompt_normal_speech = {"KVB_BN_0028.ogg", "KVB_BN_0029.ogg", "KVB_BN_0030.ogg", "KVB_BN_0031.ogg"};
const Lines prompt_odd_speech = {"KVB_BN_0032.ogg", "KVB_BN_0033.ogg", "KVB_BN_0034.ogg", "KVB_BN_0035.ogg"};
const Lines prompt_shouldodd_speech = {"KVB_BN_3005.ogg", "KVB_BN_3006.ogg", "KVB_BN_3007.ogg", "KVB_BN_3008.ogg"};
const Lines prompt_even_speech = {"KVB_BN_0036.ogg", "KVB_BN_0037.ogg", "KVB_BN_0038.ogg", "KVB_BN_0039.ogg"};
const Lines prompt_shouldeven_speech = {"KVB_BN_3001.ogg", "KVB_BN_3002.ogg", "KVB_BN_3003.ogg", "KVB_BN_3004.ogg"};
const Lines prompt_fraction_speech = {"KVB_BN_0040.ogg", "KVB_BN_0041.ogg", "KVB_BN_0042.ogg", "KVB_BN_0043.ogg"};
const Lines prompt_should_speech = {"KVB_BN_1001.ogg", "KVB_BN_1002.ogg", "KVB_BN_1003.ogg", "KVB_BN_1004.ogg"};

// The lead-in tables by FillGameState::LeadIn (NoLeadIn has none).
const Lines* const LeadIns[8] = {nullptr,
                                 &prompt_normal_speech,
                                 &prompt_odd_speech,
                                 &prompt_even_speech,
                                 &prompt_shouldodd_speech,
                                 &prompt_shouldeven_speech,
                                 &prompt_should_speech,
                                 &prompt_fraction_speech};

// Scales to 16 fraction bits and cuts toward zero: 0.5 becomes raw 32768. The value must stay
// within about ±32768, or the conversion to a 32-bit integer overflows.
tFixed fixedOf(float value) { return tFixed::fromRaw(std::int32_t(value * 65536.0f)); }

float yOf(const SpatialPtr& spatial) { return float(spatial->localTransform.getTranslation().y); }

} // namespace

FillZozGameState::FillZozGameState()
    : FillGameState(GameCharacter::Zoz), bodyMotion(AtRest), sinkSpeed(0.0f), sinkStep(0), fallOver(false),
      trapdoorOver(false)
{
}

FillZozGameState::~FillZozGameState() = default;

// Life cycle.

void FillZozGameState::load()
{
    applyReplayRule();
    loadData();
    // The figures are loaded only when the level data has no problem, so the body and its
    // controller can be null later, and moveBody and fillFrame test for that.
    if (levelDataProblem().empty())
    {
        loadBody();
        loadFluff();
        loadBeacon();
        loadTrapdoor();
    }
    loadHardwareButtons();
    FillGameState::load();
}

void FillZozGameState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    // Broken level data leaves the music off, but the base class still begins.
    if (levelDataProblem().empty())
        audioPlayer->playMusic(Music, true);
    FillGameState::begin();
}

void FillZozGameState::exit()
{
    unloadBody();
    unloadFluff();
    unloadBeacon();
    unloadTrapdoor();
    // loadHTP makes the pointer, but unloadHTP doesn't release it, so it is let go here.
    pointer.reset();
    FillGameState::exit();
}

// Per frame.

void FillZozGameState::update(unsigned ms)
{
    sinkStep = sinceLastFrame(ms);
    // The body gets the capped step while sinkStep keeps the raw time for fillFrame. After a 500
    // ms stall the body stands still for that frame, but a sinking stack moves the full 500 ms.
    const unsigned step = sinkStep > MaxStep ? 0 : sinkStep;
    // An empty queue with "hang" as the idle means the demonstration unit has finished its "rise",
    // so its column can vanish without cutting the movement short.
    if (phase() == Demonstrating && demoUnitController && demoUnitController->animationQueue.empty() &&
        demoUnitController->getIdleAnimationName() == "hang")
        show(demoUnitColumn, false);
    moveBody(step);
    FillGameState::update(ms);
}

void FillZozGameState::waitingFrame()
{
    givePumpHint("KVB_BN_0046.ogg", "KVB_BN_0048.ogg", 4, kPumpHintFlag);
    // emptyVat leaves units on the idle "hang" after their "rise". Once that has played out, the
    // column is hidden; units that are still rising, or that sit in the column, are left alone.
    for (std::size_t i = 0; i < unitAnimators.size(); ++i)
        if (unitAnimators[i]->animationQueue.empty() && unitAnimators[i]->getIdleAnimationName() == "hang")
            showColumn(i, false);
}

void FillZozGameState::moveBody(unsigned step)
{
    if (!body)
        return;
    const float restY = float(handheldOffsetY) + RestHeight;
    if (bodyMotion == Descending)
    {
        // The height is tested before moving, so the body may come to rest up to one step below
        // restY. A 16 ms frame moves it 6.4 pixels.
        if (yOf(body) <= restY)
        {
            bodyController->setIdleAnimation("sit");
            bodyController->pushAnimation("settle");
            bodyMotion = AtRest;
        }
        else
            body->movePosition(tFixed(), fixedOf(float(step) * -DescentSpeed), tFixed());
    }
    else if (bodyMotion == Falling)
    {
        if (yOf(body) > float(handheldOffsetY) - FallDepth)
            body->movePosition(tFixed(), fixedOf(float(step) * -FallSpeed), tFixed());
        else
        {
            // This branch runs on each frame while the body waits below for the trapdoor, so
            // fallOver makes sure the question is asked again just once per fall.
            if (!fallOver)
            {
                fallOver = true;
                if (phase() == WrongHeard)
                    askAgainAfterFall();
            }
            freshBodyIfReady();
        }
    }
}

void FillZozGameState::askAgainAfterFall()
{
    askAgain();
    unitCount = 0;
    unitsToRest();
    refreshButtons();
}

// The fall and the trapdoor can finish in either order, so both moveBody and
// trapdoorAnimationCallback call this and the later one succeeds. Setting Descending then turns a
// further call into a no-op.
void FillZozGameState::freshBodyIfReady()
{
    if (bodyMotion != Falling || !fallOver || !trapdoorOver || !body)
        return;
    body->setPosition(handheldOffsetX, handheldOffsetY + tFixed(StartHeight), tFixed());
    bodyController->setIdleAnimation("sitns");
    bodyMotion = Descending;
}

void FillZozGameState::trapdoorAnimationCallback(AnimationEventArgs const& args)
{
    // Other animations ending on the trapdoor don't count; only the end of "play" clears the way
    // for a new body.
    if (!args.nextIsIdle || args.finishedAnimation != "play")
        return;
    trapdoorOver = true;
    freshBodyIfReady();
}

// After a right fill the body stays for the round's last question.
void FillZozGameState::responseEnded(Answer answer)
{
    // A body that stays keeps bodyMotion at rest, so responseHeardFrame needn't wait for a new one
    // to come down.
    if (answer != Right || questionAt < 2)
        openTrapdoor();
}

void FillZozGameState::openTrapdoor()
{
    bodyMotion = Falling;
    fallOver = false;
    // Without a trapdoor there is no animation to wait for, so that half of the condition is met
    // at once and the fall alone brings the fresh body.
    trapdoorOver = !trapdoorController;
    if (trapdoorController)
    {
        trapdoorController->pushAnimation("play");
        // A trapdoor without its "play" never reports its end.
        trapdoorOver = trapdoorController->animationQueue.empty();
    }
    audioPlayer->playSfx("SX_ZOZ_FandS_TrapDoor.ogg", nullptr, kEffectVolume, false);
}

// Questions.

void FillZozGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Before the first demonstration the body isn't sent down here; demonstrationEnded does that
    // after the player has been shown the buttons.
    if (!player->getTutorialPlayed(Tutorials::Type(kDemonstrationFlag)))
    {
        kit.say({"KVB_ZOZ_0025.ogg"},
                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::howToPlayAudioCallback));
        return;
    }
    static const Lines intros[3] = {
        {"KVB_ZOZ_0028.ogg"}, {"KVB_CHK_0004.ogg", "KVB_ZOZ_0029.ogg"}, {"KVB_ZOZ_0030.ogg"}};
    const Lines& intro = intros[Random<int>::intervalRandom(0, 2)];
    setIdle(bodyController, "sitns");
    // The body comes down while the intro is spoken, and the end of the speech leads to the
    // question.
    bodyMotion = Descending;
    kit.say(intro, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::questionPromptAudioCallback));
    refreshButtons();
}

void FillZozGameState::initQuestion()
{
    unitsToRest();
    FillGameState::initQuestion();
}

void FillZozGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // The idle hint comes through here too, with hintActive set. Skipping the setup then repeats
    // the current question instead of choosing a new one and clearing the player's units.
    if (!hintActive)
    {
        initQuestion();
        kit.steps.go(Asking);
        refreshButtons();
    }
    Lines lines;
    // With no lead-in the table is null and the number is spoken alone.
    if (const Lines* table = LeadIns[chooseLeadIn(true)])
        lines.push_back((*table)[std::size_t(leadInEntry(4))]);
    // targetIndex belongs to the current question, so this must come after initQuestion has run.
    lines.push_back(
        levelData["number_speech"][unsigned(roundLevel)][unsigned(roundSublevel)][unsigned(targetIndex)].asString());
    kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::beginPlayAudioCallback));
    idleHint.restart();
}

// Buttons.

void FillZozGameState::buttonCallback(UIEventArgs const& args)
{
    // Any press restarts the idle clock, even one that is then refused.
    idleHint.restart();
    showButtonPress(args);
    FillGameState::buttonCallback(args);
}

void FillZozGameState::addUnit()
{
    // A press is turned down while a unit is still moving or when the units are used up. This also
    // keeps unitCount a valid index below.
    if (refuse(isAnyUnitAnimating() || unitCount >= int(unitFigures.size())))
        return;
    playQuietWav(PumpWav);
    audioPlayer->playSfx("SX_ZOZ_FandS_Fill.ogg", nullptr, kEffectVolume, false);
    if (!player->getTutorialPlayed(Tutorials::Type(kPumpHintFlag)) && !pumpHintHeard)
        pumpHintWanted = true;
    // The count before the increase is the index of the next free unit: with two units in, the
    // third press drops unit 2.
    const std::size_t unit = std::size_t(unitCount);
    // The idle is set along with the queued "drop", so the unit stays on "sit" when the drop has
    // played.
    unitAnimators[unit]->setIdleAnimation("sit");
    unitAnimators[unit]->pushAnimation("drop");
    showColumn(unit, true);
    ++unitCount;
}

void FillZozGameState::emptyVat()
{
    if (refuse(isAnyUnitAnimating() || unitCount == 0))
        return;
    playQuietWav(ResetWav);
    audioPlayer->playSfx("SX_ZOZ_FandS_Reset.ogg", nullptr, kEffectVolume, false);
    // The topmost unit rises first, each lower one a "sit" later.
    for (int i = 0; i < unitCount; ++i)
    {
        const CharacterControllerPtr& controller = unitAnimators[std::size_t(i)];
        // The "hang" idle is what waitingFrame looks for when it hides a column after the rise.
        controller->setIdleAnimation("hang");
        // With three units, unit 0 waits three "sit" plays, unit 1 two and unit 2 one before
        // rising.
        for (int k = 0; k < unitCount - i; ++k)
            controller->pushAnimation("sit");
        controller->pushAnimation("rise");
    }
    // The count is zero at once, but addUnit stays refused until the rising units have finished.
    unitCount = 0;
}

// Filling.

void FillZozGameState::beginFill()
{
    playQuietWav(FillWav);
    FillGameState::beginFill();
    // The sound depends on phase(), so it is picked after the base class's beginFill has run.
    audioPlayer->playSfx(phase() == FillingRight ? "SX_ZOZ_FandS_CA.ogg" : "SX_ZOZ_FandS_WA.ogg", nullptr,
                         kEffectVolume, false);
    if (bodyController && body)
        if (AnimatedSpritePtr current = body->getAnimation(bodyController->getCurrentAnimationName()))
            if (AnimationControllerPtr animation = body->getAnimationController(current))
                animation->update(lastFrameMs);
    // The speed takes the whole stack's height in one second, cut to whole pixels. Three units of
    // 22.5 pixels give 67, so -0.067 pixels a millisecond, or about 1.07 pixels down in a 16 ms
    // frame.
    sinkSpeed = -float(unsigned(float(unitCount) * unitPixels)) / 1000.0f;
    if (unitCount == 0)
    {
        // Nothing to sink (FILL pressed while RESET's press still showed it): the fluff
        // bursts at once and the empty body is judged under-stuffed.
        responseStage = 1;
        queue(fluffController, "fill1");
    }
}

void FillZozGameState::beginFillCorrect()
{
    FillGameState::beginFillCorrect();
    // The beacon flashes as its idle until responseHeardFrame sets it back.
    setIdle(beaconController, "flash");
}

// Called frame by frame during a fill, it moves responseStage on: 0 sinks the units, 1 waits for
// the first burst of fluff, 2 waits for the body's animation and then speaks the verdict.
void FillZozGameState::fillFrame()
{
    static const char* const Fills[3] = {"fillc", "fillu", "fillo"};
    static const char* const Fulls[3] = {"fullc", "fullu", "fullo"};
    // The distance from FillingRight indexes both tables, so the filling phases must stay
    // consecutive and in the tables' order.
    const std::size_t look = std::size_t(phase() - FillingRight);
    switch (responseStage)
    {
    case 0:
    {
        // With no units, top would wrap round to a huge index, so the stage moves on first.
        if (unitCount <= 0)
        {
            responseStage = 1;
            break;
        }
        const std::size_t top = std::size_t(unitCount - 1);
        // The topmost unit is the last to pass the edge, so once it is a full unit below
        // handheldOffsetY the whole stack has sunk.
        if (yOf(unitFigures[top]) < float(handheldOffsetY) - unitPixels)
        {
            responseStage = 1;
            queue(fluffController, "fill1");
            break;
        }
        const tFixed dy = fixedOf(sinkSpeed * float(sinkStep));
        // The units move by the same amount, which keeps their spacing.
        for (std::size_t i = 0; i <= top; ++i)
            unitFigures[i]->movePosition(tFixed(), dy, tFixed());
        break;
    }
    case 1:
        // A missing controller counts as finished, here and in the next stage, so the fill still
        // reaches its verdict without the figure.
        if (fluffController && !fluffController->animationQueue.empty())
            break;
        responseStage = 2;
        queue(fluffController, "fill2");
        if (bodyController)
        {
            bodyController->pushAnimation(Fills[look]);
            // The full look is the idle, so the body keeps it after the filling animation ends.
            bodyController->setIdleAnimation(Fulls[look]);
        }
        break;
    case 2:
        if (bodyController && !bodyController->animationQueue.empty())
            break;
        playFillResponse();
        break;
    default: break;
    }
}

// Speaks the verdict, and the callback handed to kit.say decides what follows. A right fill may
// add praise, and a wrong one depends on the number of tries.
void FillZozGameState::playFillResponse()
{
    if (phase() == FillingRight)
    {
        noteRightFill();
        const bool praise = takePraiseTurn();
        Lines lines = {CorrectSfx};
        if (praise)
        {
            static const Lines praises[5] = {{"KVB_ZOZ_0032.ogg"},
                                             {"KVB_CHK_0005.ogg", "KVB_ZOZ_0034.ogg"},
                                             {"KVB_ZOZ_0036.ogg"},
                                             {"KVB_ZOZ_0037.ogg"},
                                             {"KVB_ZOZ_0040.ogg"}};
            const Lines& chosen = praises[std::rand() % 5];
            lines.insert(lines.end(), chosen.begin(), chosen.end());
        }
        kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillCorrectAudioCallback));
    }
    else if (phase() == FillingUnder || phase() == FillingOver)
    {
        const bool under = phase() == FillingUnder;
        const int tries = noteWrongFill();
        Lines lines = {under ? "h_SX_UnderstuffedSfx_6.ogg" : "h_SX_OverstuffedSfx_6.ogg", WrongSfx};
        // The first wrong try gets a random remark, the second a remark and an extra line, and
        // from the third on the speech leads to fillAutoCompleteAudioCallback, which fills in the
        // answer.
        if (tries >= 3)
        {
            lines.push_back("KVB_ZOZ_0043.ogg");
            lines.push_back("KVB_BN_0050.ogg");
            kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillAutoCompleteAudioCallback));
        }
        else
        {
            static const Lines underLines[5] = {{"KVB_ZOZ_0044.ogg"},
                                                {"KVB_ZOZ_0047.ogg"},
                                                {"KVB_ZOZ_0048.ogg"},
                                                {"KVB_ZOZ_0049.ogg"},
                                                {"KVB_CHK_0006.ogg", "KVB_ZOZ_0050.ogg"}};
            static const Lines overLines[5] = {{"KVB_ZOZ_0044.ogg"},
                                               {"KVB_ZOZ_0052.ogg"},
                                               {"KVB_ZOZ_0053.ogg"},
                                               {"KVB_ZOZ_0054.ogg"},
                                               {"KVB_CHK_0006.ogg", "KVB_ZOZ_0056.ogg"}};
            const Lines* table = under ? underLines : overLines;
            const Lines& chosen = table[std::rand() % 5];
            lines.insert(lines.end(), chosen.begin(), chosen.end());
            if (tries == 2)
                lines.push_back(under ? "KVB_BN_0194.ogg" : "KVB_BN_0197.ogg");
            if (under)
                kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillUnderAudioCallback));
            else
                kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillOverAudioCallback));
        }
    }
    // Stage 3 has no case in fillFrame, so the verdict is spoken once and the fill then rests.
    ++responseStage;
}

void FillZozGameState::fillAutoCompleteAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
    {
        hintActive = false;
        if (questionAt < 2)
            openTrapdoor();
        // The units go back to their rest places first, since the fill has sunk them. targetIndex
        // counts from zero, so an index of 2 shows units 0, 1 and 2.
        for (std::size_t i = 0; i < unitFigures.size(); ++i)
        {
            unitFigures[i]->setPosition(unitRestPosition(int(i)));
            unitAnimators[i]->setIdleAnimation("hang");
            showColumn(i, int(i) <= targetIndex);
        }
        for (int i = 0; i <= targetIndex && i < int(unitAnimators.size()); ++i)
        {
            // The shown units replace the "hang" set above with "sit" and drop together, while the
            // hidden ones stay on "hang".
            unitAnimators[std::size_t(i)]->setIdleAnimation("sit");
            unitAnimators[std::size_t(i)]->pushAnimation("drop");
        }
        audioPlayer->playSfx("h_SX_StuffingAddedSfx_6.ogg", nullptr, kEffectVolume, false);
    }
    // The base class gets the event whatever its status; the work above waits for the speech to
    // finish.
    FillGameState::fillAutoCompleteAudioCallback(args);
}

void FillZozGameState::responseHeardFrame()
{
    // After a trapdoor, rest means the old body has gone and the new one has come down, so the
    // next question doesn't start before there is a body to stuff.
    if (bodyMotion != AtRest)
        return;
    setIdle(beaconController, "idle");
    if (nextQuestionAfterResponse())
    {
        unitCount = 0;
        unitsToRest();
        refreshButtons();
    }
    else
    {
        startRoundEnd(HalfSecond);
        kit.steps.go(RoundEnding);
    }
}

void FillZozGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    FillGameState::gotoRoundEndCallback(args);
    const int grade = scoreRound();
    static const Lines up[3] = {{"KVB_CHK_0005.ogg", "KVB_ZOZ_0057.ogg"}, {"KVB_ZOZ_0059.ogg"}, {"KVB_ZOZ_0061.ogg"}};
    static const Lines stay[3] = {{"KVB_ZOZ_0063.ogg"}, {"KVB_ZOZ_0064.ogg"}, {"KVB_ZOZ_0066.ogg"}};
    const int r = Random<int>::intervalRandom(0, 2);
    // Grade 2 draws from the first set of closing lines, grade 1 from the second, and any other
    // grade gets one fixed line.
    const Lines outro = grade == 2 ? up[r] : grade == 1 ? stay[r] : Lines{"KVB_ZOZ_2001.ogg"};
    kit.say(outro, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::roundEndAudioCallback));
}

// Demonstration and hints.

void FillZozGameState::loadHTP()
{
    FillGameState::loadHTP();
    demoUnitColumn = stuffingColumn();
    demoUnit = startedCharacter("unit", "hang", demoUnitController);
    demoUnit->addChild(demoUnitColumn);
    // Hidden until stylusArrivePump shows it, so loading the demonstration doesn't put a unit on
    // the screen.
    demoUnit->cullMode = Spatial::CullHidden;
    demoUnit->setPosition(handheldOffsetX, handheldOffsetY + tFixed(RestHeight), tFixed(-5));
    orthographicRoot->addChild(demoUnit);
    pointer = sceneSprite(gfxFolder + "/pointer.png");
    if (pointer)
    {
        pointer->setPosition(tFixed(420), tFixed(230), tFixed());
        pointer->cullMode = Spatial::CullHidden;
        orthographicRoot->addChild(pointer);
    }
}

void FillZozGameState::unloadHTP()
{
    FillGameState::unloadHTP();
    demoUnitColumn.reset();
    demoUnitController.reset();
    demoUnit.reset();
}

std::vector<DemonstrationStep> FillZozGameState::demonstrationSteps()
{
    std::vector<DemonstrationStep> steps =
        buttonDemonstration({{"VRU_BN_0046.ogg"},
                             {"VRE_NA_0002.ogg"},
                             {"KVB_BN_0020.ogg"},
                             {"KVB_BN_0021.ogg"},
                             {britishEnglish(Player::country) ? "KVB_BN_0027.ogg" : "KVB_BN_0026.ogg"}});
    // The pointer goes with the fifth step, so the index is used only when the list has the
    // expected five steps.
    if (steps.size() == 5)
        steps[4].hides.push_back(pointer);
    return steps;
}

void FillZozGameState::demonstrationEnded(Demonstration&)
{
    // The first body comes down here, because introAudioCallback returned before sending it when
    // the demonstration was due.
    setIdle(bodyController, "sitns");
    bodyMotion = Descending;
    askAfterFirstDemonstration(kDemonstrationFlag);
    holdUntilFirstQuestion();
}

void FillZozGameState::stylusArrivePump(boost::shared_ptr<Object>)
{
    playQuietWav(PumpWav);
    // The column is shown again as well as the unit, because update hides it after an earlier
    // "rise".
    show(demoUnitColumn, true);
    show(demoUnit, true);
    if (demoUnitController)
    {
        demoUnitController->setIdleAnimation("sit");
        demoUnitController->pushAnimation("drop");
    }
}

void FillZozGameState::stylusArriveReset(boost::shared_ptr<Object>)
{
    playQuietWav(ResetWav);
    if (demoUnitController)
    {
        // Once the "rise" has played out, the "hang" idle lets update hide the column.
        demoUnitController->setIdleAnimation("hang");
        demoUnitController->pushAnimation("rise");
    }
}

void FillZozGameState::stopHint()
{
    stopHintSpeech();
    show(demoUnit, false);
    if (demoUnitController)
    {
        demoUnitController->setIdleAnimation("hang");
        // Queues a rise even though the unit is already hidden, so its idle is back on "hang" for
        // the next showing.
        demoUnitController->pushAnimation("rise");
    }
    show(pointer, false);
    showAll(unitFigures, true);
    resumeAfterHint();
}

void FillZozGameState::giveIdleHint()
{
    ++idleHintCount;
    // The count is raised first, so odd hints repeat the question and even ones put the stylus on
    // a button.
    if (idleHintCount % 2 == 0)
    {
        // An empty column points to guide target 0 and one with units to target 1, matching the
        // spoken line. If that target doesn't exist, the stylus is given null.
        const std::size_t target = unitCount == 0 ? 0 : 1;
        kit.say({unitCount == 0 ? "KVB_BN_0044.ogg" : "KVB_BN_0045.ogg"},
                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::idleHintAudioCallback));
        stylus.placeAt(target < guideTargets.size() ? guideTargets[target] : nullptr);
    }
    else
    {
        // Must be set before the prompt callback runs, which would otherwise start a new question.
        hintActive = true;
        kit.say({HalfSecond}, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::questionPromptAudioCallback));
    }
}

} // namespace Vandrel
