/*
 * Gives the game's screens their shared behaviour: on-screen keys, pause picture, stage changes,
 * modal dialogs, spoken numbers, pop-ups and the lookup of pictures that may be missing. load()
 * builds the keys and the pause picture on the loader, so exit() and the destructor join it before
 * releasing them. An on-screen key becomes a button record sent through dispatchButtonEvent().
 * Stage changes read the shared player's playStage, get a screen from StageScreens and hand it to
 * Application, and popGameState() waits while pop-ups are queued.
 */
#include "Vandrel/Shell/VozidevUdevGameState.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/ScreenKit.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include <boost/make_shared.hpp>

#include <fstream>
#include <mutex>
#include <set>

namespace Vandrel
{

const Rtti VozidevUdevGameState::RuntimeType("Vandrel.VozidevUdevGameState", &GameState::RuntimeType);

namespace
{

const std::uint32_t PauseKey = 0x400;

// z 0.8 and -0.1 exactly as the layout gives them.
const tFixed KeyDepth = tFixed::fromRaw(0xCCCC);
const tFixed BlackAlphaDepth = tFixed::fromRaw(-6553);

typedef Event<void, BadgePopUpController::BadgePopUpEventArgs const&> PopUpDoneEvent;

const char* const BadgeSound = "h_WIXL_AchievementNtfctnSfx_6.wav";
const char* const LevelUpSound = "h_WIXL_Level_Up_6.wav";

// One on-screen key: its pictures' base name, its tag (which is also its mask bit), the
// key bit it sends and its place: (x, y) plus twice the handheld offset, in x only for
// the keys that follow it sideways.
struct EmulationKey
{
    const char* name;
    std::int32_t tag;
    std::uint32_t keyBit;
    bool followsOffsetX;
    float x;
    float y;
    bool tabletOnly;
};

const EmulationKey Keys[] = {
    {"shared/back", 1, Tovarin::Quenta::kButtonHome, false, 0.0f, 230.0f, false},
    {"shared/a", 2, 0x10, true, 0.0f, 0.0f, true},
    {"shared/help", 4, Tovarin::Quenta::kButtonHint, true, 430.0f, 222.0f, true},
    {"shared/pause", 8, PauseKey, true, 430.0f, 120.0f, true},
};

// A picture or character the title lacks is named once per run, whichever screen asks
// (loaders and the frame thread both ask, hence the lock).
void reportMissing(const std::string& what, const std::string& name)
{
    static std::mutex mutex;
    static std::set<std::string> reported;
    static unsigned reportedRun = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // A new run starts with an empty list, so a picture still missing is named again.
        if (reportedRun != Application::getRunNumber())
        {
            reported.clear();
            reportedRun = Application::getRunNumber();
        }
        // The kind is part of the key, so a picture and a character of the same name are both
        // reported. The lock ends with this block and is not held while the message is written.
        if (!reported.insert(what + " " + name).second)
            return;
    }
    Debug::write("The title has no " + what + " " + name + "; the screen leaves it out\n", DebugLevel::Warning);
}

// A pop-up's number of children tells its kind, so an empty node holds the place of a
// picture the title lacks.
SpatialPtr pictureOrPlace(const SpritePtr& picture) { return picture ? SpatialPtr(picture) : SpatialPtr(new Node()); }

} // namespace

// Screen offsets of 80 and 16 give handheld offsets of zero, which leaves pictures and keys at the
// places written in the code.
VozidevUdevGameState::VozidevUdevGameState()
    : GameState(true, true), player(VozidevUdevPlayer::getCurrentPlayerData()), hardwareButtonMask(0),
      pauseOverlayShown(false), pauseOverlayDepth(2.0), tutorialReturn(false), leaving(false),
      screenOffsetX(player->screenOffsetX), screenOffsetY(player->screenOffsetY),
      handheldOffsetX(screenOffsetX - tFixed(80)), handheldOffsetY(screenOffsetY - tFixed(16)), deferredPop(false),
      lastLeavingKey(0), popWhenBack(false)
{
}

VozidevUdevGameState::~VozidevUdevGameState()
{
    // The pop-ups' controllers and the keys call back into this screen: let them go first.
    joinLoader();
    // The queue shares ownership of the pop-ups with the layer, so both have to let go before the
    // controllers can be destroyed.
    while (!popUpQueue.empty())
        popUpQueue.pop();
    popUpLayer.reset();
    releaseKeys();
    pauseOverlay.reset();
}

void VozidevUdevGameState::enter() { GameState::enter(); }

void VozidevUdevGameState::load()
{
    createHardwareEmulationButtons();
    addPauseOverlay();
    GameState::load();
}

void VozidevUdevGameState::update(unsigned ms)
{
    if (tickedKit)
        tickedKit->update(ms);
    // Carries out a pop that popGameState() put off, once the last pop-up has gone. The base class
    // is called directly, as the queue has just been tested.
    if (deferredPop && popUpQueue.empty())
        GameState::popGameState();
    // After this frame's sounds have ended, before the next frame's touches.
    if (leaving)
        uiManager.touchEnabled = false;
    GameState::update(ms);
}

void VozidevUdevGameState::begin()
{
    // A screen that is shown again must accept touches and moves once more, so leaving is cleared
    // here, unless leaveWhenBack() asked for the screen to go as soon as it is back.
    leaving = popWhenBack;
    GameState::begin();
    if (popWhenBack)
    {
        popWhenBack = false;
        popGameState();
    }
}

void VozidevUdevGameState::exit()
{
    // A copy: a settler may forget itself.
    const std::vector<std::pair<int, std::function<void()>>> settlers = leavingSettlers;
    // The settlers run first, while the keys, pop-ups and player are still in place, so whatever
    // they change in the player is included in the save below.
    for (const auto& settler : settlers)
        settler.second();
    // The keys and the pause picture are the loader's work.
    joinLoader();
    player->save();
    popUpLayer.reset();
    pauseOverlay.reset();
    releaseKeys();
    while (!popUpQueue.empty())
        popUpQueue.pop();
    GameState::exit();
}

void VozidevUdevGameState::releaseKeys()
{
    // The events hold this screen's address. Clearing them keeps a key that is still referenced
    // elsewhere from calling into a destroyed screen.
    for (const ButtonPtr& key : emulationButtons)
        key->releaseEvent.clear();
    emulationButtons.clear();
}

void VozidevUdevGameState::suspend()
{
    pauseGame();
    GameState::suspend();
}

void VozidevUdevGameState::resume()
{
    // The flag is set on the handheld too, where no overlay exists, hence the separate test of the
    // pointer.
    if (pauseOverlayShown)
    {
        pauseOverlayShown = false;
        if (pauseOverlay)
            pauseOverlay->cullMode = Spatial::CullHidden;
    }
    GameState::resume();
}

void VozidevUdevGameState::setupLoadingScreen(boost::shared_ptr<Node> root)
{
    // Without the picture the loading screen is left empty and loading goes on.
    SpritePtr loading = sceneSprite("shared/loading.png");
    if (!loading)
        return;
    if (!Application::isHalvix())
        loading->movePosition(handheldOffsetX, handheldOffsetY, tFixed());
    root->addChild(loading);
}

void VozidevUdevGameState::processButtonEvent(Tovarin::Quenta::tButtonData2 const& button)
{
    // Its press only: a record carries every key held, and the pause key held while
    // another key goes down or up would pause the game again behind that key's dialog.
    if (keysPressed(button) & PauseKey)
        Application::theApplication->Suspend();
    GameState::processButtonEvent(button);
}

bool VozidevUdevGameState::isPauseRecord(Tovarin::Quenta::tButtonData2 const& button) const
{
    // A key pressed while pause is held is not a pause: it goes to the screen.
    return (keysPressed(button) & PauseKey) != 0;
}

std::uint32_t VozidevUdevGameState::keysPressed(Tovarin::Quenta::tButtonData2 const& button)
{
    // With pause 0x400 held and 0x10 going down, the state is 0x410 and the transition 0x10, so
    // the result is 0x10 and no pause. A key going up is missing from the state and gives 0. A
    // record without a transition, such as those made by the on-screen keys, counts all its keys
    // as pressed.
    return button.buttonState & (button.buttonTransition != 0 ? button.buttonTransition : button.buttonState);
}

void VozidevUdevGameState::popGameState()
{
    // Leaving now would cut off the pop-ups still showing or waiting; update() pops once the queue
    // is empty.
    if (!popUpQueue.empty())
    {
        deferredPop = true;
        return;
    }
    GameState::popGameState();
}

int VozidevUdevGameState::whenLeaving(std::function<void()> settle)
{
    // Keys start at 1, so a caller can use 0 for "nothing registered".
    leavingSettlers.emplace_back(++lastLeavingKey, std::move(settle));
    return lastLeavingKey;
}

void VozidevUdevGameState::forgetLeaving(int key)
{
    for (auto it = leavingSettlers.begin(); it != leavingSettlers.end(); ++it)
        if (it->first == key)
        {
            // Erasing invalidates the iterator, so the loop has to end here. An unknown key
            // changes nothing.
            leavingSettlers.erase(it);
            return;
        }
}

void VozidevUdevGameState::leaveWhenBack() { popWhenBack = true; }

// Play stages.

void VozidevUdevGameState::gotoGameStage()
{
    if (!storyMayMoveOn())
        return;
    // The screen is already built here, and each placement that has one releases it to
    // Application, which takes the raw pointer.
    StageScreens::Stage stage = StageScreens::forStage(*player);
    switch (stage.placement)
    {
    case StageScreens::Push: Application::PushGameState(stage.screen.release()); break;
    case StageScreens::Replace:
        Application::ReplaceGameState(stage.screen.release());
        popGameState();
        break;
    case StageScreens::PopOnly: popGameState(); break;
    }
}

void VozidevUdevGameState::incrementGameStage()
{
    if (!storyMayMoveOn())
        return;
    ++player->playStage;
    Debug::assertion(player->playStage <= 36, "Play stage is out of bounds");
}

void VozidevUdevGameState::AdvanceToNextGameStage()
{
    if (!storyMayMoveOn())
        return;
    // A single stage ends by going back without changing playStage; with keepGoing set it
    // continues like the normal story.
    if (player->singleStage && !player->keepGoing)
    {
        player->singleStage = false;
        popGameState();
        return;
    }
    // The increment comes first because gotoGameStage() chooses the screen from the new playStage.
    incrementGameStage();
    gotoGameStage();
}

bool VozidevUdevGameState::storyMayMoveOn() const
{
    // Once the player has confirmed quitting, a late call from a game or a sound must not open
    // another screen or alter the stage that is saved.
    if (!quitConfirmed)
        return true;
    Debug::write(getType().getName() + ": the quit is confirmed, the story stays at stage " +
                     std::to_string(player->playStage) + "\n",
                 DebugLevel::Information);
    return false;
}

// Modal dialogs.

void VozidevUdevGameState::OpenModalDialog(DialogBoxPtr dialog)
{
    Debug::assertion(dialog != nullptr, "OpenModalDialog needs a dialog");
    // The dialog takes the rest of the touch: a held piece is dropped first, its answer
    // heard after the dialog's.
    uiManager.dropTouched();
    // modalRoot keeps the dialog alive until CloseModalDialog() resets it.
    modalRoot = dialog;
    dialog->cullMode = Spatial::CullNever;
    dialog->setAsActive(uiManager, false);
    audioPlayer->pauseAllAudio();
    modal = true;
    pauseStart = 0;
    paused = true;
}

void VozidevUdevGameState::CloseModalDialog()
{
    // Undoes OpenModalDialog(): sound resumes and touches go back to the screen's own root.
    modalRoot.reset();
    paused = false;
    modal = false;
    audioPlayer->resumeAllAudio();
    uiManager.setActiveUIScene(orthographicRoot, true);
}

// Spoken numbers.

namespace
{

// The recordings use at least two digits: 7 becomes "07" and 42 stays "42".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// "V9BN_OT_<n>_<take>.ogg": the recordings of 1 to 99 and the hundreds.
std::string numberFile(const std::string& number, int take)
{
    return "V9BN_OT_" + number + "_" + std::to_string(take) + ".ogg";
}

const char* const Zero = "KVB_BN_0231.ogg";
const char* const ZeroUK = "KVB_BN_0232.ogg";
const char* const OneThousand = "RW5_BN1538.ogg";

// Ending a sentence (0 to 60) or inside one (0 to 99).
std::string inflected(int n, int take) { return n == 0 ? Zero : numberFile(twoDigits(n), take); }

// hundreds(4) names "V9BN_OT_400_2.ogg".
std::string hundreds(int h) { return numberFile(std::to_string(h * 100), 2); }

// Twenty to ninety; thirty has only the sentence-final recording.
std::string tens(int t) { return numberFile(std::to_string(t * 10), t == 3 ? 3 : 2); }

std::string ones(int n) { return numberFile(twoDigits(n), 2); }

} // namespace

bool VozidevUdevGameState::britishEnglish(int country) { return country == 2 || country == 3; }

void VozidevUdevGameState::playWrongKey(bool speak)
{
    // Asked before the effect starts, so the answer is about speech already under way, which the
    // spoken reply must not interrupt.
    const bool speaking = audioPlayer->isSpeechPlaying();
    playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    if (speak && !speaking && !Application::isHalvix())
        audioPlayer->playSpeech("VRO_BN_0008.ogg");
}

// Appends the recordings that together say n, in speaking order, and keeps what the list already
// holds. ending picks the sentence-final recordings, which the assertion limits to 0 to 60.
void VozidevUdevGameState::fillNumberAudioList(int n, std::vector<std::string>& list, bool ending)
{
    if (ending)
        Debug::assertion(n >= 0 && n <= 60, "number should be positive");
    else
        Debug::assertion(n >= 0, "number should be positive");
    // Comes before the general case because inflected() knows just the other recording of zero.
    if (n == 0 && britishEnglish(Player::country))
    {
        list.push_back(ZeroUK);
        return;
    }
    if (ending || n <= 99)
    {
        // Take 3 ends a sentence and take 2 stands inside one: 7 gives "V9BN_OT_07_3.ogg" at the
        // end and "V9BN_OT_07_2.ogg" elsewhere.
        list.push_back(inflected(n, ending ? 3 : 2));
        return;
    }
    // The thousands digit itself is not said.
    if (n >= 1000)
        list.push_back(OneThousand);
    // 1345 leaves 345 after the thousand and adds the files for 300, 40 and 05. For 1000 nothing
    // is left, and the thousand stands alone.
    n %= 1000;
    if (n / 100 > 0)
        list.push_back(hundreds(n / 100));
    const int rest = n % 100;
    // From 20 up the number is said as tens and ones, 45 as 40 and 05, while 1 to 19 have one
    // recording each.
    if (rest >= 20)
    {
        list.push_back(tens(rest / 10));
        if (rest % 10 > 0)
            list.push_back(ones(rest % 10));
    }
    else if (rest > 0)
        list.push_back(ones(rest));
}

// Pop-ups.

void VozidevUdevGameState::showAchievementWindow(std::string const& text, bool fromTop, AchievementWindow::Type type)
{
    NodePtr popUp(new Node());
    BadgePopUpControllerPtr controller(new BadgePopUpController());
    // Made with the first pop-up and dropped in exit(), so a screen without pop-ups carries no
    // extra layer.
    if (!popUpLayer)
    {
        popUpLayer.reset(new Node());
        popUpLayer->movePosition(tFixed(), tFixed(), tFixed(7.0));
        orthographicRoot->addChild(popUpLayer);
    }
    const tFixed x = Application::isHalvix() ? tFixed(275.5) : tFixed(115.5);
    // Both ways slide 68 units: from -63 to 5 for fromTop, otherwise from 254 to 186.
    controller->hiddenPos = Vector3<tFixed>(x, fromTop ? tFixed(-63.0) : tFixed(254.0), tFixed(2.0));
    controller->shownPos = Vector3<tFixed>(x, fromTop ? tFixed(5.0) : tFixed(186.0), tFixed(2.0));
    controller->doneEvent += PopUpDoneEvent::fromMethod(this, &VozidevUdevGameState::achievementWindowCallback);
    popUp->addController(controller);
    // Out of sight until its controller first places it.
    popUp->setPosition(controller->hiddenPos);

    // A badge gets two children, picture and title, and a level-up gets one. startPopUp() chooses
    // the sound by that count, so another child would change it.
    if (type == AchievementWindow::Badge)
    {
        popUp->addChild(pictureOrPlace(sceneSprite("shared/badge_pop_up.png")));
        TextPtr title(new Text(getDefaultFont(), 150, 34, ColorRGBA<unsigned char>(255, 255, 255, 0)));
        title->horizontalAlignment = 1;
        title->verticalAlignment = 1;
        title->setText(text);
        title->setPosition(tFixed(119.0), tFixed(23.0), tFixed(0.5));
        popUp->addChild(title);
    }
    else
        popUp->addChild(pictureOrPlace(sceneSprite("shared/LevelUpIcon.png")));

    // Pop-ups show one at a time: the first starts now, and later ones wait until
    // achievementWindowCallback() starts them. The front of the queue is the one showing.
    if (popUpQueue.empty())
        startPopUp(popUp);
    popUpQueue.push(popUp);
}

bool VozidevUdevGameState::isAchievementWindowVisible() const { return !popUpQueue.empty(); }

void VozidevUdevGameState::achievementWindowCallback(BadgePopUpController::BadgePopUpEventArgs const& args)
{
    // A value other than 0 does not mark the end of the pop-up, so the queue stays as it is.
    if (args.value != 0 || popUpQueue.empty())
        return;
    // Parked out of sight: on the tablet the lower parking place still reaches onto the
    // screen, so the finished pop-up is hidden too.
    popUpQueue.front()->cullMode = Spatial::CullHidden;
    popUpQueue.pop();
    if (!popUpQueue.empty())
        startPopUp(popUpQueue.front());
}

void VozidevUdevGameState::startPopUp(const NodePtr& popUp)
{
    // A waiting pop-up joins the scene here, when its turn comes.
    popUpLayer->addChild(popUp);
    // The pop-up's sole controller was added in showAchievementWindow(), so it has index 0.
    popUp->getController(0)->play();
    audioPlayer->playWav(popUp->getChildQuantity() == 2 ? BadgeSound : LevelUpSound, false);
}

// On-screen keys.

void VozidevUdevGameState::createHardwareEmulationButtons()
{
    for (const EmulationKey& key : Keys)
    {
        ButtonPtr button = createHardwareEmulationButton(key.tag);
        if (!button)
            continue;
        orthographicRoot->addChild(button);
        emulationButtons.push_back(button);
        // Keys outside the mask are made but hidden, so that setHardwareButtons() can show them
        // later without loading pictures.
        if ((hardwareButtonMask & std::uint32_t(key.tag)) == 0)
            button->cullMode = Spatial::CullHidden;
    }
}

ButtonPtr VozidevUdevGameState::createHardwareEmulationButton(int tag)
{
    // The keys' pictures are in the shared scene, which every screen registers on entry.
    for (const EmulationKey& key : Keys)
    {
        // A key made for the tablet alone is skipped on the handheld, and the function then ends
        // with a null button.
        if (key.tag != tag || (key.tabletOnly && !Application::isHalvix()))
            continue;
        ButtonPtr button = sceneButton(key.name, false);
        if (!button)
            return ButtonPtr();
        button->tag = key.tag;
        // A screenOffsetY of 26 gives a handheld offset of 10, counted twice: the back key's 230
        // becomes 250. Its x stays 0, because it does not follow the sideways offset.
        const tFixed offsetX = key.followsOffsetX ? handheldOffsetX + handheldOffsetX : tFixed();
        button->setPosition(offsetX + tFixed(key.x), handheldOffsetY + handheldOffsetY + tFixed(key.y), KeyDepth);
        button->releaseEvent +=
            UIBase::UIEvent::fromMethod(this, &VozidevUdevGameState::HardwareButtonReleasedCallback);
        return button;
    }
    return ButtonPtr();
}

void VozidevUdevGameState::setHardwareButtons(unsigned mask)
{
    // Stored first because showHardwareButtons() reads it. Before load() there are no keys to
    // show, and createHardwareEmulationButtons() then applies the mask.
    hardwareButtonMask = mask;
    showHardwareButtons(true);
}

void VozidevUdevGameState::showHardwareButtons(bool)
{
    // A key's tag is its mask bit; a bit whose key this device lacks finds nothing.
    for (const ButtonPtr& key : emulationButtons)
        if (hardwareButtonMask & std::uint32_t(key->tag))
            key->cullMode = Spatial::CullNever;
}

void VozidevUdevGameState::HardwareButtonReleasedCallback(UIEventArgs const& args)
{
    if (!args.sender)
        return;
    for (const EmulationKey& key : Keys)
    {
        // Matching by tag lets a button from outside the table act as a key: the one from
        // loadBackButton() has tag 1 and sends the home key.
        if (key.tag != args.sender->tag)
            continue;
        Tovarin::Quenta::tButtonData2 record = Tovarin::Quenta::tButtonData2();
        // buttonTransition stays 0, which keysPressed() reads as a press of every key in the
        // state, so the on-screen pause key pauses too.
        record.buttonState = key.keyBit;
        dispatchButtonEvent(record);
        return;
    }
}

// Pause picture.

void VozidevUdevGameState::addPauseOverlay()
{
    if (!Application::isHalvix())
        return;
    // The node is made even if its pictures are missing, so pausing then simply shows nothing.
    pauseOverlay.reset(new Node());
    if (SpritePtr picture = sceneSprite("shared/Pause.png"))
        pauseOverlay->addChild(picture);
    if (SpritePtr dim = sceneSprite("shared/BlackAlpha.png"))
    {
        dim->setScale(Vector3<tFixed>(tFixed(7.5), tFixed(4.25), tFixed(1.0)));
        dim->setPosition(tFixed(136.0), tFixed(240.0), BlackAlphaDepth);
        pauseOverlay->addChild(dim);
    }
    pauseOverlay->setPosition(tFixed(), tFixed(), pauseOverlayDepth);
    pauseOverlay->cullMode = Spatial::CullHidden;
    orthographicRoot->addChild(pauseOverlay);
}

void VozidevUdevGameState::pauseGame()
{
    // Noted even without an overlay; resume() clears it again.
    pauseOverlayShown = true;
    if (pauseOverlay)
        pauseOverlay->cullMode = Spatial::CullNever;
}

// Pictures.

SpritePtr VozidevUdevGameState::sceneSprite(const std::string& name)
{
    if (!sceneManager.spriteManager.hasSprite(name))
    {
        // Known from the metadata, so its atlas is what is missing: named once, as the file.
        if (const SpriteInfo* known = sceneManager.spriteManager.findSpriteInfo(name))
            reportMissing("atlas picture", "images/" + known->textureName);
        // The picture is reported as well as its atlas, so a missing atlas gives one line for the
        // file and one for each picture asked for.
        reportMissing("picture", name);
        return SpritePtr();
    }
    return sceneManager.spriteManager.getSprite(name, PixelFormat::RGBA4444, false);
}

CharacterPtr VozidevUdevGameState::sceneCharacter(const std::string& name, bool flip)
{
    if (sceneManager.characterInfos.count(name) == 0)
    {
        reportMissing("character", name);
        return CharacterPtr();
    }
    return sceneManager.getCharacter(name, flip);
}

SpritePtr VozidevUdevGameState::addSceneSprite(const std::string& name, const boost::shared_ptr<Node>& parent)
{
    // Null means the title lacks the picture and nothing was added, so callers have to test the
    // result before using it.
    SpritePtr sprite = sceneSprite(name);
    if (sprite)
        parent->addChild(sprite);
    return sprite;
}

CharacterPtr VozidevUdevGameState::startedCharacter(const std::string& name, const std::string& idle,
                                                    CharacterControllerPtr& controller, bool playing)
{
    CharacterPtr character = sceneCharacter(name, false);
    if (!character)
        return character;
    // Reached when the character exists; otherwise the caller's controller is left as it was.
    controller = boost::make_shared<CharacterController>();
    character->addController(controller);
    // Without an idle animation the controller is attached but not started, even if playing is
    // true.
    if (idle.empty())
        return character;
    controller->setIdleAnimation(idle);
    if (playing)
        controller->play();
    return character;
}

bool VozidevUdevGameState::addTitleScene(const std::string& scene)
{
    std::ifstream stream;
    std::string path;
    // Opened just to learn whether the scene exists, so that addSceneInfo() is not called for one
    // the title lacks.
    if (!sceneManager.spriteManager.openMetadata(scene + ".tex", stream, path))
    {
        Debug::write("Scene " + scene + " is not in the title: its pictures are left out", DebugLevel::Warning);
        return false;
    }
    stream.close();
    sceneManager.addSceneInfo(scene);
    return true;
}

ButtonPtr VozidevUdevGameState::sceneButton(const std::string& baseName, bool withHighlight)
{
    // Both pictures are looked up before the test, so if both are missing, both are reported.
    SpritePtr up = sceneSprite(baseName + "_up.png");
    SpritePtr down = sceneSprite(baseName + "_down.png");
    if (!up || !down)
        return ButtonPtr();
    // A missing highlight only leaves the button without one.
    SpritePtr highlight = withHighlight ? sceneSprite(baseName + "_hi.png") : SpritePtr();
    ButtonPtr button(new Button(up, down, highlight));
    button->setName(baseName); // what a script's tap calls it
    return button;
}

ButtonPtr VozidevUdevGameState::loadBackButton(const std::string& kidName, tFixed depth)
{
    // The pictures come from the shared scene, so it is registered before they are looked up.
    sceneManager.addSceneInfo("shared");
    SpritePtr released = sceneSprite("shared/" + kidName + "_Back_default.png");
    SpritePtr pressed = sceneSprite("shared/" + kidName + "_Back_press.png");
    if (!released || !pressed)
        return ButtonPtr();
    ButtonPtr back(new Button(released, pressed, SpatialPtr()));
    // Tag 1 is the back key's tag in Keys, which makes HardwareButtonReleasedCallback() send the
    // home key for this button.
    back->tag = 1;
    back->setPosition(tFixed(5), tFixed(Application::getScreenHeight() - 46), depth);
    back->releaseEvent += UIBase::UIEvent::fromMethod(this, &VozidevUdevGameState::HardwareButtonReleasedCallback);
    orthographicRoot->addChild(back);
    return back;
}

} // namespace Vandrel
