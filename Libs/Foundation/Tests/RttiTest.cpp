/*
 * Shows that run-time type records form a tree of their own beside the C++ classes. A query climbs
 * the parents named in the definitions, and an object whose class has no record answers with the
 * nearest inherited one. The small hierarchy makes the two trees differ, and the last test checks
 * which class getSharedPointer returns and who may call it.
 */
#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Foundation/Object.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

// A small hierarchy with the same shape as the engine's unusual records: Check derives
// from Press in C++ but reports Widget as its run-time parent, and Label has no record.
class Widget : public Object
{
    VANDREL_RUNTIME_TYPE(Widget)
};
class Press : public Widget
{
    VANDREL_RUNTIME_TYPE(Press)
};
class Check : public Press
{
    VANDREL_RUNTIME_TYPE(Check)
};
class Label : public Check
{
};

// The second argument is the parent that isDerived climbs to. From Check the way leads to Widget
// and then Object and never passes Press, whatever the class declarations say.
VANDREL_RUNTIME_TYPE_DEFINE(Widget, Object)
VANDREL_RUNTIME_TYPE_DEFINE(Press, Widget)
VANDREL_RUNTIME_TYPE_DEFINE(Check, Widget)

struct DerivedCase
{
    const Rtti* type;
    const Rtti* query;
    bool expected;
};

} // namespace

TEST(RttiTest, ParentChainFollowsRecordsNotClasses)
{
    const DerivedCase cases[] = {
        {&Object::RuntimeType, &Object::RuntimeType, true},
        {&Controller::RuntimeType, &Controller::RuntimeType, true},
        {&Controller::RuntimeType, &Object::RuntimeType, true},
        {&Object::RuntimeType, &Controller::RuntimeType, false},
        {&Press::RuntimeType, &Object::RuntimeType, true},
        {&Check::RuntimeType, &Widget::RuntimeType, true},
        {&Check::RuntimeType, &Press::RuntimeType, false}, // a C++ Press, not a run-time one
        {&Check::RuntimeType, &Controller::RuntimeType, false},
        {&Widget::RuntimeType, &Press::RuntimeType, false},
    };
    for (const DerivedCase& c : cases)
        EXPECT_EQ(c.expected, c.type->isDerived(*c.query)) << c.type->getName() << " of " << c.query->getName();
}

TEST(RttiTest, NamesAndObjectTypes)
{
    EXPECT_EQ("Vandrel.Object", Object::RuntimeType.getName());
    EXPECT_EQ(nullptr, Object::RuntimeType.getParent());
    EXPECT_EQ("Vandrel.Controller", Controller::RuntimeType.getName());
    // The class is in an unnamed namespace here, so the prefix comes from the macro and not from
    // where the class is declared.
    EXPECT_EQ("Vandrel.Check", Check::RuntimeType.getName());

    Label label;
    EXPECT_EQ(&Check::RuntimeType, &label.getType());
    EXPECT_TRUE(label.isDerived(Widget::RuntimeType));
    EXPECT_FALSE(label.isDerived(Press::RuntimeType));
    Controller controller;
    EXPECT_EQ(&Controller::RuntimeType, &controller.getType());
}

TEST(RttiTest, SharedPointerOfOwnClass)
{
    boost::shared_ptr<Object> owned = boost::make_shared<Label>();
    Label* label = static_cast<Label*>(owned.get());
    // Label declares nothing of its own, so it inherits the version that returns a Check pointer.
    // The result shares ownership with owned, which makes the count 2.
    boost::shared_ptr<Check> check = label->getSharedPointer();
    EXPECT_EQ(label, check.get());
    EXPECT_EQ(2, owned.use_count());
    EXPECT_EQ(owned, owned->getSharedPointer());

    // An object on the stack has no shared owner, so the call throws instead of giving out a
    // pointer that would later delete it.
    Check unowned;
    EXPECT_THROW(unowned.getSharedPointer(), boost::bad_weak_ptr);
}
