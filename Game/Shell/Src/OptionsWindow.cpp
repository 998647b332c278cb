/*
 * Runs the options window, which shows one of three things: the choices, the credits or the
 * question about erasing the game. A choice first speaks its line through speakChoice(), with
 * input locked and choicePending set, and the line's callback then switches the view. The flags
 * dialogShown and creditsShown tell close(), update() and the key handler which view is up. Each
 * view points the shared UI manager at its own container and tour handler, so every way back to
 * the choices has to restore them.
 */
#include "Vandrel/Shell/OptionsWindow.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/Shell/MainMenuState.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/UIManager.h"

namespace Vandrel
{

namespace
{

typedef AudioPlayer::AudioEvent AudioEvent;

const char* const Welcome = "KVB_BN_0700.ogg";
const char* const EraseLine = "KVB_BN_0791.ogg";
const char* const CreditsLine = "KVB_BN_0792.ogg";
const char* const QuestionLine = "KVB_BN_0793.ogg";
const char* const Limit = "h_WIXL_LimitSfx_6.ogg";
const char* const CreditsPicture = "menu/credits_text.png";

using Tovarin::Quenta::kButtonHint;
const unsigned PauseKey = 0x400;
// Every key but the second close key (0x20) and the high bits.
const unsigned DialogWrongKeys = 0xDF;
// The choices are walked with 0x1 and 0x2; select, home and hint have their own uses.
const unsigned ChoicesWrongKeys = 0xCC;
// The same two bits are the next and previous masks set in useChoices().
const unsigned ChoiceKeys = 0x1 | 0x2;
const int HelpTag = 4;
const int PauseTag = 8;

// The credits climb from the start to the end height, then rest a second.
const tFixed CreditsClimb(OptionsWindow::CreditsEndY - OptionsWindow::CreditsStartY);
const unsigned CreditsRestMs = 1000;
const float CreditsSpeed = 20.0f; // units a second
// The credits' centre, across the tablet's screen.
const int CreditsCentreX = 240;

} // namespace

OptionsWindow::OptionsWindow(MainMenuState* mainMenu)
    : MenuWindow(mainMenu), dialogShown(false), creditsShown(false), dialogIntroRunning(false), choicePending(false),
      creditsPause(0)
{
}

OptionsWindow::~OptionsWindow() = default;

// attach() must come first, because it creates the uiScene that everything below is added to. The
// frame hangs beside uiScene and not in it, so the question can hide it on its own.
void OptionsWindow::load(VozidevUdevPlayer* player, SceneManager& scenes, UIManager* uiManager,
                         AudioPlayer* audioPlayer)
{
    attach(player, uiManager, audioPlayer);
    // The shared pop-up is laid out on the tablet's screen.
    frame = mainMenu->sceneSprite("shared/popup.png");
    if (frame)
    {
        shift(*frame, tFixed(), tFixed(), tFixed(-0.5));
        addChild(frame);
    }
    addChild(uiScene);
    loadButtons(scenes);
}

void OptionsWindow::loadButtons(SceneManager& scenes)
{
    optionsContainer.reset(new UIContainer(0));
    title = addPicture(*uiScene, "menu/options_title.png", tFixed(-0.25));

    // The row order is the order in the container: erasing is index 0 and credits index 1, the
    // number the credits code passes to setHighlight().
    const struct
    {
        const char* picture;
        const char* line;
        ButtonPtr OptionsWindow::*button;
        void (OptionsWindow::*release)(UIEventArgs const&);
    } choices[] = {
        {"menu/options_erase_game", EraseLine, &OptionsWindow::eraseGameButton, &OptionsWindow::eraseGamePressCallback},
        {"menu/options_credits", CreditsLine, &OptionsWindow::creditsButton, &OptionsWindow::creditsPressCallback},
    };
    for (const auto& choice : choices)
    {
        ButtonPtr button = mainMenu->sceneButton(choice.picture, true);
        // A choice whose pictures the title lacks still holds its place in the container.
        if (!button)
            button.reset(new Button(SpatialPtr(), SpatialPtr(), SpatialPtr()));
        // Used by the tour and also by processButtonEvent(), which speaks it when the handheld's
        // keys move the highlight.
        button->instructionSpeech = choice.line;
        button->setPosition(tFixed(), tFixed(), tFixed(-0.25));
        uiScene->addChild(button);
        optionsContainer->addUI(button);
        button->pressEvent += UIBase::UIEvent::fromMethod(this, &OptionsWindow::menuPressCallback);
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, choice.release);
        this->*choice.button = button;
    }

    // Background at 0.2, text at 0.22 while it climbs and masks at 0.25, so the text slides over
    // the one and under the others.
    creditsBackground = addPicture(*uiScene, "menu/credits_bg.png", tFixed(0.2));
    TexturePtr texture;
    if (scenes.spriteManager.hasImage(CreditsPicture))
        texture = scenes.spriteManager.getTexture(CreditsPicture);
    else
        Debug::write(std::string("The title has no picture \"") + CreditsPicture + "\": the credits show nothing\n",
                     DebugLevel::Warning);
    // Without a texture an empty billboard is made, because placeCredits() uses creditsText
    // without a null check.
    creditsText.reset(texture ? new TiledBillboard(texture, 512) : new TiledBillboard());
    // Only a parking place: showCredits() moves the text to its start height before it is seen.
    placeCredits(-1063, tFixed(0.22));
    uiScene->addChild(creditsText);
    creditsMask = addPicture(*uiScene, "menu/credits_mask.png", tFixed(0.25));
    creditsMask2 = addPicture(*uiScene, "menu/credits_mask2.png", tFixed(0.25));
    showCreditsParts(false);

    newGameDialog.reset(new DialogBox(DialogBoxType::NewGame, scenes));
    // These are the words newGameCallbackPt2() has the tour speak once the question has been
    // asked.
    newGameDialog->noButton->instructionSpeech = "KVB_BN_0794.ogg";
    newGameDialog->yesButton->instructionSpeech = "KVB_BN_0795.ogg";
    newGameDialog->closedEvent +=
        Event<void, DialogEventArgs const&>::fromMethod(this, &OptionsWindow::newGameDialogCloseCallback);
    newGameDialog->cullMode = CullHidden;
    place(*newGameDialog, tFixed(), tFixed(), tFixed(1.5));
    addChild(newGameDialog);

    if (Application::isHalvix())
    {
        // The question is the touch scene while it is up: it carries a pause key of its own.
        dialogPauseButton = addKey(*newGameDialog, PauseTag);
        // Set directly, without place(): the dialog it hangs on was already moved by the margin,
        // so taking it off again would shift the key twice.
        if (dialogPauseButton)
            dialogPauseButton->setPosition(tFixed(430), tFixed(120), tFixed(0.8));
        helpButton = addKey(*uiScene, HelpTag);
        if (helpButton)
            place(*helpButton, tFixed(430), tFixed(222), tFixed(0.8));
        pauseButton = addKey(*uiScene, PauseTag);
        if (pauseButton)
            place(*pauseButton, tFixed(430), tFixed(120), tFixed(0.8));
    }

    backButton = addBackButton("menu/back_button", tFixed(327.0), tFixed(186.0), tFixed(1.0));
}

// Any tag but HelpTag gets the pause pictures. If either picture is missing the key is not made
// and null comes back, which the callers check before placing it.
ButtonPtr OptionsWindow::addKey(Node& parent, int tag)
{
    const char* const names[][2] = {{"shared/help_up.png", "shared/help_down.png"},
                                    {"shared/pause_up.png", "shared/pause_down.png"}};
    const char* const* name = tag == HelpTag ? names[0] : names[1];
    SpritePtr up = mainMenu->sceneSprite(name[0]);
    SpritePtr down = mainMenu->sceneSprite(name[1]);
    if (!up || !down)
        return ButtonPtr();
    ButtonPtr key(new Button(up, down, SpatialPtr()));
    key->tag = tag;
    key->releaseEvent += UIBase::UIEvent::fromMethod(this, &OptionsWindow::hardwareButtonReleasedCallback);
    parent.addChild(key);
    return key;
}

// Across, 240 less the margin of 80 gives 160, the middle of the menu's 320 units.
void OptionsWindow::placeCredits(int y, tFixed z) { place(*creditsText, tFixed(CreditsCentreX), tFixed(y), z); }

// takeInput() saves the menu's touch scene before putting this window's in its place. After that
// the containers, masks and tour handler are taken over from the menu, which gets them back
// through windowClosed().
void OptionsWindow::open()
{
    audioPlayer->playSpeech(Welcome, AudioEvent::fromMethod(this, &OptionsWindow::instructionsAudioCallback));
    takeInput();
    choicePending = false;
    useChoices();
    bindTour(&OptionsWindow::instructionsCallback);
}

// Here 2 and 1 walk the choices, where the menu uses 4 and 8. It is called on opening and each
// time the question gives way to the choices.
void OptionsWindow::useChoices()
{
    uiManager->setActiveHighlightContainer(optionsContainer);
    uiManager->setActiveInstructionContainer(optionsContainer);
    uiManager->nextMask = 2;
    uiManager->prevMask = 1;
    uiManager->selectMask = 16;
    uiManager->setHighlight(0);
}

// Clears the event before binding, so one handler answers the tour at a time and repeated calls do
// not stack up.
void OptionsWindow::bindTour(void (OptionsWindow::*handler)(InstructionsEventArgs const&))
{
    uiManager->instructionsEvent.clear();
    uiManager->instructionsEvent += Event<void, InstructionsEventArgs const&>::fromMethod(this, handler);
}

// Steps back one level at a time: from the question or the credits to the choices, and from the
// choices to the menu. isOpen() can thus still be true afterwards.
void OptionsWindow::close()
{
    // While a lead-in plays, its callback is still going to open the credits or the question, so
    // closing has to wait until that has run.
    if (choicePending || !isOpen())
        return;
    uiManager->stopInstructions();
    // Follows the stopping of the tour because the Stopped handler for the choices starts the
    // welcome line, which would otherwise play on after closing.
    audioPlayer->stopSpeech();
    audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    if (dialogShown)
    {
        // Back out of the question; the window stays open.
        audioPlayer->stopSpeech();
        uiManager->setActiveUIScene(uiScene, true);
        newGameDialog->cullMode = CullHidden;
        dialogShown = false;
        showChoices(true);
        show(frame, true);
        useChoices();
        bindTour(&OptionsWindow::instructionsCallback);
        uiManager->touchEnabled = true;
        uiManager->buttonsEnabled = true;
    }
    else if (creditsShown)
        hideCredits();
    else
        giveInputBack();
}

// The back button is not among these parts; showCredits() and hideCredits() switch it themselves,
// and the question leaves it as it is.
void OptionsWindow::showChoices(bool shown)
{
    for (const SpatialPtr& part :
         {SpatialPtr(title), SpatialPtr(eraseGameButton), SpatialPtr(creditsButton), SpatialPtr(helpButton)})
        show(part, shown);
}

void OptionsWindow::showCreditsParts(bool shown)
{
    for (const SpatialPtr& part :
         {SpatialPtr(creditsText), SpatialPtr(creditsBackground), SpatialPtr(creditsMask), SpatialPtr(creditsMask2)})
        show(part, shown);
}

// The handler must deal with both outcomes: Finished moves on to the next view, Stopped calls
// leadInStopped(). If neither cleared choicePending, the window would refuse its keys and close()
// from then on.
void OptionsWindow::speakChoice(const char* line, void (OptionsWindow::*handler)(AudioEventArgs const&))
{
    // Done before the line and the locks, since the tour's Stopped handler would start the welcome
    // line over the choice.
    uiManager->stopInstructions();
    audioPlayer->playSpeechList({"h_SX_SelectSfx_6.ogg", "quarter_second_silence.ogg", line},
                                AudioEvent::fromMethod(this, handler));
    uiManager->touchEnabled = false;
    uiManager->buttonsEnabled = false;
    choicePending = true;
}

// Releases the locks set by speakChoice() when the line was cut short. The window stays on the
// choices.
void OptionsWindow::leadInStopped()
{
    choicePending = false;
    uiManager->touchEnabled = true;
    uiManager->buttonsEnabled = true;
}

// Credits.

void OptionsWindow::creditsPressCallback(UIEventArgs const&)
{
    speakChoice(CreditsLine, &OptionsWindow::creditsPressAudioCallback);
    uiManager->setHighlight(1);
}

void OptionsWindow::creditsPressAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        showCredits();
    else if (args.status == AudioEventArgs::Stopped)
        leadInStopped();
}

// Starts the roll from the bottom of its path. It is called on choosing the credits and again by
// update() for each new round, so everything in it must bear repeating.
void OptionsWindow::showCredits()
{
    creditsShown = true;
    creditsScroll = tFixed();
    showChoices(false);
    show(backButton, false);
    showCreditsParts(true);
    uiManager->touchEnabled = true;
    // The UI manager's key handling is off so that select cannot press a hidden choice; close keys
    // still arrive through the main menu.
    uiManager->buttonsEnabled = false;
    choicePending = false;
    placeCredits(CreditsStartY, tFixed(0.25));
}

void OptionsWindow::update(unsigned ms)
{
    // Shared by every options window of the run, as the game's clock is.
    static unsigned last_app_time = 0;
    if (creditsShown)
    {
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        const unsigned elapsed = ms - last_app_time;
        if (creditsScroll < CreditsClimb)
        {
            // Time becomes a raw step with 16 fraction bits: 16 ms at 20 units a second is 0.32
            // units, or 20971 raw.
            const float step = float(elapsed) / 1000.0f * CreditsSpeed * 65536.0f;
            // Added in 64 bits, so a very long gap between updates cannot overflow before the next
            // line limits it to the full climb.
            const std::int64_t climbed = std::int64_t(creditsScroll.raw()) + std::int64_t(step);
            creditsScroll = climbed >= CreditsClimb.raw() ? CreditsClimb : tFixed::fromRaw(std::int32_t(climbed));
            // The height is cut to whole units, so the text moves up one unit about every 50 ms
            // while creditsScroll keeps the fractions.
            placeCredits(int(creditsScroll) + CreditsStartY, tFixed(0.22));
        }
        else
        {
            // Counts only at the top. The test is strictly greater: with 16 ms updates, 62 of them
            // give 992 and the 63rd gives 1008, which starts the next round.
            creditsPause += elapsed;
            if (creditsPause > CreditsRestMs)
            {
                showCredits();
                creditsPause = 0;
            }
        }
    }
    // Kept up to date outside the credits too; otherwise their first step would cover all the time
    // spent on the choices.
    last_app_time = ms;
}

// The way back from the credits. The container, masks and tour handler were not changed for them,
// so only visibility, flags and the highlight need restoring.
void OptionsWindow::hideCredits()
{
    creditsShown = false;
    showChoices(true);
    show(backButton, true);
    showCreditsParts(false);
    uiManager->touchEnabled = true;
    uiManager->buttonsEnabled = true;
    choicePending = false;
    uiManager->setHighlight(1);
}

// Erasing the game.

void OptionsWindow::eraseGamePressCallback(UIEventArgs const&)
{
    speakChoice(EraseLine, &OptionsWindow::newGameDialogOpenCallback);
}

// Puts the question up once the lead-in has finished. Input stays off while the question is spoken
// and its tour runs; dialogIntroEnded() turns it on again.
void OptionsWindow::newGameDialogOpenCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Stopped)
    {
        leadInStopped();
        return;
    }
    if (args.status != AudioEventArgs::Finished)
        return;
    // The question shows its own pop-up in place of the window's.
    showChoices(false);
    show(frame, false);
    choicePending = false;
    dialogIntroRunning = true;
    dialogShown = true;
    audioPlayer->playSpeech(QuestionLine, AudioEvent::fromMethod(this, &OptionsWindow::newGameCallbackPt2));
    uiManager->touchEnabled = false;
    uiManager->buttonsEnabled = false;
    newGameDialog->setAsActive(*uiManager, false);
    // Replaces the choices' handler, which would answer the end of the question's tour with the
    // welcome line.
    bindTour(&OptionsWindow::newGameCallbackPt3);
}

// The introduction has two parts, speech and then tour. If the speech is stopped the tour is not
// started, so the introduction has to be ended here; otherwise newGameCallbackPt3() ends it.
void OptionsWindow::newGameCallbackPt2(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Stopped)
        dialogIntroEnded();
    else if (args.status == AudioEventArgs::Finished)
    {
        // The question's tour says the yes and no buttons in turn.
        uiManager->setActiveInstructionContainer(newGameDialog->container);
        uiManager->startInstructions();
    }
}

void OptionsWindow::newGameCallbackPt3(InstructionsEventArgs const& args)
{
    if (args.state == InstructionsEventArgs::Stopped)
        dialogIntroEnded();
}

// Reached from either part of the introduction. Setting current to -1 leaves no button selected,
// and clearing dialogIntroRunning lets the hint key ask the question again.
void OptionsWindow::dialogIntroEnded()
{
    if (uiManager->highlightContainer)
        uiManager->highlightContainer->current = -1;
    uiManager->touchEnabled = true;
    uiManager->buttonsEnabled = true;
    dialogIntroRunning = false;
}

// Both answers and any other result end in the same restoring steps below, which match those in
// close() for leaving the question.
void OptionsWindow::newGameDialogCloseCallback(DialogEventArgs const& args)
{
    if (args.result == DialogEventArgs::Yes)
    {
        audioPlayer->playSpeechList({"h_SX_SelectSfx_6.ogg", "quarter_second_silence.ogg", "KVB_BN_0797.ogg"});
        // Reset comes before save, so that what is stored is the emptied game; the menu is told
        // after both.
        player->reset();
        player->save();
        uiManager->setActiveUIScene(uiScene, true);
        mainMenu->eraseGame();
    }
    else if (args.result == DialogEventArgs::No)
    {
        audioPlayer->playSpeechList({"h_SX_SelectSfx_6.ogg", "quarter_second_silence.ogg", "KVB_BN_0796.ogg"});
        uiManager->setActiveUIScene(uiScene, true);
    }
    else
        // Any other answer only gives the choices back, touch scene included.
        uiManager->setActiveUIScene(uiScene, true);
    dialogShown = false;
    bindTour(&OptionsWindow::instructionsCallback);
    useChoices();
    showChoices(true);
    show(frame, true);
    // The question's touch stays with the choices it gives back.
    uiManager->touchEnabled = true;
    uiManager->buttonsEnabled = true;
}

// Tour and keys.

void OptionsWindow::menuPressCallback(UIEventArgs const&) { uiManager->setHighlight(-1); }

// When the tour over the choices stops, the welcome is repeated, and its end puts the highlight on
// the first choice.
void OptionsWindow::instructionsCallback(InstructionsEventArgs const& args)
{
    if (args.state == InstructionsEventArgs::Stopped)
        audioPlayer->playSpeech(Welcome, AudioEvent::fromMethod(this, &OptionsWindow::instructionsAudioCallback));
}

void OptionsWindow::instructionsAudioCallback(AudioEventArgs const& args)
{
    if (args.status == AudioEventArgs::Finished)
        uiManager->setHighlight(0);
}

// Called by the main menu after the base handling and after any closing. The view decides what a
// key means, so the flags are tested first: a pending choice swallows every key, then come the
// question, the credits and the choices.
void OptionsWindow::processButtonEvent(Tovarin::Quenta::tButtonData2 const& event)
{
    const unsigned mask = event.buttonState;
    if (choicePending)
        return;
    if (dialogShown)
    {
        if (mask & kButtonHint)
        {
            if (dialogIntroRunning)
                playPressEffect(*audioPlayer, BaseAudio::LimitReached);
            else
            {
                mainMenu->helpKey();
                // Asks the question from the start with the same locks and callbacks as
                // newGameDialogOpenCallback(). A hint during this introduction gets only the limit
                // effect, so it cannot be restarted halfway.
                dialogIntroRunning = true;
                audioPlayer->playSpeech(QuestionLine, AudioEvent::fromMethod(this, &OptionsWindow::newGameCallbackPt2));
                uiManager->touchEnabled = false;
                uiManager->buttonsEnabled = false;
                bindTour(&OptionsWindow::newGameCallbackPt3);
            }
        }
        else if (mask & PauseKey)
            // One pause however many keys ask for it.
            Application::theApplication->Suspend();
        // The question is answered by touch only.
        if (mask & DialogWrongKeys)
            mainMenu->wrongKey();
    }
    else if (creditsShown)
    {
        if (mask & kButtonHint)
            playPressEffect(*audioPlayer, BaseAudio::LimitReached);
        else if (mask & DialogWrongKeys)
            mainMenu->wrongKey();
    }
    else if (mask & kButtonHint)
    {
        mainMenu->helpKey();
        uiManager->setHighlight(0);
        uiManager->startInstructions();
    }
    else if (mask & ChoicesWrongKeys)
        mainMenu->wrongKey();
    else if (mask & ChoiceKeys)
    {
        // On the tablet the direction keys are kept from the base handling, so no highlight has
        // moved and the limit effect is the whole answer.
        if (Application::isHalvix())
            audioPlayer->playSfx(Limit, nullptr, kEffectVolume, false);
        else if (!uiManager->instructionsRunning)
        {
            // The base handling has just moved the highlight: say where it is now.
            UIBasePtr current =
                uiManager->highlightContainer ? uiManager->highlightContainer->getCurrent() : UIBasePtr();
            // With no choice highlighted there is nothing to say. Otherwise, pressing 0x2 on
            // erasing, index 0, moves to credits, index 1, and speaks KVB_BN_0792.ogg.
            if (current)
                audioPlayer->playSpeechList(
                    {"h_SX_SelectSfx_6.ogg", "quarter_second_silence.ogg", current->instructionSpeech});
        }
    }
}

void OptionsWindow::hardwareButtonReleasedCallback(UIEventArgs const& args)
{
    if (!args.sender)
        return;
    if (args.sender->tag == HelpTag)
    {
        // The record starts zeroed and gets only the hint bit, so a touch on the help key runs
        // through the same view checks as the real key.
        Tovarin::Quenta::tButtonData2 record = Tovarin::Quenta::tButtonData2();
        record.buttonState = kButtonHint;
        processButtonEvent(record);
    }
    else if (args.sender->tag == PauseTag)
        // The pause key pauses whatever the window shows.
        Application::theApplication->Suspend();
}

} // namespace Vandrel
