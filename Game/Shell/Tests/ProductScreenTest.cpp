// The base of every product screen, running in the application: badge and "Level Up"
// pop-ups one after another on the game's clock, a pop that waits for them, the on-screen
// keys of each screen model, the pause picture, modal dialogs, pictures the title lacks,
// and the story's stand-in screens moving on as the real ones will.

#include "ScreenFixture.h"

#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/UI/DialogBox.h"

#include "CAudioMPI.h"
#include "CButtonMPI.h"
#include "CEventMPI.h"

#include <set>

using namespace Vandrel;

namespace
{

// A product screen that notes the key records its handler gets and shows what the base
// keeps protected.
class KeyScreen : public VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(KeyScreen)

public:
    void begin() override
    {
        // As screens do: touches reach the keys in the 2-D root.
        uiManager.setActiveUIScene(orthographicRoot, false);
        VozidevUdevGameState::begin();
    }
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override
    {
        keys.push_back(button);
        VozidevUdevGameState::processButtonEvent(button);
    }

    using VozidevUdevGameState::pauseOverlay;
    std::vector<Tovarin::Quenta::tButtonData2> keys;
};

const Rtti KeyScreen::RuntimeType("Vandrel.KeyScreen", &VozidevUdevGameState::RuntimeType);

Tovarin::Quenta::tTouchData touch(uint16_t state, int16_t x, int16_t y)
{
    Tovarin::Quenta::tTouchData record = Tovarin::Quenta::tTouchData();
    record.touchState = state;
    record.x = x;
    record.y = y;
    return record;
}

std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

class ProductScreen : public ScreenFixture
{
protected:
    KeyScreen* startKeyScreen(int width, int height, unsigned mask = 0)
    {
        useModel(width, height);
        KeyScreen* screen = new KeyScreen();
        if (mask)
            screen->setHardwareButtons(mask);
        start(screen, width, height);
        return screen;
    }

    // A touch put down and lifted at (x, y) of the screen, counted from its top left.
    void tap(int x, int y)
    {
        Tovarin::Quenta::CEventMPI::PostTouch(touch(1, int16_t(x), int16_t(y)));
        frame();
        Tovarin::Quenta::CEventMPI::PostTouch(touch(0, int16_t(x), int16_t(y)));
        frame();
    }

    // The sounds started since the last call, by file name.
    std::vector<std::string> newSounds()
    {
        std::vector<std::string> started;
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
            if (seenSounds.insert(sound.id).second)
                started.push_back(fileName(sound.path));
        return started;
    }

    std::string topType() { return handler().top() ? handler().top()->getType().getName() : ""; }

    std::set<unsigned> seenSounds;
};

struct Key
{
    std::int32_t tag;
    int x;
    int y;
};

} // namespace

TEST_F(ProductScreen, QueuedPopUpsTakeTurnsWithTheirSoundsAndAPopWaitsForTheLast)
{
    KeyScreen* screen = startKeyScreen(480, 272);
    newSounds();
    screen->showAchievementWindow("BOUNCE-A-LOT", true, AchievementWindow::Badge);
    screen->showAchievementWindow("Level Up", true, AchievementWindow::LevelUp);
    screen->showAchievementWindow("KA-BOOM", false, AchievementWindow::Badge);
    EXPECT_EQ(std::vector<std::string>{"h_WIXL_AchievementNtfctnSfx_6.wav"}, newSounds()) << "the first at once";
    screen->popGameState();
    EXPECT_EQ(1, handler().size()) << "the pop waits";

    std::vector<std::pair<unsigned, std::string>> starts;
    unsigned lastVisible = 0, popped = 0;
    for (unsigned t = 16; t <= 7000 && !popped; t += 16)
    {
        frame();
        for (const std::string& sound : newSounds())
            starts.emplace_back(t, sound);
        if (handler().size() == 0)
            popped = t;
        else if (screen->isAchievementWindowVisible())
            lastVisible = t;
    }
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ("h_WIXL_Level_Up_6.wav", starts[0].second) << "a level-up pop-up has its own sound";
    EXPECT_NEAR(2000, int(starts[0].first), 64);
    EXPECT_EQ("h_WIXL_AchievementNtfctnSfx_6.wav", starts[1].second);
    EXPECT_NEAR(4000, int(starts[1].first), 96);
    EXPECT_NEAR(6000, int(lastVisible), 128) << "visible until the third has gone";
    EXPECT_GT(popped, lastVisible);
    EXPECT_LE(popped, lastVisible + 32) << "the pop follows the last pop-up at once";
}

TEST_F(ProductScreen, TheTabletHasFourKeysShownByTheirBitsAndNeverHiddenByALaterMask)
{
    KeyScreen* screen = startKeyScreen(480, 272, 0x4);
    const Key expected[] = {{1, 0, 230}, {2, 0, 0}, {4, 430, 222}, {8, 430, 120}};
    ASSERT_EQ(4u, screen->emulationButtons.size());
    for (size_t i = 0; i < 4; ++i)
    {
        const ButtonPtr& key = screen->emulationButtons[i];
        EXPECT_EQ(expected[i].tag, key->tag);
        const Vector3<tFixed> at = key->localTransform.getTranslation();
        EXPECT_EQ(tFixed(expected[i].x).raw(), at.x.raw()) << "key " << key->tag;
        EXPECT_EQ(tFixed(expected[i].y).raw(), at.y.raw()) << "key " << key->tag;
        EXPECT_EQ(0xCCCC, at.z.raw());
        EXPECT_EQ(key->tag == 4 ? Spatial::CullNormal : Spatial::CullHidden, key->cullMode)
            << "the mask set before loading is honoured: key " << key->tag;
    }

    screen->setHardwareButtons(0xC);
    screen->setHardwareButtons(0x4);
    for (const ButtonPtr& key : screen->emulationButtons)
        EXPECT_EQ(key->tag == 4 || key->tag == 8, key->cullMode != Spatial::CullHidden) << "key " << key->tag;

    // Each key, touched, sends its bit as the hardware key would.
    screen->setHardwareButtons(0x7);
    const std::pair<int, std::uint32_t> touches[] = {{1, 0x100}, {2, 0x10}, {4, 0x200}};
    for (const auto& sent : touches)
    {
        const Key& key = expected[sent.first == 4 ? 2 : sent.first - 1];
        screen->keys.clear();
        tap(key.x + 20, 272 - key.y - 20);
        ASSERT_EQ(1u, screen->keys.size()) << "key " << sent.first;
        EXPECT_EQ(sent.second, screen->keys[0].buttonState);
        EXPECT_EQ(0u, screen->keys[0].buttonTransition);
    }
}

TEST_F(ProductScreen, ThePauseKeySuspendsAndShowsThePausePictureUntilATouchResumes)
{
    KeyScreen* screen = startKeyScreen(480, 272, 0x8);
    ASSERT_TRUE(screen->pauseOverlay);
    EXPECT_EQ(Spatial::CullHidden, screen->pauseOverlay->cullMode);
    tap(455, 272 - 145);
    EXPECT_TRUE(screen->paused);
    EXPECT_EQ(Spatial::CullNever, screen->pauseOverlay->cullMode);
    tap(240, 136);
    EXPECT_FALSE(screen->paused) << "on the tablet a touch resumes";
    EXPECT_EQ(Spatial::CullHidden, screen->pauseOverlay->cullMode);

    // The hardware pause key does the same.
    Tovarin::Quenta::tButtonData2 pause = Tovarin::Quenta::tButtonData2();
    pause.buttonState = pause.buttonTransition = 0x400;
    Tovarin::Quenta::CButtonMPI::PostButtons(pause);
    frame();
    EXPECT_TRUE(screen->paused);
    EXPECT_EQ(Spatial::CullNever, screen->pauseOverlay->cullMode);
}

TEST_F(ProductScreen, TheHandheldHasOnlyTheBackKeyAndNoPausePicture)
{
    KeyScreen* screen = startKeyScreen(320, 240);
    ASSERT_EQ(1u, screen->emulationButtons.size());
    const ButtonPtr& back = screen->emulationButtons[0];
    EXPECT_EQ(1, back->tag);
    const Vector3<tFixed> at = back->localTransform.getTranslation();
    EXPECT_EQ(0, at.x.raw());
    EXPECT_EQ(tFixed(198).raw(), at.y.raw());
    EXPECT_EQ(0xCCCC, at.z.raw());
    EXPECT_EQ(Spatial::CullHidden, back->cullMode);
    EXPECT_FALSE(screen->pauseOverlay);

    screen->setHardwareButtons(0x8);
    EXPECT_EQ(Spatial::CullHidden, back->cullMode) << "a key this model lacks is left alone";
    screen->setHardwareButtons(0x1);
    EXPECT_EQ(Spatial::CullNever, back->cullMode);
    tap(20, 240 - 198 - 20);
    ASSERT_EQ(1u, screen->keys.size());
    EXPECT_EQ(0x100u, screen->keys[0].buttonState);
}

TEST_F(ProductScreen, AModalDialogPausesTheScreenUntilItCloses)
{
    KeyScreen* screen = startKeyScreen(480, 272);
    DialogBoxPtr dialog(new DialogBox(DialogBoxType::Quit, screen->sceneManager));
    dialog->initialize();
    screen->orthographicRoot->addChild(dialog);
    screen->OpenModalDialog(dialog);
    EXPECT_TRUE(screen->paused && screen->modal);
    EXPECT_EQ(dialog, screen->modalRoot);
    EXPECT_EQ(NodePtr(dialog), screen->uiManager.activeScene);
    frame();
    screen->CloseModalDialog();
    EXPECT_FALSE(screen->paused || screen->modal);
    EXPECT_FALSE(screen->modalRoot);
    EXPECT_EQ(screen->orthographicRoot, screen->uiManager.activeScene);
}

TEST_F(ProductScreen, APictureTheTitleLacksIsLeftOutAndNamedOnce)
{
    KeyScreen* screen = startKeyScreen(320, 240);
    MessageLog::take();
    EXPECT_FALSE(screen->sceneSprite("shared/no_such_picture.png"));
    EXPECT_FALSE(screen->sceneSprite("shared/no_such_picture.png"));
    EXPECT_FALSE(screen->sceneButton("shared/no_such_key", false));
    EXPECT_FALSE(screen->sceneCharacter("nobody", false));
    ButtonPtr withoutHighlight = screen->sceneButton("shared/popup_yes", true);
    ASSERT_TRUE(withoutHighlight) << "a missing highlight only leaves it out";
    EXPECT_FALSE(withoutHighlight->highlightGeo);
    const MessageLog::Messages messages = MessageLog::take();
    EXPECT_EQ(1u, MessageLog::count(messages, "shared/no_such_picture.png", DebugLevel::Warning));
    EXPECT_EQ(1u, MessageLog::count(messages, "shared/no_such_key_up.png", DebugLevel::Warning));
    EXPECT_EQ(1u, MessageLog::count(messages, "nobody", DebugLevel::Warning));
    EXPECT_EQ(1u, MessageLog::count(messages, "shared/popup_yes_hi.png", DebugLevel::Warning));
    EXPECT_TRUE(screen->sceneSprite("shared/back_up.png"));
}

TEST_F(ProductScreen, TheHandheldLoadingPictureIsMovedByTheHandheldOffset)
{
    useModel(320, 240);
    KeyScreen screen;
    NodePtr root(new Node());
    screen.setupLoadingScreen(root);
    ASSERT_EQ(1, root->getChildQuantity());
    const Vector3<tFixed> at = root->getChild(0)->localTransform.getTranslation();
    EXPECT_EQ(160, int(at.x));
    EXPECT_EQ(120, int(at.y));
}

// The story's stand-ins.

TEST_F(ProductScreen, PlayPushesTheChapterPickerWhoseTouchGoesOnToTheKidPicker)
{
    KeyScreen* menu = startKeyScreen(480, 272);
    player().highScore[0][0] = 900;
    player().playStage = 0;
    menu->AdvanceToNextGameStage();
    frame();
    ASSERT_EQ(2, handler().size()) << "pushed over the menu";
    EXPECT_EQ("Vandrel.SubchapterPickerMenuState", topType());
    runToUpdate(*handler().top());

    tap(240, 136);
    frame();
    EXPECT_EQ(0, player().playingChapter);
    EXPECT_EQ(1, player().playingSubchapter) << "the first subchapter without a high score";
    EXPECT_EQ(3, player().playStage);
    ASSERT_EQ(2, handler().size()) << "replaced";
    ASSERT_EQ("Vandrel.KidPickerMenuState", topType());
    EXPECT_EQ("1", static_cast<StandInState*>(handler().top())->arguments);
}

TEST_F(ProductScreen, AStandInMovesOnAsItsScreenWillAndHomeGoesBack)
{
    KeyScreen* menu = startKeyScreen(480, 272);
    const struct
    {
        int stage;
        int next;
        const char* nextType;
    } cases[] = {
        {5, 6, "Vandrel.FillZozGameState"},
        {14, 2, "Vandrel.SubchapterPickerMenuState"},
        {15, 16, "Vandrel.PickerMenuState"},
        {34, 35, "Vandrel.NISTestGameState"},
    };
    for (const auto& c : cases)
    {
        player().playStage = c.stage;
        Application::PushGameState(StageScreens::forStage(player()).screen.release());
        frame();
        runToUpdate(*handler().top());
        tap(240, 136);
        frame();
        EXPECT_EQ(c.next, player().playStage) << "from stage " << c.stage;
        EXPECT_EQ(c.nextType, topType()) << "from stage " << c.stage;
        runToUpdate(*handler().top());

        // Home goes back to the screen below.
        Tovarin::Quenta::tButtonData2 home = Tovarin::Quenta::tButtonData2();
        home.buttonState = home.buttonTransition = 0x100;
        Tovarin::Quenta::CButtonMPI::PostButtons(home);
        frame();
        frame();
        EXPECT_EQ(1, handler().size()) << "from stage " << c.stage;
        EXPECT_EQ(menu, handler().getCurrent());
    }
}

TEST_F(ProductScreen, InSingleStageModeAStandInPopsWithTheStageUnchanged)
{
    startKeyScreen(320, 240);
    for (bool keepGoing : {false, true})
    {
        player().playStage = 8;
        player().singleStage = true;
        player().keepGoing = keepGoing;
        Application::PushGameState(StageScreens::makeMultipleChoiceZoz());
        frame();
        runToUpdate(*handler().top());
        tap(160, 120);
        frame();
        if (!keepGoing)
        {
            EXPECT_EQ(1, handler().size()) << "back to the developer menu";
            EXPECT_EQ(8, player().playStage);
            EXPECT_FALSE(player().singleStage);
        }
        else
        {
            EXPECT_EQ(9, player().playStage) << "keepGoing runs the story on";
            EXPECT_EQ("Vandrel.PickerMenuState", topType());
            EXPECT_TRUE(player().singleStage);
            Application::PopGameState();
            frame();
        }
    }
}

TEST_F(ProductScreen, TheDeveloperMenuStandInPopsOnATouch)
{
    startKeyScreen(480, 272);
    Application::PushGameState(StageScreens::makeCheatMenu());
    frame();
    EXPECT_EQ("Vandrel.CheatMenuState", topType());
    runToUpdate(*handler().top());
    tap(240, 136);
    frame();
    EXPECT_EQ(1, handler().size());
}
