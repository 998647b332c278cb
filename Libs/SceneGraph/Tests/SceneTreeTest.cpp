#include "SceneTestSupport.h"

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <gtest/gtest.h>

using namespace Vandrel;
using namespace SceneTestSupport;

namespace
{

class CountingController : public Controller
{
public:
    int updates = 0;
    bool update(unsigned ms) override
    {
        ++updates;
        return Controller::update(ms);
    }
};

// A square of side 2 around the origin of its spatial.
PlanePtr square() { return PlanePtr(new Plane(tFixed(1), 2)); }

void expectRectangle(const BoundingVolumePtr& bound, tFixed left, tFixed right, tFixed bottom, tFixed top)
{
    const BoundingRectangle& rectangle = dynamic_cast<const BoundingRectangle&>(*bound);
    EXPECT_EQ(rectangle.left, left);
    EXPECT_EQ(rectangle.right, right);
    EXPECT_EQ(rectangle.bottom, bottom);
    EXPECT_EQ(rectangle.top, top);
}

} // namespace

TEST(Node, ChildSlotsKeepTheirIndicesAndHolesAreRefilled)
{
    NodePtr node(new Node);
    const SpatialPtr a(new Node), b(new Node), c(new Node), d(new Node);
    EXPECT_EQ(node->addChild(a), 0);
    EXPECT_EQ(node->addChild(b), 1);
    EXPECT_EQ(node->addChild(c), 2);
    EXPECT_EQ(a->getParent(), node.get());

    node->removeChild(a);
    EXPECT_FALSE(node->getChild(0));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(node->getChild(1), b);
    EXPECT_EQ(node->getChild(2), c);
    node->removeChild(a);
    node->removeChild(SpatialPtr());
    EXPECT_EQ(node->addChild(d), 0);

    node->setChild(a, 5);
    EXPECT_EQ(node->getChildQuantity(), 6);
    for (int empty : {3, 4})
        EXPECT_FALSE(node->getChild(empty));
    EXPECT_EQ(node->getChild(5), a);
    node->setChild(SpatialPtr(), 1);
    EXPECT_FALSE(node->getChild(1));
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(node->getChild(-1));
    EXPECT_FALSE(node->getChild(6));

    node->removeAllChildren();
    EXPECT_EQ(node->getChildQuantity(), 0);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(d->getParent(), nullptr);
}

TEST(NodeDeathTest, AttachingNothingOrAnAttachedChildIsFatal)
{
    NodePtr node(new Node), other(new Node);
    SpatialPtr child(new Node);
    node->addChild(child);
    EXPECT_DEATH(node->addChild(SpatialPtr()), "Cannot attach a null value");
    EXPECT_DEATH(node->addChild(child), "Child already attached to a parent node");
    EXPECT_DEATH(other->setChild(child, 0), "Child already attached to a parent node");
}

TEST(Spatial, WorldTransformsFollowMovesAndReparenting)
{
    NodePtr root(new Node), left(new Node), right(new Node);
    PlanePtr leaf = square();
    root->addChild(left);
    root->addChild(right);
    left->addChild(leaf);
    left->setPosition(100, 50, 0);
    right->setPosition(0, 10, 3);
    leaf->setPosition(10, 0, 0);
    root->update(0);
    EXPECT_EQ(leaf->worldTransform.getTranslation(), Vec(110, 50, 0));

    left->removeChild(leaf);
    right->addChild(leaf);
    root->update(16);
    EXPECT_EQ(leaf->worldTransform.getTranslation(), Vec(10, 10, 3));
    expectRectangle(leaf->worldBound, 9, 11, 9, 11);
    expectRectangle(right->worldBound, 9, 11, 9, 11);

    // A move in the spatial's own frame: rotated a quarter turn, (5, 5) goes to (-5, 5).
    NodePtr turned(new Node);
    turned->setPosition(10, 20, 0);
    turned->setRotation(Quaternion<tFixed>(0, 0, 90));
    turned->movePosition(5, 5, 0);
    turned->update(0);
    const Vec moved = turned->worldTransform.getTranslation();
    EXPECT_NEAR(double(moved.x), 5.0, 1e-3);
    EXPECT_NEAR(double(moved.y), 25.0, 1e-3);
}

TEST(Spatial, BoundOfAScaledNodeStaysPutThroughRepeatedRecomputes)
{
    NodePtr root(new Node), scaled(new Node);
    PlanePtr child = square(), sibling = square();
    root->addChild(scaled);
    scaled->addChild(child);
    scaled->addChild(sibling);
    scaled->setScale(Vec(2, 2, 1));
    child->setPosition(10, 0, 0);
    sibling->setPosition(-10, 0, 0);
    root->update(0);

    EXPECT_EQ(child->worldTransform.getTranslation(), Vec(20, 0, 0));
    EXPECT_FALSE(child->worldTransform.isRSMatrix());
    EXPECT_EQ(child->worldTransform.getScale(), Vec(1, 1, 1));
    // The node's bound holds the children at twice their size; their own bounds stay.
    expectRectangle(scaled->worldBound, -22, 22, -2, 2);
    expectRectangle(child->worldBound, 19, 21, -1, 1);

    // Every move of the sibling makes the node merge again: the unchanged child must not
    // grow a little more each time.
    for (int frame = 1; frame <= 5; ++frame)
    {
        sibling->setPosition(-10, tFixed(frame), 0);
        root->update(frame * 16);
    }
    expectRectangle(scaled->worldBound, -22, 22, -2, 12);
    expectRectangle(child->worldBound, 19, 21, -1, 1);
    expectRectangle(root->worldBound, -22, 22, -2, 12);
}

TEST(Spatial, HiddenSubtreeIsStillUpdatedButNotCollected)
{
    NodePtr root(new Node), hidden(new Node);
    PlanePtr leaf = square();
    boost::shared_ptr<CountingController> controller(new CountingController);
    root->addChild(hidden);
    hidden->addChild(leaf);
    leaf->addController(controller);
    hidden->cullMode = Spatial::CullHidden;
    hidden->setPosition(0, 0, 7);
    root->update(10);
    root->update(20);

    EXPECT_EQ(controller->updates, 2);
    EXPECT_EQ(leaf->worldTransform.getTranslation(), Vec(0, 0, 7));
    EXPECT_TRUE(leaf->isBoundCurrent());
    GraphicsCuller culler;
    culler.computeVisible(root);
    EXPECT_EQ(culler.getVisibleQuantity(), 0);
}

TEST(Spatial, RenderStatesAndLightsReachGeometryFromTheNearestSpatialAbove)
{
    NodePtr root(new Node), inner(new Node);
    PlanePtr below = square(), beside = square();
    root->addChild(inner);
    root->addChild(beside);
    inner->addChild(below);

    const AlphaStatePtr rootFirst(new AlphaState), rootLater(new AlphaState), innerAlpha(new AlphaState);
    const PolygonStatePtr own(new PolygonState);
    const LightPtr rootLight(new Light(LightType::Directional)), innerLight(new Light(LightType::Directional));
    root->states = {rootFirst, rootLater};
    root->lights = {rootLight};
    inner->states = {innerAlpha};
    inner->lights = {innerLight, rootLight};
    below->states = {own};
    root->updateRenderStates();

    EXPECT_EQ(below->effectiveStates[GraphicsState::Alpha], innerAlpha);
    EXPECT_EQ(below->effectiveStates[GraphicsState::Polygon], own);
    EXPECT_FALSE(below->effectiveStates[GraphicsState::Material]);
    EXPECT_EQ(below->effectiveLights, (Spatial::LightList{rootLight, innerLight, rootLight}));
    EXPECT_EQ(beside->effectiveStates[GraphicsState::Alpha], rootLater);
    EXPECT_FALSE(beside->effectiveStates[GraphicsState::Polygon]);
    EXPECT_EQ(beside->effectiveLights, (Spatial::LightList{rootLight}));

    // Without any alpha state above it any more, a geometry keeps the last one it had;
    // its lights are what is handed down now.
    root->states.clear();
    inner->states.clear();
    inner->lights.clear();
    root->updateRenderStates();
    EXPECT_EQ(below->effectiveStates[GraphicsState::Alpha], innerAlpha);
    EXPECT_EQ(below->effectiveLights, (Spatial::LightList{rootLight}));
}
