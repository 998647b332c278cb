/*
 * Runs a menu window of icons in a grid of three columns and three rows, which scrolls a column at
 * a time and speaks about the icon released. A derived window gives the look and supplies the
 * pictures, the arrows and the spoken lines. load must come before open, since it attaches the
 * player and the audio and builds the icons. From then on firstVisible, the index of the icon in
 * the top left slot, is the paging state: the scroll methods move it by 3, and layOutPage makes
 * the icons match.
 */
#include "Vandrel/Shell/IconGridWindow.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/UI/UIManager.h"

namespace Vandrel
{

namespace
{

// The grid's slots, column by column, y counted downwards from the window's top.
struct Slot
{
    double x;
    double y;
};
const Slot Slots[IconGridWindow::PageSize] = {
    {162.0, 100.0}, {162.0, 153.0}, {162.0, 206.0}, {222.0, 100.0}, {222.0, 153.0},
    {222.0, 206.0}, {282.0, 100.0}, {282.0, 153.0}, {282.0, 206.0},
};

const char* const Click = "h_SX_SelectSfx_6.ogg";
const int HelpKeyTag = 2;
using Tovarin::Quenta::kButtonHint;

} // namespace

IconGridWindow::IconGridWindow(MainMenuState* mainMenu, tFixed offsetX, tFixed offsetY, const Look& look)
    : MenuWindow(mainMenu), firstVisible(0), offsetX(offsetX), offsetY(offsetY), look(look)
{
}

IconGridWindow::~IconGridWindow() = default;

void IconGridWindow::placeInSlot(Spatial& spatial, int slot, tFixed z)
{
    // Turns the table's downward y into the scene's upward one: slot 1, at (162, 153), is placed
    // at x 148 and y 81.
    place(spatial, tFixed(Slots[slot].x - 14.0), tFixed(234.0 - Slots[slot].y), z);
}

void IconGridWindow::load(VozidevUdevPlayer* player, SceneManager& sceneManager, UIManager* uiManager,
                          AudioPlayer* audioPlayer)
{
    // The player must be attached before loadButtons, where a derived window may ask it which
    // picture an icon gets. The scene is added before any sprite is taken from it.
    attach(player, uiManager, audioPlayer);
    sceneManager.addSceneInfo(look.scene);
    addPicture(*this, look.background, tFixed(0.5));
    addPicture(*this, look.title, tFixed(0.5));
    addChild(uiScene);
    loadButtons(sceneManager);
    createHardwareEmulationButtons(sceneManager);
}

void IconGridWindow::loadButtons(SceneManager&)
{
    iconContainer.reset(new UIContainer(0));
    for (int index = 0; index < look.iconCount; ++index)
    {
        // An icon whose pictures the title lacks still holds its place, so the indices,
        // the keys and the pages keep their order.
        ButtonPtr icon(new Button(mainMenu->sceneSprite(look.frameUp), mainMenu->sceneSprite(look.frameDown),
                                  mainMenu->sceneSprite(look.frameHighlight)));
        if (SpritePtr picture = mainMenu->sceneSprite(pictureName(index)))
            icon->addChild(picture);
        uiScene->addChild(icon);
        // Icons enter the container in index order, because speakIcon passes the same index to
        // setHighlight.
        iconContainer->addUI(icon);
        addButtonListeners(icon, index);
        icons.push_back(icon);
        addBesideIcon(index);
        if (index < PageSize)
            placeInSlot(*icon, index, tFixed(0.5));
        else
            icon->cullMode = CullHidden;
    }
    loadArrows();
    backButton = addBackButton(look.backButton, tFixed(358.0), tFixed(199.0), tFixed(1.0));
}

void IconGridWindow::addButtonListeners(ButtonPtr icon, const int& index)
{
    icon->pressEvent += UIBase::UIEvent::fromMethod(this, &IconGridWindow::menuPressCallback);
    // All icons share the same handlers, which tell them apart by this tag alone.
    icon->tag = index;
    icon->releaseEvent += UIBase::UIEvent::fromMethod(this, &IconGridWindow::playIconReleasedCallback);
    icon->rollOffEvent += UIBase::UIEvent::fromMethod(this, &IconGridWindow::playIconRolloffCallback);
}

void IconGridWindow::createHardwareEmulationButtons(SceneManager& sceneManager)
{
    // On other platforms helpButton stays null, so open tests it before use.
    if (!Application::isHalvix())
        return;
    sceneManager.addSceneInfo("shared");
    SpritePtr up = mainMenu->sceneSprite("shared/help_up.png");
    SpritePtr down = mainMenu->sceneSprite("shared/help_down.png");
    if (!up || !down)
        return;
    helpButton.reset(new Button(up, down, SpatialPtr()));
    helpButton->tag = HelpKeyTag;
    shift(*helpButton, offsetX + offsetX + tFixed(430.0), offsetY + offsetY + tFixed(222.0), tFixed(0.5));
    helpButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &IconGridWindow::HardwareButtonReleasedCallback);
    // Stays hidden until open is called with showHelp.
    helpButton->cullMode = CullHidden;
    uiScene->addChild(helpButton);
}

void IconGridWindow::open(bool showHelp)
{
    // A reference, so that clearing it below changes the derived window's own flag and the
    // introduction is not repeated.
    bool& first = firstActivation();
    if (first)
    {
        // The rewind at the end of open stops speech whenever it scrolls. It cannot cut off this
        // introduction, as firstVisible is still 0 before the window has first been opened.
        audioPlayer->playSpeechList({look.introduction});
        first = false;
    }
    takeInput();
    uiManager->setActiveHighlightContainer(iconContainer);
    if (showHelp && Application::isHalvix() && helpButton)
        helpButton->cullMode = CullNever;
    // Every opening starts on the first page, silently.
    while (firstVisible > 0)
        scrollLeft(false);
}

void IconGridWindow::close()
{
    // Closing twice would hand the menu an empty scene and switch its touch off.
    if (!isOpen())
        return;
    audioPlayer->stopSpeech();
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    giveInputBack();
}

// One step back is one column, since the slots run down the columns: from 6 to 3, icons 3 to 11
// are shown. At 0 nothing moves. Speech is stopped first in either case, so that the click is not
// stopped with it.
void IconGridWindow::scrollLeft(bool withSound)
{
    audioPlayer->stopSpeech();
    if (firstVisible > 0)
    {
        if (withSound)
            audioPlayer->playSpeech(Click);
        firstVisible -= 3;
        layOutPage();
    }
    else if (withSound)
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    showArrows(true);
}

void IconGridWindow::scrollRight()
{
    audioPlayer->stopSpeech();
    // Without a next page firstVisible stays put and only the limit sound is heard; the arrows are
    // brought up to date even so.
    if (!hasNextPage())
        playPressEffect(*audioPlayer, BaseAudio::LimitReached);
    else
    {
        audioPlayer->playSpeech(Click);
        firstVisible += 3;
        layOutPage();
    }
    showArrows(false);
}

void IconGridWindow::layOutPage()
{
    int slot = 0;
    for (int index = 0; index < look.iconCount; ++index)
    {
        if (index < firstVisible || index >= firstVisible + PageSize)
        {
            icons[index]->cullMode = CullHidden;
            continue;
        }
        // `slot` counts only the icons shown. With 20 icons and firstVisible 12, icons 12 to 19
        // fill slots 0 to 7 and the last slot stays empty.
        placeInSlot(*icons[index], slot++, tFixed(1.0));
        icons[index]->cullMode = CullNever;
    }
}

void IconGridWindow::speakIcon(int index, const std::string& line, const std::string& ending)
{
    // The click and the pauses belong to the same list as the lines, which keeps them in order and
    // lets one stopSpeech end them all.
    const std::vector<std::string> list = {Click, "quarter_second_silence.ogg", line, "quarter_second_silence.ogg",
                                           ending};
    uiManager->setHighlight(index);
    audioPlayer->playSpeechList(list);
}

// Clears the highlight while an icon is pressed; speakIcon sets it again after the release.
void IconGridWindow::menuPressCallback(UIEventArgs const&) { uiManager->setHighlight(-1); }

void IconGridWindow::playIconReleasedCallback(UIEventArgs const& args)
{
    if (args.sender)
        iconReleased(args.sender->tag);
}

// Rolling off an icon is what leads to iconRollover, with the index of the icon that was left.
void IconGridWindow::playIconRolloffCallback(UIEventArgs const& args)
{
    if (args.sender)
        iconRollover(args.sender->tag);
}

void IconGridWindow::arrowLeftPressCallback(UIEventArgs const&) { scrollLeft(true); }

void IconGridWindow::arrowRightPressCallback(UIEventArgs const&) { scrollRight(); }

void IconGridWindow::HardwareButtonReleasedCallback(UIEventArgs const& args)
{
    if (!args.sender || args.sender->tag != HelpKeyTag || !mainMenu)
        return;
    // Passes the on-screen help button off as the hint key: the menu receives the release as a
    // button event and handles it in processButtonEvent.
    Tovarin::Quenta::tButtonData2 record = Tovarin::Quenta::tButtonData2();
    record.buttonState = kButtonHint;
    mainMenu->processButtonEvent(record);
}

} // namespace Vandrel
