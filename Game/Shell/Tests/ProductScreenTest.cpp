// The base of every product screen, running on the product bench: badge and "Level Up"
// pop-ups one after another on the game's clock, a pop that waits for them, the
// on-screen keys of each screen model, the pause picture, modal dialogs, pictures the
// title lacks, and the story's stand-in screens moving on as the real ones will.

#include "MessageLog.h"
#include "ProductBench.h"

#include "Vandrel/Framework/Application.h"
#include "Vandrel/Framework/AudioPlayer.h"
#include "Vandrel/Shell/KidPickerMenuState.h"
#include "Vandrel/Shell/StageScreens.h"
#include "Vandrel/Shell/StandInState.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/DialogBox.h"

#include "CAudioMPI.h"

#include <set>

using namespace Vandrel;
using Tovarin::Quenta::kButtonA;
using Tovarin::Quenta::kButtonHint;
using Tovarin::Quenta::kButtonHome;

namespace
{

// A product screen that notes the key records its handler gets and opens a dialog of its
// own.
class KeyScreen : public VozidevUdevGameState
{
    // QuitKeyScreen, derived from this class further down, does not repeat the macro, so it has no
    // runtime type of its own.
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
        // Noted before the base class acts on it, and kept by value, so the list holds the record
        // as it arrived whatever the base handler does next.
        keys.push_back(button);
        VozidevUdevGameState::processButtonEvent(button);
    }

    // A quit dialog in the 2-D root, opened as a modal dialog.
    DialogBoxPtr openDialog()
    {
        // The dialog joins the 2-D root before it is made modal, and the pointer is returned so
        // that a test can compare it with the screen's modalScene().
        DialogBoxPtr dialog(new DialogBox(DialogBoxType::Quit, sceneManager));
        dialog->initialize();
        orthographicRoot->addChild(dialog);
        OpenModalDialog(dialog);
        return dialog;
    }

    std::vector<Tovarin::Quenta::tButtonData2> keys;
};

// The second argument links the type to its base. Tests wait for this screen as "KeyScreen",
// without the "Vandrel." prefix.
const Rtti KeyScreen::RuntimeType("Vandrel.KeyScreen", &VozidevUdevGameState::RuntimeType);

// Pushes a KeyScreen and returns it as a plain pointer, which a test may use only while the screen
// is still on the bench. The mask goes in before the push, so the screen loads with it; with 0
// setHardwareButtons is not called at all and the screen keeps its own default.
KeyScreen* pushKeyScreen(ProductBench& bench, unsigned mask = 0)
{
    KeyScreen* screen = new KeyScreen();
    if (mask)
        screen->setHardwareButtons(mask);
    // EXPECT rather than ASSERT, because a GoogleTest ASSERT returns without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(bench.push(screen));
    return screen;
}

// A path without a slash comes back whole: find_last_of gives npos, and npos + 1 wraps round to 0.
std::string fileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The sounds started since the last call, by file name.
class SoundStarts
{
public:
    // Goes by sound id, not by path: insert() reports true just the first time an id turns up, so
    // a sound still playing many frames later is listed once, while the same file started again
    // under a new id is listed again. A sound that starts and leaves the player's list between two
    // calls is missed, so call this every frame when timing matters.
    std::vector<std::string> take()
    {
        std::vector<std::string> started;
        for (const auto& sound : AudioPlayer::getInstance()->GetSounds())
            if (seen.insert(sound.id).second)
                started.push_back(fileName(sound.path));
        return started;
    }

private:
    // Never cleared, so a SoundStarts must live as long as the stretch of play it watches.
    std::set<unsigned> seen;
};

// The stage's screen pushed over the current one and run to its first update.
void pushStage(ProductBench& bench, int stage)
{
    // The stage is set first because forStage() is handed the player to choose the screen from.
    bench.player()->playStage = stage;
    // release() hands the screen over to the bench. A failed ASSERT here leaves only this helper,
    // not the test that called it, so callers still check the state they end in.
    ASSERT_TRUE(bench.push(StageScreens::forStage(*bench.player()).screen.release()));
}

struct Key
{
    // The key's bit in the mask given to setHardwareButtons.
    std::int32_t tag;
    int x;
    int y;
};

const int Models[][2] = {{480, 272}, {320, 240}};

ProductBench::Options model(int width, int height)
{
    ProductBench::Options options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

} // namespace

TEST(ProductScreen, QueuedPopUpsTakeTurnsWithTheirSoundsAndAPopWaitsForTheLast)
{
    ProductBench bench;
    KeyScreen* screen = pushKeyScreen(bench);
    SoundStarts sounds;
    // The first call returns whatever is already playing; it is thrown away so that later calls
    // list only what the pop-ups start.
    sounds.take();
    screen->showAchievementWindow("BOUNCE-A-LOT", true, AchievementWindow::Badge);
    screen->showAchievementWindow("Level Up", true, AchievementWindow::LevelUp);
    // The flag is false here and true for the other two, yet this pop-up is expected to sound and
    // to take its turn like them.
    screen->showAchievementWindow("KA-BOOM", false, AchievementWindow::Badge);
    EXPECT_EQ(std::vector<std::string>{"h_WIXL_AchievementNtfctnSfx_6.wav"}, sounds.take()) << "the first at once";
    // Asked for while the first pop-up is showing and two more are queued, so the screen has to
    // hold the pop back until all three are done.
    screen->popGameState();
    bench.frame();
    EXPECT_EQ(screen, bench.top()) << "the pop waits";

    const std::uint64_t start = bench.nowMs();
    std::vector<std::pair<int, std::string>> starts;
    int lastVisible = 0, popped = 0;
    // The limit keeps a pop that never comes from hanging the test. In that case popped stays 0,
    // and the check that it is greater than lastVisible fails.
    while (!popped && bench.nowMs() - start < 7000)
    {
        bench.frame();
        const int t = int(bench.nowMs() - start);
        for (const std::string& sound : sounds.take())
            starts.emplace_back(t, sound);
        // The top is checked before the screen is asked anything: once the bench is empty the
        // screen has been popped and its pointer must not be used.
        if (!bench.top())
            popped = t;
        else if (screen->isAchievementWindowVisible())
            lastVisible = t;
    }
    // Two, not three, because the first pop-up's sound was already taken before the clock was
    // started. ASSERT, since both entries are read below.
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ("h_WIXL_Level_Up_6.wav", starts[0].second) << "a level-up pop-up has its own sound";
    EXPECT_NEAR(2000, starts[0].first, 64);
    EXPECT_EQ("h_WIXL_AchievementNtfctnSfx_6.wav", starts[1].second);
    // The pop-ups last about 2000 ms each, so the third starts near 4000 and ends near 6000. The
    // tolerance widens from 64 to 96 to 128 ms because small delays at each change of pop-up add
    // up.
    EXPECT_NEAR(4000, starts[1].first, 96);
    EXPECT_NEAR(6000, lastVisible, 128) << "visible until the third has gone";
    EXPECT_GT(popped, lastVisible);
    EXPECT_LE(popped, lastVisible + 32) << "the pop follows the last pop-up at once";
}

TEST(ProductScreen, ABadgePopUpShowsItsTitleOnEachModel)
{
    for (const auto& size : Models)
    {
        // A new bench for each size, since the screen size is fixed by the options it is built
        // with.
        ProductBench bench(model(size[0], size[1]));
        KeyScreen* screen = pushKeyScreen(bench);
        screen->showAchievementWindow("BOUNCE-A-LOT", true, AchievementWindow::Badge);
        // Slid in by 500 ms, held until 1500 ms.
        bench.runFor(1000);
        // Gives "badge-pop-up-480x272" for the first model, which must match the name of the
        // reference picture.
        const std::string name = "badge-pop-up-" + std::to_string(size[0]) + "x" + std::to_string(size[1]);
        EXPECT_TRUE(bench.matches(std::string(REFERENCES) + "/" + name + ".png", OUTPUT));
    }
}

TEST(ProductScreen, TheTabletHasFourKeysShownByTheirBitsAndNeverHiddenByALaterMask)
{
    ProductBench bench;
    KeyScreen* screen = pushKeyScreen(bench, 0x4);
    const Key expected[] = {{1, 0, 230}, {2, 0, 0}, {4, 430, 222}, {8, 430, 120}};
    ASSERT_EQ(4u, screen->onScreenKeys().size());
    for (size_t i = 0; i < 4; ++i)
    {
        const ButtonPtr& key = screen->onScreenKeys()[i];
        EXPECT_EQ(expected[i].tag, key->tag);
        const Vector3<tFixed> at = key->localTransform.getTranslation();
        // Raw values are compared, so a position must match to the last fraction bit.
        EXPECT_EQ(tFixed(expected[i].x).raw(), at.x.raw()) << "key " << key->tag;
        EXPECT_EQ(tFixed(expected[i].y).raw(), at.y.raw()) << "key " << key->tag;
        EXPECT_EQ(0xCCCC, at.z.raw());
        EXPECT_EQ(key->tag == 4 ? Spatial::CullNormal : Spatial::CullHidden, key->cullMode)
            << "the mask set before loading is honoured: key " << key->tag;
    }

    screen->setHardwareButtons(0xC);
    // 0xC shows keys 4 and 8. The second mask lacks 8, but key 8 must stay visible: a later mask
    // can add keys and does not take them away.
    screen->setHardwareButtons(0x4);
    // Tests only for "not hidden", because a visible key may have either mode: CullNormal when the
    // mask was set before loading, as above, or CullNever when it was shown later, as the handheld
    // test finds.
    for (const ButtonPtr& key : screen->onScreenKeys())
        EXPECT_EQ(key->tag == 4 || key->tag == 8, key->cullMode != Spatial::CullHidden) << "key " << key->tag;

    // Each key, touched, sends its bit as the hardware key would.
    screen->setHardwareButtons(0x7);
    // The first number is the index into onScreenKeys(), not the tag: indexes 0, 1 and 2 are tags
    // 1, 2 and 4. The key at index 3 suspends the screen and has its own test.
    const std::pair<size_t, std::uint32_t> sent[] = {{0, kButtonHome}, {1, kButtonA}, {2, kButtonHint}};
    for (const auto& key : sent)
    {
        // Without this the records of the previous key would still be counted and the size would
        // not be 1.
        screen->keys.clear();
        bench.touchObject(*screen->onScreenKeys()[key.first]);
        ASSERT_EQ(1u, screen->keys.size()) << "key " << key.first;
        EXPECT_EQ(key.second, screen->keys[0].buttonState);
        // A touched key sets only the state. A handler that looked at the transition alone would
        // not notice it.
        EXPECT_EQ(0u, screen->keys[0].buttonTransition);
    }
}

TEST(ProductScreen, ThePauseKeySuspendsAndShowsThePausePictureUntilATouchResumes)
{
    ProductBench bench;
    KeyScreen* screen = pushKeyScreen(bench, 0x8);
    ASSERT_TRUE(screen->pausePicture());
    EXPECT_EQ(Spatial::CullHidden, screen->pausePicture()->cullMode);
    // Index 3 is the key with tag 8, the one the mask 0x8 made visible.
    bench.touchObject(*screen->onScreenKeys()[3]);
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(Spatial::CullNever, screen->pausePicture()->cullMode);
    bench.tap(240, 136);
    EXPECT_FALSE(screen->isPaused()) << "on the tablet a touch resumes";
    EXPECT_EQ(Spatial::CullHidden, screen->pausePicture()->cullMode);

    // The hardware pause key does the same.
    bench.press(0x400);
    // A hardware press is looked for only after a frame has run, unlike the touches above, whose
    // effect is checked straight away.
    bench.frame();
    EXPECT_TRUE(screen->isPaused());
    EXPECT_EQ(Spatial::CullNever, screen->pausePicture()->cullMode);
}

// A screen whose home key asks the quit question, as the games' screens do.
class QuitKeyScreen : public KeyScreen
{
public:
    void processButtonEvent(Tovarin::Quenta::tButtonData2 const& button) override
    {
        KeyScreen::processButtonEvent(button);
        // The second condition keeps another home record from opening a second dialog on top of
        // the first. The test is on the state, so a record that merely still holds home would ask
        // as well.
        if (!(button.buttonState & kButtonHome) || modalRoot)
            return;
        openDialog();
    }
};

// A record that presses the pause key suspends before the screen sees it, keys pressed
// with it included; a key pressed while pause is only held is the screen's, and does not
// pause again behind its question. Either way game time goes on after it.
TEST(ProductScreen, KeysPressedWithThePauseKeyAreNotActedOnAndAHeldPauseKeyDoesNotPauseAgain)
{
    ProductBench bench;
    QuitKeyScreen* screen = new QuitKeyScreen();
    ASSERT_TRUE(bench.push(screen));
    // Both bits go down together, in one press, which is what makes home count as pressed with the
    // pause key.
    bench.press(0x400 | kButtonHome);
    bench.frame();
    EXPECT_TRUE(screen->isPaused() && !screen->isModal()) << "paused, and nothing asked";
    EXPECT_TRUE(screen->keys.empty()) << "the screen does not see the keys pressed with the pause key";
    // Only home is let go. Pause stays down through the tap and the next home press, until both
    // are released near the end.
    bench.release(kButtonHome);
    bench.frame();
    bench.tap(240, 136);
    ASSERT_FALSE(screen->isPaused());

    // The pause key is still held: the home record carries it, but does not press it.
    bench.press(kButtonHome);
    bench.frame();
    EXPECT_TRUE(screen->isModal()) << "home asks";
    // Guarded so that, if the dialog did not open, the test reports that failure and goes on
    // instead of closing a dialog that is not there.
    if (screen->modalScene())
        screen->CloseModalDialog();
    bench.release(kButtonHome | 0x400);
    bench.frame();
    EXPECT_FALSE(screen->isPaused());
    // Read after the dialog has closed and the keys are up, so any growth over the next three
    // frames comes from a running screen, not from time counted before the pause.
    const unsigned before = screen->frameTime();
    bench.frames(3);
    EXPECT_GT(screen->frameTime(), before) << "game time goes on";
}

TEST(ProductScreen, TheHandheldHasOnlyTheBackKeyAndNoPausePicture)
{
    ProductBench bench(ProductBench::handheld());
    KeyScreen* screen = pushKeyScreen(bench);
    ASSERT_EQ(1u, screen->onScreenKeys().size());
    const ButtonPtr& back = screen->onScreenKeys()[0];
    EXPECT_EQ(1, back->tag);
    const Vector3<tFixed> at = back->localTransform.getTranslation();
    EXPECT_EQ(0, at.x.raw());
    EXPECT_EQ(tFixed(198).raw(), at.y.raw());
    EXPECT_EQ(0xCCCC, at.z.raw());
    EXPECT_EQ(Spatial::CullHidden, back->cullMode);
    EXPECT_FALSE(screen->pausePicture());

    // No key here has tag 8, so the mask has nothing to show and must not disturb the back key.
    // The next mask, 0x1, is the back key's own bit.
    screen->setHardwareButtons(0x8);
    EXPECT_EQ(Spatial::CullHidden, back->cullMode) << "a key this model lacks is left alone";
    screen->setHardwareButtons(0x1);
    EXPECT_EQ(Spatial::CullNever, back->cullMode);
    bench.touchObject(*back);
    ASSERT_EQ(1u, screen->keys.size());
    EXPECT_EQ(0x100u, screen->keys[0].buttonState);

    // The loading picture laid out for the tablet is moved onto the handheld's screen.
    NodePtr root(new Node());
    screen->setupLoadingScreen(root);
    ASSERT_EQ(1, root->getChildQuantity());
    const Vector3<tFixed> loading = root->getChild(0)->localTransform.getTranslation();
    // 160 and 120 are the middle of a 320 by 240 screen.
    EXPECT_EQ(160, int(loading.x));
    EXPECT_EQ(120, int(loading.y));
}

TEST(ProductScreen, AModalDialogPausesTheScreenUntilItCloses)
{
    ProductBench bench;
    KeyScreen* screen = pushKeyScreen(bench);
    const DialogBoxPtr dialog = screen->openDialog();
    // Checked before any frame runs: opening the dialog must pause the screen at once, and closing
    // it below must undo that at once too.
    EXPECT_TRUE(screen->isPaused() && screen->isModal());
    EXPECT_EQ(dialog, screen->modalScene());
    // While the dialog is open it is the active scene, so touches go to it and not to the keys
    // behind; closing it must give the scene back to the screen's root.
    EXPECT_EQ(NodePtr(dialog), screen->ui().activeScene);
    bench.frame();
    screen->CloseModalDialog();
    EXPECT_FALSE(screen->isPaused() || screen->isModal());
    EXPECT_FALSE(screen->modalScene());
    EXPECT_EQ(screen->screenRoot(), screen->ui().activeScene);
}

TEST(ProductScreen, APictureTheTitleLacksIsLeftOutAndNamedOnce)
{
    ProductBench bench(ProductBench::handheld());
    KeyScreen* screen = pushKeyScreen(bench);
    // Drops whatever was logged while the screen was pushed, so the counts below cover only the
    // requests made here.
    MessageLog::take();
    EXPECT_FALSE(screen->sceneSprite("shared/no_such_picture.png"));
    // The same request again: it must fail the same way but add no second warning, which the count
    // of 1 below checks.
    EXPECT_FALSE(screen->sceneSprite("shared/no_such_picture.png"));
    // A button is asked for by its base name. The warnings checked below show the files looked
    // for: "_up.png" for the key itself and "_hi.png" for its highlight.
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
    NodePtr parent(new Node());
    // The missing picture is tried first, so the single child counted below also proves that
    // nothing empty was added for it.
    EXPECT_FALSE(screen->addSceneSprite("shared/no_such_picture.png", parent));
    const SpritePtr added = screen->addSceneSprite("shared/back_up.png", parent);
    ASSERT_TRUE(added);
    ASSERT_EQ(1, parent->getChildQuantity()) << "only the picture the title has";
    EXPECT_EQ(SpatialPtr(added), parent->getChild(0));
}

// The story's stand-ins.

TEST(ProductScreen, PlayPushesTheChapterPickerOverTheMenu)
{
    ProductBench bench;
    KeyScreen* menu = pushKeyScreen(bench);
    // Stage 0 is the menu's starting point; advancing from it must set the stage to 1 and push the
    // picker that belongs there.
    bench.player()->playStage = 0;
    menu->AdvanceToNextGameStage();
    ASSERT_TRUE(bench.waitForState("SubchapterPickerMenuState"));
    EXPECT_EQ(1, bench.player()->playStage);
    bench.top()->popGameState();
    ASSERT_TRUE(bench.waitForState("KeyScreen"));
    // Compares the pointer, not just the type name, to show that the original menu was waiting
    // underneath and not replaced by a new one.
    EXPECT_EQ(menu, bench.top());
}

TEST(ProductScreen, AStandInMovesOnAsItsScreenWill)
{
    ProductBench bench(ProductBench::handheld());
    KeyScreen* menu = pushKeyScreen(bench);
    const struct
    {
        int stage;
        int next;
        const char* nextType;
    } cases[] = {
        {5, 6, "FillZozGameState"},
        {16, 17, "PatternZadGameState"},
        {33, 34, "SellItState"},
    };
    // The cases share one bench, so each must end back at the menu for the next to start from the
    // same stack.
    for (const auto& c : cases)
    {
        pushStage(bench, c.stage);
        bench.frames(2);
        bench.tap(160, 120);
        ASSERT_TRUE(bench.waitForState(c.nextType)) << "from stage " << c.stage;
        EXPECT_EQ(c.next, bench.player()->playStage) << "from stage " << c.stage;
        bench.frames(2);
        // A stand-in's on-screen back key goes home, clearing a single stage; the chapter
        // picker asks first, so it is simply popped.
        bench.player()->singleStage = true;
        if (StandInState* standIn = bench.topAs<StandInState>())
            bench.touchObject(*standIn->onScreenKeys()[0]);
        else
        {
            bench.top()->popGameState();
            bench.player()->singleStage = false;
        }
        ASSERT_TRUE(bench.waitForState("KeyScreen"));
        EXPECT_EQ(menu, bench.top());
        EXPECT_FALSE(bench.player()->singleStage);
    }
}

TEST(ProductScreen, InSingleStageModeAStandInPopsWithTheStageUnchanged)
{
    ProductBench bench;
    KeyScreen* menu = pushKeyScreen(bench);
    for (bool keepGoing : {false, true})
    {
        // Set again on each pass, because the first pass ends with the flag cleared.
        bench.player()->singleStage = true;
        bench.player()->keepGoing = keepGoing;
        pushStage(bench, 8);
        bench.frames(2);
        bench.tap(240, 136);
        if (!keepGoing)
        {
            ASSERT_TRUE(bench.waitForState("KeyScreen")) << "back to the developer menu";
            EXPECT_EQ(8, bench.player()->playStage);
            EXPECT_FALSE(bench.player()->singleStage);
        }
        else
        {
            ASSERT_TRUE(bench.waitForState("PickerMenuState")) << "keepGoing runs the story on";
            EXPECT_EQ(9, bench.player()->playStage);
            EXPECT_TRUE(bench.player()->singleStage);
            bench.frames(2);
            // The picker is left with the home key, so this pass too ends on the menu.
            bench.pressAndRelease(kButtonHome);
            ASSERT_TRUE(bench.waitForState("KeyScreen"));
        }
        EXPECT_EQ(menu, bench.top());
    }
}
