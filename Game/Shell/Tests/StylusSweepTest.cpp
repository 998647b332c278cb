// The stylus's stroke on a bare node: where the frames put it, starting again at its end
// or staying there.

#include "Vandrel/Shell/StylusSweep.h"
#include "Vandrel/SceneGraph/Node.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

double xOf(const NodePtr& node) { return double(node->localTransform.getTranslation().x); }

} // namespace

TEST(StylusSweep, AStrokeStartsAgainAtItsEndOrStaysThere)
{
    for (const bool holds : {false, true})
    {
        SCOPED_TRACE(holds ? "held" : "repeated");
        NodePtr stylus(new Node());
        StylusSweep sweep;
        sweep.start(stylus, Vector3<tFixed>(tFixed(10), tFixed(), tFixed()),
                    Vector3<tFixed>(tFixed(110), tFixed(), tFixed()), 100.0f);
        if (holds)
            sweep.holdAtEnd();
        EXPECT_EQ(Spatial::CullNever, stylus->cullMode);
        EXPECT_DOUBLE_EQ(10.0, xOf(stylus));
        sweep.update(50);
        EXPECT_DOUBLE_EQ(60.0, xOf(stylus));
        sweep.update(80); // past the end: at the end
        EXPECT_DOUBLE_EQ(110.0, xOf(stylus));
        sweep.update(25);
        EXPECT_DOUBLE_EQ(holds ? 110.0 : 35.0, xOf(stylus));
    }
}
