// The yes/no dialog built from the built title's shared pictures: its parts, taking
// over the UI manager, and its answers by touch, by navigation and by cancel.

#include "UITestSupport.h"

#include "CSystemData.h"
#include "Vandrel/Framework/SceneManager.h"
#include "Vandrel/UI/DialogBox.h"

#include <gtest/gtest.h>

using namespace UITest;

namespace
{

// Keeps each result in the order it arrives, so a test can see both which answers came and how
// many. The dialog's event calls back into this object, so it has to outlive the dialog.
struct Answers
{
    std::vector<int> results;
    void onClosed(const DialogEventArgs& args) { results.push_back(args.result); }
};

// The built title folder, set before any sprite manager looks for it.
struct TitleFolder
{
    // Setting the path is a side effect on a singleton, done in a constructor so that a plain
    // member can bring it about before the members that follow are built.
    TitleFolder() { CSystemData::Instance()->SetCurrentTitlePath(VANDREL_TEST_TITLE_DIR); }
};

class Dialog : public ::testing::Test
{
protected:
    Dialog()
    {
        screen = sceneRoot();
        // Covers the whole 480 by 272 screen and is logged, so a touch that slips past the dialog
        // would show up as a "screen" line.
        screenButton.reset(new Button(picture(0, 0, 480, 272), SpritePtr(), SpritePtr()));
        screen->addChild(screenButton);
        log.watch(*screenButton, "screen");
        dialog.reset(new DialogBox(DialogBoxType::Quit, scenes));
        dialog->cullMode = Spatial::CullHidden;
        screen->addChild(dialog);
        dialog->closedEvent += Event<void, DialogEventArgs const&>::fromMethod(&answers, &Answers::onClosed);
        // The dialog has one highlight event for both of its buttons, so the log lines do not say
        // which button they are about.
        log.watchBool(dialog->highlightEvent, "dialog highlight");
        // The manager starts on the screen with an empty container, so that a later check for the
        // dialog's own scene and container proves they were really exchanged.
        manager.setActiveUIScene(screen, false);
        manager.setActiveHighlightContainer(UIContainerPtr(new UIContainer(0)));
        screen->update(0);
    }

    // Members are built in this order: the title path is set before the scene manager exists. They
    // are destroyed in reverse, so the dialog goes before the answers and the log its events point
    // to.
    TitleFolder title;
    Answers answers;
    EventLog log;
    SceneManager scenes;
    UIManager manager;
    Finger finger{manager};
    NodePtr screen;
    ButtonPtr screenButton;
    DialogBoxPtr dialog;
};

} // namespace

TEST_F(Dialog, FreshDialogHasItsPartsInOrder)
{
    ASSERT_EQ(4, dialog->getChildQuantity());
    EXPECT_EQ(dialog->yesButton, dialog->getChild(2));
    EXPECT_EQ(dialog->noButton, dialog->getChild(3));
    EXPECT_EQ(0, dialog->result);
    EXPECT_EQ(DialogBoxType::Quit, dialog->type);
    for (const ButtonPtr& button : {dialog->yesButton, dialog->noButton})
    {
        // The buttons have no highlight picture of their own. The dialog hangs its highlights on
        // them as an ordinary third child, after the released and pressed pictures, so a button's
        // highlight handling does not show them.
        EXPECT_FALSE(button->highlightGeo);
        EXPECT_EQ(tFixed(0.5), button->localTransform.getTranslation().z);
    }
    EXPECT_EQ(dialog->yesHighlight, dialog->yesButton->getChild(2));
    EXPECT_EQ(dialog->noHighlight, dialog->noButton->getChild(2));
    EXPECT_EQ(Spatial::CullHidden, dialog->yesHighlight->cullMode);
    EXPECT_EQ(Spatial::CullHidden, dialog->noHighlight->cullMode);
    // Compared as raw values, so the test pins the exact stored number and not a decimal that
    // rounds to it.
    EXPECT_EQ(tFixed::fromRaw(-655), dialog->yesHighlight->localTransform.getTranslation().z);
    EXPECT_EQ(tFixed::fromRaw(0x1999), dialog->getChild(0)->localTransform.getTranslation().z);
    // The title sits 10 pixels right of its layout place: 100 + 130.
    EXPECT_EQ(tFixed(240), dialog->getChild(1)->localTransform.getTranslation().x);
    ASSERT_EQ(2, dialog->container->getItemCount());
    EXPECT_EQ(dialog->yesButton, dialog->container->getNodeAtIndex(0));
    EXPECT_EQ(dialog->noButton, dialog->container->getNodeAtIndex(1));
    // -1 means that no item is highlighted yet, although the container already holds both buttons.
    EXPECT_EQ(-1, dialog->container->current);
}

TEST_F(Dialog, TakesOverTheManager)
{
    dialog->cullMode = Spatial::CullNever;
    dialog->setAsActive(manager, false);
    // Joined with OR, the three masks give 0 just when each of them is 0, so one check covers them
    // all.
    EXPECT_EQ(0u, manager.nextMask | manager.prevMask | manager.selectMask);
    EXPECT_EQ(Spatial::CullNever, dialog->cullMode);
    EXPECT_EQ(Spatial::CullNever, screen->cullMode); // kept: hidePrevious false
    EXPECT_EQ(dialog, manager.activeScene);
    EXPECT_EQ(dialog->container, manager.highlightContainer);
    EXPECT_TRUE(log.take().empty()); // nothing highlighted yet
    // Every button bit is set at once. With the masks at zero none of them may move the highlight
    // or select, so the log has to stay empty.
    manager.processButton(0xFFFFFFFFul);
    EXPECT_TRUE(log.take().empty());

    // A different scene is made active first, so that the call with hidePrevious true has
    // something of its own to hide. It hides the scene active at that moment, which is now other
    // and not screen.
    NodePtr other = sceneRoot();
    manager.setActiveUIScene(other, false);
    dialog->setAsActive(manager, true);
    EXPECT_EQ(Spatial::CullHidden, other->cullMode);
}

TEST_F(Dialog, AnswersByTouchNavigationAndCancel)
{
    // Touch: yes at its centre, then no; only the dialog's buttons are reachable.
    for (int x : {170, 310})
    {
        // An answer hides the dialog, so each round has to show it again, make it active and
        // update the scene before the next touch.
        dialog->cullMode = Spatial::CullNever;
        dialog->setAsActive(manager, false);
        screen->update(0);
        finger.down(x, 94);
        finger.up(x, 94);
        EXPECT_EQ(Spatial::CullHidden, dialog->cullMode);
    }
    // Yes reports 1 and no reports 2. The empty log that follows shows that the screen button
    // under the dialog got nothing and that touching fires no highlight event.
    EXPECT_EQ((std::vector<int>{1, 2}), answers.results);
    EXPECT_TRUE(log.take().empty());

    // Navigation onto the no button, then a select: highlight pictures stay hidden.
    dialog->cullMode = Spatial::CullNever;
    dialog->setAsActive(manager, false);
    manager.setHighlight(0);
    manager.setHighlight(1);
    // Going to item 0 gives one true. Going on to item 1 first turns yes off and then no on, which
    // makes three lines for two calls.
    EXPECT_EQ((Lines{"dialog highlight true", "dialog highlight false", "dialog highlight true"}), log.take());
    EXPECT_EQ(Spatial::CullHidden, dialog->yesHighlight->cullMode);
    EXPECT_EQ(Spatial::CullHidden, dialog->noHighlight->cullMode);
    manager.select();
    // The select before this answered 2 for the highlighted no button. Cancel reports 3, works
    // without a sender, and still reports although the dialog has already been answered.
    dialog->onCancelButton(UIEventArgs{0, 0, nullptr});
    EXPECT_EQ((std::vector<int>{1, 2, 2, 3}), answers.results);
    EXPECT_EQ(3, dialog->result);
}

TEST_F(Dialog, ButtonsOutlivingTheDialogNoLongerCallIt)
{
    dialog->setAsActive(manager, false);
    // The dialog is let go step by step: by the manager here, by its parent next, and by the
    // fixture last. The manager's highlight container is not changed by this call, which is what
    // keeps the yes button alive.
    manager.setActiveUIScene(screen, false);
    screen->removeChild(dialog);
    dialog.reset();
    // Selecting releases the yes button, whose event the dialog had listened to. Had that delegate
    // stayed registered, it would call into a destroyed dialog.
    manager.setHighlight(0);
    manager.select(); // the yes button lives on in the manager's container
    EXPECT_TRUE(answers.results.empty());
}
