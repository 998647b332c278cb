#include "Vandrel/Store/ChangeItPopup.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"
#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Framework/ExitReason.h"
#include "Vandrel/Framework/FlashState.h"
#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Text.h"
#include "Vandrel/Shell/RoundEnd.h"
#include "Vandrel/Shell/ScreenBasics.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/Store/ChangeItProgress.h"

#include "CLogFile.h"
#include "CSystemData.h"
#include "LogDataSarvo.h"

namespace Vandrel
{

const char* const ChangeItPopup::icon_filenames[Pelmora_Character::Count] = {
    "change_it/icon_ali.png", "change_it/icon_cam.png", "change_it/icon_hap.png", "change_it/icon_ivy.png",
    "change_it/icon_obe.png", "change_it/icon_x.png",   "change_it/icon_yup.png", "change_it/icon_zoz.png",
    "change_it/icon_zad.png", "change_it/icon_rud.png"};
const tFixed ChangeItPopup::STYLUS_Z_OFFSET(-1.9);
const char* const ChangeItPopup::kAskedNote = "change question asked";
const char* const ChangeItPopup::kNextCoinNote = "change next coin";

namespace
{

const int kCoinCount = ChangeItLevels::kCoinCount;
// The order the coin stacks are built and laid in, as indexes of the coin bits: 20, 1,
// 5, 10 and 25 cents.
const int kStackOrder[kCoinCount] = {3, 0, 1, 2, 4};
// Per coin index (1, 5, 10, 20, 25 cents): the bank stack's x, its first coin's y and the
// rise from one coin to the next.
const int kBankX[kCoinCount] = {167, 185, 118, 170, 106};
const int kBankY[kCoinCount] = {108, 55, 133, 140, 53};
const int kRise[kCoinCount] = {9, 9, 8, 10, 10};
// Level 0 sublevel 1 has ten 1-cent coins: their stack starts lower.
const int kLowCentY = 78;
const int kChangeAreaX = 140;
const tFixed kCoinZ(-2.0);
const unsigned kBlinkMs = 250;
const int kSparkleCount = 9;
// The sparkles stand in three columns over the change area: moved this much further
// left, the middle column lies on the area's middle on both screens.
const int kSparkleShiftX = -111;
const int kSparkleX[kSparkleCount] = {40, 40, 40, 90, 90, 90, 140, 140, 140};
const int kSparkleY[kSparkleCount] = {50, -40, 0, 55, -45, 0, 52, -47, 0};
const int kSparkleFps[kSparkleCount] = {12, 12, 12, 15, 15, 15, 18, 18, 18};
const char* const kTutorialModule = "EnglishMathFactsTutorial.so";

std::string coinPicture(int index, bool hilite)
{
    return "change_it/" + std::to_string(ChangeItLevels::kCoinValues[index]) + "_cent" + (hilite ? "_hilite" : "") +
           ".png";
}

void addIf(const NodePtr& parent, const SpatialPtr& child)
{
    if (child)
        parent->addChild(child);
}

} // namespace

ChangeItPopup::ChangeItPopup()
    : storeTutorialRunning(nullptr), storeHost(nullptr), testHost(nullptr), pictures(nullptr), player(nullptr),
      kid(GameCharacter::Zoz), changeTotal(0), level(0), sublevel(0), wrongCount(0), firstTryCorrect(0),
      questionsAsked(0), coinCount(0), hintCount(0), promptBlinkEnd(0), afterHowToPlay(StateQuestion),
      customer(Pelmora_Character::Zoz), demonstration(stylusGuide), dragging(false)
{
    demonstration.ended += Event<void, Demonstration&>::fromMethod(this, &ChangeItPopup::HTPEnded);
}

ChangeItPopup::~ChangeItPopup() { activity.reset(); }

SpritePtr ChangeItPopup::iconOf(Pelmora_Character::Type character)
{
    SpritePtr icon = pictures->sceneSprite(icon_filenames[character]);
    if (icon)
        icon->movePosition(tFixed(333.0), tFixed(173.0), tFixed());
    return icon;
}

void ChangeItPopup::load(VozidevUdevGameState& host, GameCharacter::Type kidPlaying)
{
    pictures = &host;
    player = host.player;
    kid = kidPlaying;
    customer = Pelmora_Character::Zoz;
    changeTotal = firstTryCorrect = questionsAsked = 0;
    kit.reset(new ScreenKit(host.audioPlayer));
    kit->steps.setRows(rows());
    question.forgetAmounts();
    host.sceneManager.addSceneInfo("change_it");
    host.sceneManager.addSceneInfo("shared");

    // Laid out for the tablet's screen, centred on the handheld's.
    root.reset(new Node());
    root->setPosition(host.handheldOffsetX, host.handheldOffsetY, tFixed());
    addChild(root);
    coinLayer.reset(new Node());
    bankNodes.clear();
    for (int i = 0; i < kCoinCount; ++i)
        bankNodes.push_back(NodePtr(new Node()));
    root->addChild(coinLayer);

    if (SpritePtr backdrop = host.sceneSprite("shared/BlackAlpha.png"))
    {
        backdrop->setScale(Vector3<tFixed>(tFixed(7.5), tFixed(4.25), tFixed(1.0)));
        backdrop->setPosition(tFixed(240.0), tFixed(136.0), tFixed(-4.1));
        root->addChild(backdrop);
    }
    SpritePtr right = host.sceneSprite("change_it/change_game_bg_right.png");
    if (right)
    {
        dropTarget.reset(new IntersectingButton(right, SpatialPtr(), SpatialPtr(), SpatialPtr()));
        dropTarget->setName("change_area");
        changeHighlight = host.sceneSprite("change_it/change_game_highlight.png");
        if (changeHighlight)
        {
            changeHighlight->movePosition(tFixed(), tFixed(), tFixed(0.01));
            show(changeHighlight, false);
            dropTarget->addChild(changeHighlight);
        }
        dropTarget->movePosition(tFixed(), tFixed(), tFixed(-4.0));
        root->addChild(dropTarget);
    }
    if (SpritePtr left = host.sceneSprite("change_it/change_game_bg_left.png"))
    {
        bankBackground.reset(new IntersectingButton(left, SpatialPtr(), SpatialPtr(), SpatialPtr()));
        bankBackground->movePosition(tFixed(), tFixed(), tFixed(-4.0));
        root->addChild(bankBackground);
    }
    if (SpritePtr panel = host.sceneSprite("change_it/change_yellow_popup.png"))
    {
        panel->movePosition(tFixed(), tFixed(), tFixed(-3.0));
        root->addChild(panel);
    }

    const tFixed okX(Application::isHalvix() ? 353.0 : 338.0);
    SpritePtr check[4] = {host.sceneSprite("change_it/check_default.png"),
                          host.sceneSprite("change_it/check_press.png"), host.sceneSprite("change_it/check_hilite.png"),
                          host.sceneSprite("change_it/check_locked.png")};
    if (check[0] && check[1] && check[3])
    {
        okButton.reset(new Button(check[0], check[1], check[2]));
        okButton->setName("change_it/check");
        okButton->releaseEvent += UIBase::UIEvent::fromMethod(this, &ChangeItPopup::OkButtonReleasedCallback);
        okButtonLocked.reset(new Button(check[3], host.sceneSprite("change_it/check_locked.png"),
                                        host.sceneSprite("change_it/check_hilite.png")));
        okButtonLocked->setName("change_it/check_locked");
        for (const ButtonPtr& ok : {okButton, okButtonLocked})
        {
            ok->movePosition(okX, tFixed(15.0), tFixed(-1.95));
            root->addChild(ok);
        }
    }

    if (SpritePtr kidIcon = host.sceneSprite(icon_filenames[Pelmora_Character::Zoz + kid]))
    {
        // Faces the customer across the popup.
        kidIcon->flipTextureAboutVertical();
        kidIcon->movePosition(tFixed(40.0), tFixed(173.0), tFixed());
        root->addChild(kidIcon);
    }
    // The guide's node goes where the demonstration sends the stylus's picture.
    const SpritePtr stylus = host.sceneSprite("shared/stylus.png");
    if (stylus)
        stylus->setPosition(tFixed(), tFixed(), tFixed());
    stylusGuide.build(stylus, Vector3<tFixed>(), Vector3<tFixed>(tFixed(), tFixed(), STYLUS_Z_OFFSET), root);
    demoCoin = host.sceneSprite("change_it/1_cent.png");
    if (demoCoin)
    {
        demoCoin->movePosition(tFixed(167.0), tFixed(123.0), kCoinZ);
        show(demoCoin, false);
        root->addChild(demoCoin);
    }

    // Each blinker blinks a whole coin type of the bank until stopped.
    promptBlinker = endlessBlinker(kBlinkMs, BlinkController::EndShown);
    coinBlinkers.clear();
    for (int i = 0; i < kCoinCount; ++i)
    {
        coinBlinkers.push_back(endlessBlinker(kBlinkMs, BlinkController::EndShown));
        bankNodes[unsigned(i)]->addController(coinBlinkers.back());
    }

    customerIcon = iconOf(customer);
    addIf(root, customerIcon);

    sparkleControllers.clear();
    for (int i = 0; i < kSparkleCount; ++i)
    {
        CharacterPtr sparkle = host.sceneCharacter("sparkles", false);
        if (!sparkle)
            break; // reported once by the host; the outro goes without them
        boost::shared_ptr<CharacterController> controller(new CharacterController());
        sparkle->addController(controller);
        sparkle->movePosition(tFixed(kSparkleX[i] + kSparkleShiftX), tFixed(kSparkleY[i]), STYLUS_Z_OFFSET);
        controller->play();
        if (AnimatedSpritePtr play = sparkle->getAnimation("play"))
            if (AnimationControllerPtr frames = sparkle->getAnimationController(play))
                frames->setFramesPerSecond(kSparkleFps[i]);
        root->addChild(sparkle);
        sparkleControllers.push_back(controller);
    }

    AddHardwareButtons();
    cullMode = CullHidden;
}

void ChangeItPopup::AddHardwareButtons()
{
    keys.clear();
    if (!Application::isHalvix())
        return;
    struct Key
    {
        const char* name;
        int tag;
        double x;
        double y;
    };
    const Key tabletKeys[3] = {{"shared/help", 4, 430.0, 222.0},
                               {"shared/pause", 8, 430.0, 120.0},
                               {"shared/back", 1, 5.0, Application::getScreenHeight() - 46.0}};
    for (const Key& key : tabletKeys)
    {
        ButtonPtr button = pictures->sceneButton(key.name, false);
        if (!button)
            continue;
        button->tag = key.tag;
        button->releaseEvent += UIBase::UIEvent::fromMethod(this, &ChangeItPopup::HardwareButtonReleasedCallback);
        button->setPosition(tFixed(key.x), tFixed(key.y), tFixed(0.85));
        root->addChild(button);
        keys.push_back(button);
    }
}

void ChangeItPopup::HardwareButtonReleasedCallback(UIEventArgs const& args)
{
    Tovarin::Quenta::tButtonData2 key = Tovarin::Quenta::tButtonData2();
    switch (args.sender ? args.sender->tag : 0)
    {
    case 4: key.buttonState = Tovarin::Quenta::kButtonHint; break;
    case 8: key.buttonState = Tovarin::Quenta::kButtonPause; break;
    case 1: key.buttonState = Tovarin::Quenta::kButtonHome; break;
    default: return;
    }
    key.buttonTransition = key.buttonState;
    processButtonEvent(key);
}

void ChangeItPopup::setStatePtr(VozidevUdevGameState* host, bool store)
{
    if (store)
        storeHost = host;
    else
        testHost = host;
}

void ChangeItPopup::open(bool, Pelmora_Character::Type forCustomer)
{
    show(okButtonLocked, true);
    show(okButton, false);
    hintCount = coinCount = wrongCount = 0;
    afterHowToPlay = StateQuestion;
    dragging = false;
    kit->steps.go(StateNone);
    kit->steps.restartClock();

    // The question's level and its activity.
    activity.reset(
        new ActivityLogEvent("GCG", "", RoundEnd::levelText(player->changeItLevel, player->changeItSublevel)));
    activity->exitValue = 0;
    Debug::assertion(player->changeItLevel < ChangeItLevels::kLevelCount, "Change it level out of bounds");
    const ChangeItLevels::Place played = ChangeItProgress::played({player->changeItLevel, player->changeItSublevel});
    level = played.level;
    sublevel = played.sublevel;
    LoadJsonData(ChangeItLevels::fileName(level, sublevel));
    activity->questionID = determineQuestionID(unsigned(player->changeItLevel), unsigned(player->changeItSublevel));

    if (forCustomer != customer)
    {
        customer = forCustomer;
        if (customerIcon)
            root->removeChild(customerIcon);
        customerIcon = iconOf(customer);
        addIf(root, customerIcon);
    }
    if (pictures->audioPlayer)
        pictures->audioPlayer->playSfx(BaseAudio::Select, nullptr, kEffectVolume);
    for (int index : kStackOrder)
        coinLayer->addChild(bankNodes[unsigned(index)]);
    GenerateNewQuestion();
    AddDraggableCoins();
    AddInstructionText();
    tellBench();
    kit->events.questionAsked({questionsAsked++, question.expectedTotal()});

    savedUIScene = pictures->uiManager.activeScene;
    pictures->uiManager.setActiveUIScene(root, false);
    pictures->uiManager.touchEnabled = true;
    cullMode = CullNever;
    // The intro and its demonstration once, unless the store's intro came first.
    const bool introHeard =
        player->getTutorialPlayed(Tutorials::Type(32)) || player->getTutorialPlayed(Tutorials::Type(kIntroFlag));
    if (!introHeard)
        player->setTutorialPlayed(Tutorials::Type(kIntroFlag), true);
    ChangeState(introHeard ? StateSubsequentIntro : StateIntro);
}

void ChangeItPopup::close()
{
    if (cullMode == CullHidden)
        return;
    if (pictures->audioPlayer)
        pictures->audioPlayer->stopSpeech();
    demonstration.stop();
    endDemonstrationLook();
    stopCoinBlinks();
    cullMode = CullHidden;
    if (savedUIScene)
        pictures->uiManager.setActiveUIScene(savedUIScene, false);
    savedUIScene.reset();
    for (const NodePtr& bank : bankNodes)
        bank->removeAllChildren();
    coinLayer->removeAllChildren();
    questionText.reset();
    bankCoins.clear();
    changeStacks.clear();
    bankStacks.clear();
    changeTotal = 0;
    ended(ChangeItPopupEventArgs{0, firstTryCorrect});
}

void ChangeItPopup::exit()
{
    ended.clear();
    close();
}

void ChangeItPopup::rehost(const NodePtr& hostScene)
{
    hostScene->addChild(boost::static_pointer_cast<Spatial>(shared_from_this()));
    resume(hostScene);
    pictures->uiManager.touchEnabled = true;
}

void ChangeItPopup::resume(const NodePtr& hostScene)
{
    savedUIScene = hostScene;
    pictures->uiManager.setActiveUIScene(root, false);
}

void ChangeItPopup::LoadJsonData(std::string relativePath)
{
    question.read(System::getPath() + relativePath, ChangeItLevels::Place{level, sublevel});
}

void ChangeItPopup::GenerateNewQuestion() { question.generate(); }

unsigned ChangeItPopup::determineQuestionID(unsigned atLevel, unsigned atSublevel) const
{
    return unsigned(ChangeItLevels::questionId(int(atLevel), int(atSublevel)));
}

DraggableButtonPtr ChangeItPopup::makeCoin(int index, int x, int y, bool inBank)
{
    SpritePtr released = pictures->sceneSprite(coinPicture(index, false));
    SpritePtr pressed = pictures->sceneSprite(coinPicture(index, true));
    if (!released || !pressed)
        return DraggableButtonPtr();
    DraggableButtonPtr coin(new DraggableButton(released, pressed, SpatialPtr()));
    // Scripts find a coin by its value: in the bank, or paid into the change area.
    coin->setName((inBank ? "coin_" : "change_") + std::to_string(ChangeItLevels::kCoinValues[index]));
    coin->tag = ChangeItLevels::kCoinBits[index];
    coin->draggable = false;
    coin->movePosition(tFixed(x), tFixed(y), kCoinZ);
    coin->releaseEvent +=
        UIBase::UIEvent::fromMethod(this, inBank ? &ChangeItPopup::DraggableReleasedCallback
                                                 : &ChangeItPopup::DraggableInChangeAreaReleasedCallback);
    return coin;
}

void ChangeItPopup::AddDraggableCoins()
{
    bankCoins.clear();
    changeStacks.assign(kCoinCount, std::vector<DraggableButtonPtr>());
    bankStacks.assign(kCoinCount, std::vector<DraggableButtonPtr>());
    const ChangeItLevel& settings = question.level();
    const int count = settings.maxCoins + question.existingCoins;
    for (int index : kStackOrder)
    {
        if (!(settings.coinTypesAvailable & ChangeItLevels::kCoinBits[index]) || count <= 0)
            continue;
        const bool lowCents = index == 0 && level == 0 && sublevel == 1;
        for (int i = 0; i < count; ++i)
        {
            const int y = (lowCents ? kLowCentY : kBankY[index]) + kRise[index] * i;
            if (i < settings.maxCoins)
            {
                if (DraggableButtonPtr coin = makeCoin(index, kBankX[index], y, true))
                {
                    bankNodes[unsigned(index)]->addChild(coin);
                    bankCoins.push_back(coin);
                    bankStacks[unsigned(index)].push_back(coin);
                }
            }
            if (DraggableButtonPtr coin = makeCoin(index, kBankX[index] + kChangeAreaX, y, false))
            {
                show(coin, false);
                coinLayer->addChild(coin);
                changeStacks[unsigned(index)].push_back(coin);
            }
        }
        if (!bankStacks[unsigned(index)].empty())
            bankStacks[unsigned(index)].back()->draggable = true;
    }
}

void ChangeItPopup::AddInstructionText()
{
    promptBlinker = endlessBlinker(kBlinkMs, BlinkController::EndShown);
    if (question.level().questionType == 2)
        for (int i = 0; i < question.existingCoins; ++i)
        {
            AddCoin(ChangeItLevels::kCoinBits[0], false);
            if (const DraggableButtonPtr laid = topShown(changeStacks[0]))
                laid->tag = ChangeItLevels::kCoinBits[0] | kPreplaced;
        }
    const std::string text = question.text();
    FontPtr font = Font::fromFile(System::getPath() + "fonts/ZQRorer.ttf", 28);
    if (!font)
    {
        Debug::write("fonts/ZQRorer.ttf cannot be read: the question shows no text\n", DebugLevel::Error);
        return;
    }
    font->spaceWidth = 4;
    questionText.reset(new Text(font, 320, 240, ColorRGBA<unsigned char>(255, 0, 0, 255)));
    questionText->horizontalAlignment = 1;
    questionText->verticalAlignment = 1;
    questionText->setText(text);
    questionText->movePosition(tFixed(240.0), tFixed(37.0), kCoinZ);
    questionText->addController(promptBlinker);
    coinLayer->addChild(questionText);
}

void ChangeItPopup::CheckAnswer()
{
    if (state() == StateOutro)
    {
        effect(BaseAudio::LimitReached);
        return;
    }
    question.expectedTotal(); // a question of no type ends here
    DisableAllDragging();
    // The wrong-answer sequence counts the answer and writes its record.
    const bool right = question.isRight(changeTotal, coinCount, ChangeItLevels::Place{level, sublevel});
    kit->events.answerJudged({right, changeTotal});
    ChangeState(right ? StateOutro : StateWrongAnswer);
}

AchievementPopUps* ChangeItPopup::popUpsHost() const { return storeHost; }

void ChangeItPopup::CheckForLeveling()
{
    kit->events.roundEnded(ChangeItProgress(*player, popUpsHost()).finish(wrongCount, activity));
}

void ChangeItPopup::RequestHint()
{
    if (activity)
        activity->requestHint("");
    player->unlockAchievement(AchievementName::Type(2), true);
}

void ChangeItPopup::PushTutorialState()
{
    if (level != 2)
        return;
    std::string id;
    if (sublevel == 0 || sublevel == 1)
        id = "MF.1.2";
    else if (sublevel == 2 || sublevel == 3)
        id = "MF.2.3";
    else
        return;
    const std::string path = std::string(CSystemData::Instance()->GetBaseTutorialPath()) + kTutorialModule;
    const std::string parameters = "tutorialId=" + id + "&operand1=" + std::to_string(question.operand1) +
                                   "&operand2=" + std::to_string(question.operand2) +
                                   "&result=" + std::to_string(question.result);
    Application::PushGameState(new FlashState(path, parameters));
    ChangeState(StateWaitForTutorial);
    if (storeHost && storeTutorialRunning)
        *storeTutorialRunning = true;
}

void ChangeItPopup::tellBench() const
{
    const ChangeItLevel& settings = question.level();
    const std::string note =
        std::string(kAskedNote) + " type=" + std::to_string(settings.questionType) +
        " amount=" + std::to_string(question.result) + " existing=" + std::to_string(question.existingCoins) +
        " operand1=" + std::to_string(question.operand1) + " operand2=" + std::to_string(question.operand2) +
        " coins=" + std::to_string(settings.coinTypesAvailable);
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(question.result), note.c_str()));
}

void ChangeItPopup::tellNextCoin() const
{
    const int owed = question.expectedTotal() - changeTotal;
    int next = 0;
    for (int value : ChangeItLevels::coinValues(question.level().coinTypesAvailable))
        if (value <= owed)
            next = value;
    CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(std::uint16_t(next), kNextCoinNote));
}

} // namespace Vandrel
