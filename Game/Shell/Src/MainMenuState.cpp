/*
 * Runs the main menu, a booth scene with four icons and three windows built in load() and released
 * in exit(). Choosing an icon goes through choose(), which locks the menu and speaks a line; the
 * line's callback then opens a window or advances to the next game stage. A closing window reports
 * to windowClosed(), which points the tour handler, key masks and input flags back at the icons.
 * Keys go from processButtonEvent() to the open window, or to the menu if none is open. The
 * windows share the UI manager and audio player with the menu, so each change of hands has to
 * rebind them.
 */
#include "Vandrel/Shell/MainMenuState.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"
#include "Vandrel/Shell/BadgesWindow.h"
#include "Vandrel/Shell/MicromodsWindow.h"
#include "Vandrel/Shell/OptionsWindow.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

namespace Vandrel
{

const Rtti MainMenuState::RuntimeType("Vandrel.MainMenuState", &VozidevUdevGameState::RuntimeType);

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef void (MainMenuState::*TouchHandler)(UIEventArgs const&);
typedef void (MainMenuState::*LineHandler)(AudioEventArgs const&);

// Key bits as the menu reads them.
const unsigned Directions = 0x1 | 0x2 | 0x4 | 0x8;
using Tovarin::Quenta::kButtonB;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
const unsigned CloseKeys = kButtonHome | kButtonB;
const unsigned CheatKey = 0x1;
// Every key but the second close key (0x20) and the high bits: a window's wrong keys.
const unsigned WindowWrongKeys = 0xDF;
// 0xE3 leaves out 0x4 and 0x8, which walk the icons, and 0x10, the select key set in useIcons().
// The remaining low bits, 0x1, 0x2, 0x20, 0x40 and 0x80, count as wrong in the menu.
const unsigned MenuWrongKeys = 0xE3;
const unsigned NavigationKeys = 0x4 | 0x8;

const char* const Welcome = "KVB_BN_0700.ogg";
const char* const Limit = "h_WIXL_LimitSfx_6.ogg";
const char* const HalfSecond = "half_second_silence.ogg";
const unsigned char MusicVolume = 60;

// The icons in the order of the icon container: play, micromods, badges, options.
struct Icon
{
    const char* picture;
    const char* line; // said when chosen
    const char* hint; // said by the tour
    // A pointer to member, so that the loop in loadButtons() can fill the named button fields from
    // the table.
    ButtonPtr MainMenuState::*button;
    TouchHandler release;
    TouchHandler rolloff;
    // Runs on the events of the spoken line; this handler, not the release, carries out the
    // choice.
    LineHandler lineEnded;
};

// The position in this table is also the icon's index in the container, the number passed to
// choose() and the highlight index. Reordering the rows means changing BadgesIcon and the release
// callbacks with them. Micromods and badges have a longer road here: they say one line when chosen
// and another in the tour, while play and options use the same line for both.
const Icon Icons[] = {
    {"menu/menu_play", "KVB_BN_0702.ogg", "KVB_BN_0702.ogg", &MainMenuState::playButton,
     &MainMenuState::playReleaseCallback, &MainMenuState::playRolloffCallback, &MainMenuState::playAudioCallback},
    // Sliding off the micromods icon chooses it as a release does.
    {"menu/menu_micromods", "KVB_BN_0703.ogg", "KVB_BN_0707.ogg", &MainMenuState::micromodsButton,
     &MainMenuState::playMicromodsReleaseCallback, &MainMenuState::playMicromodsReleaseCallback,
     &MainMenuState::playMicromodsAudioCallback},
    {"menu/menu_badges", "KVB_BN_0704.ogg", "KVB_BN_0708.ogg", &MainMenuState::badgesButton,
     &MainMenuState::playBadgesReleaseCallback, &MainMenuState::playBadgesRolloffCallback,
     &MainMenuState::playBadgesAudioCallback},
    {"menu/menu_options", "KVB_BN_0705.ogg", "KVB_BN_0705.ogg", &MainMenuState::optionsButton,
     &MainMenuState::playOptionsReleaseCallback, &MainMenuState::playOptionsRolloffCallback,
     &MainMenuState::playOptionsAudioCallback},
};
const int BadgesIcon = 2;

// The menu's on-screen keys, by id: back, A, help, pause.
const int KeyIds[] = {1, 2, 4, 8};

// The booth scene behind the icons, drawn back to front; the kids stand between the
// background and the booth.
struct Picture
{
    const char* name;
    double depth;
};
const Picture Background = {"menu/menu_bg.png", -1.5};
const Picture Booth[] = {
    {"menu/mm_booth.png", -1.44},
    {"menu/main_menu_frame.png", -1.43},
    {"menu/main_menu_frame.png", -1.42},
    {"menu/main_menu_picture.png", -1.40},
};
const char* const Kids[] = {"zoz", "zad", "rud"};
const tFixed KidDepth(-1.45);

} // namespace

// A selection of 0 means nothing is chosen; otherwise it holds the icon's index plus one.
MainMenuState::MainMenuState() : selection(0), titleLog(new TitleLogEvent()) { player->singleStage = false; }

MainMenuState::~MainMenuState() = default;

// Clears what an earlier visit may have left: a selection still set would make choose() and most
// menu keys do nothing. The screen is cleared to black until begin() turns it grey.
void MainMenuState::enter()
{
    player->playStage = 0;
    uiManager.touchEnabled = true;
    selection = 0;
    VozidevUdevGameState::enter();
    renderer->setClearColor(ColorRGBA<tFixed>(0, 0, 0, 1));
}

// Builds the whole scene under menuRoot. The order matters: loadButtons() creates menuRoot and
// iconsNode, which everything after it is attached to, and the windows must be loaded before keys
// can be added to their uiScene.
void MainMenuState::load()
{
    sceneManager.addSceneInfo("menu");
    loadButtons();

    const auto addPicture = [this](const Picture& picture)
    {
        // A picture the title lacks is skipped and the rest of the scene is still built.
        if (SpritePtr sprite = sceneSprite(picture.name))
        {
            sprite->movePosition(tFixed(), tFixed(), tFixed(picture.depth));
            menuRoot->addChild(sprite);
        }
    };
    addPicture(Background);
    for (const char* name : Kids)
    {
        CharacterPtr kid = sceneCharacter(name, false);
        if (!kid)
            continue;
        CharacterControllerPtr controller(new CharacterController());
        kid->addController(controller);
        controller->setBlinkAnimation("blink", Vector3<tFixed>(tFixed(), tFixed(), tFixed()));
        controller->setIdleAnimation("idle");
        controller->play();
        // The kid and its controller are kept in members as well as in the scene, so exit() has to
        // clear both lists.
        characters.push_back(kid);
        characterControllers.push_back(controller);
        kid->movePosition(tFixed(), tFixed(), KidDepth);
        menuRoot->addChild(kid);
    }
    for (const Picture& picture : Booth)
        addPicture(picture);

    micromodsWindow.reset(new MicromodsWindow(this, handheldOffsetX, handheldOffsetY));
    micromodsWindow->load(player, sceneManager, &uiManager, audioPlayer.get());
    menuRoot->addChild(micromodsWindow);
    badgesWindow.reset(new BadgesWindow(this, handheldOffsetX, handheldOffsetY));
    badgesWindow->load(player, sceneManager, &uiManager, audioPlayer.get());
    menuRoot->addChild(badgesWindow);
    optionsWindow.reset(new OptionsWindow(this));
    optionsWindow->load(player, sceneManager, &uiManager, audioPlayer.get());
    menuRoot->addChild(optionsWindow);

    // The mask adds up the ids in KeyIds: 1 | 4 | 8 gives the icons back, help and pause, but no A
    // key.
    createHardwareEmulationButtonsForNode(menuHardwareButtons, iconsNode, 1 | 4 | 8);
    // On the handheld the badges and micromods windows fill the screen and bring their own
    // Back: an on-screen back key there would be a second one lying over the window.
    const unsigned listWindowKeys = Application::isHalvix() ? 1 | 8 : 8;
    createHardwareEmulationButtonsForNode(badgesHardwareButtons, badgesWindow->uiScene, listWindowKeys);
    // Help (4) is left out because on the tablet the options window builds a help key of its own.
    createHardwareEmulationButtonsForNode(optionsHardwareButtons, optionsWindow->uiScene, 1 | 8);
    createHardwareEmulationButtonsForNode(micromodsHardwareButtons, micromodsWindow->uiScene, listWindowKeys);

    uiManager.setActiveUIScene(iconsNode, true);
    VozidevUdevGameState::load();
}

// Creates the root nodes and turns each row of Icons into a button that is drawn under iconsNode
// and listed in iconContainer. Everything under menuRoot inherits the screen offset set here.
void MainMenuState::loadButtons()
{
    menuRoot.reset(new Node());
    iconsNode.reset(new Node());
    iconContainer.reset(new UIContainer(0));
    orthographicRoot->addChild(menuRoot);
    menuRoot->movePosition(screenOffsetX, screenOffsetY, tFixed());

    for (const Icon& icon : Icons)
    {
        ButtonPtr button = sceneButton(icon.picture, true);
        // An icon whose pictures the title lacks still holds its place in the container,
        // so the keys and the tour keep their order.
        if (!button)
            button.reset(new Button(SpatialPtr(), SpatialPtr(), SpatialPtr()));
        // The tour takes its words from this field, so it gets the hint and not the line said on
        // choosing.
        button->instructionSpeech = icon.hint;
        button->pressEvent += UIBase::UIEvent::fromMethod(this, &MainMenuState::menuPressCallback);
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, icon.release);
        button->rollOffEvent += UIBase::UIEvent::fromMethod(this, icon.rolloff);
        button->setPosition(tFixed(), tFixed(), tFixed());
        iconsNode->addChild(button);
        iconContainer->addUI(button);
        // The dot binds tighter than the arrow-star, so this assigns to the member of this object
        // that icon.button points to.
        this->*icon.button = button;
    }

    menuRoot->addChild(iconsNode);
    useIcons();
    // The menu is built afresh on every entry: its tour handler must not pile up.
    uiManager.instructionsEvent.clear();
    uiManager.instructionsEvent +=
        Event<void, InstructionsEventArgs const&>::fromMethod(this, &MainMenuState::instructionsCallback);
}

// Points the shared UI manager at the icons. The options window sets other masks (2 and 1) and its
// own container, so this must run again whenever a window gives the input back.
void MainMenuState::useIcons()
{
    uiManager.setActiveHighlightContainer(iconContainer);
    uiManager.setActiveInstructionContainer(iconContainer);
    uiManager.setHighlight(0);
    uiManager.nextMask = 4;
    uiManager.prevMask = 8;
    uiManager.selectMask = 16;
}

// Each id is a single bit, so the mask can be tested against it directly: 1 | 8 is 9, which picks
// ids 1 and 8 and passes over 2 and 4. The keys are also collected in the given list, through
// which the menu later hides and shows its own.
void MainMenuState::createHardwareEmulationButtonsForNode(std::vector<ButtonPtr>& buttons, NodePtr node, unsigned mask)
{
    for (int id : KeyIds)
    {
        if ((mask & unsigned(id)) == 0)
            continue;
        ButtonPtr button = createHardwareEmulationButton(id);
        // Where no button is made for an id, the key is left out of both the node and the list.
        if (!button)
            continue;
        // The menu's nodes lie in its root, moved by the screen offset: the keys take it
        // back, so they show where every screen shows them (on the tablet, the screen's
        // edges, outside the menu's 320x240).
        button->movePosition(-screenOffsetX, -screenOffsetY, tFixed());
        node->addChild(button);
        buttons.push_back(button);
    }
}

void MainMenuState::begin()
{
    audioPlayer->playSpeechList({Welcome});
    audioPlayer->setMusicVolume(MusicVolume);
    audioPlayer->playMusic("h_SX_MainMenuMusic_6.ogg", true);
    renderer->setClearColor(ColorRGBA<tFixed>(0.5, 0.5, 0.5, 1.0));
    // Moves the pause overlay one unit towards the viewer, in front of the menu's scenery.
    if (Application::isHalvix() && pauseOverlay)
        pauseOverlay->movePosition(tFixed(), tFixed(), tFixed(1.0));
    VozidevUdevGameState::begin();
}

// Time is passed on only while the options window is open; it needs it to roll the credits.
void MainMenuState::update(unsigned ms)
{
    if (optionsWindow && optionsWindow->isOpen())
        optionsWindow->update(ms);
    VozidevUdevGameState::update(ms);
}

// Takes the menu apart in a fixed order: loader first, then speech that could call back, then open
// windows, then the objects they use, and the base class last.
void MainMenuState::exit()
{
    // The loader may still be building the scene released below.
    joinLoader();
    // A choice's lead-in still playing in the options window would keep it from closing
    // and call into it once it is released below: stopped, it gives the window back.
    if (optionsWindow && optionsWindow->isOpen() && optionsWindow->choicePending)
        audioPlayer->stopSpeech();
    if (micromodsWindow && micromodsWindow->isOpen())
        micromodsWindow->close();
    if (badgesWindow && badgesWindow->isOpen())
        badgesWindow->close();
    // Closing can lead to windowClosed(), which uses the icon container and the menu's on-screen
    // keys. It therefore has to happen before those are released below.
    if (optionsWindow && optionsWindow->isOpen())
        optionsWindow->close();
    if (audioPlayer)
        audioPlayer->setMusicVolume(MusicVolume);

    micromodsWindow.reset();
    badgesWindow.reset();
    optionsWindow.reset();
    iconsNode.reset();
    iconContainer.reset();
    playButton.reset();
    micromodsButton.reset();
    badgesButton.reset();
    optionsButton.reset();
    menuHardwareButtons.clear();
    badgesHardwareButtons.clear();
    optionsHardwareButtons.clear();
    micromodsHardwareButtons.clear();
    characters.clear();
    characterControllers.clear();
    menuRoot.reset();
    VozidevUdevGameState::exit();
}

// The base class sees the event first, so the highlight may already have moved when the window or
// menu code below reads the mask. After that exactly one branch handles the key.
void MainMenuState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& event)
{
    const unsigned mask = event.buttonState;
    // On the tablet the direction keys belong to the menu alone.
    if (!(Application::isHalvix() && (mask & Directions)))
        VozidevUdevGameState::processButtonEvent(event);

    if (micromodsWindow && micromodsWindow->isOpen())
        micromodsKeys(mask);
    else if (badgesWindow && badgesWindow->isOpen())
        badgesKeys(mask);
    else if (optionsWindow && optionsWindow->isOpen())
    {
        // The options window's own key handler has no closing branch, so the close keys are taken
        // here. Both calls return early while a choice's line is still playing.
        if (mask & CloseKeys)
            optionsWindow->close();
        optionsWindow->processButtonEvent(event);
    }
    else
        menuKeys(mask);
}

// One press has one effect, even with several bits set: closing comes first, then wrong keys, then
// help.
void MainMenuState::micromodsKeys(unsigned mask)
{
    if (mask & CloseKeys)
        micromodsWindow->close();
    else if (mask & WindowWrongKeys)
        wrongKey();
    else if (mask & kButtonHint)
    {
        helpKey();
        // The country selects two of the three spoken parts: 0727 and 0729 for British spelling,
        // 0726 and 0728 otherwise.
        const bool britishSpelling = britishEnglish(Player::country);
        audioPlayer->playSpeechList({HalfSecond, "KVB_BN_0725.ogg", HalfSecond,
                                     britishSpelling ? "KVB_BN_0727.ogg" : "KVB_BN_0726.ogg", HalfSecond,
                                     britishSpelling ? "KVB_BN_0729.ogg" : "KVB_BN_0728.ogg"});
    }
}

// The scroll keys must be tested before WindowWrongKeys, since 0xDF contains all four direction
// bits. On the handheld 0x8 scrolls left and 0x4 right, and 0x1 or 0x2 falls through to
// wrongKey(); on the tablet 0x2 and 0x1 scroll, and the other two are wrong.
void MainMenuState::badgesKeys(unsigned mask)
{
    // The tablet is held turned: its left and right are other bits than the handheld's.
    const bool tablet = Application::isHalvix();
    const unsigned left = tablet ? 0x2 : 0x8;
    const unsigned right = tablet ? 0x1 : 0x4;
    if (mask & CloseKeys)
        badgesWindow->close();
    else if (mask & left)
        badgesWindow->scrollLeft(true);
    else if (mask & right)
        badgesWindow->scrollRight();
    else if (mask & WindowWrongKeys)
        wrongKey();
    else if (mask & kButtonHint)
    {
        helpKey();
        audioPlayer->playSpeechList({"KVB_BN_0814.ogg"});
    }
}

void MainMenuState::menuKeys(unsigned mask)
{
    // Tested before the selection guard, so the cheat menu can be opened even while a chosen
    // icon's line is playing.
    if (player->cheatsEnabled && (mask & CheatKey))
        pushCheatMenu();
    // From a choice until windowClosed() or enter() the keys below are dead, so home cannot quit
    // in the middle of opening a window.
    if (selection != 0)
        return;
    if (mask & kButtonHome)
        quit();
    else if (mask & kButtonHint)
    {
        helpKey();
        uiManager.startInstructions();
    }
    else if (mask & MenuWrongKeys)
        wrongKey();
    else if (mask & NavigationKeys)
    {
        // On the handheld these are the next and previous keys, already handled above.
        if (Application::isHalvix())
            audioPlayer->playSfx(Limit, nullptr, kEffectVolume, false);
        else
            audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    }
}

// On the tablet, or while speech is playing, the answer is a bare effect, which leaves the running
// speech alone. Otherwise the effect heads a speech list, so the spoken line follows it instead of
// sounding over it.
void MainMenuState::wrongKey()
{
    if (Application::isHalvix() || audioPlayer->isSpeechPlaying())
        audioPlayer->playSfx(Limit, nullptr, kEffectVolume, false);
    else
        audioPlayer->playSpeechList({Limit, "VRO_BN_0008.ogg"});
}

// Shared with the options window, so asking for help earns the same achievement in either place.
void MainMenuState::helpKey()
{
    player->unlockAchievement(AchievementName::Type(1), true);
    playPressEffect(*audioPlayer, BaseAudio::HintButton);
}

// Leaving is tied to the callback of the home effect: nothing is popped here, and
// quitYesCallback() does it once the effect has finished.
void MainMenuState::quit()
{
    uiManager.stopInstructions();
    // Comes after the tour is stopped, because the tour's Stopped handler starts the welcome line,
    // which would otherwise sound over the home effect.
    audioPlayer->stopSpeech();
    audioPlayer->playSfx(BaseAudio::Home, AudioEvent::fromMethod(this, &MainMenuState::quitYesCallback), kEffectVolume);
}

void MainMenuState::quitYesCallback(AudioEventArgs const& args)
{
    // Only a home effect heard to its end quits.
    if (args.status != AudioEventArgs::Finished)
        return;
    titleLog->exit(ExitReason::Completed);
    popGameState();
}

void MainMenuState::pushCheatMenu() { Application::PushGameState(StageScreens::makeCheatMenu()); }

// Locks the menu and speaks the icon's line, whose callback does the rest. For badges, icon 2,
// selection becomes 3, and further choices return at once until windowClosed() sets it back to 0.
void MainMenuState::choose(int icon)
{
    if (selection != 0)
        return;
    selection = icon + 1;
    // Must precede the speech and the flags below: a tour's Stopped handler plays the welcome
    // line, and the one bound by loadButtons() also turns touch on again and lights icon 0.
    uiManager.stopInstructions();
    audioPlayer->playSpeechList({"h_SX_SelectSfx_6.ogg", "quarter_second_silence.ogg", Icons[icon].line},
                                AudioEvent::fromMethod(this, Icons[icon].lineEnded));
    uiManager.touchEnabled = false;
    // The badges window takes its keys from processButtonEvent, not from the UI manager.
    if (icon == BadgesIcon)
        uiManager.buttonsEnabled = false;
    // The press took the highlight away, so it is put back on the chosen icon while the line
    // plays.
    uiManager.setHighlight(icon);
}

// The numbers passed by these four callbacks are indexes into Icons.
void MainMenuState::playReleaseCallback(UIEventArgs const&) { choose(0); }
void MainMenuState::playMicromodsReleaseCallback(UIEventArgs const&) { choose(1); }
void MainMenuState::playBadgesReleaseCallback(UIEventArgs const&) { choose(2); }
void MainMenuState::playOptionsReleaseCallback(UIEventArgs const&) { choose(3); }

// Events that do not end the line are ignored. Selection and the touch lock are left as choose()
// set them, so no second choice can start while the game moves on; enter() resets them on the next
// visit.
void MainMenuState::playAudioCallback(AudioEventArgs const& args)
{
    if (!args.ended())
        return;
    player->playingChapter = 3;
    player->playingSubchapter = 5;
    player->singleStage = false;
    AdvanceToNextGameStage();
}

void MainMenuState::playMicromodsAudioCallback(AudioEventArgs const& args)
{
    if (args.ended())
        micromodsWindow->open(true);
}

void MainMenuState::playBadgesAudioCallback(AudioEventArgs const& args)
{
    if (args.ended())
        badgesWindow->open(true);
}

// Unlike the other two windows, this one has the menu's on-screen keys hidden while it is open.
// windowClosed() shows them again.
void MainMenuState::playOptionsAudioCallback(AudioEventArgs const& args)
{
    if (!args.ended())
        return;
    optionsWindow->open();
    for (const ButtonPtr& button : menuHardwareButtons)
        button->cullMode = Spatial::CullHidden;
}

// An index of -1 lights no icon, so nothing stays lit while the finger is down.
void MainMenuState::menuPressCallback(UIEventArgs const&) { uiManager.setHighlight(-1); }

// Sliding off play, badges or options chooses nothing. The handlers exist because loadButtons()
// binds a roll-off for every row of Icons.
void MainMenuState::playRolloffCallback(UIEventArgs const&) {}
void MainMenuState::playBadgesRolloffCallback(UIEventArgs const&) {}
void MainMenuState::playOptionsRolloffCallback(UIEventArgs const&) {}

// Called by MenuWindow::giveInputBack() after the old touch scene is active again. It undoes
// everything choose() and the window changed, and setting selection to 0 is what lets the menu
// accept choices and keys again.
void MainMenuState::windowClosed()
{
    // The window bound its own tour handler to the shared event; left there, it would go on
    // answering the menu's tours.
    uiManager.instructionsEvent.clear();
    uiManager.instructionsEvent +=
        Event<void, InstructionsEventArgs const&>::fromMethod(this, &MainMenuState::instructionsEventCallback);
    useIcons();
    uiManager.buttonsEnabled = true;
    uiManager.touchEnabled = true;
    selection = 0;
    for (const ButtonPtr& button : menuHardwareButtons)
        button->cullMode = Spatial::CullNever;
}

void MainMenuState::eraseGame() {}

// The tour handler from loading until a window first closes. Input is off while the tour speaks;
// when it stops, input returns, the first icon lights up and the welcome is said again.
void MainMenuState::instructionsCallback(InstructionsEventArgs const& args)
{
    if (args.state == InstructionsEventArgs::Started)
    {
        uiManager.buttonsEnabled = false;
        uiManager.touchEnabled = false;
    }
    else if (args.state == InstructionsEventArgs::Stopped)
    {
        uiManager.buttonsEnabled = true;
        uiManager.touchEnabled = true;
        uiManager.setHighlight(0);
        audioPlayer->playSpeech(Welcome);
    }
}

// Takes over from instructionsCallback() after a window has closed. It leaves the input flags
// alone and lights the first icon only when the repeated welcome has ended.
void MainMenuState::instructionsEventCallback(InstructionsEventArgs const& args)
{
    if (args.state == InstructionsEventArgs::Stopped)
        audioPlayer->playSpeech(Welcome, AudioEvent::fromMethod(this, &MainMenuState::instructionsEventAudioCallback));
}

void MainMenuState::instructionsEventAudioCallback(AudioEventArgs const& args)
{
    if (args.ended())
        uiManager.setHighlight(0);
}

} // namespace Vandrel
