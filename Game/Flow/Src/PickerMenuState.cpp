/*
 * Runs a screen on which the player taps an option and confirms it, guided by narration. Speech
 * drives the flow: begin plays a short silence, and each callback starts the next sound when the
 * last one finishes, going through the intro or a greeting, the how-to-play demonstration, new
 * options and a request, until openForChoosing opens the picker. A tap stores the pick, and
 * confirming it starts a closing script that ends in the next stage. These phases share
 * pickerMode, speechStep and idleHint, and speechStep has to be 0 when a new script starts. The
 * data must be loaded before the graphics, and the loader joined before anything is released.
 */
#include "Vandrel/Flow/PickerMenuState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/CameraMicrophone.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/BadgeName.h"
#include "Vandrel/Shell/MicromodName.h"
#include "Vandrel/Shell/ScuttlebuttRequest.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti PickerMenuState::RuntimeType("Vandrel.PickerMenuState", &VozidevUdevGameState::RuntimeType);

// The tutorial flag that records a picker's intro as heard, indexed by gameIdx: picker 4 uses flag
// 12.
const int PickerMenuState::IntroFlags[PickerData::kPickers] = {1, 4, 6, 9, 12, 14, 18, 20, 23};
const char* const PickerMenuState::CHICKEN_CLUCKS[4] = {"KVB_CHK_0001.ogg", "KVB_CHK_0002.ogg", "KVB_CHK_0003.ogg",
                                                        "KVB_CHK_0004.ogg"};
// Offsets from the handheld origin. The places that draw a spot use rand() % 7, so that number and
// the row count must change together.
const int PickerMenuState::firework_spot[7][2] = {{50, 30}, {200, 15}, {125, 10}, {275, 25},
                                                  {87, 0},  {237, 20}, {162, 5}};

// These two are static, so they outlast a single screen: the opening lines before a request are
// not repeated on the next picker, and a cluck is not repeated straight away. -1 means that no
// cluck has been played.
bool PickerMenuState::firstActivation = true;
int PickerMenuState::last_file = -1;

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
const std::uint32_t WrongKeys = 0xFF;
const int MaxFireworks = 5; // bursts after the first

// The two silences are also compared by name, in the request's lip movement and in the confirm
// scripts, so a change here must match the names used in the data.
const char* const HalfSecond = "half_second_silence.ogg";
const char* const QuarterSecond = "quarter_second_silence.ogg";
const char* const Highlight = "h_SX_HighlightSfx_6.ogg";
const char* const SelectSound = "h_SX_SelectSfx_6.ogg";
const char* const LimitSound = "h_WIXL_LimitSfx_6.ogg";
const char* const MicroDownloadLocked = "KVB_BN_0017.ogg";
const char* const MicrophoneHint = "KVB_BN_0397.ogg";

// One row per kid in the order zoz, zad, rud. The three lines per row fix the item number that
// introDoneAudioCallback waits for.
const char* const OpeningLines[3][3] = {
    {"KVB_ZOZ_0418.ogg", "quarter_second_silence.ogg", "KVB_ZOZ_0419.ogg"},
    {"KVB_ZAD_0398.ogg", "KVB_ZAD_0399.ogg", "KVB_ZAD_0400.ogg"},
    {"KVB_RUD_0318.ogg", "KVB_RUD_0319.ogg", "KVB_RUD_0320.ogg"},
};

// The request types whose parameter is spoken after them.
bool hasParameterSpeech(int type)
{
    return type == Scuttlebutt::ZOZ_BODY_COLOR || type == Scuttlebutt::RUD_LABEL_CUSTOM;
}

// z 0.4, 0.6 and 0.8 exactly as the layout gives them.
const tFixed PictureDepth = tFixed::fromRaw(0x6666);
const tFixed PotdDepth = tFixed::fromRaw(0x9999);
const tFixed BackDepth = tFixed::fromRaw(0xCCCC);

// The stylus picture's place inside its node: its tip lands where the node goes.
const tFixed StylusX(28), StylusY(22);

const Vector3<tFixed> Zero{tFixed(), tFixed(), tFixed()};

} // namespace

// The key joins both names, so "rud" and "label" look up "rud_label". The -1 in gameIdx means no
// data yet, in chosenIndex nothing confirmed, and in hintToggle that the first hint press moves it
// to 0, the spoken reminder.
PickerMenuState::PickerMenuState(const std::string& kid, const std::string& game)
    : kid(kid), game(game), dataKey(kid + "_" + game), gameIdx(-1), fireworkCount(0), pickerMode(IntroMode),
      scriptChoice(0), speechStep(0), currentTime(0), idleHint(*this, currentTime), confirmed(false), chosenIndex(-1),
      demonstration(stylus), hintToggle(-1), micHintGiven(false), quitDialog(*this)
{
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &PickerMenuState::howToPlayEnded);
    quitDialog.pauses(idleHint);
}

PickerMenuState::~PickerMenuState()
{
    // The loader may still be building what the members below hold.
    joinLoader();
}

// Puts the static values back as at program start, so that the next request is preceded by the
// opening lines again.
void PickerMenuState::resetRunValues()
{
    firstActivation = true;
    last_file = -1;
}

void PickerMenuState::enter() { VozidevUdevGameState::enter(); }

// Loading, on the loader thread.

void PickerMenuState::load()
{
    std::cout << "player->getPlayingChapter(): " << player->getPlayingChapter() << std::endl;
    // This has to come first: the graphics are built from the options, characters and margins it
    // reads.
    loadData();
    loadGraphics();
    loadQC();
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

// Problems in the data are logged as warnings and do not stop loading; the screen is built from
// whatever was usable.
void PickerMenuState::loadData()
{
    pickerData.read(System::getPath() + "data/picker_data.json", dataKey);
    for (const std::string& problem : pickerData.problems)
        Debug::write("PickerMenuState: data/picker_data.json: " + problem + "\n", DebugLevel::Warning);
    gameIdx = pickerData.gameIdx;
}

void PickerMenuState::addScene(const std::string& scene)
{
    // A picker the title has no pictures for still shows what it has.
    addTitleScene(scene);
}

// Attaches a new controller with its idle animation but does not start it; the caller has to call
// play. The character must not be null.
CharacterControllerPtr PickerMenuState::makeController(const CharacterPtr& character, const char* idle)
{
    CharacterControllerPtr controller(new CharacterController());
    character->addController(controller);
    controller->setIdleAnimation(idle);
    return controller;
}

void PickerMenuState::loadGraphics()
{
    for (const std::string& scene : {"picker_" + kid, "picker_" + dataKey, std::string("shared"), std::string("potd")})
        addScene(scene);
    const tFixed cx = handheldOffsetX, cy = handheldOffsetY;

    // The laboratory background needs both this kid and its micromod switched on.
    const bool lab = kid == "rud" && micromodOn(MicromodName::TigsLab);
    if (SpritePtr background = sceneSprite("picker_" + kid + (lab ? "/mad_lab_bg.png" : "/bg.png")))
    {
        background->setPosition(screenOffsetX + tFixed(160), screenOffsetY + tFixed(120), tFixed(-1.5));
        orthographicRoot->addChild(background);
    }

    optionGroup.reset(new RadioboxContainer());
    // Buttons are built in the order of pickerData.options, so one index serves the options,
    // buttons, highlights and the radiobox group.
    for (std::size_t i = 0; i < pickerData.options.size(); ++i)
        buildOption(i);

    const std::string folder = "picker_" + kid + "/";
    confirmOnButton = sceneButton(folder + "confirm_on", false);
    confirmOffButton = sceneButton(folder + "confirm_off", false);
    // Both looks of the check call the same handler, which decides by the selected option and not
    // by which button was touched.
    for (const ButtonPtr& button : {confirmOnButton, confirmOffButton})
        if (button)
        {
            button->movePosition(cx, cy, tFixed());
            button->releaseEvent += UIBase::UIEvent::fromMethod(this, &PickerMenuState::confirmCallback);
            orthographicRoot->addChild(button);
        }
    // Nothing is selected at first, so the dark check is the one that shows.
    if (confirmOnButton)
        confirmOnButton->cullMode = Spatial::CullHidden;

    confirmHighlight.reset(new Node());
    if (SpritePtr glow = sceneSprite(folder + "confirm_highlight.png"))
    {
        // The node sits where the stylus points at the button.
        const Vector3<tFixed> place = glow->localTransform.getTranslation();
        // Moving the node back by the stylus offset and the glow forward by it leaves the glow
        // where it was: a glow at x 200 gives a node at 172, plus 28 is 200 again. The node itself
        // is what the demonstration aims at.
        confirmHighlight->setPosition(cx + place.x - StylusX, cy + place.y - StylusY, tFixed());
        glow->setPosition(StylusX, StylusY, tFixed());
        confirmHighlight->addChild(glow);
    }
    confirmHighlight->cullMode = Spatial::CullHidden;
    orthographicRoot->addChild(confirmHighlight);

    for (const std::string& name : pickerData.characters)
    {
        CharacterPtr character = sceneCharacter(name, false);
        CharacterControllerPtr controller;
        if (character)
        {
            character->setPosition(cx, cy, tFixed(0.5));
            controller = makeController(character, "idle");
            controller->setBlinkAnimation("blink", Zero);
            controller->setLipFlapAnimation("lipflap", true, Zero);
            controller->play();
            orthographicRoot->addChild(character);
        }
        // Empty where the title lacks it: the script's index still finds its own.
        characters.push_back(character);
        characterControllers.push_back(controller);
    }

    // This extra figure stays hidden until lookDown shows it, and specialControlCallback hides it
    // once it has looked up again.
    if (kid == "zoz")
    {
        if ((lookCharacter = sceneCharacter("udolook", false)))
        {
            lookCharacter->setPosition(cx, cy, tFixed(1.5));
            lookController = makeController(lookCharacter, "idleup");
            lookController->animationEvent +=
                Event<void, const AnimationEventArgs&>::fromMethod(this, &PickerMenuState::specialControlCallback);
            lookController->play();
            lookCharacter->cullMode = Spatial::CullHidden;
            orthographicRoot->addChild(lookCharacter);
        }
        if (micromodOn(MicromodName::MrsClucksalot))
            if (SpritePtr costume = sceneSprite(folder + "chicken_costume.png"))
            {
                NodePtr node(new Node());
                node->movePosition(cx, cy, PotdDepth);
                node->addChild(costume);
                orthographicRoot->addChild(node);
            }
    }
    // Zad's entries list Zad in both looks; the robot micromod picks one.
    if (kid == "zad" && characters.size() >= 2)
    {
        // Hides the look that is not wanted: with the micromod on, entry 0 is hidden and entry 1
        // stays.
        const CharacterPtr& away = characters[micromodOn(MicromodName::RoboZad) ? 0 : 1];
        if (away)
            away->cullMode = Spatial::CullHidden;
    }

    stylus.build(sceneSprite("shared/stylus.png"), Vector3<tFixed>(StylusX, StylusY, tFixed(4)),
                 Vector3<tFixed>(tFixed(200), tFixed(200), tFixed()), orthographicRoot);
    stylusNode = stylus.node();
    stylusMover = stylus.mover();

    const char* const backName = kid == "zoz" ? "Zoz" : kid == "rud" ? "Rud" : "Zad";
    SpritePtr backUp = sceneSprite(std::string("shared/") + backName + "_Back_default.png");
    SpritePtr backDown = sceneSprite(std::string("shared/") + backName + "_Back_press.png");
    // The button is made only if both pictures exist; later code therefore checks backButton for
    // null.
    if (backUp && backDown)
    {
        backButton.reset(new Button(backUp, backDown, SpatialPtr()));
        backButton->tag = 1;
        backButton->setPosition(tFixed(5), tFixed(Application::getScreenHeight() - 46), BackDepth);
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                                &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(backButton);
    }

    // Without a request these characters and controllers stay null, which the animation methods
    // below allow for.
    if (hasScuttlebutt())
    {
        if ((potdCharacter = sceneCharacter("potd", false)))
        {
            potdCharacter->setPosition(cx, cy, PotdDepth);
            potdController = makeController(potdCharacter, "idleoff");
            potdController->play();
            orthographicRoot->addChild(potdCharacter);
        }
        if ((fireworkCharacter = sceneCharacter("potdfirework", false)))
        {
            const int* spot = firework_spot[std::rand() % 7];
            fireworkCharacter->setPosition(cx + tFixed(spot[0]), cy + tFixed(spot[1]), tFixed(0.5));
            fireworkController = makeController(fireworkCharacter, "idleoff");
            fireworkController->animationEvent +=
                Event<void, const AnimationEventArgs&>::fromMethod(this, &PickerMenuState::fireworkAnimationCallback);
            fireworkController->play();
            orthographicRoot->addChild(fireworkCharacter);
        }
    }
}

// Brings the option's unlock state up to date and builds its button and highlight from that. It
// relies on gameIdx being a valid row, which holds because options are read only for a valid
// index.
void PickerMenuState::buildOption(std::size_t index)
{
    const PickerData::Option& option = pickerData.options[index];
    const int kidNumber = PickerData::kidOf(gameIdx);
    // A reference, so the assignment below writes the new state into the player's record.
    std::int32_t& unlocked = player->optionUnlocked[gameIdx][option.enumVal];
    unlocked = PickerData::unlockState(unlocked, option.micromod, player->kidPlayCount[kidNumber], option.lockCount);

    const std::string folder = "picker_" + kid + "/";
    // States 1 and 2 both look open; the difference matters only for the announcement.
    const bool open = unlocked != 0;
    SpritePtr up = sceneSprite(folder + (open ? "button_up.png" : "button_locked.png"));
    SpritePtr down = sceneSprite(folder + (open ? "button_down.png" : "button_locked_down.png"));
    SpritePtr glow = sceneSprite(folder + (open ? "button_highlight.png" : "button_locked.png"));
    SpritePtr active = sceneSprite(folder + (open ? "button_highlight.png" : "button_locked.png"));
    RadioboxPtr button(new Radiobox(up, down, glow, active));
    if (open)
        if (SpritePtr picture = sceneSprite(pickerData.picture(option, player->picks[0])))
        {
            picture->movePosition(tFixed(), tFixed(), PictureDepth);
            button->addChild(picture);
        }
    // optionCallback finds the option again through this tag.
    button->tag = int(index);
    button->setName("option_" + std::to_string(index)); // for scripts' taps
    button->releaseEvent += UIBase::UIEvent::fromMethod(this, &PickerMenuState::optionCallback);
    // Four options make a row: position 6 lands in column 2, row 1, so x is margins[0] + 2 *
    // margins[1] and y is margins[2] - margins[3], before the screen offset.
    const int column = option.position % 4, row = option.position / 4;
    const tFixed x(pickerData.margins[0] + pickerData.margins[1] * column + int(screenOffsetX));
    const tFixed y(pickerData.margins[2] - pickerData.margins[3] * row + int(screenOffsetY));
    button->movePosition(x, y, tFixed());
    optionButtons.push_back(button);
    optionGroup->addRadiobox(button);
    orthographicRoot->addChild(button);
    // Remembers how the button was drawn, so that a tap answers to what the player sees.
    optionUnlockedShown.push_back(open);

    // A locked option gets an empty node, which keeps the highlight indices in step with the
    // options.
    NodePtr highlight(new Node());
    if (open)
    {
        if (SpritePtr sprite = sceneSprite(folder + "button_highlight.png"))
            highlight->addChild(sprite);
        highlight->setPosition(x, y, tFixed());
    }
    highlight->cullMode = Spatial::CullHidden;
    orthographicRoot->addChild(highlight);
    optionHighlights.push_back(highlight);
}

void PickerMenuState::loadQC()
{
    quitDialog.load(orthographicRoot);
    if (Application::isHalvix())
        setHardwareButtons(4 | 8);
}

// Leaving.

void PickerMenuState::exit()
{
    // The loader may still be filling the members that are released next, so it has to finish
    // first.
    joinLoader();
    unloadGraphics();
    unloadQC();
    VozidevUdevGameState::exit();
}

// Lets go of the screen's objects after cutting their callbacks. Pointers are tested before use
// because missing pictures leave some of them null.
void PickerMenuState::unloadGraphics()
{
    // The buttons may outlive the screen in a UI manager: their touches must not call back.
    for (const RadioboxPtr& button : optionButtons)
        button->releaseEvent.clear();
    for (const ButtonPtr& button : {confirmOnButton, confirmOffButton, backButton})
        if (button)
            button->releaseEvent.clear();
    // The controllers' events are cleared for the same reason as the buttons': a late animation
    // event would otherwise call into this screen.
    if (lookController)
        lookController->animationEvent.clear();
    if (fireworkController)
        fireworkController->animationEvent.clear();
    optionHighlights.clear();
    optionButtons.clear();
    optionGroup.reset();
    confirmOnButton.reset();
    confirmOffButton.reset();
    backButton.reset();
    confirmHighlight.reset();
    characters.clear();
    characterControllers.clear();
    sparkleControllers.clear();
    newOptionSparkles.clear();
    // The demonstration works with the stylus, so it is stopped before the stylus is released.
    demonstration.stop();
    stylus.release();
    stylusMover.reset();
    stylusNode.reset();
    lookCharacter.reset();
    lookController.reset();
    potdCharacter.reset();
    potdController.reset();
    fireworkCharacter.reset();
    fireworkController.reset();
}

void PickerMenuState::unloadQC()
{
    quitDialog.unload();
    releaseKeys();
}

// The record.

bool PickerMenuState::getHTPPlayed() const { return player->getTutorialPlayed(Tutorials::Type(HowToPlayFlag)); }

// This flag does not depend on gameIdx, so the instructions heard on one picker count for the
// others too, unlike the intro flags.
void PickerMenuState::setHTPPlayed() { player->setTutorialPlayed(Tutorials::Type(HowToPlayFlag), true); }

// Without a valid index the intro counts as not heard, and setIntroPlayed stores nothing.
bool PickerMenuState::getIntroPlayed() const
{
    return gameIdx >= 0 && gameIdx < PickerData::kPickers &&
           player->getTutorialPlayed(Tutorials::Type(IntroFlags[gameIdx]));
}

void PickerMenuState::setIntroPlayed()
{
    if (gameIdx >= 0 && gameIdx < PickerData::kPickers)
        player->setTutorialPlayed(Tutorials::Type(IntroFlags[gameIdx]), true);
}

bool PickerMenuState::hasScuttlebutt() const { return ScuttlebuttRequest::hasScuttlebutt(*player); }

// The picker index is not used; the request is checked against the option value alone.
bool PickerMenuState::satisfiesScuttlebutt(unsigned, unsigned option) const
{
    return ScuttlebuttRequest::satisfiesScuttlebutt(*player, option);
}

// Reads the current state from the player's record, which may have moved on since the button was
// drawn. An unknown picker or option counts as locked.
int PickerMenuState::unlockOf(std::size_t index) const
{
    if (gameIdx < 0 || index >= pickerData.options.size())
        return 0;
    return player->optionUnlocked[gameIdx][pickerData.options[index].enumVal];
}

bool PickerMenuState::micromodOn(int micromod) const { return player->micromodState[micromod] == MicromodName::On; }

bool PickerMenuState::robotScripts() const
{
    return PickerData::usesRobotScripts(gameIdx, micromodOn(MicromodName::RoboZad));
}

// Sound.

std::string PickerMenuState::heard(const std::string& file) const
{
    // Opening the file is the test for its existence. A missing one is replaced by a short
    // silence, so the callback chain that waits for a sound to finish is not broken by a gap in
    // the data.
    if (!file.empty())
        if (std::FILE* probe = std::fopen((System::getPath() + "audio/" + file).c_str(), "rb"))
        {
            std::fclose(probe);
            return file;
        }
    Debug::write("PickerMenuState: " + dataKey + ": no sound \"" + file + "\"; a quarter second of silence instead\n",
                 DebugLevel::Warning);
    return QuarterSecond;
}

void PickerMenuState::say(const std::string& file, void (PickerMenuState::*handler)(AudioEventArgs const&))
{
    audioPlayer->playSpeech(heard(file), AudioEvent::fromMethod(this, handler));
}

// Replaces missing files one for one, so the item numbers reported to the handler still match the
// caller's list.
void PickerMenuState::sayList(const std::vector<std::string>& files,
                              void (PickerMenuState::*handler)(AudioEventArgs const&))
{
    std::vector<std::string> found;
    for (const std::string& file : files)
        found.push_back(heard(file));
    audioPlayer->playSpeechList(found, AudioEvent::fromMethod(this, handler));
}

void PickerMenuState::limitSound() { playPressEffect(*audioPlayer, BaseAudio::LimitReached); }

// A number of -1, one past the end, or a character that the title lacks is ignored, so callers can
// pass script values directly.
void PickerMenuState::startLipFlap(int character)
{
    if (character >= 0 && character < int(characterControllers.size()) && characterControllers[character])
        characterControllers[character]->playLipFlapAnimation(true);
}

void PickerMenuState::stopLipFlap(int character)
{
    if (character >= 0 && character < int(characterControllers.size()) && characterControllers[character])
        characterControllers[character]->stopLipFlapAnimation();
}

// Queues the movement down and makes the lowered pose the idle one. stopAllLipflap later tells
// from that idle name that the figure has to look up again. Without the figure nothing happens.
void PickerMenuState::lookDown()
{
    if (!lookController)
        return;
    lookCharacter->cullMode = Spatial::CullNever;
    lookController->pushAnimation("to");
    lookController->setIdleAnimation("idledown");
}

// Speaks one script line and moves the lips of its character; -1 leaves everyone still. For zoz,
// character 1 also makes the extra figure look down.
void PickerMenuState::playLine(const PickerData::Line& line, void (PickerMenuState::*handler)(AudioEventArgs const&))
{
    say(line.file, handler);
    if (line.character == -1)
        return;
    startLipFlap(line.character);
    if (kid == "zoz" && line.character == 1)
        lookDown();
}

void PickerMenuState::stopAllLipflap()
{
    for (std::size_t i = 0; i < characterControllers.size(); ++i)
        stopLipFlap(int(i));
    // Checking the idle name makes repeated calls harmless: after the first one it is "idleup", so
    // "from" is not queued twice.
    if (kid == "zoz" && lookController && lookController->getIdleAnimationName() == "idledown")
    {
        lookController->pushAnimation("from");
        lookController->setIdleAnimation("idleup");
    }
}

void PickerMenuState::showHighlights(bool shown)
{
    for (const NodePtr& highlight : optionHighlights)
        highlight->cullMode = shown ? Spatial::CullNever : Spatial::CullHidden;
}

// Clears whatever the narration has in progress, including the highlights and the step counter.
// The handlers that start a next line do so on Finished, so a line cut off here does not lead to
// its successor.
void PickerMenuState::stopHint()
{
    audioPlayer->stopSpeech();
    stopAllLipflap();
    demonstration.stop();
    showHighlights(false);
    if (confirmHighlight)
        confirmHighlight->cullMode = Spatial::CullHidden;
    speechStep = 0;
}

// Choosing.

bool PickerMenuState::optionTapTaken(bool howToPlayHeard, bool introHeard, int gameIdx, bool requestHere, int mode)
{
    // Picker 0 insists on its intro having been heard; the others need just the instructions. With
    // a request pending, the narration must also have reached ChoosingMode. Picker 3 without its
    // intro and without a request takes the tap; with a request in IntroMode it does not.
    return howToPlayHeard && (introHeard || gameIdx != 0) && (!requestHere || mode == ChoosingMode);
}

// Stricter than a tap: the intro must have been heard on every picker, not just picker 0.
bool PickerMenuState::hintKeyTaken(bool howToPlayHeard, bool introHeard, bool requestHere, int mode)
{
    return howToPlayHeard && introHeard && (!requestHere || mode == ChoosingMode);
}

// Handles a tap on an option: stores the pick, silences the narration, updates the check and
// speaks the option or the reason it is locked. Taps are dropped without a sound once a choice is
// confirmed.
void PickerMenuState::optionCallback(UIEventArgs const& args)
{
    if (confirmed || !args.sender || args.sender->tag < 0 || args.sender->tag >= int(pickerData.options.size()))
        return;
    if (!optionTapTaken(getHTPPlayed(), getIntroPlayed(), gameIdx, hasScuttlebutt(), pickerMode))
    {
        limitSound();
        return;
    }
    const std::size_t index = std::size_t(args.sender->tag);
    const PickerData::Option& option = pickerData.options[index];
    // Set at once because a tap may interrupt the narration: in another mode the next update would
    // deselect the option just tapped.
    pickerMode = ChoosingMode;
    // The pick is stored for a locked option too; optionAudioCallback uses it to find out that the
    // selection must be undone.
    player->picks[PickerData::slotOf(gameIdx)] = option.enumVal;
    stopHint();

    std::vector<std::string> lines;
    const bool open = optionUnlockedShown[index];
    if (confirmOnButton)
        confirmOnButton->cullMode = open ? Spatial::CullNever : Spatial::CullHidden;
    if (confirmOffButton)
        confirmOffButton->cullMode = open ? Spatial::CullHidden : Spatial::CullNever;
    // An open option is named and, for picker 5, followed by a random effect. A locked one gets
    // the picker's own message if it unlocks by play count, and the micro-download message
    // otherwise.
    if (open)
    {
        lines = {Highlight, option.audio};
        if (gameIdx == 5 && !option.effects.empty())
        {
            // Draws from the effects that exist, up to the limit: with two of them, last is 1 and
            // the draw is 0 or 1.
            const int last = std::min(int(option.effects.size()), PickerData::kOptionEffects) - 1;
            lines.push_back(option.effects[Random<int>::intervalRandom(0, last)]);
        }
    }
    else
        lines = {LimitSound, option.micromod == -1 ? pickerData.lockedOption : MicroDownloadLocked};
    stopAllLipflap();
    sayList(lines, &PickerMenuState::optionAudioCallback);
    idleHint.restart();
}

// A locked option stays lit while its message plays and is deselected when that finishes. A tap
// that cuts the message short skips this, so the new selection is left alone.
void PickerMenuState::optionAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    const int pick = player->picks[PickerData::slotOf(gameIdx)];
    // The stored pick is checked against both bounds before it is used as an index.
    if (gameIdx >= 0 && pick >= 0 && pick < PickerData::kOptionValues && player->optionUnlocked[gameIdx][pick] == 0)
        optionGroup->deselectAll();
    idleHint.restart();
}

// Refuses with a sound if nothing is selected or the option is locked; otherwise fixes the choice
// and lets the end of the select sound start the closing script.
void PickerMenuState::confirmCallback(UIEventArgs const&)
{
    if (confirmed)
        return;
    const int active = optionGroup ? optionGroup->getActiveRadioboxIndex() : -1;
    if (active < 0 || active >= int(pickerData.options.size()))
    {
        limitSound();
        // The reminder to choose is added only when no speech is playing, so it does not talk over
        // another line.
        if (!audioPlayer->isSpeechPlaying() && !pickerData.idleHints.empty())
            audioPlayer->playSpeech(heard(pickerData.idleHints[0]));
    }
    else if (unlockOf(std::size_t(active)) == 0)
        limitSound();
    else
    {
        say(SelectSound, &PickerMenuState::confirmAudioCallback);
        // From here on taps, keys and further confirms are refused, and update holds the selection
        // in place until the screen is left.
        confirmed = true;
        chosenIndex = active;
        // confirmAudioCallback draws a script when the step is 0, so the count left by the
        // narration must go.
        speechStep = 0;
        if (kid == "rud" && game == "label")
        {
            // The count goes up before the tests: the first confirmed pick earns badge 4, and the
            // fifth, with the count at 5, earns badge 5.
            ++player->labelPickCount;
            const auto grant = [this](BadgeName::Type badge)
            {
                player->unlockBadge(badge);
                showAchievementWindow(player->getBadgeName(badge), true, AchievementWindow::Badge);
            };
            if (!player->hasBadge(BadgeName::Type(4)) && player->labelPickCount > 0)
                grant(BadgeName::Type(4));
            if (!player->hasBadge(BadgeName::Type(5)) && player->labelPickCount > 4)
                grant(BadgeName::Type(5));
            // Tested last, so that a badge granted just above already counts.
            if (!player->hasBadge(BadgeName::Type(19)) && player->hasAllBadges())
                grant(BadgeName::Type(19));
        }
    }
    idleHint.restart();
}

void PickerMenuState::specialControlCallback(AnimationEventArgs const& args)
{
    // Hides the figure after looking up only; at the end of "to" it has to stay visible.
    if (args.nextIsIdle && args.finishedAnimation == "from" && kid == "zoz" && lookCharacter)
        lookCharacter->cullMode = Spatial::CullHidden;
}

// Keys.

void PickerMenuState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& data)
{
    VozidevUdevGameState::processButtonEvent(data);
    const std::uint32_t keys = data.buttonState;
    if (confirmed)
    {
        // Once a press, not again as the key comes up.
        if (data.buttonState & data.buttonTransition)
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        idleHint.restart();
        return;
    }
    // Presses alternate between two kinds of help: the first gives the short reminder, the second
    // replays the instructions, the third the reminder again.
    if (keys & kButtonHint)
    {
        if (!hintKeyTaken(getHTPPlayed(), getIntroPlayed(), hasScuttlebutt(), pickerMode))
        {
            limitSound();
            return;
        }
        player->unlockAchievement(AchievementName::Type(1), true);
        // Must come before the step is set below, because it resets speechStep to 0.
        stopHint();
        hintToggle = (hintToggle + 1) % 2;
        playPressEffect(*audioPlayer, BaseAudio::HintButton);
        if (hintToggle == 1)
        {
            pickerMode = HowToPlayMode;
            speechStep = std::max(0, int(pickerData.howToPlay.size()) - PickerData::kHowToPlayLines);
            say(HalfSecond, &PickerMenuState::HTPAudioCallback);
        }
        else
        {
            // The reminder cuts short the lines on the way to choosing (a replayed
            // how-to-play, the opening's tail): the picker is open as they would have left it.
            if (pickerMode != ChoosingMode)
                openForChoosing();
            sayList(reminderList(false), &PickerMenuState::hintDoneAudioCallback);
        }
    }
    else if ((keys & kButtonHome) && !quitDialog.isAnswering())
    {
        // Home does nothing while the question is already open, and the branch is not entered
        // while its answer is spoken.
        if (!quitDialog.isShown())
            PlayQuitConfirmationSpeech();
    }
    else if (keys & WrongKeys)
        playWrongKey();
    idleHint.restart();
}

void PickerMenuState::PlayQuitConfirmationSpeech()
{
    quitDialog.open();
    idleHint.restart();
}

// The narration.

void PickerMenuState::begin()
{
    audioPlayer->setMusicVolume(60);
    const char* music = kid == "zoz"   ? "h_SX_ZozGame1Music_6.ogg"
                        : kid == "zad" ? "h_SX_ZadGame1Music_6.ogg"
                                       : "h_SX_RudGame1Music_6.ogg";
    audioPlayer->playMusic(heard(music), true);
    pickerMode = IntroMode;
    speechStep = 0;
    // The end of this silence is the first link of the narration chain.
    say(HalfSecond, &PickerMenuState::introAudioCallback);
    // The microphone is opened only for the kid whose screen answers noise with a cluck.
    if (Application::hasMicrophone() && kid == "zoz" && cameraMicrophone)
        cameraMicrophone->StartMicrophoneCapture("");
    // The clock in currentTime is set by update and may still be 0 here, so the idle wait starts
    // with the next update.
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

// Skips the instructions if they have been heard on any picker before.
void PickerMenuState::afterIntro()
{
    if (getHTPPlayed())
        say(HalfSecond, &PickerMenuState::newOptionAudioCallback);
    else
    {
        speechStep = 0;
        pickerMode = HowToPlayMode;
        say(HalfSecond, &PickerMenuState::HTPAudioCallback);
    }
}

// Calls itself through the speech it starts, one line per call. For an intro of two lines, the
// calls at step 0 and 1 speak them, and the call at step 2 marks the intro as heard and moves on.
void PickerMenuState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    stopAllLipflap();
    const bool robot = robotScripts();
    if (getIntroPlayed())
    {
        const std::vector<PickerData::Script>& greetings =
            robot ? pickerData.subintroSpeechMod : pickerData.subintroSpeech;
        // Drawn at step 0 only, so the following calls continue the same greeting.
        if (speechStep == 0 && !greetings.empty())
            scriptChoice = Random<int>::intervalRandom(0, int(greetings.size()) - 1);
        if (!greetings.empty() && speechStep < int(greetings[scriptChoice].size()))
            playLine(greetings[scriptChoice][speechStep++], &PickerMenuState::introAudioCallback);
        else
            afterIntro();
    }
    else
    {
        const PickerData::Script& intro = robot ? pickerData.introScriptMod : pickerData.introScript;
        if (speechStep < int(intro.size()))
            playLine(intro[speechStep++], &PickerMenuState::introAudioCallback);
        else
        {
            // Set after the last line, so an intro that was left halfway is played again next
            // time.
            setIntroPlayed();
            afterIntro();
        }
    }
    idleHint.restart();
}

void PickerMenuState::HTPAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    demonstration.start(*audioPlayer, howToPlaySteps(), std::size_t(std::max(0, speechStep)));
    idleHint.restart();
}

std::vector<DemonstrationStep> PickerMenuState::howToPlaySteps()
{
    const int lines = int(pickerData.howToPlay.size());
    std::vector<DemonstrationStep> steps;
    for (int i = std::max(0, speechStep); i < lines; ++i)
    {
        DemonstrationStep step;
        step.line = {heard(pickerData.howToPlay[std::size_t(i)])};
        step.started += DemonstrationStep::Move::fromMethod(this, &PickerMenuState::howToPlayLineStarts);
        // The third line from the end points at the first option, the last at confirm.
        if (i == lines - 3 && !optionHighlights.empty())
        {
            step.stylus = optionHighlights[0];
            // All the options light up together although the stylus goes to the first.
            step.shows.assign(optionHighlights.begin(), optionHighlights.end());
        }
        // A list shorter than expected has no line about the check, so its last line does not
        // point there.
        if (i == lines - 1 && lines >= PickerData::kHowToPlayLines)
        {
            step.stylus = confirmHighlight;
            step.shows.push_back(confirmHighlight);
        }
        steps.push_back(step);
    }
    return steps;
}

// Keeps speechStep at the line being spoken and holds back the idle hint while the demonstration
// talks.
void PickerMenuState::howToPlayLineStarts(Demonstration& running)
{
    speechStep = int(running.step());
    idleHint.restart();
}

// Clears the pointing aids and joins the same path that afterIntro takes when the instructions are
// already known. A replay started by the hint key ends here as well.
void PickerMenuState::howToPlayEnded(Demonstration&)
{
    stylus.hide();
    if (confirmHighlight)
        confirmHighlight->cullMode = Spatial::CullHidden;
    showHighlights(false);
    setHTPPlayed();
    say(HalfSecond, &PickerMenuState::newOptionAudioCallback);
    idleHint.restart();
}

// Plays one burst over an option, using margins 4 to 7 in the same grid as the buttons: position 6
// gives x = m[4] + 2 * m[5] and y = m[6] - m[7]. If keep is given, it receives the controller; a
// missing character means no sparkle.
void PickerMenuState::sparkleAt(int position, std::vector<CharacterControllerPtr>* keep)
{
    CharacterPtr sparkle = sceneCharacter("sparklesmall", false);
    if (!sparkle)
        return;
    const int* m = pickerData.margins;
    sparkle->movePosition(handheldOffsetX + tFixed(m[4] + m[5] * (position % 4)),
                          handheldOffsetY + tFixed(m[6] - m[7] * (position / 4)), tFixed(1.5));
    CharacterControllerPtr controller = makeController(sparkle, "idleoff");
    controller->pushAnimation("blam");
    controller->play();
    orthographicRoot->addChild(sparkle);
    if (keep)
        keep->push_back(controller);
}

// Sparkles over options in state 1 and moves them to 2, so each is announced once.
void PickerMenuState::newOptionAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    bool announced = false;
    for (std::size_t i = 0; i < pickerData.options.size(); ++i)
        if (unlockOf(i) == 1)
        {
            sparkleAt(pickerData.options[i].position, &newOptionSparkles);
            player->optionUnlocked[gameIdx][pickerData.options[i].enumVal] = 2;
            announced = true;
        }
    // One announcement covers any number of new options. Without any, a silence takes its place so
    // that the next handler is still called.
    if (announced)
        say(pickerData.newOption, &PickerMenuState::scuttlebuttAudioCallback);
    else
        say(QuarterSecond, &PickerMenuState::scuttlebuttAudioCallback);
}

// Builds the spoken request as a list with fixed places. On first activation three opening lines,
// each with a silence, fill items 0 to 5, so the request is item 6 and its parameter item 7; later
// they are items 0 and 1.
void PickerMenuState::scuttlebuttAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    if (!hasScuttlebutt())
    {
        requestList.clear();
        say(QuarterSecond, &PickerMenuState::introDoneAudioCallback);
        return;
    }
    const int type = player->scuttlebuttType;
    requestList.clear();
    if (firstActivation)
    {
        const int kidNumber = kid == "zoz" ? 0 : kid == "zad" ? 1 : 2;
        for (const char* line : OpeningLines[kidNumber])
        {
            requestList.push_back(line);
            requestList.push_back(HalfSecond);
        }
    }
    requestList.push_back(ScuttlebuttRequest::getScuttlebuttInitialSpeech(type));
    // A request without a parameter gets a silence here, which keeps the item numbers the same for
    // both kinds.
    requestList.push_back(hasParameterSpeech(type)
                              ? ScuttlebuttRequest::getScuttlebuttCustomSpeech(type, player->scuttlebuttParam)
                              : QuarterSecond);
    requestList.push_back(QuarterSecond);
    speechStep = 0;
    sayList(requestList, &PickerMenuState::introDoneAudioCallback);
    // The first item of the list is speech, so the lips start with it; introDoneAudioCallback
    // handles the changes after that.
    startLipFlap(0);
    startPOTDAnim();
}

void PickerMenuState::introDoneAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished && hasScuttlebutt())
    {
        const int ended = args.index;
        if (ended == (firstActivation ? 7 : 1))
            blamScuttlebutt();
        ++speechStep;
        const std::size_t next = std::size_t(ended + 1);
        // Looks at the item about to play: lips rest during silences and at the end of the list,
        // and move otherwise.
        const bool quiet =
            next >= requestList.size() || requestList[next] == QuarterSecond || requestList[next] == HalfSecond;
        if (quiet)
            stopLipFlap(0);
        else
            startLipFlap(0);
        return;
    }
    if (args.status == AudioEventArgs::Finished)
        openForChoosing();
}

// Ends the narration and lets options be chosen. The hint key calls it too, when a reminder cuts
// the narration short, so everything that the normal ending sets up has to be done here.
void PickerMenuState::openForChoosing()
{
    if (hasScuttlebutt())
    {
        // Cleared only if a request was pending, so without one the opening lines are kept for a
        // later picker.
        firstActivation = false;
        endPOTDAnim();
    }
    pickerMode = ChoosingMode;
    speechStep = 0;
    uiManager.touchEnabled = true;
    stopLipFlap(0);
    idleHint.restart();
}

void PickerMenuState::blamScuttlebutt()
{
    for (std::size_t i = 0; i < pickerData.options.size(); ++i)
    {
        const PickerData::Option& option = pickerData.options[i];
        // Locked options are passed over even if they would satisfy the request, since they cannot
        // be chosen.
        if (unlockOf(i) != 0 && satisfiesScuttlebutt(unsigned(gameIdx), unsigned(option.enumVal)))
            sparkleAt(option.position, &sparkleControllers);
    }
}

void PickerMenuState::startPOTDAnim()
{
    if (potdController)
    {
        potdController->pushAnimation("blam");
        potdController->setIdleAnimation("idleon");
    }
    if (fireworkController)
        fireworkController->pushAnimation("blam");
    // Gives the firework callback its full number of further bursts for this request.
    fireworkCount = 0;
}

void PickerMenuState::endPOTDAnim()
{
    if (!potdController)
        return;
    potdController->pushAnimation("off");
    potdController->setIdleAnimation("idleoff");
}

// Each time a burst returns to idle, the firework moves to a random spot and goes off again. With
// the one from startPOTDAnim and five from here, six bursts are the limit.
void PickerMenuState::fireworkAnimationCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle || fireworkCount >= MaxFireworks || !fireworkCharacter)
        return;
    ++fireworkCount;
    const int* spot = firework_spot[std::rand() % 7];
    fireworkCharacter->setPosition(handheldOffsetX + tFixed(spot[0]), handheldOffsetY + tFixed(spot[1]), tFixed(0.5));
    fireworkController->pushAnimation("blam");
}

std::vector<std::string> PickerMenuState::reminderList(bool idle)
{
    std::vector<std::string> lines;
    const bool selected = optionGroup && optionGroup->getActiveRadiobox() != nullptr;
    const std::size_t hint = selected ? 2 : 0;
    // A missing hint leaves a silence as item 0, so the request still starts at item 1, as the
    // callbacks expect.
    lines.push_back(hint < pickerData.idleHints.size() ? pickerData.idleHints[hint] : QuarterSecond);
    if (idle)
    {
        if (selected && confirmHighlight)
            confirmHighlight->cullMode = Spatial::CullNever;
        else if (!selected)
            showHighlights(true);
    }
    if (hasScuttlebutt())
    {
        const int type = player->scuttlebuttType;
        lines.push_back(ScuttlebuttRequest::getScuttlebuttHintSpeech(type));
        if (hasParameterSpeech(type))
            lines.push_back(ScuttlebuttRequest::getScuttlebuttCustomSpeech(type, player->scuttlebuttParam));
    }
    // Said at most once per screen, and not at all if a sound has already been picked up by the
    // microphone.
    if (idle && !micHintGiven && kid == "zoz" && Application::hasMicrophone())
    {
        lines.push_back(HalfSecond);
        lines.push_back(MicrophoneHint);
        micHintGiven = true;
    }
    return lines;
}

void PickerMenuState::ipAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (!hasScuttlebutt())
            return;
        std::cout << args.index << std::endl;
        if (args.index == 0)
            startLipFlap(0);
        else if (args.index == (hasParameterSpeech(player->scuttlebuttType) ? 3 : 2))
            stopLipFlap(0);
        return;
    }
    // Stopped counts here as well, since the highlights lit by reminderList must go out even when
    // the hint is cut short.
    if (args.status != AudioEventArgs::Finished && args.status != AudioEventArgs::Stopped)
        return;
    showHighlights(false);
    if (confirmHighlight)
        confirmHighlight->cullMode = Spatial::CullHidden;
    stopLipFlap(0);
    idleHint.restart();
}

// The reminder from the hint key lights nothing, so there are just the lips to follow: they start
// once item 0, the hint itself, has ended.
void PickerMenuState::hintDoneAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished)
    {
        if (hasScuttlebutt() && args.index == 0)
            startLipFlap(0);
        return;
    }
    if (args.status != AudioEventArgs::Finished)
        return;
    stopLipFlap(0);
    idleHint.restart();
}

void PickerMenuState::confirmAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    stopAllLipflap();
    // After a yes to the quit question the script stops here: that yes pops the screen.
    if (!storyMayMoveOn())
        return;
    const std::vector<PickerData::Script>& speeches = pickerData.confirmSpeech;
    // As in the greeting, the script is drawn once and then kept for its remaining lines. Without
    // scripts the screen moves on at once.
    if (speechStep == 0 && !speeches.empty())
        scriptChoice = Random<int>::intervalRandom(0, int(speeches.size()) - 1);
    if (!speeches.empty() && speechStep < int(speeches[scriptChoice].size()))
    {
        const PickerData::Line& line = speeches[scriptChoice][speechStep];
        const std::vector<std::string>& robotLines = pickerData.confirmSpeechMod;
        // In the robot scripts a quarter second of silence marks the place where a random robot
        // line is spoken instead. The comparison is by file name.
        if (robotScripts() && line.file == QuarterSecond && !robotLines.empty())
        {
            const int last = std::min(int(robotLines.size()), PickerData::kRobotLines) - 1;
            say(robotLines[Random<int>::intervalRandom(0, last)], &PickerMenuState::confirmAudioCallback);
        }
        else
            playLine(line, &PickerMenuState::confirmAudioCallback);
    }
    else
    {
        // On to the game, also in single-stage mode: the game brings the jump menu back.
        ++player->playStage;
        gotoGameStage();
    }
    ++speechStep;
    idleHint.restart();
}

// Frames and the microphone.

void PickerMenuState::update(unsigned ms)
{
    // Before choosing is open a touch can still light a radiobox, even if optionCallback refuses
    // it. This takes that selection back on the next frame.
    if (pickerMode != ChoosingMode && optionGroup && optionGroup->getActiveRadiobox())
    {
        optionGroup->deselectAll();
        // Nothing is chosen any more: the check goes dark with it, so it never lights for
        // a choice that is gone.
        if (confirmOnButton)
            confirmOnButton->cullMode = Spatial::CullHidden;
        if (confirmOffButton)
            confirmOffButton->cullMode = Spatial::CullNever;
    }
    idleHint.update(ms, pickerMode == ChoosingMode);
    // After confirming, a touch may still switch the group to another option; this sets it back to
    // the confirmed one.
    if (confirmed && chosenIndex >= 0 && chosenIndex < int(optionButtons.size()) &&
        optionGroup->getActiveRadiobox() != optionButtons[chosenIndex].get())
        optionGroup->setActiveRadiobox(optionButtons[chosenIndex].get());
    currentTime = ms;
    VozidevUdevGameState::update(ms);
}

bool PickerMenuState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

// Passing true lights the highlights, and ipAudioCallback is the handler that puts them out again,
// so the two belong together.
void PickerMenuState::giveIdleHint() { sayList(reminderList(true), &PickerMenuState::ipAudioCallback); }

// Answers a noise with a cluck, but not while speech is playing, so the narration is not
// interrupted.
void PickerMenuState::processMicrophoneEvent(MicrophoneEventArgs const& args)
{
    GameState::processMicrophoneEvent(args);
    if (audioPlayer->isSpeechPlaying())
        return;
    int index = std::rand() % 4;
    // Avoids the same cluck twice in a row: drawing 3 after 3 gives (3 + 1) % 4 = 0.
    if (index == last_file)
        index = (index + 1) % 4;
    last_file = index;
    idleHint.restart();
    say(CHICKEN_CLUCKS[index], &PickerMenuState::easterEggAudioCallback);
    startLipFlap(1);
    lookDown();
    // The player has found the microphone, so reminderList need not mention it any more.
    micHintGiven = true;
}

void PickerMenuState::easterEggAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    idleHint.restart();
    // Besides stopping the lips, this makes the figure that lookDown lowered look up again.
    stopAllLipflap();
}

} // namespace Vandrel
