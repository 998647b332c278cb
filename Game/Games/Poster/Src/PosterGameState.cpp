#include "Vandrel/Poster/PosterGameState.h"

#include "PosterSceneTools.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Poster/PosterScores.h"
#include "Vandrel/Shell/AchievementName.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CButtonEventQueue.h"
#include "CLogFile.h"
#include "LogDataSarvo.h"

#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PosterGameState::RuntimeType("Vandrel.PosterGameState", &VozidevUdevGameState::RuntimeType);

const char* const PosterGameState::kTickSound = "h_SX_CounterTickUpSfx_6.ogg";
const char* const PosterGameState::kAllPlacedLine = "KVB_BN_0245.ogg";
const char* const PosterGameState::kPlaceAllFirstLine = "KVB_BN_0246.ogg";
const char* const PosterGameState::kRecordOfferLine = "KVB_BN_0414.ogg";
const char* const PosterGameState::kPlayOfferLine = "KVB_BN_0415.ogg";

namespace
{

using namespace PosterSceneTools;

const char* const Music = "h_SX_PosterRewardMusic_6.ogg";
const unsigned char MusicVolume = 48;
const char* const SnapSound = "h_SX_ShapeSnappingInSfx_6.ogg";
// The usage log's debug note as the count-up ends, its code the performance.
const char* const CountedNote = "poster count-up done";
const std::uint32_t TownMoveMs = 6000;
// The map sits under everything of the screen's own.
const tFixed MapZ = tFixed(-7.0);

// The seller's opening line of a later round, by seller (Zoz, Zad, Rud) and row.
const char* const SubintroSpeech[3][3] = {{"KVB_ZOZ_0201.ogg", "KVB_ZOZ_0202.ogg", "KVB_ZOZ_0203.ogg"},
                                          {"KVB_ZAD_0001.ogg", "KVB_ZAD_0003.ogg", "KVB_ZAD_0005.ogg"},
                                          {"KVB_RUD_0001.ogg", "KVB_RUD_0004.ogg", "KVB_RUD_0005.ogg"}};
// The seller's line on the tally, by seller, performance and row.
const char* const EndSpeech[3][4][3] = {
    {{"KVB_ZOZ_0212.ogg", "KVB_ZOZ_0213.ogg", "KVB_ZOZ_0214.ogg"},
     {"KVB_ZOZ_0031b.ogg", "KVB_ZOZ_0210.ogg", "KVB_ZOZ_0211.ogg"},
     {"KVB_ZOZ_0208.ogg", "KVB_ZOZ_0209.ogg", "KVB_ZOZ_0065.ogg"},
     {"KVB_ZOZ_0205.ogg", "KVB_ZOZ_0206.ogg", "KVB_ZOZ_0207.ogg"}},
    {{"KVB_ZAD_0015.ogg", "KVB_ZAD_0016.ogg", "KVB_ZAD_0017.ogg"},
     {"KVB_ZAD_0012.ogg", "KVB_ZAD_0013.ogg", "KVB_ZAD_0014.ogg"},
     {"KVB_ZAD_0009.ogg", "KVB_ZAD_0010.ogg", "KVB_ZAD_0011.ogg"},
     {"KVB_ZAD_0006.ogg", "KVB_ZAD_0007.ogg", "KVB_ZAD_0008.ogg"}},
    {{"KVB_RUD_0015.ogg", "KVB_RUD_0016.ogg", "KVB_RUD_0017.ogg"},
     {"KVB_RUD_0012.ogg", "KVB_RUD_0013.ogg", "KVB_RUD_0014.ogg"},
     {"KVB_RUD_0009.ogg", "KVB_RUD_0010.ogg", "KVB_RUD_0011.ogg"},
     {"KVB_RUD_0006.ogg", "KVB_RUD_0007.ogg", "KVB_RUD_0008.ogg"}},
};
// The crowd on the tally, by performance.
const char* const CrowdSound[4] = {"h_SX_CricketsChirpingSfx_6.ogg", "h_SX_LightWallaSfx_6.ogg",
                                   "h_SX_MediumWallaSfx_6.ogg", "h_SX_ExcitedWallaSfx_6.ogg"};
// The lines after the tally: the performance line by performance and whether one poster
// was asked for, the bonus by performance.
const char* const PerformanceLine[4][2] = {{"KVB_BN_0258.ogg", "KVB_BN_0259.ogg"},
                                           {"KVB_BN_0254.ogg", "KVB_BN_0259.ogg"},
                                           {"KVB_BN_0251.ogg", "KVB_BN_0251.ogg"},
                                           {"KVB_BN_0247.ogg", "KVB_BN_0248.ogg"}};
const std::vector<std::string> BonusLines[4] = {{"KVB_BN_0260.ogg", "h_SX_CrowdAwwwSfx_6.ogg", "KVB_BN_0257.ogg"},
                                                {"KVB_BN_0255.ogg", "KVB_BN_0257.ogg"},
                                                {"KVB_BN_0252.ogg"},
                                                {"KVB_BN_0249.ogg"}};

const char* const ElephantRoutine[] = {"toTrunkUp", "TrunkUp", "toHeadDown", "HeadDown",   "fromHeadDown",
                                       "toHeadUp",  "HeadUp",  "fromHeadUp", "toTrunkDown"};

// The tally's rows, each started as the line before it ends: the crowd and the seller's
// line; the performance line (performanceAudioCallback); the pause as the large panel
// shows (gotoRoundEndCallback); a tick per extra customer (scoreCountupCallback); a pause
// and the bonus (scoreBonusCallback); the upgrade window's opening pause
// (scoreBonusAudioCallback), whose end starts the window's intro.
enum TallyRow
{
    TallyCrowd = 1,
    TallyPerformance,
    TallyRoundEnd,
    TallyFirstTick
};

} // namespace

PosterGameState::PosterGameState()
    : kit(audioPlayer), idleHint(*this, lastUpdate, kIdleMs), demonstration(stylus), tallyRun(stylus), quit(*this),
      spokenAdvert(*this)
{
    useKit(kit);
    setUpSteps();
    kit.steps.go(Intro);
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &PosterGameState::demonstrationEnded);
    tallyRun.ended += Event<void, Demonstration&>::fromMethod(this, &PosterGameState::upgradeIntroAudioCallback);
    quit.activity = [this] { idleHint.restart(); };
    quit.answered = [this](bool) { idleHint.restart(); };
    quit.pauses(idleHint);
}

PosterGameState::~PosterGameState()
{
    joinLoader();
    clearAnswers();
}

// The phases, as the kit's rows. After the intro's pause (introAudioCallback) a later
// round hears the seller's line and the question, the first round the first round's line
// and the how-to-play; a how-to-play the hint replays enters its row running, and says
// nothing more. Placing keeps the pile's top told and the check as the pile has it.
void PosterGameState::setUpSteps()
{
    const auto placing = [this]
    {
        tellTopReady();
        showCheck(board.stack.empty() && !recordAsked);
        if (recordAsked)
            idleHint.restart();
    };
    const auto subIntro = [this]
    {
        kit.sayThen({SubintroSpeech[seller()][Random<int>::intervalRandom(0, 2)]},
                    [this] { questionPromptAudioCallback(); });
    };
    const auto howToPlay = [this]
    {
        // Zoz's line for every seller opens the first how-to-play.
        if (!demonstration.isRunning())
            kit.sayThen({kFirstRoundLine}, [this] { howToPlayAudioCallback(); });
    };
    kit.steps.setRows({
        {Intro},
        {HowToPlay, howToPlay},
        {SubIntro, subIntro},
        {Placing, placing, [placing](unsigned) { placing(); }},
        {Tally},
        {UpgradeIntro},
        {UpgradeHowToPlay},
        {Upgrading},
        {UpgradeChosen},
    });
}

// Life cycle.

void PosterGameState::enter()
{
    VozidevUdevGameState::enter();
    spokenAdvert.enter();
}

void PosterGameState::load()
{
    board.mapNode.reset(new Node());
    uiManager.setActiveUIScene(orthographicRoot, true);
    addTitleScene("shared");
    loadData();
    if (playable)
    {
        addTitleScene(map.folder);
        for (const PosterSpot& spot : map.spots)
            board.spotPositions.push_back(Vector2<tFixed>(tFixed(spot.x), tFixed(spot.y)));
        board.spotValues = PosterScores::spotValues(player->playingSubchapter, board.spotPositions.size());
        loadGraphics();
        loadAnimations();
        loadPosters();
    }
    board.mapNode->movePosition(handheldOffsetX, handheldOffsetY, MapZ);
    orthographicRoot->addChild(board.mapNode);
    loadScoreButton();
    if (playable)
    {
        loadHTP();
        loadUpgrade();
    }
    quit.load(board.mapNode, SpokenQuitDialog::PosterGame);
    if (playable)
    {
        initStack();
        // Nothing moves before the first how-to-play has shown how.
        if (!player->getTutorialPlayed(kHowToPlayPlayed) && !board.stack.empty())
        {
            setDraggable(board.stack.back(), false);
            board.stack.back()->active = false;
        }
    }
    VozidevUdevGameState::load();
}

void PosterGameState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(Music, true);
    startIntro();
    VozidevUdevGameState::begin();
}

void PosterGameState::startIntro()
{
    step = 0;
    kit.steps.go(Intro);
    const bool later = player->getTutorialPlayed(kHowToPlayPlayed);
    // Without a seller (a stage the story never plays it at) a later round asks at once.
    if (playable && later && seller() == -1)
        kit.sayThen({HalfSecond}, [this] { questionPromptAudioCallback(); });
    else if (playable)
        kit.say({HalfSecond}, kit.steps.afterLine(later ? SubIntro : HowToPlay, StepRunner::Finished, Intro));
    idleHint.restartAtNextUpdate();
}

void PosterGameState::update(unsigned now)
{
    if (!clockStarted)
    {
        lastUpdate = now;
        telescopeTimer = now;
        elephantTimer = now;
        clockStarted = true;
    }
    spokenAdvert.update(now);
    if (!playable)
    {
        // Nothing to play: the story goes on without extra customers.
        score = 0;
        leave();
    }
    // The window's choice is only taken while choosing, and kept once confirmed.
    if (phase() != Upgrading && phase() != UpgradeChosen && board.upgradeChoices)
        board.upgradeChoices->deselectAll();
    idleHint.update(now, ((phase() == Placing && !recordAsked) || phase() == Upgrading) && !quit.isShown());
    moveTownCharacters(now);
    startFlights();
    lastUpdate = now;
    // Ticks the kit: the phase's row.
    VozidevUdevGameState::update(now);
}

void PosterGameState::moveTownCharacters(std::uint32_t now)
{
    if (now - telescopeTimer > TownMoveMs)
    {
        if (board.telescopeController)
        {
            board.telescopeController->pushAnimation(telescopeRaised ? "fromHighpoint" : "toHighpoint");
            board.telescopeController->setIdleAnimation(telescopeRaised ? "Lowpoint" : "Highpoint");
        }
        telescopeTimer = now - std::uint32_t(std::rand() % 3001);
        telescopeRaised = !telescopeRaised;
    }
    if (now - elephantTimer > TownMoveMs)
    {
        if (board.elephantController)
            for (const char* move : ElephantRoutine)
                board.elephantController->pushAnimation(move);
        elephantTimer = now - std::uint32_t(std::rand() % 3001);
    }
}

void PosterGameState::exit()
{
    joinLoader();
    spokenAdvert.exit();
    player->posterExtraCustomers = std::max(score, 0);
    demonstration.stop();
    tallyRun.stop();
    stylus.release();
    quit.unload();
    releaseKeys();
    clearAnswers();
    // unloadGraphics and unloadHTP: the scene goes with the state's roots, so the board
    // only lets go of it.
    board = PosterBoard();
    VozidevUdevGameState::exit();
}

void PosterGameState::suspend()
{
    dropHeldPoster();
    VozidevUdevGameState::suspend();
}

void PosterGameState::leave()
{
    if (leaving)
        return;
    leaving = true;
    uiManager.touchEnabled = false;
    AdvanceToNextGameStage();
}

int PosterGameState::seller() const
{
    switch (player->playStage)
    {
    case 12: return 0;
    case 23: return 1;
    case 33: return 2;
    default: return -1;
    }
}

bool PosterGameState::isSpeechPlaying() const { return audioPlayer && audioPlayer->isSpeechPlaying(); }

void PosterGameState::showCheck(bool ready)
{
    show(board.checkButton, ready);
    show(board.checkOffButton, !ready);
}

// Speech.

void PosterGameState::questionPromptAudioCallback()
{
    const std::vector<std::string> question = {askedPosters == 1   ? "KVB_BN_0337.ogg"
                                               : askedPosters == 2 ? "KVB_BN_0338.ogg"
                                                                   : "KVB_BN_0339.ogg",
                                               askedPosters == 1 ? "KVB_BN_0239.ogg" : "KVB_BN_0240.ogg"};
    kit.events.questionAsked({0, bestFreeSpot()});
    kit.say(question, AudioEvent::fromMethod(this, &PosterGameState::beginPlayAudioCallback));
    idleHint.restart();
}

void PosterGameState::beginPlayAudioCallback(AudioEventArgs const& args)
{
    if (!args.ended())
        return;
    kit.steps.go(Placing);
    idleHint.restart();
    audioPlayer->playSfx(QuarterSecond, AudioEvent::fromMethod(this, &PosterGameState::HUDKidPopupCallback),
                         kEffectVolume, false);
}

void PosterGameState::HUDKidPopupCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    bool shown = false;
    for (const std::vector<SpritePtr>& silhouettes : board.spotHudSilhouettes)
        if (std::size_t(hudPopupIndex) < silhouettes.size() &&
            silhouettes[std::size_t(hudPopupIndex)]->cullMode != Spatial::CullNever)
        {
            show(silhouettes[std::size_t(hudPopupIndex)], true);
            shown = true;
        }
    if (!shown)
        return;
    ++hudPopupIndex;
    audioPlayer->playSfx(SnapSound, AudioEvent::fromMethod(this, &PosterGameState::HUDKidPopupCallback), kEffectVolume,
                         false);
}

void PosterGameState::idleHintAudioCallback(AudioEventArgs const& args)
{
    const bool microphone = Application::hasMicrophone();
    if (args.status == AudioEventArgs::Stopped)
    {
        if (microphone)
            stop(board.recordBlinker);
        return;
    }
    // The prompt of a quiet spell ends; its offer, when it has one, follows.
    if (args.status == AudioEventArgs::ItemFinished && idleHintCount == 0)
    {
        stop(board.checkBlink);
        play(recorded ? board.playBlinker : board.recordBlinker);
        ++idleHintCount;
    }
    if (args.status != AudioEventArgs::Finished)
        return;
    stop(board.checkBlink);
    if (microphone)
        stopHint();
    idleHint.restart();
}

void PosterGameState::giveIdleHint()
{
    if (phase() == Upgrading)
    {
        giveUpgradeIdleHint();
        return;
    }
    if (board.stack.size() == std::size_t(askedPosters))
        kit.sayThen({QuarterSecond}, [this] { questionPromptAudioCallback(); });
    else
    {
        if (board.stack.empty())
            play(board.checkBlink);
        std::vector<std::string> lines = {board.stack.empty() ? kAllPlacedLine
                                                              : place_more[Random<int>::intervalRandom(0, 3)]};
        // With a microphone the prompt goes on to the offer to record an advert, or to
        // hear the one recorded.
        if (Application::hasMicrophone())
            lines.push_back(recorded ? kPlayOfferLine : kRecordOfferLine);
        kit.say(lines, AudioEvent::fromMethod(this, &PosterGameState::idleHintAudioCallback));
    }
    idleHintCount = 0;
}

void PosterGameState::stopHint()
{
    if (hintUsed)
    {
        audioPlayer->stopSpeech();
        for (const BlinkControllerPtr& blink : board.spotHudBlinkers)
            stop(blink);
    }
    stop(board.checkBlink);
    stop(board.stackCircleBlink);
    stopDemonstration();
    for (std::size_t i = 0; i < board.spotNodes.size(); ++i)
    {
        showRankIcon(int(i), board.spotOccupied[i]);
        // The demonstration hid the posters on the walls too.
        show(board.spotPosterImages[i], board.spotOccupied[i]);
    }
    for (const NodePtr& panel : board.spotHuds)
        show(panel, true);
    for (const DragUIPtr& piece : board.posters)
        show(piece, true);
    if (phase() == Placing)
        showCheck(board.stack.empty() && !recordAsked);
    else if (phase() == Upgrading)
        showCheck(selectedUpgrade() != nullptr);
    uiManager.touchEnabled = !leaving;
    stop(board.recordBlinker);
    stop(board.playBlinker);
    idleHint.restart();
}

// The check and the tally.

void PosterGameState::checkCallback(UIEventArgs const&)
{
    if (phase() >= UpgradeIntro)
        upgradeConfirm();
    else
        tallyScore();
}

void PosterGameState::checkOffCallback(UIEventArgs const&)
{
    // In the window only while choosing; before it, with a word while placing.
    if (phase() < UpgradeIntro || phase() == Upgrading)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    if (phase() == Placing && !recordAsked)
        kit.say({kPlaceAllFirstLine});
    idleHint.restart();
}

void PosterGameState::tallyScore()
{
    if (phase() != Placing || !board.stack.empty())
        return;
    stop(board.checkBlink);
    kit.steps.go(Tally);
    for (const DragUIPtr& piece : board.posters)
        setDraggable(piece, false);
    if (Application::hasMicrophone())
    {
        for (const BlinkControllerPtr& blink : {board.recordBlinker, board.playBlinker})
            if (blink)
                blink->endMode = 2;
        show(board.recordButton, false);
        show(board.playButton, false);
        show(board.playLockedButton, false);
    }

    std::vector<int> placed;
    for (const DragUIPtr& piece : board.posters)
        placed.push_back(PosterPiece::infoOf(piece.get())->spot);
    const PosterScores::Tally tally = PosterScores::tally(board.spotValues, placed);
    for (const std::string& line : tally.lines)
        std::cout << line << std::endl;
    tallyReport = tally.lines;
    score = tally.performance;
    Debug::assertion(score != -1, "problem calculating performance metric");

    tallyRun.start(*audioPlayer, tallySteps());
    for (std::size_t k = 0; k < std::size_t(askedPosters) && k < tally.ranking.size(); ++k)
        board.bestSpotBlinks.push_back(blinker(board.spotHuds[std::size_t(tally.ranking[k])], 1, true));

    RoundEnd::grantBadge(*player, *this, BadgeName::Advertiser);
    if (score == 3 && ++player->perfectPosterCount > 4)
        RoundEnd::grantBadge(*player, *this, BadgeName::PerfectPosters);
    if (player->hasAllBadges())
        RoundEnd::grantBadge(*player, *this, BadgeName::UltimateBadge);
    RoundOutcome outcome;
    outcome.score = float(score) / 3.0f;
    kit.events.roundEnded(outcome);
    idleHint.restart();
}

std::vector<DemonstrationStep> PosterGameState::tallySteps()
{
    std::vector<DemonstrationStep> steps(std::size_t(TallyFirstTick + score + 2));
    steps[0].line = {CrowdSound[score]};
    if (seller() != -1)
        steps[0].line.push_back(EndSpeech[seller()][score][Random<int>::intervalRandom(0, 2)]);
    steps[0].line.push_back(HalfSecond);
    steps[TallyPerformance - 1].line = {PerformanceLine[score][askedPosters == 1 ? 1 : 0]};
    for (std::size_t k = TallyRoundEnd - 1; k < steps.size() - 3; ++k)
        steps[k].line = {k == TallyRoundEnd - 1 ? HalfSecond : kTickSound};
    steps[steps.size() - 3].line = {HalfSecond};
    steps[steps.size() - 2].line = BonusLines[score];
    steps.back().line = {HalfSecond};
    for (DemonstrationStep& row : steps)
        row.started += DemonstrationStep::Move::fromMethod(this, &PosterGameState::tallyStepStarts);
    return steps;
}

void PosterGameState::tallyStepStarts(Demonstration& running)
{
    const int row = int(running.step());
    const double wx = double(handheldOffsetX), wy = double(handheldOffsetY);
    if (row == TallyPerformance)
        for (const BlinkControllerPtr& blink : board.bestSpotBlinks)
            blink->play();
    else if (row == TallyRoundEnd)
    {
        for (const BlinkControllerPtr& blink : board.bestSpotBlinks)
            blink->stop();
        if (score >= 1)
            show(board.largeHud, true);
        for (int i = 0; i < score && i < int(board.largeSilhouettes.size()); ++i)
            board.largeSilhouettes[std::size_t(i)]->setPosition(at(wx + 215 + 25 * score - 50 * i, wy + 140, 0.4));
    }
    else if (row >= TallyFirstTick && row < TallyFirstTick + score)
    {
        // The extra customers count up from the last place.
        const std::size_t person = std::size_t(TallyFirstTick + score - 1 - row);
        if (person < board.largeSilhouettes.size())
            show(board.largeSilhouettes[person], true);
    }
    else if (row == TallyFirstTick + score + 1)
        // The scripted runs read the count-up's end (and the performance) here.
        CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(score), CountedNote));
    else if (row == TallyFirstTick + score + 2)
        scoreBonusAudioCallback();
}

// Keys.

void PosterGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const std::uint32_t keys = button.buttonState;
    if (player->cheatsEnabled && !leaving)
    {
        if (keys & kRestartKey)
            restartRound();
        if ((keys & kSkipKeys) == kSkipKeys)
        {
            audioPlayer->stopSpeech();
            leave();
        }
    }
    if (keys & 0xFF)
        playWrongKey(phase() == Placing || phase() == Upgrading);
    else if (keys & Tovarin::Quenta::kButtonHint)
    {
        if (quit.isShown())
            ;
        else if (recordAsked)
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        else if (phase() == Placing || (phase() <= SubIntro && hintUsed))
            placingHint();
        else if (phase() == Upgrading)
            upgradeHint();
        else
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    }
    else if ((keys & Tovarin::Quenta::kButtonHome) && !quit.isAnswering() && !quit.isShown() && !leaving)
    {
        dropHeldPoster();
        quit.open();
    }
    idleHint.restart();
}

void PosterGameState::placingHint()
{
    player->unlockAchievement(AchievementName::Type(2), true);
    stopHint();
    hintForm = (hintForm + 1) % 3;
    hintUsed = true;
    const bool full = board.stack.size() == std::size_t(askedPosters);
    std::vector<std::string> lines = {HintSound};
    switch (hintForm)
    {
    case 0:
        if (full)
        {
            kit.sayThen({HintSound}, [this] { questionPromptAudioCallback(); });
            return;
        }
        if (board.stack.empty())
            play(board.checkBlink);
        lines.push_back(board.stack.empty() ? kAllPlacedLine : kPlaceAllFirstLine);
        break;
    case 1:
        if (!board.stack.empty())
        {
            lines.push_back("KVB_BN_0262.ogg");
            for (std::size_t i = 0; i < board.spotHudBlinkers.size(); ++i)
                if (!board.spotOccupied[i])
                    play(board.spotHudBlinkers[i]);
        }
        else
        {
            play(board.checkBlink);
            lines.push_back(kAllPlacedLine);
            lines.push_back("KVB_BN_0263.ogg");
        }
        break;
    default:
        // The how-to-play again, from its first step; the question is not asked again.
        howToPlayAudioCallback();
        return;
    }
    kit.sayThen(lines, [this] { stopHint(); });
}

void PosterGameState::restartRound()
{
    stopHint();
    tallyRun.stop();
    board.stack.clear();
    topTold = false;
    for (const DragUIPtr& piece : board.posters)
    {
        PosterInfo* info = PosterPiece::infoOf(piece.get());
        if (const MoveControllerPtr mover = moverOf(*piece))
            mover->stop();
        endFlight(*info);
        addToStack(piece);
        if (info->spot != -1)
            takeSpot(info->spot, false);
        info->spot = -1;
    }
    refreshStack();
    // A restart after the tally takes its pictures away and plays the round again.
    for (const BlinkControllerPtr& blink : board.bestSpotBlinks)
        blink->stop();
    board.bestSpotBlinks.clear();
    show(board.largeHud, false);
    for (const SpritePtr& person : board.largeSilhouettes)
        show(person, false);
    score = -1;
    dragging = false;
    show(board.upgradeWindow, false);
    showUpgradeHints(false);
    show(board.upgradeCheckMark, false);
    uiManager.buttonsEnabled = true;
    showCheck(false);
    startIntro();
}

} // namespace Vandrel
