/*
 * Runs Zad's fill game, in which the player pumps units into a meter, has the amount judged, and
 * after the last question sees an outro that replays the amounts. Callbacks at the end of speech
 * and sounds move the phase in kit.steps along, while the per-frame methods wait for silence or
 * for the hero to finish. playFillResponse judges a fill and, once a question is settled, stores
 * its amount and theme sound through noteSolved; the outro rows read those lists back by question
 * index. hintStep is shared by the right-answer sequence, the counting hints and the outro, so it
 * has to be back at 0 before the outro begins.
 */
#include "Vandrel/Fill/FillZadGameState.h"

#include "Vandrel/Fill/FillRound.h"
#include "Vandrel/Framework/Player.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Shell/ZadWorld.h"

#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti FillZadGameState::RuntimeType("Vandrel.FillZadGameState", &FillGameState::RuntimeType);

namespace
{

typedef Event<void, const AnimationEventArgs&> AnimationEvent;

const char* const HalfSecond = "half_second_silence.ogg";
const char* const QuarterSecond = "quarter_second_silence.ogg";
const char* const OneSecond = "one_second_silence.ogg";
const char* const Music = "h_SX_ZadGame1Music_6.ogg";
const char* const PumpSound = "h_SX_VolumeButtonPressedSfx_6.ogg";
const char* const ResetSound = "h_SX_ResetButtonPressedSfx_6.wav";
const char* const DoneSound = "h_SX_DoneButtonPressedSfx_6.ogg";
const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const char* const WrongSound = "h_WIXL_WrongAnswerSfx_6.ogg";
const char* const RightSound = "h_WIXL_CorrectAnswerSfx_6.ogg";

const int MusicVolume = 60;

// Lead-in tables by FillGameState::LeadIn (NoLeadIn has none).
const char* const LeadIns[8][4] = {
    {nullptr, nullptr, nullptr, nullptr},
    {"KVB_BN_0542.ogg", "KVB_BN_0542.ogg", "KVB_BN_0543.ogg", "KVB_BN_0544.ogg"}, // normal
    {"KVB_BN_0545.ogg", "KVB_BN_0545.ogg", "KVB_BN_0546.ogg", "KVB_BN_0547.ogg"}, // odd
    {"KVB_BN_0548.ogg", "KVB_BN_0548.ogg", "KVB_BN_0549.ogg", "KVB_BN_0550.ogg"}, // even
    {"KVB_BN_3018.ogg", "KVB_BN_3018.ogg", "KVB_BN_3019.ogg", "KVB_BN_3020.ogg"}, // should be odd
    {"KVB_BN_3015.ogg", "KVB_BN_3015.ogg", "KVB_BN_3016.ogg", "KVB_BN_3017.ogg"}, // should be even
    {"KVB_BN_1005.ogg", "KVB_BN_1006.ogg", "KVB_BN_1007.ogg", "KVB_BN_1008.ogg"}, // should
    {"KVB_BN_0551.ogg", "KVB_BN_0551.ogg", "KVB_BN_0552.ogg", "KVB_BN_0553.ogg"}, // fraction
};
const char* const subintro_speech[3] = {"KVB_ZAD_0307.ogg", "KVB_ZAD_0308.ogg", "KVB_ZAD_0309.ogg"};
// Columns 3 to 5 of each row are unused.
const char* const CA_Sfx[8][6] = {
    {"h_SX_LaserFiringSfx_6.ogg", "h_SX_AlienSfx_6.ogg", "h_SX_RobotSfx_6.ogg", "", "", ""},
    {"h_SX_MedievalHornBlastSfx_6.ogg", "h_SX_SwordsClankingSfx_6.ogg", "h_SX_HorseGallopingSfx_6.ogg", "", "", ""},
    {"h_SX_OwlHootSfx_6.ogg", "h_SX_CricketsChirpingSfx_6.ogg", "h_SX_WolfHowlingSfx_6.ogg", "", "", ""},
    {"h_SX_CarHonkingSfx_6.ogg", "h_SX_SemiDrivingSfx_6.ogg", "h_SX_CrowdMumblingSfx_6.ogg", "", "", ""},
    {"h_SX_GunsShootingSfx_6.ogg", "h_SX_HorseWhinnyingSfx_6.ogg", "h_SX_CowMooingSfx_6.ogg", "", "", ""},
    {"h_SX_UfoFiringSfx_6.ogg", "h_SX_UfoFlyingBySfx_6.ogg", "h_SX_UfoBlastingOffSfx_6.ogg", "", "", ""},
    {"h_SX_SeagullsSfx_6.ogg", "h_SX_MacawSfx_6.ogg", "h_SX_ShipHornSfx_6.ogg", "", "", ""},
    {"h_SX_Classic8BitSfx1_6.ogg", "h_SX_Classic8BitSfx2_6.ogg", "h_SX_Classic8BitSfx3_6.ogg", "", "", ""},
};
const char* const CA_Speech[5] = {"KVB_ZAD_0311.ogg", "KVB_ZAD_0215.ogg", "KVB_ZAD_0313.ogg", "KVB_ZAD_0314.ogg",
                                  "KVB_ZAD_0316.ogg"};
const char* const WA_Sfx[3] = {"h_SX_SplatSfx_6.ogg", "h_SX_CymbalCrashSfx_6.ogg", "h_SX_BelchSfx_6.ogg"};
const char* const WA_Speech[5] = {"KVB_ZAD_0189.ogg", "KVB_ZAD_0258.ogg", "KVB_ZAD_0318.ogg", "KVB_ZAD_0320.ogg",
                                  "KVB_ZAD_0322.ogg"};
const char* const Outro_Sfx[8] = {"h_SX_SciFiMusicalBed_6.ogg",    "h_SX_FantasyMusicalBed_6.ogg",
                                  "h_SX_ForestMusicalBed_6.ogg",   "h_SX_CityMusicalBed_6.ogg",
                                  "h_SX_OldWestMusicalBed_6.ogg",  "h_SX_SpaceMusicalBed_6.ogg",
                                  "h_SX_TropicalMusicalBed_6.ogg", "h_SX_BleepMusicalBed_6.ogg"};
const char* const outro_setup[3] = {"KVB_ZAD_1001.ogg", "KVB_ZAD_1002.ogg", "KVB_ZAD_1003.ogg"};
const char* const end_stay[3] = {"KVB_ZAD_0330.ogg", "KVB_ZAD_0331.ogg", "KVB_ZAD_0332.ogg"};
const char* const end_up[3] = {"KVB_ZAD_0324.ogg", "KVB_ZAD_0326.ogg", "KVB_ZAD_0329.ogg"};

} // namespace

// Sets up the two step tables that play later: caAudioSteps after a right answer and outroSteps at
// the end of the round. The rows capture this and look at the game's state only when they run.
FillZadGameState::FillZadGameState()
    : FillGameState(GameCharacter::Zad), scrollDirection(0), heroKind(0), responseStarted(false), facingLeft(false),
      soundTheme(0)
{
    // A right answer, after its quarter-second effect: the right-answer line, the theme
    // effect with the hero's moves, then the praise, said with hintStep back at 0.
    caAudioSteps.setRows(
        {{1,
          [this]
          {
              hintStep = 1;
              kit.say({RightSound}, caAudioSteps.afterLineNow(2));
          }},
         {2,
          [this]
          {
              hintStep = 2;
              // The last entry is the question just answered. noteSolved must have run before this
              // row, because with an empty list the index would wrap around.
              playThemeEffect(solvedSfx.size() - 1, caAudioSteps.afterLineNow(3));
              PushCharacterAnimation(player->getCharacterAnimation(questionAt));
          }},
         {3, [this]
          {
              // The short silence is said even when no praise follows, so the line list is never
              // empty and its end can still trigger the callback.
              std::vector<std::string> lines = {QuarterSecond};
              if (takePraiseTurn())
                  lines.push_back(CA_Speech[Random<int>::intervalRandom(0, 4)]);
              hintStep = 0;
              kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillCorrectAudioCallback));
          }}});
    // The outro: the setup line; for each finished question its amount on the meter with
    // its theme effect (the first brings the outro's music), then the hero's moves; then
    // the scoring. hintStep is the step entered, or the next once its sound has started.
    std::vector<StepRunner::Row> outro = {
        {0, [this] { kit.say({outro_setup[Random<int>::intervalRandom(0, 2)]}, nextOutroStep()); }}};
    // Each question takes two rows: k = 0 gives steps 1 and 2, k = 1 gives 3 and 4, k = 2 gives 5
    // and 6. k is captured by value, so each row keeps its own question.
    for (int k = 0; k < 3; ++k)
    {
        outro.push_back({2 * k + 1, [this, k]
                         {
                             updateEQMeter(solvedAmounts[std::size_t(k)]);
                             if (k == 0)
                                 audioPlayer->playMusic(Outro_Sfx[soundTheme], true);
                             playThemeEffect(std::size_t(k), nextOutroStep());
                         }});
        outro.push_back({2 * k + 2, [this, k]
                         {
                             updateEQMeter(slotCount() - 2);
                             PushCharacterAnimation(player->getCharacterAnimation(k));
                             // A hero with nothing to perform would never end its queue: the
                             // next step follows at once.
                             if (!heroController || heroController->animationQueue.empty())
                                 kit.say({OneSecond}, nextOutroStep());
                         }});
    }
    outro.push_back({7, [this]
                     {
                         // Set explicitly because a shortened round can enter this row while
                         // hintStep is still lower, for example at 3.
                         hintStep = 7;
                         updateEQMeter(1);
                         std::cout << "prev_percent: " << player->previousScores[kid][LS_Game::Fill][0] << std::endl;
                         audioPlayer->stopMusic();
                         FillGameState::gotoRoundEndCallback(finishedArgs());
                         // scoreRound runs while the arguments are being built, so the score is
                         // settled before the closing lines start.
                         playClosingLines(scoreRound(), end_up, end_stay, HalfSecond, "KVB_ZAD_0201.ogg",
                                          "KVB_ZAD_0202.ogg");
                     }});
    outroSteps.setRows(std::move(outro));
}

FillZadGameState::~FillZadGameState() = default;

// Tables.

int FillZadGameState::themeVolume(int amount, int slots) { return slots <= 0 ? 80 : 20 + amount * 60 / slots; }

unsigned FillZadGameState::determineQuestionID(unsigned level, unsigned sublevel)
{
    return FillRound::questionID(GameCharacter::Zad, level, sublevel);
}

// Life cycle.

void FillZadGameState::load()
{
    applyReplayRule();
    facingLeft = false;
    scrollDirection = 0;
    loadData();

    sceneManager.addSceneInfo("star");
    star = startedCharacter("star", "idle", starController, false);
    // The star is optional: without its character the game goes on and the member stays empty.
    if (star)
    {
        star->setPosition(handheldOffsetX, handheldOffsetY, tFixed(-2.5f));
        show(star, false);
        orthographicRoot->addChild(star);
    }
    loadHardwareButtons();
    FillGameState::load();
}

void FillZadGameState::loadHardwareButtons() { loadBackButton("Zad", tFixed(0.8f)); }

void FillZadGameState::begin()
{
    // The picks are repaired before FillGameState::begin runs, so it sees only repaired values.
    for (int i = 0; i < 3; ++i)
        player->picks[i] = ZadWorld::repairedPick(player->picks[i]);
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(Music, true);
    FillGameState::begin();
}

// Lets go of this class's own nodes and controllers first, then hands over to the base class for
// the rest.
void FillZadGameState::exit()
{
    eqRows.clear();
    layerNodes.clear();
    hero.reset();
    fillArea.reset();
    volumeArea.reset();
    demoUnits.clear();
    demoUnitControllers.clear();
    star.reset();
    topBar.reset();
    bottomBar.reset();
    frontLayer.clear();
    midLayer.clear();
    backLayer.clear();
    FillGameState::exit();
}

const char* FillZadGameState::judgedSound(Answer answer) const { return answer == Right ? DoneSound : SelectSound; }

// Play.

void FillZadGameState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Until the demonstration flag is recorded, the intro leads into the how-to-play lines;
    // afterwards a random line leads straight to the question. The frames below come in while that
    // speech is playing.
    if (!player->getTutorialPlayed(Tutorials::Type(kDemonstrationFlag)))
        kit.say({"KVB_ZAD_0303.ogg", "KVB_ZAD_0304.ogg"},
                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::howToPlayAudioCallback));
    else
        kit.say({subintro_speech[Random<int>::intervalRandom(0, 2)]},
                AudioEvent::fromMethod<FillGameState>(this, &FillGameState::questionPromptAudioCallback));
    if (fillAreaController)
    {
        fillAreaController->pushAnimation("On");
        fillAreaController->play();
    }
    show(fillArea, true);
    if (volumeAreaController)
    {
        volumeAreaController->pushAnimation("On");
        volumeAreaController->play();
    }
    show(volumeArea, true);
    show(topBar, true);
    queue(topBarController, "On");
    show(bottomBar, true);
    queue(bottomBarController, "On");
    // Without the frames' art nothing would bring the meter and buttons in.
    if (!volumeAreaController || !volumeAreaController->hasAnimation("On"))
        volumeBoxAnimationCallback(AnimationEventArgs{"", "idle", true, nullptr});
    // The two frames are checked separately, so one without its "On" animation gets a hand-made
    // "idle" event while the other still waits for its real one.
    if (!fillAreaController || !fillAreaController->hasAnimation("On"))
        buttonBoxAnimationCallback(AnimationEventArgs{"", "idle", true, nullptr});
}

void FillZadGameState::initQuestion()
{
    // Cleared for each new question; left set, it would keep fillFrame from ever answering the
    // next fill.
    responseStarted = false;
    FillGameState::initQuestion();
}

// Asks the question, either for the first time or again after a hint. With hintActive set and a
// target already drawn, the old target is kept and only the speech is repeated.
void FillZadGameState::questionPromptAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // A question not yet drawn is drawn whatever asks it.
    if (!hintActive || targetIndex < 0)
    {
        initQuestion();
        kit.steps.go(Asking);
        refreshButtons();
    }
    std::vector<std::string> lines;
    const LeadIn leadIn = chooseLeadIn(false);
    // The NoLeadIn row holds null pointers, which cannot be turned into strings, so this check has
    // to stay.
    if (leadIn != NoLeadIn)
        lines.push_back(LeadIns[leadIn][leadInEntry(4)]);
    // targetIndex counts from 0, so index 3 stands for an amount of 4.
    const std::string number =
        levelData["number_speech"][unsigned(roundLevel)][unsigned(roundSublevel)][unsigned(targetIndex)].asString();
    if (!number.empty())
        lines.push_back(number);
    kit.say(lines, AudioEvent::fromMethod<FillGameState>(this, &FillGameState::beginPlayAudioCallback));
    idleHint.restart();
}

void FillZadGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // Play opens only when the prompt has been heard to its end. hintActive is cleared here and
    // not earlier, since questionPromptAudioCallback reads it to decide whether to draw a new
    // question.
    kit.steps.go(Waiting);
    hintActive = false;
    idleHint.restart();
}

void FillZadGameState::buttonCallback(UIEventArgs const& args)
{
    idleHint.restart();
    // Relies on the order of the phase values. From Demonstrating to Waiting the press goes to the
    // base class, from FillingRight to FillingOver it is ignored without a sound, and in other
    // phases it only plays the limit sound.
    if (phase() >= Demonstrating && phase() <= Waiting)
        FillGameState::buttonCallback(args);
    else if (phase() < FillingRight || phase() > FillingOver)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
}

void FillZadGameState::addUnit()
{
    // This check also keeps the index below in range, because unitCount is less than slotCount
    // once it passes.
    if (refuse(isAnyUnitAnimating() || unitCount >= slotCount()))
        return;
    audioPlayer->playSfx(PumpSound, nullptr, kEffectVolume, false);
    if (!player->getTutorialPlayed(Tutorials::Type(kPumpHintFlag)) && !pumpHintHeard)
        pumpHintWanted = true;
    // unitCount is the index of the slot about to be filled: with two units in, slot 2 is the
    // third. The base call that completes the pump therefore comes last.
    const CharacterControllerPtr& controller = unitAnimators[std::size_t(unitCount)];
    // The idle animation is what remains once the random fill animation has played, so the slot
    // stays full.
    controller->setIdleAnimation("Full");
    controller->pushAnimation(std::rand() % 2 == 1 ? "Fill1" : "Fill2");
    FillGameState::addUnit();
}

void FillZadGameState::emptyVat()
{
    // A press is refused while a unit is still moving, so a drain never starts on top of a running
    // fill, and also when there is nothing to drain.
    if (refuse(isAnyUnitAnimating() || unitCount == 0))
        return;
    playQuietWav(ResetSound);
    drainVatAnim();
    FillGameState::emptyVat();
}

void FillZadGameState::beginFill()
{
    // fillFrame waits until no speech is playing, so cutting the prompt short also brings the
    // answer sooner.
    audioPlayer->stopSpeech();
    show(guideNode, false);
    hintActive = false;
    FillGameState::beginFill();
}

// Both lists grow together, one entry per settled question, so the same index finds a question's
// sound and its amount. Only columns 0 to 2 of the theme's row are drawn from.
void FillZadGameState::noteSolved(int amount)
{
    solvedSfx.push_back(CA_Sfx[soundTheme][Random<int>::intervalRandomExhaustive(0, 2, &themeSfxPool)]);
    solvedAmounts.push_back(amount);
}

// Answers a judged fill in one of three ways: a right answer starts caAudioSteps, a wrong one with
// tries left gets a sound and a remark, and at the third wrong try the game gives the answer
// itself.
void FillZadGameState::playFillResponse()
{
    if (phase() == FillingRight)
    {
        noteRightFill();
        // unitCount - 1 is used as an index below, so an empty meter must not get in here.
        if (unitCount >= 1 && unitCount <= slotCount())
        {
            unitAnimators[std::size_t(unitCount - 1)]->setIdleAnimation("black");
            for (const CharacterPtr& readout : eqRows[std::size_t(unitCount - 1)])
                show(readout, true);
        }
        // Has to come before the sound is started, because the steps that follow it read the
        // newest entry.
        noteSolved(unitCount);
        audioPlayer->playSfx(QuarterSecond, caAudioSteps.afterLineNow(1), kEffectVolume, false);
        hintStep = 0;
        // Keeps fillFrame from running this answer again in a silent moment between two sounds.
        responseStarted = true;
        // Reached only when the last question is answered right; one that the game completes
        // itself does not raise the count. From a count of 0, the first such round grants
        // GameMaker and the fifth GameMaster. The check for all badges comes last so that it sees
        // those just granted.
        if (questionAt + 1 >= int(questionCount))
        {
            ++player->zadFillCount;
            if (player->zadFillCount > 0)
                RoundEnd::grantBadge(*player, *this, BadgeName::GameMaker);
            if (player->zadFillCount > 4)
                RoundEnd::grantBadge(*player, *this, BadgeName::GameMaster);
            if (player->hasAllBadges())
                RoundEnd::grantBadge(*player, *this, BadgeName::UltimateBadge);
        }
    }
    else if (phase() == FillingUnder || phase() == FillingOver)
    {
        noteWrongFill();
        if (wrongTries < 3)
        {
            if (heroController)
            {
                heroController->pushAnimation("hitflash");
                heroController->pushAnimation("hitflash");
            }
            std::vector<std::string> lines = {WA_Sfx[std::rand() % 3], WrongSound, WA_Speech[std::rand() % 5]};
            // At the second wrong try a fourth line is added, which differs for too little and too
            // much.
            if (wrongTries == 2)
                lines.push_back(phase() == FillingUnder ? "KVB_BN_0560.ogg" : "KVB_BN_0558.ogg");
            kit.say(lines, phase() == FillingUnder
                               ? AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillUnderAudioCallback)
                               : AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillOverAudioCallback));
        }
        else
        {
            // A counting hint may have left its count here; the outro starts from it.
            hintStep = 0;
            responseStarted = true;
            // Stores the correct amount and not the player's, so that the outro has an entry for
            // this question too.
            noteSolved(targetIndex + 1);
            kit.say({WrongSound, "KVB_ZAD_0189.ogg", "KVB_BN_0050.ogg"},
                    AudioEvent::fromMethod<FillGameState>(this, &FillGameState::fillAutoCompleteAudioCallback));
        }
    }
    ++responseStage;
}

// The effect is louder for larger amounts: themeVolume gives 20 plus the amount's share of 60.
// Half of the slots gives 50 and a full meter 80, while 3 of 8 gives 42, because 180 / 8 is cut
// down to 22.
void FillZadGameState::playThemeEffect(std::size_t k, AudioPlayer::BaseDelegate* then)
{
    audioPlayer->playSfx(solvedSfx[k], then, (unsigned char)themeVolume(solvedAmounts[k], slotCount()), false);
}

void FillZadGameState::fillAutoCompleteAudioCallback(AudioEventArgs const& args)
{
    // Between the list's lines nothing changes yet: moving on then would let the next
    // question start before the meter has been filled.
    if (args.status == AudioEventArgs::ItemFinished)
        return;
    // Any other ending, such as an interruption, skips the filling but still moves the phase on
    // below, so the game cannot get stuck here.
    if (args.status == AudioEventArgs::Finished)
    {
        std::vector<std::string> pumps;
        for (const CharacterControllerPtr& controller : unitAnimators)
            controller->setIdleAnimation("blank");
        // The slots fill one after another because slot i first plays "blank" 2 * i times: slot 0
        // starts at once, slot 1 after two, slot 3 after six. A target index of 3 queues four pump
        // sounds, one for each slot filled.
        for (int i = 0; i <= targetIndex && i < slotCount(); ++i)
        {
            pumps.push_back(PumpSound);
            const CharacterControllerPtr& controller = unitAnimators[std::size_t(i)];
            for (int k = 0; k < 2 * i; ++k)
                controller->pushAnimation("blank");
            controller->pushAnimation("Fill1");
            controller->setIdleAnimation("Full");
        }
        kit.say(pumps);
        // The count is set directly, since these units did not go through addUnit.
        unitCount = targetIndex + 1;
        hintActive = false;
    }
    responseStage = 0;
    kit.steps.go(AutoCompleteHeard);
}

void FillZadGameState::gotoNextQuestCallback(AudioEventArgs const& args)
{
    FillGameState::gotoNextQuestCallback(args);
    if (args.status == AudioEventArgs::Finished)
        drainVatAnim();
}

void FillZadGameState::startOutro()
{
    // When startRoundEnd declines, nothing in the scene is changed.
    if (!startRoundEnd(HalfSecond))
        return;
    show(fillArea, false);
    showAll(keyNodes, false);
    // Turns the player's units into the outro's meter. Each unit moves from its number label to
    // the root before the label is hidden, as it would otherwise vanish with its parent, and gets
    // a new position because the old one was relative to the label.
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        const CharacterPtr& unit = unitFigures[i];
        numberLabels[i]->removeChild(unit);
        unit->setPosition(handheldOffsetX + tFixed(335),
                          handheldOffsetY + tFixed(float(-6 + vatData[2]) + unitPixels * float(i)), tFixed(-1.0f));
        orthographicRoot->addChild(unit);
        show(unit, true);
        show(numberLabels[i], false);
    }
    kit.steps.go(RoundEnding);
}

void FillZadGameState::gotoRoundEndCallback(AudioEventArgs const& args)
{
    // The outro starts at hintStep: the developer keys, which score at once, set it past
    // the presentation.
    if (args.status == AudioEventArgs::Finished)
        outroSteps.enterNow(outroStep(hintStep));
}

// With one stored amount, step 2 gives (2 - 1) / 2 = 0 and is kept, while step 3 gives 1 and
// becomes 7. Step 0 passes through even when no amount is stored.
int FillZadGameState::outroStep(int step) const
{
    // Past the presentation, or a question the outro has no amount for (the round was
    // cut short): the scoring.
    return step > 6 || (step >= 1 && (step - 1) / 2 >= int(solvedAmounts.size())) ? 7 : step;
}

// The row is chosen now, when the callback is made, and not when the sound ends.
AudioPlayer::BaseDelegate* FillZadGameState::nextOutroStep() { return outroSteps.afterLineNow(outroStep(++hintStep)); }

void FillZadGameState::update(unsigned ms)
{
    // The scroll takes the time worked out by sinceLastFrame, while the base class gets ms as it
    // came.
    UpdateBgScroll(sinceLastFrame(ms));
    FillGameState::update(ms);
}

void FillZadGameState::waitingFrame()
{
    givePumpHint("KVB_BN_0556.ogg", britishEnglish(Player::country) ? "KVB_BN_0557.ogg" : "KVB_BN_0048.ogg", 3,
                 kPumpHintFlag);
}

void FillZadGameState::fillFrame()
{
    // Waits for both sound and speech to stop, so the answer does not talk over the button's own
    // sound.
    if (!audioPlayer->isSfxPlaying() && !audioPlayer->isSpeechPlaying() && !responseStarted)
        playFillResponse();
}

void FillZadGameState::wrongHeardFrame()
{
    askAgain();
    drainVatAnim();
}

void FillZadGameState::responseHeardFrame()
{
    // The order of the tests matters: nextQuestionAfterResponse is asked only once speech has
    // stopped, and the hero's queue counts only when no further question follows. The outro then
    // waits until the hero is done.
    if (!audioPlayer->isSpeechPlaying() && !nextQuestionAfterResponse() &&
        (!heroController || heroController->animationQueue.empty()))
        startOutro();
}

// Hints.

void FillZadGameState::loadHTP()
{
    FillGameState::loadHTP();
    demoUnitControllers.clear();
    // Makes a second, hidden set of bars for the demonstration, showing the player's current fill
    // at the place the outro's meter uses. A bar that cannot be made is skipped in both lists, so
    // those two stay in step with each other.
    for (std::size_t i = 0; i < numberLabels.size(); ++i)
    {
        CharacterControllerPtr controller;
        CharacterPtr bar = startedCharacter("EQ", int(i) < unitCount ? "Full" : "blank", controller, false);
        if (!bar)
            continue;
        bar->setPosition(handheldOffsetX + tFixed(335),
                         handheldOffsetY + tFixed(float(-6 + vatData[2]) + unitPixels * float(i)), tFixed(-1.0f));
        show(bar, false);
        orthographicRoot->addChild(bar);
        controller->animationEvent += AnimationEvent::fromMethod(this, &FillZadGameState::drainUnitAnimationCallback);
        demoUnits.push_back(bar);
        demoUnitControllers.push_back(controller);
    }
}

std::vector<DemonstrationStep> FillZadGameState::demonstrationSteps()
{
    std::vector<std::string> first;
    // The opening line is left out when the player asked for the demonstration as a hint.
    if (!hintActive)
        first.push_back("KVB_BN_0535.ogg");
    first.push_back("VRU_BN_0046.ogg");
    std::vector<DemonstrationStep> steps =
        buttonDemonstration({first,
                             {"VRE_NA_0002.ogg"},
                             {"KVB_BN_0536.ogg"},
                             {"KVB_BN_0537.ogg"},
                             {britishEnglish(Player::country) ? "KVB_BN_0539.ogg" : "KVB_BN_0538.ogg"}});
    // The bars are attached to the first step only when the full set of five steps came back; with
    // any other number, steps[0] is not touched.
    if (steps.size() == 5)
        steps[0].shows.insert(steps[0].shows.end(), demoUnits.begin(), demoUnits.end());
    return steps;
}

void FillZadGameState::demonstrationEnded(Demonstration&)
{
    askAfterFirstDemonstration(kDemonstrationFlag);
    holdUntilFirstQuestion();
}

void FillZadGameState::stylusArrivePump(boost::shared_ptr<Object> const)
{
    audioPlayer->playSfx(SelectSound, nullptr, kEffectVolume, false);
    // Only the first bar acts out the pump. Its idle animation becomes "Full" so that it stays
    // filled until stylusArriveReset drains it back to "blank".
    if (!demoUnitControllers.empty())
    {
        demoUnitControllers[0]->pushAnimation("Fill1");
        demoUnitControllers[0]->setIdleAnimation("Full");
    }
}

void FillZadGameState::stylusArriveFill(boost::shared_ptr<Object> const)
{
    audioPlayer->playSfx(SelectSound, nullptr, kEffectVolume, false);
}

void FillZadGameState::stylusArriveReset(boost::shared_ptr<Object> const)
{
    audioPlayer->playSfx(SelectSound, nullptr, kEffectVolume, false);
    if (!demoUnitControllers.empty())
    {
        demoUnitControllers[0]->pushAnimation("Drain1");
        demoUnitControllers[0]->setIdleAnimation("blank");
    }
}

// Ends a hint from any point: the speech stops, the demonstration's bars give way to the player's
// own units, and the labels stop blinking. Play resumes only after that.
void FillZadGameState::stopHint()
{
    stopHintSpeech();
    showAll(demoUnits, false);
    showAll(unitFigures, true);
    // Controller 0 is the blink; the count is checked first because a label may have none.
    for (const auto& slot : numberLabels)
        if (slot->getControllerQuantity() > 0)
            slot->getController(0)->stop();
    resumeAfterHint();
}

void FillZadGameState::giveIdleHint()
{
    const bool empty = unitCount == 0;
    kit.say({empty ? "KVB_BN_0554.ogg" : "KVB_BN_0555.ogg"},
            AudioEvent::fromMethod(this, &FillZadGameState::idleHintAudioCallback));
    // Points at the first target when the meter is empty and at the second otherwise; needing more
    // than one target covers both indexes.
    if (guideTargets.size() > 1)
        stylus.glideTo(guideTargets[empty ? 0 : 1]);
    stylus.setShown(true);
}

void FillZadGameState::idleHintAudioCallback(AudioEventArgs const& args)
{
    // An interrupted hint is not passed on, so the base class hears only of hints that were played
    // to the end.
    if (args.status != AudioEventArgs::Finished)
        return;
    FillGameState::idleHintAudioCallback(args);
}

} // namespace Vandrel
