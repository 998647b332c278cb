/*
 * Lets a child pick one of three kids, with a spoken script around the choice. kidMode 0 to 2
 * offers a single kid and 3 offers all of them. The script is a chain: a line's Finished event
 * calls back, and the callback uses speechStep to find what comes next. phase tells which script
 * is running and gates picks, the hint key and idle hints. Touching a kid selects it and brings up
 * its badge; touching the badge confirms, and the end of the confirming line leaves the screen.
 * Graphics are built on the loader thread, which is joined before teardown.
 */
#include "Vandrel/Shell/KidPickerMenuState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Mathematics/Random.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <cstdlib>
#include <iostream>

namespace Vandrel
{

const Rtti KidPickerMenuState::RuntimeType("Vandrel.KidPickerMenuState", &VozidevUdevGameState::RuntimeType);

// The index is the kid number used throughout, so the order must match Zoz, Rud and Zad below. The
// names also form the sprite and character names.
const char* const KidPickerMenuState::kid_character[3] = {"zoz", "rud", "zad"};
// The stage a confirmed kid leads to, by kid number: confirming rud, kid 1, sets playStage to 26.
const int KidPickerMenuState::NIS_SCREEN_CHOSEN[3] = {4, 26, 15};

// These statics outlive the screen, so the alternation of idle hints and the avoidance of repeated
// shake lines carry on at the next visit. In the last_ values -1 means nothing was said yet.
int KidPickerMenuState::ip_count = 0;
int KidPickerMenuState::selected_speech = 0;
int KidPickerMenuState::last_kid = -1;
int KidPickerMenuState::last_zoz_line = -1;
int KidPickerMenuState::last_rud_line = -1;
int KidPickerMenuState::last_zad_line = -1;

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;
typedef KidPickerMenuState Picker;

const int KidCount = 3;
const int Zoz = 0;
const int Rud = 1;
const int Zad = 2;
// Serves as the fourth kid mode and so also as index 3 into the tables kept per mode.
const int AllKids = 3;
// A speaker without a mouth on screen: speakIntro starts no lip flap for it.
const int Narrator = -1;

using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;
const std::uint32_t WrongKeys = 0xFF;

const char* const Silence = "half_second_silence.ogg";
const char* const Highlight = "h_SX_HighlightSfx_6.ogg";
const char* const Music = "h_SX_MainMenuMusic_6.ogg";
const char* const ChooseAKid = "KVB_BN_0690.ogg";
const char* const HintLine = "KVB_BN_0695.ogg";
const char* const ClosingLine = "KVB_BN_0004.ogg";

// z -0.1 and 0.8 exactly as the layout gives them.
const tFixed NameDepth = tFixed::fromRaw(-6553);
// Raw values count 65536ths: 0xCCCC is 52428, just under 0.8 of 65536.
const tFixed BackDepth = tFixed::fromRaw(0xCCCC);

// The first-visit intro of each kid mode: lines and their speakers.
struct IntroLine
{
    const char* file;
    int kid;
};
const std::vector<IntroLine> FirstIntro[4] = {
    {{"KVB_ZOZ_0374.ogg", Zoz},
     {"KVB_ZOZ_0375.ogg", Zoz},
     {"KVB_ZOZ_0376.ogg", Zoz},
     {"KVB_ZAD_0363.ogg", Zad},
     {"KVB_ZAD_0364.ogg", Zad},
     {"KVB_RUD_0283.ogg", Rud},
     {"KVB_ZOZ_0378.ogg", Zoz},
     {"KVB_ZOZ_0379.ogg", Zoz}},
    {{"KVB_ZOZ_0381.ogg", Zoz},
     {"KVB_ZOZ_0382.ogg", Zoz},
     {"KVB_ZAD_0365.ogg", Zad},
     {"KVB_RUD_0172.ogg", Rud},
     {"KVB_RUD_0285.ogg", Rud}},
    {{"KVB_ZAD_0363.ogg", Zad},
     {"KVB_ZAD_0366.ogg", Zad},
     {"KVB_RUD_0286.ogg", Rud},
     {"KVB_ZOZ_0383.ogg", Zoz},
     {"KVB_ZOZ_0384.ogg", Zoz}},
    {{"KVB_ZAD_0179.ogg", Zad},
     {"KVB_ZAD_0367.ogg", Zad},
     {"KVB_ZOZ_0385.ogg", Zoz},
     {"KVB_RUD_0287.ogg", Rud},
     {"KVB_ZAD_0368.ogg", Zad},
     {"KVB_ZOZ_0386.ogg", Zoz},
     {"KVB_BN_0690.ogg", Narrator}},
};

// The lines with a half second of silence between each two.
int speechCount(int kidMode) { return int(FirstIntro[kidMode].size()) * 2 - 1; }

// Grouped zoz, zad, rud, which is not the picker order. That is why mode 1 (rud) draws from 6 to 8
// below and mode 2 (zad) from 3 to 5.
const IntroLine ReturningIntro[9] = {
    {"KVB_ZOZ_0387.ogg", Zoz}, {"KVB_ZOZ_0388.ogg", Zoz}, {"KVB_ZOZ_0389.ogg", Zoz},
    {"KVB_ZAD_0369.ogg", Zad}, {"KVB_ZAD_0370.ogg", Zad}, {"KVB_ZAD_0371.ogg", Zad},
    {"KVB_RUD_0288.ogg", Rud}, {"KVB_RUD_0289.ogg", Rud}, {"KVB_RUD_0290.ogg", Rud},
};
// The returning lines each kid mode draws from, both ends included.
const int ReturningRange[4][2] = {{0, 2}, {6, 8}, {3, 5}, {0, 8}};

// Picker order, three per kid.
const char* const beg_speech[9] = {
    "KVB_ZOZ_0400.ogg", "KVB_ZOZ_0402.ogg", "KVB_ZOZ_0403.ogg", "KVB_RUD_0302.ogg", "KVB_RUD_0303.ogg",
    "KVB_RUD_0304.ogg", "KVB_ZAD_0381.ogg", "KVB_ZAD_0382.ogg", "KVB_ZAD_0383.ogg",
};
const char* const SelectedIdleLine[KidCount] = {"KVB_ZOZ_0390.ogg", "KVB_RUD_0291.ogg", "KVB_ZAD_0372.ogg"};

const char* const ShakeLines[KidCount][4] = {
    {"KVB_ZOZ_0532.ogg", "KVB_ZOZ_0533.ogg", "KVB_ZOZ_0534.ogg", "KVB_ZOZ_0535.ogg"},
    {"KVB_RUD_0432.ogg", "KVB_RUD_0433.ogg", "KVB_RUD_0434.ogg", "KVB_RUD_0435.ogg"},
    {"KVB_ZAD_0509.ogg", "KVB_ZAD_0510.ogg", "KVB_ZAD_0511.ogg", "KVB_ZAD_0512.ogg"},
};
// Pointers to the statics let the shake code read and update the right one by kid number.
int* const LastShakeLine[KidCount] = {&Picker::last_zoz_line, &Picker::last_rud_line, &Picker::last_zad_line};

// What a kid says when touched: first line, then one of three, in picker order.
struct PickMeLines
{
    const char* first;
    const char* choices[3];
    // The last line of a kid not offered, by kid mode (nullptr where it is that kid's own).
    const char* notOffered[3];
};
// Three notOffered entries are enough, as mode 3 offers every kid. Touching zad in mode 0 takes
// PickMe[2].notOffered[0], KVB_ZAD_0374.ogg.
const PickMeLines PickMe[KidCount] = {
    {"KVB_ZOZ_0391.ogg",
     {"KVB_ZOZ_0394.ogg", "KVB_ZOZ_0395.ogg", "KVB_ZOZ_0396.ogg"},
     {nullptr, "KVB_ZOZ_0392.ogg", "KVB_ZOZ_0393.ogg"}},
    {"KVB_RUD_0292.ogg",
     {"KVB_RUD_0296.ogg", "KVB_RUD_0297.ogg", "KVB_RUD_0298.ogg"},
     {"KVB_RUD_0293.ogg", nullptr, "KVB_RUD_0294.ogg"}},
    {"KVB_ZAD_0373.ogg",
     {"KVB_ZAD_0376.ogg", "KVB_ZAD_0377.ogg", "KVB_ZAD_0378.ogg"},
     {"KVB_ZAD_0374.ogg", "KVB_ZAD_0375.ogg", nullptr}},
};
const char* const ConfirmLine[KidCount] = {"KVB_ZOZ_0238.ogg", "KVB_RUD_0130.ogg", "KVB_ZAD_0180.ogg"};

// How-to-play blocks and each kid mode's sequence of them.
enum Block
{
    U,
    G,
    T,
    E,
    End
};
// U presents zoz, G zad and T rud, so mode 1 uses T and mode 2 uses G. E speaks the closing line,
// and End speaks nothing, which ends the chain.
const std::vector<Block> HowToPlaySequence[4] = {{U, E, End}, {T, E, End}, {G, E, End}, {U, G, T, E, End}};

// kidMode indexes several tables without further checks, so a value outside 0 to 3 has to be
// replaced before it is stored.
int checkedKidMode(int kidMode)
{
    if (kidMode >= 0 && kidMode <= AllKids)
        return kidMode;
    Debug::write("KidPickerMenuState: kid mode " + std::to_string(kidMode) + " is not 0 to 3; all three kids offered\n",
                 DebugLevel::Warning);
    return AllKids;
}

} // namespace

// idleHint refers to this object's lastUpdateMs, so its restart always uses the time of the latest
// update. helpToggle starts at -1 so that the first hint key press turns it to 0.
KidPickerMenuState::KidPickerMenuState(int kidMode)
    : kidMode(checkedKidMode(kidMode)), phase(Intro), speechStep(0), lastUpdateMs(0), idleHint(*this, lastUpdateMs),
      selectedKid(-1), confirmed(false), lipFlapKid(-1), helpToggle(-1), quitDialog(*this), shakenKid(-1),
      shakePromptGiven(false)
{
    quitDialog.pauses(idleHint);
}

KidPickerMenuState::~KidPickerMenuState()
{
    // The loader may still be building what the members below hold.
    joinLoader();
}

// Forgets what earlier visits left in the statics. selected_speech goes to 0 and not -1 because it
// is used as an index into ReturningIntro.
void KidPickerMenuState::resetRunCounters()
{
    ip_count = 0;
    selected_speech = 0;
    last_kid = -1;
    last_zoz_line = -1;
    last_rud_line = -1;
    last_zad_line = -1;
}

void KidPickerMenuState::enter() { VozidevUdevGameState::enter(); }

// Loading, on the loader thread.

void KidPickerMenuState::load()
{
    loadGraphics();
    loadQC();
    // By now the kids, the back button and the quit dialog have been loaded under the root.
    uiManager.setActiveUIScene(orthographicRoot, true);
    VozidevUdevGameState::load();
}

void KidPickerMenuState::loadGraphics()
{
    sceneManager.addSceneInfo("kid_picker");
    sceneManager.addSceneInfo("shared");
    if (SpritePtr background = sceneSprite("kid_picker/BG.png"))
    {
        background->setPosition(screenOffsetX + tFixed(160), screenOffsetY + tFixed(120), tFixed(-1.5));
        orthographicRoot->addChild(background);
    }
    // buildKid appends to its lists, so the kids must be built in the order 0, 1, 2 for the kid
    // number to work as the index.
    for (int kid = 0; kid < KidCount; ++kid)
        buildKid(kid);

    SpritePtr backUp = sceneSprite("shared/back_up.png");
    SpritePtr backDown = sceneSprite("shared/back_down.png");
    if (backUp && backDown)
    {
        backButton.reset(new Button(backUp, backDown, SpatialPtr()));
        backButton->tag = 1;
        backButton->setPosition(tFixed(5.0), tFixed(Application::getScreenHeight() - 46), BackDepth);
        // The on-screen back button shares the base class's handler for hardware buttons.
        backButton->releaseEvent += UIBase::UIEvent::fromMethod(static_cast<VozidevUdevGameState*>(this),
                                                                &VozidevUdevGameState::HardwareButtonReleasedCallback);
        orthographicRoot->addChild(backButton);
    }
}

void KidPickerMenuState::buildKid(int kid)
{
    const std::string name = kid_character[kid];
    const bool enabled = offered(kid);
    // A kid that is not offered uses the gray set, such as zadgray, but still gets its buttons so
    // that it can answer a touch.
    const std::string body = enabled ? name : name + "gray";
    NodePtr node(new Node());
    optionInfos.emplace_back(new KidPickerOptionInfo{kid, enabled});

    // Slot 0 is the figure and slot 1 the badge. A missing sprite leaves its slot null, so the
    // other keeps its place.
    std::vector<ButtonPtr> buttons(2);
    if (SpritePtr figure = sceneSprite("kid_picker/" + body + "_idle_001.png"))
    {
        // The same picture serves for each button state, so a press does not change the figure.
        ButtonPtr button(new Button(figure, sceneSprite("kid_picker/" + body + "_idle_001.png"),
                                    sceneSprite("kid_picker/" + body + "_idle_001.png")));
        button->movePosition(handheldOffsetX, handheldOffsetY, tFixed(-5.0));
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &KidPickerMenuState::optionCallback);
        // optionCallback reads the tag as an index into optionInfos.
        button->tag = kid;
        button->setName("kid_" + name); // for scripts' taps
        node->addChild(button);
        buttons[0] = button;
    }
    const std::string badge = "kid_picker/select-" + name;
    std::cout << badge << std::endl;
    SpritePtr badgeUp = sceneSprite(badge + "_up.png");
    SpritePtr badgeDown = sceneSprite(badge + "_down.png");
    if (badgeUp && badgeDown)
    {
        ButtonPtr button(new Button(badgeUp, badgeDown, sceneSprite(badge + "_over.png")));
        button->movePosition(handheldOffsetX, handheldOffsetY, tFixed(0.5));
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &KidPickerMenuState::confirmCallback);
        button->tag = kid;
        button->setName("kid_" + name + "_badge");
        // The badge stays hidden until selectAnimationCallback shows it, so nothing can be
        // confirmed before a kid is selected.
        button->cullMode = Spatial::CullHidden;
        node->addChild(button);
        buttons[1] = button;
    }

    // The rows must stand in the order of the KidPart values: the loop below uses one index for
    // the row, the tests against Body and Select, and the slot in controllers.
    const struct
    {
        std::string character;
        tFixed z;
    } parts[KidPartCount] = {
        {body, tFixed()},
        {"name-" + name, NameDepth},
        {"popup-" + name, tFixed()},
        {"select-" + name, tFixed()},
        {"spotlight-" + name, tFixed(-1.0)},
    };
    std::vector<CharacterControllerPtr> controllers(KidPartCount);
    for (int which = 0; which < KidPartCount; ++which)
    {
        CharacterPtr character = sceneCharacter(parts[which].character, false);
        // The slot stays null when a character is missing, so code that takes a controller from
        // part has to test it.
        if (!character)
            continue;
        character->setPosition(handheldOffsetX, handheldOffsetY, parts[which].z);
        CharacterControllerPtr controller(new CharacterController());
        character->addController(controller);
        if (which == Body)
        {
            controller->setIdleAnimation("idle");
            controller->setBlinkAnimation("blink", Vector3<tFixed>(tFixed(), tFixed(), tFixed()));
            controller->setLipFlapAnimation("lipflap", true, Vector3<tFixed>(tFixed(), tFixed(), tFixed()));
        }
        else
            controller->setIdleAnimation("idleoff");
        // Only the Select part reports its animations, because the end of its "on" animation is
        // the cue to show the badge.
        if (which == Select)
            controller->animationEvent +=
                Event<void, const AnimationEventArgs&>::fromMethod(this, &KidPickerMenuState::selectAnimationCallback);
        controller->play();
        node->addChild(character);
        controllers[which] = controller;
    }

    orthographicRoot->addChild(node);
    kidNodes.push_back(node);
    kidButtons.push_back(buttons);
    kidControllers.push_back(controllers);
}

void KidPickerMenuState::loadQC()
{
    quitDialog.load(orthographicRoot);
    if (Application::isHalvix())
        setHardwareButtons(4 | 8);
}

// Leaving.

void KidPickerMenuState::exit()
{
    // The loader appends to the lists that are cleared below, so it has to finish first.
    joinLoader();
    unloadGraphics();
    unloadQC();
    optionInfos.clear();
    VozidevUdevGameState::exit();
}

void KidPickerMenuState::unloadGraphics()
{
    // The buttons may outlive the screen in a UI manager: their touches must not call back.
    for (const std::vector<ButtonPtr>& buttons : kidButtons)
        for (const ButtonPtr& button : buttons)
            if (button)
                button->releaseEvent.clear();
    if (backButton)
        backButton->releaseEvent.clear();
    kidNodes.clear();
    kidButtons.clear();
    backButton.reset();
}

void KidPickerMenuState::unloadQC()
{
    quitDialog.unload();
    releaseKeys();
}

// Helpers.

bool KidPickerMenuState::offered(int kid) const { return kid == kidMode || kidMode == AllKids; }

// Gives an empty pointer for a kid out of range, so callers may pass -1 for no kid, or ask before
// the kids are built.
CharacterControllerPtr KidPickerMenuState::part(int kid, KidPart which) const
{
    if (kid < 0 || kid >= int(kidControllers.size()))
        return CharacterControllerPtr();
    return kidControllers[kid][which];
}

// Changes the resting animation as well as playing the transition, so the part stays lit or dark
// afterwards. optionCallback looks for the resting name "idleon" to find what is lit.
void KidPickerMenuState::light(int kid, KidPart which, bool on)
{
    if (CharacterControllerPtr controller = part(kid, which))
    {
        controller->setIdleAnimation(on ? "idleon" : "idleoff");
        controller->pushAnimation(on ? "on" : "off");
    }
}

void KidPickerMenuState::lightName(int kid, bool on)
{
    light(kid, Name, on);
    light(kid, Spotlight, on);
}

void KidPickerMenuState::startLipFlap(int kid)
{
    if (CharacterControllerPtr body = part(kid, Body))
        body->playLipFlapAnimation(true);
}

void KidPickerMenuState::stopLipFlap(int kid)
{
    if (CharacterControllerPtr body = part(kid, Body))
        body->stopLipFlapAnimation();
}

// which is 0 for the figure and 1 for the badge. A kid out of range is ignored, so -1 does no
// harm.
void KidPickerMenuState::showButton(int kid, int which, bool shown)
{
    if (kid < 0 || kid >= int(kidButtons.size()))
        return;
    if (const ButtonPtr& button = kidButtons[kid][which])
        button->cullMode = shown ? Spatial::CullNever : Spatial::CullHidden;
}

// With all set, every mouth stops but lipFlapKid keeps its value. Otherwise only the remembered
// kid stops and is forgotten. The first-visit intro needs the former, as its lines do not record
// their speaker in lipFlapKid.
void KidPickerMenuState::stopFlapping(bool all)
{
    if (all)
    {
        for (int kid = 0; kid < KidCount; ++kid)
            stopLipFlap(kid);
        return;
    }
    if (lipFlapKid != -1)
    {
        stopLipFlap(lipFlapKid);
        lipFlapKid = -1;
    }
}

// Guards the lookups by selectedKid in tables of three, since -1 stands for no choice yet.
void KidPickerMenuState::checkSelected() const
{
    Debug::assertion(selectedKid >= 0 && selectedKid < KidCount, "index is out of bounds");
}

// Choosing.

void KidPickerMenuState::optionCallback(UIEventArgs const& args)
{
    if (confirmed || !args.sender || args.sender->tag < 0 || args.sender->tag >= int(optionInfos.size()))
        return;
    if (phase == Intro)
    {
        // All three offered: the child may cut the intro short.
        if (kidMode != AllKids)
            return;
        // The introAudioCallback chain goes on only at Finished. A cut intro therefore does not
        // get to the step that marks it as played.
        stopFlapping(true);
        audioPlayer->stopSpeech();
        phase = Choosing;
    }
    else if (phase == HowToPlay)
        return;
    const KidPickerOptionInfo& option = *optionInfos[args.sender->tag];
    // Touching the selected kid again neither restarts its lines nor cuts them off.
    if (option.kid == selectedKid)
        return;
    stopFlapping(false);

    // The silence must stay item 1: stopLipflapCallback closes the mouth after item 0 and opens it
    // again after item 1, for the last line.
    std::vector<std::string> lines = {PickMe[option.kid].first, Silence};
    if (option.enabled)
    {
        // No badge can be touched until the new kid's Select animation has finished.
        for (int kid = 0; kid < KidCount; ++kid)
            showButton(kid, 1, false);
        audioPlayer->playSfx(Highlight, nullptr, kEffectVolume, false);
        lines.push_back(PickMe[option.kid].choices[Random<int>::intervalRandom(0, 2)]);
        if (selectedKid != -1)
        {
            showButton(selectedKid, 0, true);
            showButton(selectedKid, 1, false);
        }
        // Everything lit is put out before the new kid is lit; the other way round, this loop
        // would darken the new choice too. It also catches spotlights left on by a hint.
        for (const std::vector<CharacterControllerPtr>& controllers : kidControllers)
            for (const CharacterControllerPtr& controller : controllers)
                if (controller && controller->getIdleAnimationName() == "idleon")
                {
                    controller->setIdleAnimation("idleoff");
                    controller->pushAnimation("off");
                }
        selectedKid = option.kid;
        // The selected kid's figure gives way to its badge, which is the next thing to touch.
        showButton(selectedKid, 0, false);
        for (int which = 0; which < KidPartCount; ++which)
            if (CharacterControllerPtr controller = part(selectedKid, KidPart(which)))
            {
                controller->setIdleAnimation("idleon");
                controller->pushAnimation("on");
            }
    }
    else
    {
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        // A kid not offered is never the kid of the mode, so the mode's line exists.
        lines.push_back(PickMe[option.kid].notOffered[kidMode]);
    }
    // Set before the speech starts, because the callback needs to know whose mouth to move.
    lipFlapKid = option.kid;
    startLipFlap(lipFlapKid);
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &KidPickerMenuState::stopLipflapCallback));
    idleHint.restart();
}

void KidPickerMenuState::selectAnimationCallback(AnimationEventArgs const& args)
{
    // The badge appears only when the "on" animation has run out and the idle one follows, so it
    // does not come up while the part is still moving.
    if (args.nextIsIdle && args.finishedAnimation == "on" && selectedKid != -1)
        showButton(selectedKid, 1, true);
}

void KidPickerMenuState::confirmCallback(UIEventArgs const& args)
{
    // The first confirmation counts; a second touch must not restart the line whose end leaves the
    // screen.
    if (confirmed)
        return;
    checkSelected();
    confirmed = true;
    if (args.sender)
        std::cout << args.sender->tag << std::endl;
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    lipFlapKid = selectedKid;
    // The silence keeps the screen up a moment after the kid has spoken, since leaving waits for
    // the whole list.
    audioPlayer->playSpeechList({ConfirmLine[selectedKid], Silence},
                                AudioEvent::fromMethod(this, &KidPickerMenuState::confirmAudioCallback));
    startLipFlap(selectedKid);
    idleHint.restart();
    speechStep = 0;
    // Keeps other buttons from cutting in while the confirming line plays.
    uiManager.buttonsEnabled = false;
}

void KidPickerMenuState::confirmAudioCallback(AudioEventArgs const& args)
{
    // Item 0 is the kid's line: however it ends, finished or stopped, the mouth stops.
    if (args.index == 0 && (args.status == AudioEventArgs::ItemFinished || args.status == AudioEventArgs::Stopped))
        stopFlapping(false);
    // After a yes to the quit question the line's end leaves that yes to pop the screen.
    if (args.status != AudioEventArgs::Finished || !storyMayMoveOn())
        return;
    checkSelected();
    // A single stage ends here: the flag is used up and the screen popped, without choosing a next
    // stage. With keepGoing set the normal path is taken.
    if (player->singleStage && !player->keepGoing)
    {
        player->singleStage = false;
        popGameState();
        return;
    }
    player->playStage = NIS_SCREEN_CHOSEN[selectedKid];
    gotoGameStage();
    idleHint.restart();
}

// Serves lists of line, silence, line as well as lists with a single line. Item 0's end closes the
// mouth, item 1's end opens it for item 2, and the end of the list closes it and forgets the kid.
void KidPickerMenuState::stopLipflapCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::ItemFinished && lipFlapKid != -1)
    {
        if (args.index == 0)
            stopLipFlap(lipFlapKid);
        else if (args.index == 1)
            startLipFlap(lipFlapKid);
    }
    else if (args.status == AudioEventArgs::Finished)
    {
        stopFlapping(false);
        idleHint.restart();
    }
}

// Keys.

void KidPickerMenuState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& data)
{
    VozidevUdevGameState::processButtonEvent(data);
    const std::uint32_t keys = data.buttonState;
    // The order decides when several keys are down: hint comes before home, and home before the
    // wrong-key sound.
    if (keys & kButtonHint)
        hintKey();
    else if ((keys & kButtonHome) && !quitDialog.isAnswering())
    {
        // If the question is already open, the key only restarts the idle clock.
        if (!quitDialog.isShown())
            PlayQuitConfirmationSpeech();
        idleHint.restart();
    }
    else if (keys & WrongKeys)
    {
        playWrongKey();
        idleHint.restart();
    }
    else
        idleHint.restart();
}

void KidPickerMenuState::PlayQuitConfirmationSpeech()
{
    quitDialog.open();
    idleHint.restart();
}

// The speech script.

void KidPickerMenuState::begin()
{
    audioPlayer->playMusic(Music, true);
    phase = Intro;
    speechStep = 0;
    // The silence sets the script going: when it finishes, introAudioCallback plays step 0.
    audioPlayer->playSpeech(Silence, AudioEvent::fromMethod(this, &KidPickerMenuState::introAudioCallback));
    // lastUpdateMs may be left from before this begin, so the clock waits for the time of the next
    // update.
    idleHint.restartAtNextUpdate();
    VozidevUdevGameState::begin();
}

void KidPickerMenuState::speakIntro(const std::string& line, int kid)
{
    audioPlayer->playSpeech(line, AudioEvent::fromMethod(this, &KidPickerMenuState::introAudioCallback));
    if (kid != Narrator)
        startLipFlap(kid);
}

// Runs at the end of each intro item and starts the next. A first visit plays the mode's full
// list. Later visits play one random line, which mode 3 precedes with the narrator's request and a
// silence.
void KidPickerMenuState::introAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    stopFlapping(true);
    // Each kid mode has its own flag, 28 for mode 0 up to 31 for mode 3, so each mode's long intro
    // is tracked separately.
    const Tutorials::Type firstVisit = Tutorials::Type(28 + kidMode);
    if (!player->getTutorialPlayed(firstVisit))
    {
        if (speechStep < speechCount(kidMode))
        {
            if (speechStep % 2 == 1)
                speakIntro(Silence, Narrator);
            else
            {
                const IntroLine& line = FirstIntro[kidMode][speechStep / 2];
                speakIntro(line.file, line.kid);
            }
            ++speechStep;
        }
        else
        {
            // The how-to-play script counts with the same speechStep, so it must start again from
            // 0.
            speechStep = 0;
            uiManager.touchEnabled = true;
            // Only mode 0 goes on to how-to-play by itself; in the other modes the hint key brings
            // it up.
            if (kidMode == Zoz)
            {
                phase = HowToPlay;
                audioPlayer->playSpeech(Silence, AudioEvent::fromMethod(this, &KidPickerMenuState::HTPAudioCallback));
            }
            else
                phase = Choosing;
            player->setTutorialPlayed(firstVisit, true);
        }
    }
    else if (kidMode == AllKids && speechStep < 2)
    {
        // Mode 3 uses steps 0 and 1 here and reaches the random line at step 2. The other modes
        // take that line at step 0, so the next test accepts anything up to 2.
        speakIntro(speechStep == 0 ? ChooseAKid : Silence, Narrator);
        ++speechStep;
    }
    else if (speechStep <= 2)
    {
        selected_speech = Random<int>::intervalRandom(ReturningRange[kidMode][0], ReturningRange[kidMode][1]);
        const IntroLine& line = ReturningIntro[selected_speech];
        lipFlapKid = line.kid;
        speakIntro(line.file, line.kid);
        // Step 3 means the random line is under way, so the next Finished opens the choice.
        speechStep = 3;
    }
    else if (speechStep == 3)
    {
        uiManager.touchEnabled = true;
        stopFlapping(false);
        stopLipFlap(ReturningIntro[selected_speech].kid);
        phase = Choosing;
        speechStep = 0;
    }
    else
        ++speechStep;
    idleHint.restart();
}

void KidPickerMenuState::HTPAudioCallback(AudioEventArgs const& args)
{
    // A stopped line does not go on to the next block, so cutting the speech ends the chain.
    if (args.status == AudioEventArgs::Finished)
        runHowToPlayBlock();
    idleHint.restart();
}

// Starts one block, whose line calls back here when it finishes. In mode 3, U lights zoz, G swaps
// zoz for zad, T swaps zad for rud, E puts rud out and lights the Select part of all three, and
// End puts those out and allows picking.
void KidPickerMenuState::runHowToPlayBlock()
{
    const std::vector<Block>& sequence = HowToPlaySequence[kidMode];
    if (speechStep < 0 || speechStep >= int(sequence.size()))
        return;
    const Block block = sequence[speechStep++];
    const auto say = [this](const char* line)
    { audioPlayer->playSpeech(line, AudioEvent::fromMethod(this, &KidPickerMenuState::HTPAudioCallback)); };
    switch (block)
    {
    case U:
        say("KVB_BN_0691.ogg");
        lightName(Zoz, true);
        break;
    case G:
        say("KVB_BN_0692.ogg");
        lightName(Zad, true);
        // Only mode 3 has lit another kid before this block; a single mode has nothing to put out.
        if (kidMode == AllKids)
            lightName(Zoz, false);
        break;
    case T:
        say("KVB_BN_0693.ogg");
        lightName(Rud, true);
        if (kidMode == AllKids)
            lightName(Zad, false);
        break;
    case E:
    {
        say(ClosingLine);
        // The kid presented last is rud in mode 3. In a single mode it is the kid of the mode,
        // whose number equals kidMode.
        const int litLast = kidMode == AllKids ? Rud : kidMode;
        // A selected kid stays lit, as how-to-play can also run after a choice.
        if (litLast != selectedKid)
            lightName(litLast, false);
        for (int kid = 0; kid < KidCount; ++kid)
            if (offered(kid))
                light(kid, Select, true);
        break;
    }
    case End:
        // Picks and the hint key are refused during HowToPlay, so this step has to be reached to
        // allow them again.
        phase = Choosing;
        uiManager.touchEnabled = true;
        for (int kid = 0; kid < KidCount; ++kid)
            if (offered(kid) && kid != selectedKid)
                light(kid, Select, false);
        break;
    }
}

// The step is reset because an intro cut short by a touch leaves it in mid-script, and how-to-play
// would then start at a later block or not at all.
void KidPickerMenuState::stopHint()
{
    audioPlayer->stopSpeech();
    speechStep = 0;
}

void KidPickerMenuState::hintKey()
{
    // During the intro, how-to-play or a confirmation the key gives only the refusal sound, so it
    // cannot break into a running script.
    if (phase != Choosing || confirmed)
    {
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        return;
    }
    player->unlockAchievement(AchievementName::Type(1), true);
    stopFlapping(true);
    stopHint();
    // From -1 the presses give 0, 1, 0, 1: the short hint comes first, then how-to-play, by turns.
    helpToggle = (helpToggle + 1) % 2;
    playPressEffect(*audioPlayer, BaseAudio::HintButton);
    if (helpToggle == 1)
    {
        phase = HowToPlay;
        audioPlayer->playSpeech(Silence, AudioEvent::fromMethod(this, &KidPickerMenuState::HTPAudioCallback));
    }
    else
    {
        // The selected kid is already lit and is left out here. hintAudioCallback leaves it out
        // too, so that the end of the hint does not darken it.
        for (int kid = 0; kid < KidCount; ++kid)
            if (offered(kid) && kid != selectedKid)
                light(kid, Spotlight, true);
        audioPlayer->playSpeechList({HintLine, ClosingLine},
                                    AudioEvent::fromMethod(this, &KidPickerMenuState::hintAudioCallback));
    }
    idleHint.restart();
}

void KidPickerMenuState::hintAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    for (int kid = 0; kid < KidCount; ++kid)
        if (offered(kid) && kid != selectedKid)
            light(kid, Spotlight, false);
    idleHint.restart();
}

void KidPickerMenuState::update(unsigned ms)
{
    // ms is a running time and not a step, as the hint subtracts its start from it. Only Choosing
    // counts as waiting, so no idle hint breaks into the intro or how-to-play.
    idleHint.update(ms, phase == Choosing);
    lastUpdateMs = ms;
    VozidevUdevGameState::update(ms);
}

bool KidPickerMenuState::isSpeechPlaying() const { return audioPlayer->isSpeechPlaying(); }

void KidPickerMenuState::giveIdleHint()
{
    ++ip_count;
    std::vector<std::string> lines;
    // In mode 3 odd counts let a random kid beg, and even counts ask for a choice or let the
    // selected kid speak. Modes 0 to 2 go straight to the latter two.
    if (kidMode == AllKids && ip_count % 2 == 1)
    {
        const int kid = Random<int>::intervalRandom(0, 2);
        const int line = Random<int>::intervalRandom(0, 2);
        lines.push_back(beg_speech[3 * kid + line]);
        lipFlapKid = kid;
        startLipFlap(kid);
    }
    else if (selectedKid == -1)
    {
        lines.push_back(ChooseAKid);
        // The shake prompt is given at most once per screen, and not at all once the child has
        // shaken the device.
        if (Application::hasAccelerometer() && !shakePromptGiven)
        {
            lines.push_back(Silence);
            lines.push_back(Application::isHalvix() ? "KVB_BN_0694.ogg" : "KVB_BN_4007.ogg");
            shakePromptGiven = true;
        }
    }
    else
    {
        lines.push_back(SelectedIdleLine[selectedKid]);
        lipFlapKid = selectedKid;
        startLipFlap(selectedKid);
    }
    audioPlayer->playSpeechList(lines, AudioEvent::fromMethod(this, &KidPickerMenuState::stopLipflapCallback));
}

// Shaking.

void KidPickerMenuState::processAccelerometerEvent(Tovarin::Quenta::tAccelerometerData const& sample)
{
    // Samples still arrive while the quit question is open: the kids keep quiet then.
    const bool shaken = shake.isAccelerationDetected(sample);
    if (shaken && ShakeDetector::isStrong(sample) && !paused && !audioPlayer->isSpeechPlaying())
    {
        int kid = std::rand() % KidCount;
        // Keeps the same kid from answering twice running: if kid 2 spoke last and is drawn again,
        // kid 0 answers.
        if (kid == last_kid)
            kid = (kid + 1) % KidCount;
        int line = Random<int>::intervalRandom(0, 3);
        // Each kid remembers its own last line, so a repeat moves to the next one, and from 3 back
        // to 0.
        if (line == *LastShakeLine[kid])
            line = (line + 1) % 4;
        *LastShakeLine[kid] = line;
        // shakenKid holds the speaker for easterEggAudioCallback, independent of later changes to
        // lipFlapKid.
        shakenKid = lipFlapKid = last_kid = kid;
        audioPlayer->playSpeech(ShakeLines[kid][line],
                                AudioEvent::fromMethod(this, &KidPickerMenuState::easterEggAudioCallback));
        startLipFlap(kid);
        idleHint.restart();
        shakePromptGiven = true;
    }
    VozidevUdevGameState::processAccelerometerEvent(sample);
}

void KidPickerMenuState::easterEggAudioCallback(AudioEventArgs const& args)
{
    if (args.status != AudioEventArgs::Finished)
        return;
    idleHint.restart();
    stopLipFlap(shakenKid);
}

} // namespace Vandrel
