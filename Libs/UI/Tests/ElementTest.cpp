// Touchable elements and the everyday widgets: pictures, highlight, touchability,
// bound kinds, and buttons, check boxes and radio boxes driven by scripted touches.

#include "UITestSupport.h"

#include "Vandrel/SceneGraph/BoundingSphere.h"
#include "Vandrel/UI/Button.h"
#include "Vandrel/UI/Checkbox.h"
#include "Vandrel/UI/RadioboxContainer.h"

#include <gtest/gtest.h>

using namespace UITest;

TEST(UIBase, PicturesComeInOrderWithTheExtrasHidden)
{
    SpritePtr up = picture(0, 0, 10, 10), down = picture(0, 0, 10, 10), hi = picture(0, 0, 10, 10);
    // A mode set beforehand on the released picture has to survive the constructor, which hides
    // the pressed and highlight pictures and leaves the first one alone.
    up->cullMode = Spatial::CullNever;
    Button button(up, down, hi);
    ASSERT_EQ(3, button.getChildQuantity());
    EXPECT_EQ(up, button.getChild(0));
    EXPECT_EQ(down, button.getChild(1));
    EXPECT_EQ(hi, button.getChild(2));
    EXPECT_EQ(Spatial::CullNever, up->cullMode);
    EXPECT_EQ(Spatial::CullHidden, down->cullMode);
    EXPECT_EQ(Spatial::CullHidden, hi->cullMode);
    EXPECT_TRUE(button.isDerived(Node::RuntimeType));
}

TEST(UIBase, ImageSwapsNeedBothPictures)
{
    SpritePtr up = picture(0, 0, 10, 10);
    Button alone(up, SpritePtr(), SpritePtr());
    // With no pressed picture to take over, the released one must not be hidden, or the button
    // would vanish while it is held.
    alone.showDownImage();
    EXPECT_EQ(Spatial::CullNormal, up->cullMode);

    Button both(picture(0, 0, 10, 10), picture(0, 0, 10, 10), SpritePtr());
    both.showDownImage();
    EXPECT_EQ("down", looks(both));
    both.showUpImage();
    EXPECT_EQ(Spatial::CullHidden, both.pressedGeo->cullMode);
    // Swapping back sets CullNever and does not bring back the mode the picture had before, so a
    // test must not expect CullNormal once a swap has happened.
    EXPECT_EQ(Spatial::CullNever, both.releasedGeo->cullMode);
}

TEST(UIBase, HighlightEventFiresWithOrWithoutAPicture)
{
    EventLog log;
    Button plain(picture(0, 0, 10, 10), SpritePtr(), SpritePtr());
    Button lit(picture(0, 0, 10, 10), picture(0, 0, 10, 10), picture(0, 0, 10, 10));
    log.watchBool(plain.highlightEvent, "plain");
    log.watchBool(lit.highlightEvent, "lit");
    // Without a highlight picture there is nothing to show, but the event must still fire:
    // listeners such as the yes/no dialog rely on it.
    plain.onHighlight();
    plain.onUnHighlight();
    lit.onHighlight();
    EXPECT_EQ("up+hi", looks(lit));
    lit.onUnHighlight();
    EXPECT_EQ("up", looks(lit));
    EXPECT_EQ((Lines{"plain true", "plain false", "lit true", "lit false"}), log.take());
}

TEST(UIBase, TouchableOnlyWhenShownAndActive)
{
    // Cull mode 1 makes the button untouchable even when it is active. Modes 0 and 2 leave the
    // decision to the active flag.
    struct Case
    {
        int cullMode;
        bool active;
        bool touchable;
    } cases[] = {{0, true, true}, {1, true, false}, {2, true, true}, {0, false, false}, {2, false, false}};
    for (const Case& c : cases)
    {
        Button button(picture(0, 0, 10, 10), SpritePtr(), SpritePtr());
        button.cullMode = c.cullMode;
        button.active = c.active;
        EXPECT_EQ(c.touchable, button.isActive()) << "cull mode " << c.cullMode << " active " << c.active;
    }
}

TEST(UIBase, SettersReplaceOnlyTheirOwnPicture)
{
    SpritePtr up = picture(0, 0, 10, 10), down = picture(0, 0, 10, 10), first = picture(0, 0, 10, 10);
    Button button(up, down, first);
    SpritePtr second = picture(0, 0, 10, 10);
    // Set to visible on purpose, so that the hidden mode checked below must come from the setter.
    second->cullMode = Spatial::CullNever;
    button.setHighlightGeo(second);
    EXPECT_EQ(nullptr, first->getParent());
    EXPECT_EQ(&button, second->getParent());
    EXPECT_EQ(Spatial::CullHidden, second->cullMode);
    EXPECT_EQ(up, button.getChild(0));
    EXPECT_EQ(down, button.getChild(1));

    // The stored picture again: no removal, no second child.
    const int children = button.getChildQuantity();
    button.setHighlightGeo(second);
    button.setReleasedGeo(up);
    EXPECT_EQ(children, button.getChildQuantity());
    EXPECT_EQ(&button, second->getParent());
    EXPECT_EQ(&button, up->getParent());
}

TEST(UIBase, BoundKindFollowsTheReleasedPicture)
{
    NodePtr round(new Node());
    round->worldBound.reset(new BoundingSphere());
    round->worldBound->radius = tFixed(7);
    Button sphere(round, SpritePtr(), SpritePtr());
    ASSERT_TRUE(sphere.worldBound->isDerived(BoundingSphere::RuntimeType));
    // The button takes over the kind of bound and not the object or its size: the picture's sphere
    // has radius 7, the button's own one starts at 0. Sharing the object would let the two
    // overwrite each other.
    EXPECT_NE(round->worldBound, sphere.worldBound);
    EXPECT_EQ(tFixed(), sphere.worldBound->radius);

    NodePtr ball(new Node());
    ball->worldBound.reset(new BoundingSphere());
    Button rectangle(ball, SpritePtr(), SpritePtr());
    // The kind is chosen again when the released picture changes, so a button built on a sphere
    // turns to a rectangle here.
    rectangle.setReleasedGeo(picture(0, 0, 10, 10));
    EXPECT_TRUE(rectangle.worldBound->isDerived(BoundingRectangle::RuntimeType));
}

// A button under a finger: events with the touch point and the picture after each step.
class ButtonTouch : public ::testing::Test
{
protected:
    // The button spans x 10 to 50 and y 10 to 30, the range that the touch points below are chosen
    // around.
    ButtonTouch() : root(sceneRoot()), button(new Button(picture(10, 10, 40, 20), picture(10, 10, 40, 20), SpritePtr()))
    {
        root->addChild(button);
        root->update(0);
        manager.setActiveUIScene(root, false);
        log.watch(*button, "ok");
    }

    EventLog log;
    UIManager manager;
    Finger finger{manager};
    NodePtr root;
    ButtonPtr button;
};

TEST_F(ButtonTouch, ScriptedTouchSwapsPicturesAndFiresInOrder)
{
    // One touch action, the events it alone must cause, and the picture it must leave. The points
    // 50,30 and 10,10 lie on the edges and count as inside. A move that stays outside fires
    // rollOff each time, as at 70,15 and then 71,16.
    struct Step
    {
        char kind;
        int x, y;
        Lines events;
        std::string look;
    } steps[] = {
        {'d', 20, 15, {"ok press 20,15"}, "down"},
        {'m', 70, 15, {"ok rollOff 70,15"}, "up"},
        {'m', 71, 16, {"ok rollOff 71,16"}, "up"},
        {'m', 50, 30, {"ok rollOn 50,30"}, "down"},
        {'u', 49, 29, {"ok release 49,29"}, "up"},
        // The next touch ends outside: nothing released, the roll-off picture stays.
        {'d', 10, 10, {"ok press 10,10"}, "down"},
        {'m', 90, 90, {"ok rollOff 90,90"}, "up"},
        {'u', 90, 90, {}, "up"},
    };
    for (const Step& step : steps)
    {
        if (step.kind == 'd')
            finger.down(step.x, step.y);
        else if (step.kind == 'm')
            finger.move(step.x, step.y);
        else
            finger.up(step.x, step.y);
        // Taking the lines also empties the log, so each step is compared with its own events and
        // not with those of earlier steps.
        EXPECT_EQ(step.events, log.take()) << step.kind << " " << step.x << "," << step.y;
        EXPECT_EQ(step.look, looks(*button)) << step.kind << " " << step.x << "," << step.y;
    }
    // The second touch ended outside, so the flag outlives it while the picture already shows up.
    // The flag therefore does not tell whether a finger is down.
    EXPECT_TRUE(button->pressed); // no release reached it
}

struct PressedProbe
{
    Button* button;
    // Starts as true, so that the test also fails if the delegate is not called at all.
    bool pressedDuringEvent = true;
    void onPress(const UIEventArgs&) { pressedDuringEvent = button->pressed; }
};

TEST_F(ButtonTouch, PressedFlagChangesAfterTheDelegatesRan)
{
    PressedProbe probe{button.get()};
    button->pressEvent += UIBase::UIEvent::fromMethod(&probe, &PressedProbe::onPress);
    finger.down(20, 20);
    // While the press event runs, the flag still has its old value, and it is set once the
    // delegates are done. A listener that reads it sees the state before the press.
    EXPECT_FALSE(probe.pressedDuringEvent);
    EXPECT_TRUE(button->pressed);
}

TEST_F(ButtonTouch, HardwareSelectReleasesAtMinusOne)
{
    // No finger is involved, so the release carries -1,-1 in place of a point. A listener must not
    // treat that as a place on the screen.
    button->onSelect();
    EXPECT_EQ((Lines{"ok release -1,-1"}), log.take());
}

TEST(Checkbox, CheckPictureTogglesOnEveryRelease)
{
    EventLog log;
    SpritePtr check = picture(0, 0, 8, 8);
    // Has to be read before the box is built, because the constructor shifts the check picture in
    // x.
    const tFixed placedX = check->localTransform.getTranslation().x;
    // The last argument is the starting state: true shows the check picture at once.
    CheckboxPtr box(new Checkbox(picture(0, 0, 8, 8), picture(0, 0, 8, 8), picture(0, 0, 8, 8), check, true));
    log.watchBool(box->checkedEvent, "checked");
    ASSERT_EQ(4, box->getChildQuantity()); // the check comes after the button's pictures
    EXPECT_EQ(check, box->getChild(3));
    EXPECT_EQ(Spatial::CullNever, check->cullMode);
    EXPECT_EQ((placedX + tFixed::fromRaw(0x1999)).raw(), check->localTransform.getTranslation().x.raw());
    EXPECT_TRUE(box->isDerived(UIBase::RuntimeType));
    // Like the draggable button, it has a button's pictures but is not a Button by runtime type.
    EXPECT_FALSE(box->isDerived(Button::RuntimeType));

    box->onRelease(1, 1);
    // The box started checked, so the first release clears it. The event carries the new state,
    // which makes the log begin with false.
    EXPECT_EQ(Spatial::CullHidden, check->cullMode);
    box->onSelect(); // a hardware select toggles as well
    EXPECT_EQ(Spatial::CullNever, check->cullMode);
    box->onRelease(1, 1);
    EXPECT_EQ((Lines{"checked false", "checked true", "checked false"}), log.take());
}

// Three radio boxes after a plain button in one group.
class RadioGroup : public ::testing::Test
{
protected:
    RadioGroup() : group(new RadioboxContainer())
    {
        // The plain button takes index 0, so radio box i sits at index i + 1 in the group.
        group->addUI(ButtonPtr(new Button(picture(0, 0, 5, 5), SpritePtr(), SpritePtr())));
        for (int i = 0; i < 3; ++i)
        {
            radios[i].reset(new Radiobox(picture(0, 0, 5, 5), picture(0, 0, 5, 5), SpritePtr(), picture(0, 0, 5, 5)));
            group->addRadiobox(radios[i]);
            log.watchBool(radios[i]->selectedEvent, "radio" + std::to_string(i));
            log.watchUI(radios[i]->releaseEvent, "radio" + std::to_string(i) + " release", radios[i].get());
        }
    }

    EventLog log;
    RadioboxPtr radios[3];
    RadioboxContainerPtr group;
};

TEST_F(RadioGroup, ReleasingARadioBoxMakesItTheOnlyActiveOne)
{
    EXPECT_EQ(-1, group->getActiveRadioboxIndex());
    radios[1]->onRelease(3, 3);
    // The button's own release event comes first and the selection after it, so a release listener
    // still sees the old choice.
    EXPECT_EQ((Lines{"radio1 release 3,3", "radio1 true"}), log.take());
    EXPECT_EQ(2, group->getActiveRadioboxIndex()); // counted among all items
    EXPECT_EQ(Spatial::CullNever, radios[1]->activeGeo->cullMode);

    radios[2]->onRelease(4, 4);
    // The old box is switched off before the new one is switched on. Between the two events no box
    // is selected.
    EXPECT_EQ((Lines{"radio2 release 4,4", "radio1 false", "radio2 true"}), log.take());
    EXPECT_EQ(3, group->getActiveRadioboxIndex());
    EXPECT_EQ(radios[2].get(), group->getActiveRadiobox());
    EXPECT_EQ(Spatial::CullHidden, radios[1]->activeGeo->cullMode);

    radios[2]->onRelease(4, 4); // already selected: only the button part
    EXPECT_EQ((Lines{"radio2 release 4,4"}), log.take());

    group->setActiveRadiobox(radios[2].get()); // asked again by a screen: false, then true
    // This call does not check whether the box is already active, unlike a release, and so it
    // reports the change twice over.
    EXPECT_EQ((Lines{"radio2 false", "radio2 true"}), log.take());

    group->deselectAll();
    // One line for three boxes: those that were not selected report nothing.
    EXPECT_EQ((Lines{"radio2 false"}), log.take());
    EXPECT_EQ(nullptr, group->getActiveRadiobox());
    EXPECT_EQ(-1, group->getActiveRadioboxIndex());
}

TEST_F(RadioGroup, RadioBoxesOutliveTheirGroupSafely)
{
    group.reset();
    // The group clears each box's pointer to it when it is destroyed. Otherwise the release below
    // would follow a pointer to a dead object.
    for (const RadioboxPtr& radio : radios)
        EXPECT_EQ(nullptr, radio->group);
    radios[0]->onRelease(1, 1);
    // Selecting is the group's work. Without one, a release still fires its button event but
    // leaves the box unselected.
    EXPECT_FALSE(radios[0]->selected);
    EXPECT_EQ((Lines{"radio0 release 1,1"}), log.take());
}

TEST(UIBaseDeathTest, EmptyRadioBoxesAreFatal)
{
    RadioboxContainer group;
    // A death test runs its statement in a child process and matches the message against that
    // process's error output. The group here is therefore untouched and can serve the second
    // check.
    EXPECT_DEATH(group.addRadiobox(RadioboxPtr()), "Cannot add an empty radio box");
    EXPECT_DEATH(group.setActiveRadiobox(nullptr), "Cannot activate an empty radio box");
}

// A choice panel under a finger: a check box and a group of two radio boxes.
TEST(ChoicePanel, TapsToggleTheCheckAndMoveTheChoice)
{
    EventLog log;
    NodePtr root = sceneRoot();
    // The three elements lie side by side at x 0 to 30, 50 to 80 and 100 to 130, so the taps at
    // 10, 60 and 110 each hit one of them.
    CheckboxPtr sound(
        new Checkbox(picture(0, 0, 30, 30), picture(0, 0, 30, 30), SpritePtr(), picture(0, 0, 30, 30), false));
    RadioboxContainerPtr group(new RadioboxContainer());
    RadioboxPtr easy(new Radiobox(picture(50, 0, 30, 30), picture(50, 0, 30, 30), SpritePtr(), picture(50, 0, 30, 30)));
    RadioboxPtr hard(
        new Radiobox(picture(100, 0, 30, 30), picture(100, 0, 30, 30), SpritePtr(), picture(100, 0, 30, 30)));
    // The boxes go into the scene here and into the group below. The scene lets touches reach
    // them, and the group makes the choice exclusive.
    for (const UIBasePtr& element : std::vector<UIBasePtr>{sound, easy, hard})
        root->addChild(element);
    group->addRadiobox(easy);
    group->addRadiobox(hard);
    log.watchBool(sound->checkedEvent, "sound");
    log.watchBool(easy->selectedEvent, "easy");
    log.watchBool(hard->selectedEvent, "hard");
    root->update(0);
    UIManager manager;
    manager.setActiveUIScene(root, false);
    Finger finger{manager};

    // What each tap reports, and what shows after it: check mark, easy's and hard's marks.
    struct Tap
    {
        int x;
        Lines events;
        std::string marks;
    } taps[] = {
        {10, {"sound true"}, "check"},
        {60, {"easy true"}, "check easy"},
        {110, {"easy false", "hard true"}, "check hard"},
        {110, {}, "check hard"},
        {10, {"sound false"}, "hard"},
    };
    // Adds a space after each name, so that the visible marks can simply be strung together. The
    // last space is cut off below.
    auto shown = [](const SpatialPtr& mark, const std::string& name)
    { return mark->cullMode == Spatial::CullNever ? name + " " : std::string(); };
    for (const Tap& tap : taps)
    {
        finger.down(tap.x, 10);
        // The cast gives both branches of the condition the common base type, since a check box
        // and a radio box do not convert to each other.
        EXPECT_EQ("down", looks(tap.x < 50 ? static_cast<UIBase&>(*sound) : tap.x < 100 ? *easy : *hard));
        finger.up(tap.x, 10);
        EXPECT_EQ(tap.events, log.take()) << "tap at " << tap.x;
        std::string marks =
            shown(sound->checkGeo, "check") + shown(easy->activeGeo, "easy") + shown(hard->activeGeo, "hard");
        // Needs at least one visible mark, as pop_back on an empty string is undefined. The taps
        // keep to this: after the check is cleared last, hard is still chosen.
        marks.pop_back();
        EXPECT_EQ(tap.marks, marks) << "tap at " << tap.x;
        EXPECT_EQ("up", looks(*sound));
    }
    // Index 1 is hard, because no plain button comes before the radio boxes in this group.
    EXPECT_EQ(1, group->getActiveRadioboxIndex());
}
