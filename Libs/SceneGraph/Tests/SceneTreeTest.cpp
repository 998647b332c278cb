/*
 * Builds small trees of nodes and square planes and checks what the scene graph derives from them.
 * Most tests set local positions, scales or cull modes, call update on the root and then read
 * worldTransform and worldBound, since those follow from the whole chain of parents. Render states
 * and lights travel down in a separate pass, updateRenderStates, and visibility is read from a
 * GraphicsCuller run after the update. The slot tests need no pass, as attaching and detaching
 * take effect at once.
 */
#include "SceneTestSupport.h"

#include "Vandrel/Foundation/Controller.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"
#include "Vandrel/SceneGraph/TriangleMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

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
        // Counted before the base class runs, whose result is passed on unchanged.
        ++updates;
        return Controller::update(ms);
    }
};

// A square of side 2 around the origin of its spatial.
PlanePtr square() { return PlanePtr(new Plane(tFixed(1), 2)); }

void expectRectangle(const BoundingVolumePtr& bound, tFixed left, tFixed right, tFixed bottom, tFixed top)
{
    // The bound must not be null. A cast to a reference throws std::bad_cast for any other kind of
    // volume, so a wrong type fails the test instead of being compared.
    const BoundingRectangle& rectangle = dynamic_cast<const BoundingRectangle&>(*bound);
    // Compared exactly, so callers must use numbers that come out of the fixed-point arithmetic
    // without rounding.
    EXPECT_EQ(rectangle.left, left);
    EXPECT_EQ(rectangle.right, right);
    EXPECT_EQ(rectangle.bottom, bottom);
    EXPECT_EQ(rectangle.top, top);
}

} // namespace

TEST(Node, ChildSlotsKeepTheirIndicesAndHolesAreRefilled)
{
    NodePtr node(new Node);
    // These pointers keep the children alive after the node lets go of them, so getParent can
    // still be asked.
    const SpatialPtr a(new Node), b(new Node), c(new Node), d(new Node);
    EXPECT_EQ(node->addChild(a), 0);
    EXPECT_EQ(node->addChild(b), 1);
    EXPECT_EQ(node->addChild(c), 2);
    EXPECT_EQ(a->getParent(), node.get());

    // Removal empties slot 0 and shifts nothing: b and c stay at 1 and 2.
    node->removeChild(a);
    EXPECT_FALSE(node->getChild(0));
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(node->getChild(1), b);
    EXPECT_EQ(node->getChild(2), c);
    // Removing a child that is no longer there, or null, changes nothing. The next addChild
    // therefore takes the hole at 0 and not a new slot 3.
    node->removeChild(a);
    node->removeChild(SpatialPtr());
    EXPECT_EQ(node->addChild(d), 0);

    // Setting past the end grows the list: from three slots, index 5 makes six, with 3 and 4
    // empty. The quantity counts slots, not children.
    node->setChild(a, 5);
    EXPECT_EQ(node->getChildQuantity(), 6);
    for (int empty : {3, 4})
        EXPECT_FALSE(node->getChild(empty));
    EXPECT_EQ(node->getChild(5), a);
    // Storing null in a used slot detaches the child that was in it.
    node->setChild(SpatialPtr(), 1);
    EXPECT_FALSE(node->getChild(1));
    EXPECT_EQ(b->getParent(), nullptr);
    // An index outside the slots gives null at either end; 6 is one past the last.
    EXPECT_FALSE(node->getChild(-1));
    EXPECT_FALSE(node->getChild(6));

    // Unlike removeChild, this drops the slots too, so the quantity falls to 0.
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
    // Each death statement runs in a child process, so the trees here are unchanged for the next
    // check.
    EXPECT_DEATH(node->addChild(SpatialPtr()), "Cannot attach a null value");
    // Being attached to this same node counts as well, so a child cannot fill two slots.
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

    // The leaf has to be detached first, because adding an attached child is fatal.
    left->removeChild(leaf);
    right->addChild(leaf);
    // The leaf keeps its local (10, 0, 0); under the new parent at (0, 10, 3) that gives (10, 10,
    // 3), and the square reaches 1 to each side of it.
    root->update(16);
    EXPECT_EQ(leaf->worldTransform.getTranslation(), Vec(10, 10, 3));
    expectRectangle(leaf->worldBound, 9, 11, 9, 11);
    expectRectangle(right->worldBound, 9, 11, 9, 11);

    // A move in the spatial's own frame: rotated a quarter turn, (5, 5) goes to (-5, 5).
    NodePtr turned(new Node);
    turned->setPosition(10, 20, 0);
    // The rotation is set before the move because the move is turned by it: (10, 20) plus (-5, 5)
    // ends at (5, 25).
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

    // The parent's scale doubles the offset 10 to 20. The non-uniform scale is folded into the
    // matrix, so the transform is no longer a rotation with a scale kept apart, and getScale
    // reports 1.
    EXPECT_EQ(child->worldTransform.getTranslation(), Vec(20, 0, 0));
    EXPECT_FALSE(child->worldTransform.isRSMatrix());
    EXPECT_EQ(child->worldTransform.getScale(), Vec(1, 1, 1));
    // Drawn at twice their size, and bound so: the node's bound merges them as they are.
    expectRectangle(scaled->worldBound, -22, 22, -2, 2);
    expectRectangle(child->worldBound, 18, 22, -2, 2);

    // Every move of the sibling makes the node merge again: the unchanged child must not
    // grow a little more each time.
    for (int frame = 1; frame <= 5; ++frame)
    {
        sibling->setPosition(-10, tFixed(frame), 0);
        root->update(frame * 16);
    }
    // In the last frame the sibling is at y = 5, doubled to 10, and its half side of 2 brings the
    // top to 12. The bottom of -2 still comes from the child.
    expectRectangle(scaled->worldBound, -22, 22, -2, 12);
    expectRectangle(child->worldBound, 18, 22, -2, 2);
    expectRectangle(root->worldBound, -22, 22, -2, 12);
}

TEST(Spatial, EveryBoundCoversWhatIsDrawnUnderAnyMixOfScales)
{
    // Scales of a grandparent and a parent, each kept apart or folded into a matrix.
    enum Kind
    {
        None,
        Uniform,
        NonUniform
    };
    // For Uniform just the x factor is used; None leaves the spatial's scale untouched.
    struct Scale
    {
        Kind kind;
        Vec factors;
    };
    const struct
    {
        const char* name;
        Scale grandparent, parent;
    } chains[] = {
        {"unscaled", {None, Vec()}, {None, Vec()}},
        {"uniform parent", {None, Vec()}, {Uniform, Vec(2, 2, 2)}},
        {"non-uniform parent", {None, Vec()}, {NonUniform, Vec(2, 3, 1)}},
        {"mirrored parent", {None, Vec()}, {NonUniform, Vec(-2, 1, 1)}},
        {"uniform in uniform", {Uniform, Vec(2, 2, 2)}, {Uniform, Vec(3, 3, 3)}},
        {"non-uniform in uniform", {Uniform, Vec(2, 2, 2)}, {NonUniform, Vec(1.5f, 0.5f, 1)}},
        {"uniform in non-uniform", {NonUniform, Vec(2, 3, 1)}, {Uniform, Vec(0.5f, 0.5f, 0.5f)}},
        {"non-uniform in non-uniform", {NonUniform, Vec(2, 1, 1)}, {NonUniform, Vec(1, 3, 1)}},
    };
    // The two setters are tested as separate paths, so equal factors are not passed through
    // setScale when the kind is Uniform.
    const auto apply = [](Spatial& spatial, const Scale& scale)
    {
        if (scale.kind == Uniform)
            spatial.setUniformScale(scale.factors.x);
        else if (scale.kind == NonUniform)
            spatial.setScale(scale.factors);
    };
    // Child places, with a scale of the child's own; the second model lies off its origin.
    const struct
    {
        Vec offset;
        tFixed ownScale;
    } places[] = {{Vec(0, 0, 0), 1}, {Vec(10, 0, 0), 1}, {Vec(-6, 9, 0), 1}, {Vec(4, -5, 0), 1.5f}};
    unsigned short indices[6] = {2, 1, 0, 2, 3, 1};
    // Factories rather than finished models, since each combination needs a fresh child that has
    // no parent yet.
    const std::function<GeometryPtr()> models[] = {
        [] { return GeometryPtr(square()); },
        [&indices]
        {
            // This quad spans 2 to 6 by 1 to 4, so its centre is (4, 2.5) and a bound that assumed
            // the origin as centre would be off.
            return GeometryPtr(new TriangleMesh(positions({Vec(2, 1, 0), Vec(6, 1, 0), Vec(2, 4, 0), Vec(6, 4, 0)}),
                                                IndexBufferPtr(new IndexBuffer(6, indices))));
        }};

    // Eight chains, four places and two models make 64 trees.
    for (const auto& chain : chains)
        for (const auto& place : places)
            for (const auto& model : models)
            {
                NodePtr grandparent(new Node), parent(new Node);
                GeometryPtr child = model();
                grandparent->addChild(parent);
                parent->addChild(child);
                // With a uniform parent scale of 2, a square at offset (10, 0) lands at x = 100 +
                // 7 + 20 = 127 and y = 47, so its bound runs from 125 to 129 and from 45 to 49.
                grandparent->setPosition(100, 50, 0);
                parent->setPosition(7, -3, 0);
                apply(*grandparent, chain.grandparent);
                apply(*parent, chain.parent);
                child->setPosition(place.offset);
                if (place.ownScale != tFixed(1))
                    child->setUniformScale(place.ownScale);
                grandparent->update(0);

                // The extent of the vertices as the renderer places them.
                double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
                const VertexBufferPtr& vertices = child->vertexBuffer;
                const tFixed* p = vertices->getPositions(0);
                for (int v = 0; v < vertices->getVertexCount(); ++v, p += 3)
                {
                    // The extent is taken over every transformed vertex, because a mirrored parent
                    // swaps left and right.
                    const Vec drawn = child->worldTransform.getMatrix().transformPoint(Vec(p[0], p[1], p[2]));
                    left = std::min(left, double(drawn.x));
                    right = std::max(right, double(drawn.x));
                    bottom = std::min(bottom, double(drawn.y));
                    top = std::max(top, double(drawn.y));
                }
                // Each node has a single child here, so all three bounds must equal the same
                // extent. A bound that is too large fails just like one that is too small.
                for (const SpatialPtr& spatial : {SpatialPtr(child), SpatialPtr(parent), SpatialPtr(grandparent)})
                {
                    SCOPED_TRACE(std::string(chain.name) + ", child at (" + std::to_string(int(place.offset.x)) + ", " +
                                 std::to_string(int(place.offset.y)) + ") scaled " +
                                 std::to_string(float(place.ownScale)) + ", " + spatial->getType().getName());
                    const BoundingRectangle& bound = dynamic_cast<const BoundingRectangle&>(*spatial->worldBound);
                    const double tolerance = 1e-3;
                    EXPECT_NEAR(double(bound.left), left, tolerance);
                    EXPECT_NEAR(double(bound.right), right, tolerance);
                    EXPECT_NEAR(double(bound.bottom), bottom, tolerance);
                    EXPECT_NEAR(double(bound.top), top, tolerance);
                }
            }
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
    // The controller sits below the hidden node, so a count of 2 shows that both updates went down
    // into the subtree.
    hidden->setPosition(0, 0, 7);
    root->update(10);
    root->update(20);

    EXPECT_EQ(controller->updates, 2);
    EXPECT_EQ(leaf->worldTransform.getTranslation(), Vec(0, 0, 7));
    EXPECT_TRUE(leaf->isBoundCurrent());
    GraphicsCuller culler;
    // Neither the root nor the leaf is hidden itself; the mode of the node between them keeps the
    // leaf out.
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
    // Two states of the same type in one list: the later one wins, as the plane beside the inner
    // node shows.
    root->states = {rootFirst, rootLater};
    root->lights = {rootLight};
    inner->states = {innerAlpha};
    inner->lights = {innerLight, rootLight};
    below->states = {own};
    root->updateRenderStates();

    EXPECT_EQ(below->effectiveStates[GraphicsState::Alpha], innerAlpha);
    EXPECT_EQ(below->effectiveStates[GraphicsState::Polygon], own);
    EXPECT_FALSE(below->effectiveStates[GraphicsState::Material]);
    // Lights add up from the root downwards, where states replace each other. Duplicates are kept,
    // so rootLight appears twice.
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
