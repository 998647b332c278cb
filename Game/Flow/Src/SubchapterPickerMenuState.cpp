/*
 * Runs the screen on which the player picks a chapter and subchapter, from the spoken intro to the
 * start of the game stage. enter reads what was last played, load builds the scene, and begin
 * starts a chain in which speech callbacks start the next clip and move the mode from Intro,
 * through HowToPlay if it was not yet heard, to Choosing. A tap on a cell counts in Choosing only
 * and writes the choice into the player's record, which the score panel, hints and locked-cell
 * speech read back. Coins, panels and fireworks take their next step when a queued animation ends.
 */
#include "Vandrel/Flow/SubchapterPickerMenuState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>
#include <limits>

namespace Vandrel
{

const Rtti SubchapterPickerMenuState::RuntimeType("Vandrel.SubchapterPickerMenuState",
                                                  &VozidevUdevGameState::RuntimeType);

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef Event<void, AnimationEventArgs const&> AnimationEvent;

using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
const unsigned PlainKeys = 0xFF;
// The tablet's on-screen help and pause keys.
const unsigned TabletKeys = 0x4 | 0x8;

const unsigned char MusicVolume = 60;
const unsigned AmbientMs = 6000;
// rand() modulo 3001 gives 0 to 3000 ms, the share of the 6000 ms wait that toggleAmbient skips.
const int AmbientJitterMs = 3001;
const unsigned BlinkPeriodMs = 250;

const Tutorials::Type HowToPlayHeard = Tutorials::Type(27);
const AchievementName::Type HintAchievement = AchievementName::Type(1);
const AchievementName::Type ReplayAchievement = AchievementName::Type(5);

const char* const Silence = "half_second_silence.ogg";
const char* const MenuMusic = "h_SX_MainMenuMusic_6.ogg";
const char* const Highlight = "h_SX_HighlightSfx_6.ogg";
const char* const IconFlip = "h_SX_IconFlipSfx_6.ogg";
const char* const Select = "h_SX_SelectSfx_6.ogg";

const char* const firstintro_script[] = {
    "KVB_ZOZ_1001.ogg", Silence, "KVB_ZOZ_1002.ogg", Silence, "KVB_ZOZ_1003.ogg", Silence, "KVB_ZOZ_1004.ogg", Silence,
    "KVB_ZOZ_0368.ogg", Silence, "KVB_ZOZ_0369.ogg", Silence, "KVB_ZOZ_0370.ogg", Silence,
};
// Counts the entries of firstintro_script, seven lines each followed by a silence.
// introAudioCallback indexes the script up to this bound, so the two must change together.
const int FirstIntroSteps = 14;
const char* const HTP_script[] = {"KVB_BN_0664.ogg", Silence, "KVB_BN_0665.ogg", Silence, "KVB_BN_0666.ogg", Silence};
const int HowToPlaySteps = 6;
// introAudioCallback picks one of these with rand() % 9, so the number there has to follow the
// length of this list.
const char* const subintro_speech[] = {
    "KVB_ZOZ_0371.ogg", "KVB_ZOZ_0372.ogg", "KVB_ZOZ_0373.ogg", "KVB_ZAD_0360.ogg", "KVB_ZAD_0361.ogg",
    "KVB_ZAD_0362.ogg", "KVB_RUD_0280.ogg", "KVB_RUD_0281.ogg", "KVB_RUD_0282.ogg",
};
// Indexed by the row number in a panel button's tag, so the order must follow the rows.
const char* const announce_speech[] = {"KVB_BN_0668.ogg", "KVB_BN_0669.ogg", "KVB_BN_0670.ogg"};
const char* const TapHint = "KVB_BN_0665.ogg";
const char* const ConfirmHint = "KVB_BN_0004.ogg";
const char* const AlreadyDone = "KVB_BN_0671.ogg";
const char* const LockedLines[] = {"KVB_BN_0672.ogg", "KVB_BN_0672B.ogg"};
const char* const Congratulations = "KVB_BN_2101.ogg";

// "KVB_BN_0673.ogg" for cell (0, 0) up to "KVB_BN_0687.ogg" for cell (2, 4).
std::string subannounce_speech(int index)
{
    const std::string number = std::to_string(673 + index);
    return "KVB_BN_0" + number + ".ogg";
}

const char* const SignNames[] = {"castle", "volcano", "nursery"};

struct Spot
{
    int x;
    int y;
};
const Spot congrats_firework_spot[] = {{50, 30}, {200, 15}, {125, 10}, {275, 25}, {87, 0}, {237, 20}, {162, 5}};
const int FireworkSpots = 7;

// Tells whether the queue has just run out on one of the named animations. While another animation
// is still waiting the answer is false, so a callback built on this reacts once per run and not
// after each animation.
bool queueRanOut(AnimationEventArgs const& args, std::initializer_list<const char*> queued)
{
    if (!args.nextIsIdle)
        return false;
    // Setting an idle also reports a move to the idle: only a queued animation's end counts.
    for (const char* name : queued)
        if (args.finishedAnimation == name)
            return true;
    return false;
}

void startBlinker(const BlinkControllerPtr& blinker)
{
    if (!blinker)
        return;
    // The same blinkers are started and stopped many times, so the time left from an earlier run
    // is cleared before playing again.
    blinker->lastToggleTime = 0;
    blinker->play();
}

void stopBlinker(const BlinkControllerPtr& blinker)
{
    if (blinker)
        blinker->stop();
}

BlinkControllerPtr attachBlinker(const NodePtr& node)
{
    BlinkControllerPtr blinker(new BlinkController(BlinkPeriodMs));
    // The largest 32-bit value as the limit, about 49 days in milliseconds, means that the
    // blinking goes on until it is stopped. EndHidden asks for the node to be hidden afterwards,
    // the state in which the highlights also start.
    blinker->maxTime = std::numeric_limits<std::uint32_t>::max();
    blinker->endMode = BlinkController::EndHidden;
    node->addController(blinker);
    return blinker;
}

} // namespace

SubchapterPickerMenuState::SubchapterPickerMenuState()
    : bitTimer(0), gadgetTimer(0), bitUp(false), gadgetUp(false), congratsPending(false), congratsPlaying(false),
      pickerMode(Intro), speechStep(0), currentTime(0), idleHint(*this, currentTime),
      panel_flip_chap(SubchapterGrid::NoChapter), flipLevel(5), flipPending(false), confirmed(false),
      shakePromptDone(false)
{
}

SubchapterPickerMenuState::~SubchapterPickerMenuState()
{
    // The loader may still be building what the members below hold.
    joinLoader();
}

// What the last subchapter played means for this visit is read, and the choice cleared,
// here on the frame thread: the loader thread only reads the record.
void SubchapterPickerMenuState::enter()
{
    // Both checks look at the playing choice, so they run before it is cleared below.
    // justCompleted has also made sure that the pair lies inside the grid, so the chapter can
    // serve as a row index later. The flipLevel set here is provisional: signIdle replaces it with
    // the number of beaten cells if the row is open and the how-to-play was heard.
    if (SubchapterGrid::justCompleted(*player))
    {
        flipPending = true;
        panel_flip_chap = player->getPlayingChapter();
        flipLevel = player->getPlayingSubchapter();
    }
    if (SubchapterGrid::allChaptersJustCompleted(*player))
        congratsPending = true;
    player->playingChapter = SubchapterGrid::NoChapter;
    player->playingSubchapter = SubchapterGrid::NoSubchapter;
    // The base enter comes last, when the flip and celebration flags are settled, because building
    // the signs reads panel_flip_chap and flipLevel.
    VozidevUdevGameState::enter();
}

void SubchapterPickerMenuState::load()
{
    loadGraphics();
    loadQC();
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

// Scene.

CharacterPtr SubchapterPickerMenuState::makeCharacter(const std::string& name, const std::string& idle,
                                                      CharacterControllerPtr& controller)
{
    // Gives back a usable figure even when the scene has no such character: an empty one takes its
    // place, so callers can position and attach it without a null test. The controller is returned
    // through the reference because callers keep it apart from the figure to drive the animations.
    CharacterPtr figure = sceneCharacter(name, false);
    if (!figure)
        figure.reset(new Character());
    controller.reset(new CharacterController());
    figure->addController(controller);
    controller->setIdleAnimation(idle);
    controller->play();
    return figure;
}

void SubchapterPickerMenuState::loadGraphics()
{
    sceneManager.addSceneInfo("subchapter_picker");
    sceneManager.addSceneInfo("shared");
    const tFixed sx = screenOffsetX, sy = screenOffsetY;

    // An absent picture is skipped, so the rest of the screen is still built.
    if (SpritePtr background = sceneSprite("subchapter_picker/bg.png"))
    {
        background->setPosition(sx + tFixed(160), sy + tFixed(120), tFixed(-1.5));
        orthographicRoot->addChild(background);
    }

    // The grid must exist before the two build steps, which ask it for open and beaten cells and
    // for the signs' first animations. It holds the scores as they stand at this moment.
    grid.reset(new SubchapterGrid(*player));
    buildGrid();
    buildRows();

    score = makeCharacter("score", "idle", scoreController);
    scoreController->animationEvent +=
        AnimationEvent::fromMethod(this, &SubchapterPickerMenuState::highscoreAnimationCallback);
    score->movePosition(sx, sy, tFixed());
    orthographicRoot->addChild(score);

    // The check and the greyed check share one place; an absent picture leaves an empty
    // button, so showing and hiding still work.
    const auto confirmPlace = [&](ButtonPtr button)
    {
        if (!button)
            button.reset(new Button(SpatialPtr(), SpatialPtr(), SpatialPtr()));
        button->movePosition(sx + tFixed(338), sy + tFixed(12), tFixed());
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &SubchapterPickerMenuState::confirmCallback);
        orthographicRoot->addChild(button);
        return button;
    };
    // One of the two checks shows at a time, at first the greyed one, and showConfirm swaps them.
    // Both lead to confirmCallback, so a tap on the greyed check is answered there with the limit
    // sound.
    confirmButton = confirmPlace(sceneButton("shared/check", true));
    confirmButton->cullMode = Spatial::CullHidden;
    confirmOffButton = confirmPlace(sceneButton("shared/checkoff", false));

    confirmHighlight.reset(new Node());
    if (SpritePtr picture = sceneSprite("shared/check_hi.png"))
    {
        picture->movePosition(sx + tFixed(338), sy + tFixed(12), tFixed());
        confirmHighlight->addChild(picture);
    }
    confirmHighlight->cullMode = Spatial::CullHidden;
    confirmBlinker = attachBlinker(confirmHighlight);
    orthographicRoot->addChild(confirmHighlight);

    backButton = sceneButton("shared/back", true);
    if (backButton)
    {
        backButton->tag = 1;
        backButton->setPosition(tFixed(5), tFixed(Application::getScreenHeight() - 46), tFixed(0.8));
        // The callback is a method of the base class, so the object pointer is cast to the same
        // class.
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                                &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(backButton);
    }

    bit = makeCharacter("bit", "idle", bitController);
    bit->movePosition(sx, sy, tFixed());
    orthographicRoot->addChild(bit);
    gadget = makeCharacter("gadget", "idle", gadgetController);
    gadget->movePosition(sx, sy, tFixed());
    orthographicRoot->addChild(gadget);
    bitTimer = gadgetTimer = 0;
    // Both figures start in the idle animation, which toggleAmbient treats as up, so their first
    // move is down. A zero timer tells it to draw a fresh wait on its first call.
    bitUp = gadgetUp = true;

    congrats = makeCharacter("congrats", "idleoff", congratsController);
    congrats->movePosition(sx, sy, tFixed());
    orthographicRoot->addChild(congrats);
    firework = makeCharacter("firework", "idle", fireworkController);
    fireworkController->animationEvent +=
        AnimationEvent::fromMethod(this, &SubchapterPickerMenuState::fireworkAnimationCallback);
    // This place serves the first burst only; fireworkAnimationCallback draws a new one before
    // each later burst.
    const Spot& spot = congrats_firework_spot[std::rand() % FireworkSpots];
    firework->movePosition(sx + tFixed(spot.x), sy + tFixed(spot.y), tFixed());
    orthographicRoot->addChild(firework);
}

// Builds the cells row by row, so that the flat lists optionInfos, cellHighlights and
// cellHighlightBlinkers share the index row * Columns + column, while boxes and coins are kept per
// row. Cell (1, 2) is entry 7 of the flat lists and coinBoxes[1][2]. The tap and hint code relies
// on this order, so a change here has to be matched there.
void SubchapterPickerMenuState::buildGrid()
{
    const tFixed sx = screenOffsetX, sy = screenOffsetY;
    optionContainer.reset(new RadioboxContainer());
    coinBoxes.assign(SubchapterGrid::Rows, std::vector<RadioboxPtr>());
    coinControllers.assign(SubchapterGrid::Rows, std::vector<CharacterControllerPtr>());
    for (int row = 0; row < SubchapterGrid::Rows; ++row)
        for (int column = 0; column < SubchapterGrid::Columns; ++column)
        {
            // Columns step by 37 and rows by -50 from the screen offset: cell (0, 0) lies at
            // (-148, -13) and cell (2, 4) at (0, -113).
            const tFixed x = sx + tFixed(-148 + 37 * column), y = sy + tFixed(-13 - 50 * row);
            RadioboxPtr box(new Radiobox(sceneSprite("subchapter_picker/coin_box.png"),
                                         sceneSprite("subchapter_picker/coin_box.png"),
                                         sceneSprite("subchapter_picker/coin_highlight.png"),
                                         sceneSprite("subchapter_picker/coin_highlight.png")));
            box->movePosition(x, y, tFixed());
            std::unique_ptr<SubchapterPickerOptionInfo> info(new SubchapterPickerOptionInfo());
            info->chapter = row;
            info->subchapter = column;
            info->unlocked = grid->unlocked(row, column);
            info->beaten = grid->beaten(row, column);
            // The tag holds the record's index: a pointer does not fit its 32 bits.
            box->tag = row * SubchapterGrid::Columns + column;
            box->setName("cell_" + std::to_string(row) + "_" + std::to_string(column)); // for scripts' taps
            box->releaseEvent += UIBase::UIEvent::fromMethod(this, &SubchapterPickerMenuState::optionCallback);
            optionContainer->addRadiobox(box);
            orthographicRoot->addChild(box);

            NodePtr highlight(new Node());
            // A locked cell keeps an empty node, so its blinker shows nothing. That lets the
            // how-to-play start every blinker without asking which cells are open.
            if (info->unlocked)
                if (SpritePtr picture = sceneSprite("subchapter_picker/coin_highlight.png"))
                    highlight->addChild(picture);
            highlight->setPosition(x, y, tFixed());
            highlight->cullMode = Spatial::CullHidden;
            cellHighlightBlinkers.push_back(attachBlinker(highlight));
            cellHighlights.push_back(highlight);
            orthographicRoot->addChild(highlight);

            CharacterControllerPtr coinController;
            // The coin starts blank and gets its look from a flip when the wave reaches it. The
            // wave passes over locked cells, so their coins stay blank.
            CharacterPtr coin = makeCharacter("coin", "blank", coinController);
            coinController->animationEvent +=
                AnimationEvent::fromMethod(this, &SubchapterPickerMenuState::coinBoxAnimationCallback);
            box->addChild(coin);
            coinBoxes[row].push_back(box);
            coinControllers[row].push_back(coinController);
            optionInfos.push_back(std::move(info));
        }
}

void SubchapterPickerMenuState::buildRows()
{
    const tFixed sx = screenOffsetX, sy = screenOffsetY;
    const bool howToPlayHeard = player->getTutorialPlayed(HowToPlayHeard);
    // The ascending order matters: signIdle for row 0 may change flipLevel, and the calls for the
    // later rows read it.
    for (int row = 0; row < SubchapterGrid::Rows; ++row)
    {
        const tFixed y = sy + tFixed(-16 - 50 * row);
        CharacterControllerPtr panelController;
        CharacterPtr panel = makeCharacter("panel", "idle", panelController);
        panelController->animationEvent +=
            AnimationEvent::fromMethod(this, &SubchapterPickerMenuState::panelFlipAnimationCallback);
        panel->movePosition(sx + tFixed(-80), y, tFixed());
        const std::string face = "subchapter_picker/panel_idle_001.png";
        // One picture serves all three button states. As a child of the panel the button moves
        // with it and needs no x or y of its own.
        ButtonPtr panelButton(new Button(sceneSprite(face), sceneSprite(face), sceneSprite(face)));
        panelButton->tag = row;
        panelButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &SubchapterPickerMenuState::panelCallback);
        panelButton->movePosition(tFixed(), tFixed(), tFixed(-10));
        panel->addChild(panelButton);
        orthographicRoot->addChild(panel);
        rowPanels.push_back(panel);
        rowPanelControllers.push_back(panelController);
        rowPanelButtons.push_back(panelButton);

        CharacterControllerPtr signController;
        CharacterPtr sign = makeCharacter(
            SignNames[row], grid->signIdle(row, howToPlayHeard, panel_flip_chap, flipLevel), signController);
        sign->movePosition(sx + tFixed(-80), y, tFixed());
        orthographicRoot->addChild(sign);
        chapterSigns.push_back(sign);
        chapterSignControllers.push_back(signController);
    }
}

// Stops the cell blinkers before dropping them, then lets go of the scene members. The celebration
// figures, the option records and the grid are left for exit to release.
void SubchapterPickerMenuState::unloadGraphics()
{
    for (const BlinkControllerPtr& blinker : cellHighlightBlinkers)
        blinker->stop();
    cellHighlights.clear();
    cellHighlightBlinkers.clear();
    optionContainer.reset();
    confirmButton.reset();
    confirmOffButton.reset();
    confirmHighlight.reset();
    confirmBlinker.reset();
    backButton.reset();
    bit.reset();
    gadget.reset();
    bitController.reset();
    gadgetController.reset();
    rowPanels.clear();
    rowPanelControllers.clear();
    rowPanelButtons.clear();
    chapterSigns.clear();
    chapterSignControllers.clear();
    coinBoxes.clear();
    coinControllers.clear();
    score.reset();
    scoreController.reset();
    scoreText.reset();
}

// Quit question.

void SubchapterPickerMenuState::loadQC()
{
    quitDialog.reset(new SpokenQuitDialog(*this));
    quitDialog->load(orthographicRoot);
    quitDialog->pauses(idleHint);
    if (Application::isHalvix())
        setHardwareButtons(TabletKeys);
}

void SubchapterPickerMenuState::unloadQC()
{
    if (quitDialog)
        quitDialog->unload();
    quitDialog.reset();
    releaseKeys();
}

void SubchapterPickerMenuState::PlayQuitConfirmationSpeech()
{
    // The idle countdown starts again only if the question really opened, so a refused call leaves
    // the hint timing as it was.
    if (quitDialog && quitDialog->open())
        idleHint.restart();
}

void SubchapterPickerMenuState::exit()
{
    // The loader may still be filling the members released below, so it has to finish first.
    joinLoader();
    unloadGraphics();
    unloadQC();
    optionInfos.clear();
    grid.reset();
    congrats.reset();
    firework.reset();
    congratsController.reset();
    fireworkController.reset();
    VozidevUdevGameState::exit();
}

// Frames.

void SubchapterPickerMenuState::begin()
{
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic(MenuMusic, true);
    // introAudioCallback counts on mode Intro and step 0, so both are set before the first clip, a
    // silence whose end makes the first call.
    pickerMode = Intro;
    speechStep = 0;
    audioPlayer->playSpeech(Silence, AudioEvent::fromMethod(this, &SubchapterPickerMenuState::introAudioCallback));
    // currentTime still holds zero or the time of an earlier update here, so the hint timer waits
    // for the next update to take its start.
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void SubchapterPickerMenuState::update(unsigned ms)
{
    // Outside the choosing mode a tap never leaves a selection.
    if (pickerMode != Choosing)
        optionContainer->deselectAll();

    // The flip waits for a gap in the speech and then runs once. Each sign gets its new idle along
    // with the queued flip, so it settles on the new level when the flip ends. After the first win
    // in row 1 flipLevel is 1, which gives the idle idle2 and the animation flip1.
    if (flipPending && !audioPlayer->isSpeechPlaying())
    {
        for (const SubchapterGrid::SignFlip& flip : SubchapterGrid::signFlips(panel_flip_chap, flipLevel))
        {
            chapterSignControllers[flip.row]->setIdleAnimation(flip.idle);
            chapterSignControllers[flip.row]->pushAnimation(flip.flip);
            rowPanelControllers[flip.row]->pushAnimation("rotate");
        }
        flipPending = false;
        playEffect(Highlight);
    }

    if (pickerMode == Choosing)
    {
        // Taps while the choice is being confirmed cannot move it.
        if (confirmed)
            if (SubchapterPickerOptionInfo* chosen = option(player->playingChapter, player->playingSubchapter))
                optionContainer->setActiveRadiobox(coinBoxes[chosen->chapter][chosen->subchapter].get());
    }
    idleHint.update(ms, pickerMode == Choosing);

    toggleAmbient(ms, bitController, bitTimer, bitUp, "SX_SubPicker_BitUp.ogg", "SX_SubPicker_BitDown.ogg");
    toggleAmbient(ms, gadgetController, gadgetTimer, gadgetUp, "SX_SubPicker_GadgetUp.ogg",
                  "SX_SubPicker_GadgetDown.ogg");

    // Stored near the end, so the steps above still see the time of the previous update in
    // currentTime.
    currentTime = ms;
    VozidevUdevGameState::update(ms);
}

void SubchapterPickerMenuState::toggleAmbient(unsigned ms, CharacterControllerPtr& controller, unsigned& timer,
                                              bool& up, const char* upSound, const char* downSound)
{
    // Each figure pops up or down 3 to 6 s after its last move.
    if (timer == 0)
        timer = ms - unsigned(std::rand() % AmbientJitterMs);
    if (ms - timer <= AmbientMs)
        return;
    if (!up)
    {
        controller->pushAnimation("on");
        controller->setIdleAnimation("idle");
        playEffect(upSound);
    }
    else
    {
        controller->pushAnimation("off");
        controller->setIdleAnimation("idleoff");
        playEffect(downSound);
    }
    // A new draw after each move keeps the two figures from falling into a fixed rhythm.
    timer = ms - unsigned(std::rand() % AmbientJitterMs);
    up = !up;
}

bool SubchapterPickerMenuState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

// The hint depends on whether a cell is selected. Without one, the open cells still to be beaten
// blink and the tap line plays; with one, the confirm check blinks and its own line plays. The
// shake line is added at most once, and not at all after the player has already shaken the device,
// since processAccelerometerEvent sets the same flag.
void SubchapterPickerMenuState::giveIdleHint()
{
    std::vector<std::string> lines;
    if (!optionContainer->getActiveRadiobox())
    {
        blinkUnbeatenHint(true);
        lines.push_back(TapHint);
    }
    else
    {
        startBlinker(confirmBlinker);
        lines.push_back(ConfirmHint);
    }
    if (!shakePromptDone && Application::hasAccelerometer())
    {
        lines.push_back(Silence);
        lines.push_back(Application::isHalvix() ? "KVB_BN_0667.ogg" : "KVB_BN_4006.ogg");
        shakePromptDone = true;
    }
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &SubchapterPickerMenuState::ipAudioCallback));
}

// Acts when the whole hint list has been spoken. stopHint turns the blinkers off itself, so a hint
// it cuts short needs nothing from here.
void SubchapterPickerMenuState::ipAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // The confirm blinker the hint started keeps going.
    stopCellBlinkers();
    idleHint.restart();
}

// Keys and the accelerometer.

void SubchapterPickerMenuState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    VozidevUdevGameState::processButtonEvent(button);
    const unsigned mask = button.buttonState;
    if (mask & kButtonHint)
    {
        // Once a choice is confirmed the screen only waits to leave: stopping the select
        // effect would leave it waiting for ever.
        if (pickerMode != Choosing || confirmed)
        {
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
            return;
        }
        player->unlockAchievement(HintAchievement, true);
        // stopHint sets speechStep to 0, so the step is chosen after it. Starting at 3 passes over
        // the demonstration of step 1: when TapHint ends, HTPAudioCallback plays a silence while
        // the confirm check blinks, then KVB_BN_0666.ogg and a last silence, and then finishes the
        // how-to-play.
        stopHint();
        playPressEffect(*audioPlayer, BaseAudio::HintButton);
        speechStep = 3;
        pickerMode = HowToPlay;
        blinkUnbeatenHint(true);
        audioPlayer->playSpeech(TapHint, AudioEvent::fromMethod(this, &SubchapterPickerMenuState::HTPAudioCallback));
        idleHint.restart();
        return;
    }
    // Home opens the quit question unless it is already shown. While an answer is being handled,
    // Home goes on to the plain-key test below instead.
    if ((mask & kButtonHome) && quitDialog && !quitDialog->isAnswering())
    {
        if (!quitDialog->isShown())
            PlayQuitConfirmationSpeech();
    }
    else if (mask & PlainKeys)
    {
        playWrongKey();
    }
    idleHint.restart();
}

void SubchapterPickerMenuState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    // The size test fails once unloadGraphics has cleared the coins, and it has to come before the
    // index. The empty queue keeps a second shake from starting another wave while the first coin
    // is still turning.
    if (shakeDetector.isAccelerationDetected(sample) && ShakeDetector::isStrong(sample) &&
        coinControllers.size() == std::size_t(SubchapterGrid::Rows) && coinControllers[0][0]->animationQueue.empty())
    {
        idleHint.restart();
        shakePromptDone = true;
        flipCoin(0, 0);
    }
    VozidevUdevGameState::processAccelerometerEvent(sample);
}

// Narration.

void SubchapterPickerMenuState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // With the how-to-play already heard, the first call starts the coin wave and one random line,
    // whose end goes to introDoneAudioCallback. Otherwise each finished clip plays the next entry
    // of firstintro_script with this same method as its callback. At step 14 the script is used
    // up, so the count returns to 0 and HTPAudioCallback takes over after a silence.
    const bool heard = player->getTutorialPlayed(HowToPlayHeard);
    if (speechStep == 0 && heard)
        flipCoin(0, 0);
    if (!heard)
    {
        if (speechStep < FirstIntroSteps)
        {
            audioPlayer->playSpeech(firstintro_script[speechStep],
                                    AudioEvent::fromMethod(this, &SubchapterPickerMenuState::introAudioCallback));
            ++speechStep;
        }
        else
        {
            speechStep = 0;
            pickerMode = HowToPlay;
            audioPlayer->playSpeech(Silence,
                                    AudioEvent::fromMethod(this, &SubchapterPickerMenuState::HTPAudioCallback));
        }
    }
    else
        audioPlayer->playSpeech(subintro_speech[std::rand() % 9],
                                AudioEvent::fromMethod(this, &SubchapterPickerMenuState::introDoneAudioCallback));
    idleHint.restart();
}

// Plays one script entry for each finished clip, so the extras of a step start together with the
// entry of that index. The first visit runs from step 0 through all six entries, while the hint
// key joins at step 3. At step 6 the tutorial is marked as heard and a silence leads on to
// introDoneAudioCallback.
void SubchapterPickerMenuState::HTPAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished && speechStep < HowToPlaySteps)
    {
        audioPlayer->playSpeech(HTP_script[speechStep],
                                AudioEvent::fromMethod(this, &SubchapterPickerMenuState::HTPAudioCallback));
        if (speechStep == 1)
        {
            // The demonstration: every open cell lights, the coins flip, chapter 0's sign
            // and panel turn.
            for (const BlinkControllerPtr& blinker : cellHighlightBlinkers)
                startBlinker(blinker);
            // The end of this switch reaches coinBoxAnimationCallback, which carries the flip on
            // to the other open cells.
            coinControllers[0][0]->pushAnimation("switch");
            coinControllers[0][0]->setIdleAnimation("emptyidle");
            playEffect(IconFlip);
            chapterSignControllers[0]->setIdleAnimation("idle0");
            chapterSignControllers[0]->pushAnimation("flip7");
            rowPanelControllers[0]->pushAnimation("flip");
        }
        else if (speechStep == 3)
            startBlinker(confirmBlinker);
        ++speechStep;
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        stopCellBlinkers();
        stopBlinker(confirmBlinker);
        player->setTutorialPlayed(HowToPlayHeard, true);
        audioPlayer->playSpeech(Silence,
                                AudioEvent::fromMethod(this, &SubchapterPickerMenuState::introDoneAudioCallback));
    }
    else if (args.status == AudioEventArgs::Stopped)
    {
        // Cut short: the how-to-play counts as not heard.
        stopCellBlinkers();
        stopBlinker(confirmBlinker);
        // introDoneAudioCallback is the one place that sets Choosing, so a stopped how-to-play
        // must still get there. Without this silence the screen would stay in HowToPlay and refuse
        // taps on the cells.
        audioPlayer->playSpeech(Silence,
                                AudioEvent::fromMethod(this, &SubchapterPickerMenuState::introDoneAudioCallback));
    }
    else
        return;
    idleHint.restart();
}

void SubchapterPickerMenuState::introDoneAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    // The celebration does not hold up the choice: the mode becomes Choosing right away, while
    // fireworks and reward music go on.
    if (congratsPending)
        startCelebration();
    pickerMode = Choosing;
    idleHint.restart();
    speechStep = 0;
    uiManager.touchEnabled = true;
}

void SubchapterPickerMenuState::stopHint()
{
    audioPlayer->stopSpeech();
    stopCellBlinkers();
    stopBlinker(confirmBlinker);
    speechStep = 0;
}

// Blinks open cells that are not yet beaten, at most one per row, because a cell opens only after
// its left neighbour is beaten. With all false it looks at the chosen row, and also at row 0 if
// the chosen row's first cell has no score. If only (0, 0) is beaten and (2, 3) is tapped, row 2
// has nothing open, so (0, 1) blinks.
void SubchapterPickerMenuState::blinkUnbeatenHint(bool all)
{
    const int playing = player->getPlayingChapter();
    const bool playingNothingDone =
        playing >= 0 && playing < SubchapterGrid::Rows && player->getHighScore(playing, 0) == 0;
    for (int row = 0; row < SubchapterGrid::Rows; ++row)
    {
        if (!(all || row == playing || (row == 0 && playingNothingDone)))
            continue;
        for (int column = 0; column < SubchapterGrid::Columns; ++column)
            if (grid->unlocked(row, column) && !grid->beaten(row, column))
                startBlinker(cellHighlightBlinkers[row * SubchapterGrid::Columns + column]);
    }
}

void SubchapterPickerMenuState::stopCellBlinkers()
{
    for (const BlinkControllerPtr& blinker : cellHighlightBlinkers)
        blinker->stop();
}

// Choosing.

SubchapterPickerOptionInfo* SubchapterPickerMenuState::option(int row, int column) const
{
    // Gives null for a cell outside the grid, and also while the records are not all built or
    // after exit has cleared them, so callers have to test the result.
    if (row < 0 || row >= SubchapterGrid::Rows || column < 0 || column >= SubchapterGrid::Columns ||
        optionInfos.size() != std::size_t(SubchapterGrid::Rows * SubchapterGrid::Columns))
        return nullptr;
    return optionInfos[row * SubchapterGrid::Columns + column].get();
}

SubchapterPickerOptionInfo* SubchapterPickerMenuState::activeOption() const
{
    const Radiobox* active = optionContainer ? optionContainer->getActiveRadiobox() : nullptr;
    if (!active)
        return nullptr;
    // Division and remainder undo the tag that buildGrid set: 7 gives row 1 and column 2.
    return option(active->tag / SubchapterGrid::Columns, active->tag % SubchapterGrid::Columns);
}

// Swaps the two checks, which share one place, and starts or stops the highlight with them so that
// it cannot blink over the greyed one.
void SubchapterPickerMenuState::showConfirm(bool available)
{
    confirmButton->cullMode = available ? Spatial::CullNever : Spatial::CullHidden;
    confirmOffButton->cullMode = available ? Spatial::CullHidden : Spatial::CullNever;
    if (available)
        startBlinker(confirmBlinker);
    else
        stopBlinker(confirmBlinker);
}

// A tapped cell becomes the recorded choice even when it is locked, because optionAudioCallback
// and the score panel look the cell up again through the player's record. Once a choice is
// confirmed, further taps are dropped without a sound.
void SubchapterPickerMenuState::optionCallback(UIEventArgs const& args)
{
    if (pickerMode != Choosing)
    {
        limitEffect();
        return;
    }
    if (confirmed || !args.sender)
        return;
    const SubchapterPickerOptionInfo* info =
        option(args.sender->tag / SubchapterGrid::Columns, args.sender->tag % SubchapterGrid::Columns);
    if (!info)
        return;
    const int index = info->chapter * SubchapterGrid::Columns + info->subchapter;
    // optionAudioCallback depends on the order of these clips: index 0 is the highlight sound, 1
    // the cell's announcement, and 2 the first locked line or AlreadyDone.
    std::vector<std::string> lines = {Highlight, subannounce_speech(index)};
    showConfirm(info->unlocked);
    if (!info->unlocked)
        lines.insert(lines.end(), std::begin(LockedLines), std::end(LockedLines));
    else if (info->beaten)
        lines.push_back(AlreadyDone);

    // This comparison has to come before the record is updated below. Only a different cell turns
    // the score panel: the old text goes at once, and highscoreAnimationCallback puts up the new
    // one when the turn ends. A second tap on the same cell leaves the text in place.
    if (info->chapter != player->playingChapter || info->subchapter != player->playingSubchapter)
    {
        scoreController->pushAnimation("rotate");
        if (scoreText)
            orthographicRoot->removeChild(scoreText);
        scoreText.reset();
    }
    player->playingChapter = info->chapter;
    player->playingSubchapter = info->subchapter;
    player->selectedHighScore = player->getHighScore(info->chapter, info->subchapter);
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &SubchapterPickerMenuState::optionAudioCallback));
    idleHint.restart();
}

void SubchapterPickerMenuState::optionAudioCallback(AudioEventArgs const& args)
{
    // A locked cell: once "that box is locked" is said, the open cells blink instead.
    if (args.status == AudioEventArgs::ItemFinished && args.index == 2 &&
        !grid->unlocked(player->playingChapter, player->playingSubchapter))
    {
        // Index 2 is also where a beaten cell has AlreadyDone, which is why the lock is tested as
        // well. The open cells blink during the second locked line, until Finished stops them
        // below.
        optionContainer->deselectAll();
        blinkUnbeatenHint(false);
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        stopCellBlinkers();
        idleHint.restart();
    }
}

// The tag is checked against the number of rows before it indexes announce_speech. A panel only
// speaks; the recorded choice stays as it was.
void SubchapterPickerMenuState::panelCallback(UIEventArgs const& args)
{
    if (pickerMode != Choosing || !args.sender || args.sender->tag < 0 || args.sender->tag >= SubchapterGrid::Rows)
    {
        limitEffect();
        return;
    }
    audioPlayer->playSpeechList({Highlight, announce_speech[args.sender->tag]});
}

void SubchapterPickerMenuState::confirmCallback(UIEventArgs const&)
{
    // Only a choice made while choosing counts: a box the toolkit made active during the
    // intro names no cell of the record.
    SubchapterPickerOptionInfo* chosen = pickerMode == Choosing ? activeOption() : nullptr;
    if (!chosen)
    {
        limitEffect();
        return;
    }
    // A locked cell can be the active one until its first locked line ends and optionAudioCallback
    // deselects it, so the lock has to be checked here too.
    if (!chosen->unlocked)
    {
        limitEffect();
        idleHint.restart();
        speechStep = 0;
        return;
    }
    if (confirmed)
        return;
    // From here on optionCallback ignores taps, update holds the selection on this cell, and the
    // hint key is refused, so the choice stands while the select sound plays. The screen is left
    // when that sound ends, in confirmAudioCallback.
    confirmed = true;
    player->playingChapter = chosen->chapter;
    player->playingSubchapter = chosen->subchapter;
    player->selectedHighScore = player->getHighScore(chosen->chapter, chosen->subchapter);
    // A nonzero high score means that the chosen subchapter was finished before, so this is a
    // replay.
    if (player->selectedHighScore != 0 && !player->hasAchievement(ReplayAchievement))
        player->unlockAchievement(ReplayAchievement, false);
    audioPlayer->playSpeechList({Select},
                                AudioEvent::fromMethod(this, &SubchapterPickerMenuState::confirmAudioCallback));
    uiManager.buttonsEnabled = false;
    idleHint.restart();
    speechStep = 0;
}

void SubchapterPickerMenuState::confirmAudioCallback(AudioEventArgs const& args)
{
    // After a yes to the quit question the sound's end leaves that yes to pop the screen.
    if (args.status != AudioEventArgs::Finished || !storyMayMoveOn())
        return;
    // singleStage without keepGoing is the one case that pops this state; in the others the game
    // stage follows.
    if (!player->singleStage || player->keepGoing)
    {
        player->playStage = 3;
        gotoGameStage();
        return;
    }
    // A single stage from the developer menu goes back there.
    player->singleStage = false;
    popGameState();
}

// Animations.

void SubchapterPickerMenuState::flipCoin(int row, int column)
{
    // Does nothing for a cell outside the grid or when the coins have been released. Both
    // animations queued below, "on" and "switch", are names that coinBoxAnimationCallback waits
    // for, so a flipped coin passes the wave on by itself.
    const SubchapterPickerOptionInfo* info = option(row, column);
    if (!info || coinControllers.size() != std::size_t(SubchapterGrid::Rows))
        return;
    const CharacterControllerPtr& coin = coinControllers[row][column];
    if (info->beaten)
    {
        coin->pushAnimation("on");
        coin->setIdleAnimation("idle");
    }
    else
    {
        coin->pushAnimation("switch");
        coin->setIdleAnimation("emptyidle");
    }
    playEffect(IconFlip);
}

// Carries the wave on from the coin that has just finished. From (0, 0) it goes to (0, 1) and (1,
// 0) if these are open; then each row runs on to the right, and (1, 0) also starts (2, 0). The
// cell is found by comparing controllers, and an event from a controller outside the grid changes
// nothing.
void SubchapterPickerMenuState::coinBoxAnimationCallback(AnimationEventArgs const& args)
{
    if (!queueRanOut(args, {"on", "switch"}))
        return;
    for (int row = 0; row < SubchapterGrid::Rows; ++row)
        for (int column = 0; column < SubchapterGrid::Columns; ++column)
            if (coinControllers[row][column].get() == args.controller)
            {
                for (const SubchapterGrid::Cell& next : grid->waveAfter(row, column))
                    flipCoin(next.row, next.column);
                return;
            }
}

void SubchapterPickerMenuState::panelFlipAnimationCallback(AnimationEventArgs const& args)
{
    // Both panel turns count: "rotate", queued with a sign flip, and "flip", queued by the
    // how-to-play.
    if (queueRanOut(args, {"flip", "rotate"}))
        panel_flip_chap = SubchapterGrid::NoChapter;
}

void SubchapterPickerMenuState::highscoreAnimationCallback(AnimationEventArgs const& args)
{
    if (!queueRanOut(args, {"rotate"}))
        return;
    // The choice is read when the turn ends, not when it began, so a tap made meanwhile is the one
    // shown. unlocked gives false for a choice outside the grid, which leads to the dash.
    const bool open = grid->unlocked(player->playingChapter, player->playingSubchapter);
    if (scoreText)
        orthographicRoot->removeChild(scoreText);
    scoreText.reset(new Text(getDefaultFont(), 250, 34, ColorRGBA<unsigned char>(0, 0, 0, 0)));
    scoreText->horizontalAlignment = 2;
    scoreText->verticalAlignment = 1;
    scoreText->setText(open ? std::to_string(player->getLastScore()) : "-");
    scoreText->setPosition(screenOffsetX + tFixed(195), screenOffsetY + tFixed(46), tFixed(1.0));
    orthographicRoot->addChild(scoreText);
}

void SubchapterPickerMenuState::startCelebration()
{
    congratsPending = false;
    // This flag keeps the fireworks going: while it is set, the end of each burst starts another.
    // It is set before the first burst is queued, and the end of the reward music clears it.
    congratsPlaying = true;
    congratsController->pushAnimation("blam");
    congratsController->setIdleAnimation("idle");
    fireworkController->pushAnimation("blam");
    audioPlayer->playSpeech(Congratulations);
    audioPlayer->playMusic("MUS_Reward.ogg", false,
                           AudioEvent::fromMethod(this, &SubchapterPickerMenuState::congratsMusicDoneCallback));
}

void SubchapterPickerMenuState::fireworkAnimationCallback(AnimationEventArgs const& args)
{
    if (!congratsPlaying || !queueRanOut(args, {"blam"}))
        return;
    // Each burst gets a freshly drawn place, which may be the same as the last one.
    const Spot& spot = congrats_firework_spot[std::rand() % FireworkSpots];
    firework->setPosition(screenOffsetX + tFixed(spot.x), screenOffsetY + tFixed(spot.y), tFixed(0.5));
    fireworkController->pushAnimation("blam");
}

void SubchapterPickerMenuState::congratsMusicDoneCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    audioPlayer->playMusic(MenuMusic, true);
    congratsController->setIdleAnimation("idleoff");
    idleHint.restart();
    // A burst that is still running plays to its end, and then fireworkAnimationCallback finds the
    // flag cleared and starts no other.
    congratsPlaying = false;
}

void SubchapterPickerMenuState::playEffect(const std::string& file)
{
    audioPlayer->playSfx(file, nullptr, kEffectVolume, false);
}

void SubchapterPickerMenuState::limitEffect() { playPressEffect(*audioPlayer, BaseAudio::LimitReached); }

} // namespace Vandrel
