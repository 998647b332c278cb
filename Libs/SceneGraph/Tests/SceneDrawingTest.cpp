/*
 * Checks which back-end calls GraphicsSceneRenderer makes for a frame, and in what order, by
 * putting a subclass in the device's place that logs them as text. A test builds geometries, names
 * them with their buffers, textures and states, sends them through two GraphicsCuller lists to
 * drawScene() and compares the log with the expected one. Names must be given before the first
 * draw, because a copy keeps the name its resource had when it was bound. Taking the log also
 * empties it, so a comparison covers only what was drawn since the one before. Copies made in one
 * frame remain for the next, which the batching test builds on.
 */
#include "SceneTestSupport.h"

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/Graphics/ResourceIdentifier.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/GraphicsSceneRenderer.h"
#include "Vandrel/SceneGraph/Line.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Vandrel;
using namespace SceneTestSupport;

namespace
{

// A back end that writes down every call the drawing sequence makes, naming the
// objects by the names the test gave them.
class RecordingSceneRenderer : public GraphicsSceneRenderer
{
public:
    // The slot count lives in the base class and is reported back through getMaxLights().
    explicit RecordingSceneRenderer(int lightSlots = 8) { maxLights = lightSlots; }
    // The copies are deleted by the onRelease overrides below, and virtual calls reach those only
    // while this destructor runs. By the time the base destructor runs, the overrides are out of
    // reach.
    ~RecordingSceneRenderer() override { releaseAllCopies(); }

    // Names are keyed by address and nothing is owned, so a named object has to stay alive;
    // another object created later at the same address would answer to its name.
    void name(const void* object, const std::string& text) { names[object] = text; }

    // The calls so far whose text starts with one of the prefixes (all when none given).
    std::vector<std::string> take(std::initializer_list<const char*> prefixes = {})
    {
        std::vector<std::string> taken;
        for (const std::string& call : calls)
        {
            bool wanted = prefixes.size() == 0;
            // The text is matched from its start only, so "texture" also takes in "texture off
            // unit 0", while "light " with its space leaves out the "lighting" calls.
            for (const char* prefix : prefixes)
                wanted = wanted || call.compare(0, std::string(prefix).size(), prefix) == 0;
            if (wanted)
                taken.push_back(call);
        }
        // The whole log goes, including the calls that no prefix matched, so a second take()
        // cannot fetch what the first one filtered out.
        calls.clear();
        return taken;
    }

    Texture* currentTexture(int unit) const { return currentTextures[unit]; }

    // As a back end that batches: every geometry is said to join a batch.
    bool batching = false;
    bool isBatchingCurrentGeometry() const override { return batching; }

    void clearBuffers() override {}
    void clearBuffers(int, int, int, int) override {}
    void swapBuffers() override {}
    void setClearColor(const ColorRGBA<tFixed>&) override {}
    void setDrawingOrderDepth() override {}
    void onViewportChange() override {}
    void onFrustumChange() override {}
    void setAlphaState(AlphaStatePtr state) override { record("alpha " + nameOf(state.get())); }
    void setMaterialState(MaterialStatePtr state) override { record("material " + nameOf(state.get())); }
    void setPolygonState(PolygonStatePtr state) override { record("polygon " + nameOf(state.get())); }
    void setLightingState(LightingStatePtr state) override { record("lighting " + nameOf(state.get())); }
    void enableLight(LightPtr light, int index) override
    {
        record("light " + nameOf(light.get()) + " on " + std::to_string(index));
    }
    void disableLight(int index) override { record("light off " + std::to_string(index)); }
    void getMaxLights(int& count) override { count = maxLights; }
    // Vertex calls look the buffer's name up at the time of the call, unlike index and texture
    // calls, which show the name stored in the copy.
    void onEnableVertexBuffer(VertexBufferPtr buffer, ResourceIdentifier*, int unit) override
    {
        record("vertices " + nameOf(buffer.get()) + " unit " + std::to_string(unit));
    }
    void onDisableVertexBuffer(VertexBufferPtr buffer, ResourceIdentifier*) override
    {
        record("vertices off " + nameOf(buffer.get()));
    }
    // Each bind makes a new Copy, which the matching onRelease override deletes.
    ResourceIdentifier* onBindVertexBuffer(VertexBufferPtr buffer) override { return copy(buffer.get()); }
    void onRestoreVertexBuffer(VertexBufferPtr, ResourceIdentifier*) override {}
    void onReleaseVertexBuffer(ResourceIdentifier* id) override { delete id; }
    void onEnableMatrixPalette(VertexBufferPtr) override { record("palette"); }
    void onDisableMatrixPalette() override { record("palette off"); }
    void onEnableIndexBuffer(ResourceIdentifier* id) override { record("indices " + copyName(id)); }
    void onDisableIndexBuffer(ResourceIdentifier* id) override { record("indices off " + copyName(id)); }
    ResourceIdentifier* onBindIndexBuffer(IndexBufferPtr buffer) override { return copy(buffer.get()); }
    void onReleaseIndexBuffer(ResourceIdentifier* id) override { delete id; }
    void setActiveTextureUnit(int unit) override { record("unit " + std::to_string(unit)); }
    void onEnableTexture(ResourceIdentifier* id, int unit) override
    {
        record("texture " + copyName(id) + " unit " + std::to_string(unit));
    }
    void onDisableTexture(ResourceIdentifier*, int unit) override
    {
        record("texture off unit " + std::to_string(unit));
    }
    ResourceIdentifier* onBindTexture(TexturePtr texture, int) override { return copy(texture.get()); }
    void onReleaseTexture(ResourceIdentifier* id) override { delete id; }

    // Logs the geometry the base class holds as current, so the name also shows that it was set
    // before the draw.
    void drawElements() override { record("draw " + nameOf(currentGeometry)); }
    void setupPerspective() override { record("perspective"); }
    void setupOrthographic() override { record("orthographic"); }
    void pushWorldTransform() override { record("push " + nameOf(currentGeometry)); }
    void popWorldTransform() override { record("pop " + nameOf(currentGeometry)); }

private:
    // Stands in for a device-side copy and carries only the resource's name, so that a call given
    // nothing but the identifier can still be logged by name.
    struct Copy : ResourceIdentifier
    {
        explicit Copy(std::string name) : name(std::move(name)) {}
        std::string name;
    };

    // An object without a name is logged as "?", so a forgotten name shows up as a mismatch in the
    // comparison instead of a crash.
    std::string nameOf(const void* object) const
    {
        const auto found = names.find(object);
        return found == names.end() ? "?" : found->second;
    }
    // The cast holds because the identifiers passed in were made by copy().
    static std::string copyName(ResourceIdentifier* id) { return id ? static_cast<Copy*>(id)->name : "none"; }
    Copy* copy(const void* resource) { return new Copy(nameOf(resource)); }
    void record(const std::string& call) { calls.push_back(call); }

    std::map<const void*, std::string> names;
    std::vector<std::string> calls;
};

// Sets up the default states and a recording renderer for each test, with helpers that create
// named geometries and textures and draw a frame from them.
class SceneDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GraphicsState::createDefaultStates();
        // The order must match the state types of GraphicsState, since the type is used as the
        // index both here and in defaultStates.
        const char* defaults[] = {"default alpha", "default material", "default polygon", "default lighting"};
        for (int type = 0; type < GraphicsState::StateTypeCount; ++type)
            renderer.name(GraphicsState::defaultStates[type].get(), defaults[type]);
    }

    // A plane named after itself and its buffers ("<name> vertices", "<name> indices").
    PlanePtr plane(const std::string& name)
    {
        PlanePtr geometry(new Plane(tFixed(1), 2));
        nameGeometry(geometry, name);
        return geometry;
    }

    TexturePtr texture(const std::string& name)
    {
        TexturePtr result(new Texture(1, 1, PixelFormat::RGBA8888, true, 0));
        renderer.name(result.get(), name);
        return result;
    }

    void nameGeometry(const GeometryPtr& geometry, const std::string& name)
    {
        renderer.name(geometry.get(), name);
        renderer.name(geometry->vertexBuffer.get(), name + " vertices");
        // A Line has no index buffer, so for it the key is a null pointer; the frame expected for
        // a line has no index calls.
        renderer.name(geometry->indexBuffer.get(), name + " indices");
        // Kept until the end of the test, so that an address already in the name table is not
        // taken by a new object.
        keep.push_back(geometry);
    }

    void drawFrame(std::initializer_list<GeometryPtr> perspective, std::initializer_list<GeometryPtr> orthographic = {})
    {
        // The lists are new for each frame and hold plain pointers, so the geometries must outlive
        // the call. The first list is drawn in the perspective pass and the second in the
        // orthographic one; an empty list still gets its pass set up.
        GraphicsCuller first, second;
        for (const GeometryPtr& geometry : perspective)
            first.insert(geometry.get());
        for (const GeometryPtr& geometry : orthographic)
            second.insert(geometry.get());
        renderer.drawScene(first, second);
    }

    // Declared before the renderer and so destroyed after it: the renderer releases its copies
    // while the geometries are still there.
    std::vector<GeometryPtr> keep;
    RecordingSceneRenderer renderer;
};

} // namespace

TEST_F(SceneDrawingTest, TexturedMeshLineAndUntexturedMeshAreDrawnPassByPass)
{
    PlanePtr picture = plane("picture");
    picture->setTexture(texture("atlas"), 0);
    PlanePtr blank = plane("blank");
    GeometryPtr line(new Line(Vec(0, 0, 0), Vec(10, 10, 0), ColorRGBA<tFixed>(tFixed(1), 0, 0, tFixed(1))));
    nameGeometry(line, "line");

    drawFrame({picture}, {line, blank});
    // The four states appear only before the first geometry, as the later ones use the same
    // defaults. The line has no indices, hence no index calls, and switches unit 0 off because the
    // atlas is still enabled there. The blank plane finds the unit already empty and makes no
    // texture call. Setup is undone in reverse order, and the transform is popped last.
    EXPECT_EQ(renderer.take(), (std::vector<std::string>{
                                   "texture off unit 0",
                                   "texture off unit 1",
                                   "perspective",
                                   "alpha default alpha",
                                   "material default material",
                                   "polygon default polygon",
                                   "lighting default lighting",
                                   "push picture",
                                   "indices picture indices",
                                   "palette",
                                   "texture atlas unit 0",
                                   "vertices picture vertices unit 0",
                                   "draw picture",
                                   "unit 0",
                                   "vertices off picture vertices",
                                   "palette off",
                                   "indices off picture indices",
                                   "pop picture",
                                   "orthographic",
                                   "push line",
                                   "palette",
                                   "texture off unit 0",
                                   "vertices line vertices unit 0",
                                   "draw line",
                                   "vertices off line vertices",
                                   "palette off",
                                   "pop line",
                                   "push blank",
                                   "indices blank indices",
                                   "palette",
                                   "vertices blank vertices unit 0",
                                   "draw blank",
                                   "vertices off blank vertices",
                                   "palette off",
                                   "indices off blank indices",
                                   "pop blank",
                               }));
    // The last two geometries had no texture, so the atlas must not be remembered as current.
    EXPECT_EQ(renderer.currentTexture(0), nullptr);

    // Nothing to draw: the units are still reset and each pass set up.
    drawFrame({});
    EXPECT_EQ(renderer.take(),
              (std::vector<std::string>{"texture off unit 0", "texture off unit 1", "perspective", "orthographic"}));
}

TEST_F(SceneDrawingTest, StatesAreAppliedOncePerFrameUntilAnotherTakesTheirPlace)
{
    const AlphaStatePtr fade(new AlphaState);
    const MaterialStatePtr shiny(new MaterialState);
    renderer.name(fade.get(), "fade");
    renderer.name(shiny.get(), "shiny");
    PlanePtr first = plane("first"), second = plane("second"), third = plane("third");
    // updateRenderStates() below has to follow, because it carries the states attached here over
    // to what the draw applies.
    for (const PlanePtr& geometry : {first, second})
        geometry->states.push_back(fade);
    third->states.push_back(shiny);
    for (const PlanePtr& geometry : {first, second, third})
        geometry->updateRenderStates();

    // The first plane applies fade and three defaults, and the second shares all four and adds
    // nothing. The third is in the other pass, yet only its differences are applied: the default
    // alpha in place of fade, and shiny in place of the default material. Polygon and lighting do
    // not come up again.
    const std::vector<std::string> frame = {"alpha fade",
                                            "material default material",
                                            "polygon default polygon",
                                            "lighting default lighting",
                                            "alpha default alpha",
                                            "material shiny"};
    drawFrame({first, second}, {third});
    EXPECT_EQ(renderer.take({"alpha", "material", "polygon", "lighting"}), frame);

    // The next frame hands the states over again, so a fade changed in between shows.
    fade->constantColor.a = tFixed(0.5);
    drawFrame({first, second}, {third});
    // The same list again, including polygon and lighting, which had not changed: what was applied
    // is forgotten between frames.
    EXPECT_EQ(renderer.take({"alpha", "material", "polygon", "lighting"}), frame);
}

TEST_F(SceneDrawingTest, LightsTakeTheirSlotsUpToTheDevicesCount)
{
    // A renderer of its own with two slots. The planes' buffers are named in the fixture's
    // renderer only, which does not matter as just the light calls are compared.
    RecordingSceneRenderer twoSlots(2);
    LightPtr lights[3];
    for (int i = 0; i < 3; ++i)
    {
        lights[i].reset(new Light(LightType::Directional));
        twoSlots.name(lights[i].get(), "L" + std::to_string(i));
    }
    PlanePtr many = plane("many"), gap = plane("gap");
    many->effectiveLights = {lights[0], lights[1], lights[2]};
    // The leading null leaves slot 0 empty on purpose.
    gap->effectiveLights = {LightPtr(), lights[2]};

    GraphicsCuller list, none;
    list.insert(many.get());
    list.insert(gap.get());
    twoSlots.drawScene(list, none);
    // The first plane has three lights for two slots, so L2 is dropped, and both slots are cleared
    // after its draw. For the second plane L2 keeps its list position as its slot number and goes
    // to 1 rather than moving up to 0, and only that slot is switched off afterwards.
    EXPECT_EQ(twoSlots.take({"light "}), (std::vector<std::string>{"light L0 on 0", "light L1 on 1", "light off 0",
                                                                   "light off 1", "light L2 on 1", "light off 1"}));
}

TEST_F(SceneDrawingTest, UnitThatLostItsTextureIsSwitchedOff)
{
    PlanePtr both = plane("both"), single = plane("single"), same = plane("same");
    const TexturePtr atlas = texture("atlas");
    both->setTexture(texture("base"), 0);
    both->setTexture(texture("detail"), 1);
    single->setTexture(atlas, 0);
    same->setTexture(atlas, 0);

    drawFrame({both, single, same});
    // Each textured unit gets its texture and then the vertices, and they are disabled from the
    // highest unit down. For the single plane the atlas simply replaces base in unit 0, with no
    // call to switch it off, whereas unit 1 still holds detail and has to be turned off. A vertex
    // call for unit 0 comes up even for the untouched atlas.
    EXPECT_EQ(renderer.take({"texture", "vertices", "unit", "draw"}),
              (std::vector<std::string>{
                  "texture off unit 0", "texture off unit 1", "texture base unit 0", "vertices both vertices unit 0",
                  "texture detail unit 1", "vertices both vertices unit 1", "draw both", "unit 1",
                  "vertices off both vertices", "unit 0", "vertices off both vertices", "texture atlas unit 0",
                  "vertices single vertices unit 0", "texture off unit 1", "draw single", "unit 0",
                  "vertices off single vertices",
                  // The atlas stays enabled from the geometry before.
                  "vertices same vertices unit 0", "draw same", "unit 0", "vertices off same vertices"}));
    // The atlas outlasts the frame's last geometry as the current texture of unit 0.
    EXPECT_EQ(renderer.currentTexture(0), atlas.get());
    EXPECT_EQ(renderer.currentTexture(1), nullptr);

    // Another screen may have drawn in between on the shared context: the next frame
    // binds the atlas again.
    drawFrame({same});
    // Both units are reset at the start of the frame, which also forgets the atlas, so it is
    // enabled anew although it was the last texture used.
    EXPECT_EQ(renderer.take({"texture"}),
              (std::vector<std::string>{"texture off unit 0", "texture off unit 1", "texture atlas unit 0"}));
}

// A batched geometry skips its buffer and texture calls only where they would change
// nothing: its copies exist and are up to date, and the units hold its textures.
TEST_F(SceneDrawingTest, BatchedGeometryWithItsResourcesInPlaceGoesStraightToTheDraw)
{
    renderer.batching = true;
    const TexturePtr atlas = texture("atlas");
    PlanePtr first = plane("first"), second = plane("second"), other = plane("other");
    first->setTexture(atlas, 0);
    second->setTexture(atlas, 0);
    other->setTexture(texture("loose"), 0);
    // There is no texture call even in the full sequence, because the first plane has just put the
    // same atlas in unit 0.
    const std::vector<std::string> secondInFull = {
        "push second", "indices second indices",       "palette",     "vertices second vertices unit 0", "draw second",
        "unit 0",      "vertices off second vertices", "palette off", "indices off second indices",      "pop second"};
    const std::vector<std::string> secondStraight = {"push second", "draw second", "pop second"};
    // The calls from the second sprite's push to its pop.
    const auto secondsCalls = [&]
    {
        // Takes the whole log and cuts out the part from push to pop, both included. Without a
        // push the result is empty, and without a pop it runs to the end of the log.
        const std::vector<std::string> calls = renderer.take();
        const auto push = std::find(calls.begin(), calls.end(), "push second");
        const auto pop = std::find(push, calls.end(), "pop second");
        return std::vector<std::string>(push, pop == calls.end() ? pop : pop + 1);
    };

    // The first frame makes the second sprite's copies.
    drawFrame({}, {first, second});
    // Batching is already on here, but the copies do not exist until this draw has made them, so
    // nothing can be skipped yet.
    EXPECT_EQ(secondsCalls(), secondInFull);
    drawFrame({}, {first, second});
    EXPECT_EQ(secondsCalls(), secondStraight);

    // Changed vertices are copied again first.
    second->vertexBuffer->dirty = true;
    // The dirty flag alone brings the full sequence back, though the copies exist and the texture
    // is in place.
    drawFrame({}, {first, second});
    EXPECT_EQ(secondsCalls(), secondInFull);
    // The draw itself clears the flag, otherwise the short path would not be taken again.
    EXPECT_FALSE(second->vertexBuffer->dirty);

    // After another texture, its own is enabled again.
    drawFrame({}, {first, other, second});
    std::vector<std::string> afterOther = secondInFull;
    // Position 3 lies after push, indices and palette and right before the vertices, which is
    // where a texture is enabled. It is needed because the plane drawn in between left its own
    // texture in unit 0.
    afterOther.insert(afterOther.begin() + 3, "texture atlas unit 0");
    EXPECT_EQ(secondsCalls(), afterOther);

    // A back end that does not batch gets every call.
    renderer.batching = false;
    // Copies and texture are in place just as for the short path, so the full sequence is due to
    // the batching flag alone.
    drawFrame({}, {first, second});
    EXPECT_EQ(secondsCalls(), secondInFull);
}

TEST_F(SceneDrawingTest, GeometryWithoutVerticesGetsStatesAndTransformButNoDraw)
{
    // Built with the default constructor, which gives it nothing to draw, and named by itself as
    // it has no buffers to name.
    PlanePtr empty(new Plane());
    renderer.name(empty.get(), "empty");
    const LightPtr light(new Light(LightType::Directional));
    renderer.name(light.get(), "sun");
    empty->effectiveLights = {light};

    drawFrame({empty});
    // Lights and states are set before the transform is pushed, and the light is switched off
    // before the pop. No palette, index, vertex or draw call may come between push and pop.
    EXPECT_EQ(renderer.take(), (std::vector<std::string>{
                                   "texture off unit 0", "texture off unit 1", "perspective", "alpha default alpha",
                                   "material default material", "polygon default polygon", "lighting default lighting",
                                   "light sun on 0", "push empty", "light off 0", "pop empty", "orthographic"}));
}

TEST_F(SceneDrawingTest, DrawingWithoutDefaultStatesIsFatal)
{
    // Built while all the defaults still exist, so the failure has to come from the draw looking
    // up a default, not from the constructor.
    PlanePtr geometry = plane("geometry");
    // The defaults are static and shared, so the child process that runs the death check sees the
    // gap as well.
    GraphicsState::defaultStates[GraphicsState::Polygon].reset();
    EXPECT_DEATH(drawFrame({geometry}), "No render state to apply");
}
