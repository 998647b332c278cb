/*
 * Tests which spatials the graphics and audio cullers collect from a tree, and in what order. A
 * Scene builds the tree from a list of items, updates it once and turns a culler's result back
 * into a string of names, so each expectation is one readable line. The audio test also passes the
 * collected emitters to a renderer that records the sounds it is told to start.
 */
#include "SceneTestSupport.h"

#include "Vandrel/SceneGraph/AudioCuller.h"
#include "Vandrel/SceneGraph/AudioSceneRenderer.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Plane.h"
#include "Vandrel/SceneGraph/SoundEmitter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Vandrel;
using namespace SceneTestSupport;

namespace
{

// Builds a tree from a short description and reads back what a culler collected.
// Each item is (parent name, name, kind, local z, cull mode); the first item's parent
// is ignored, it is the root.
struct Item
{
    const char* parent;
    const char* name;
    char kind; // 'n' node, 'g' geometry, 'e' sound emitter
    double z;
    // In these tests 0 leaves the item to the nodes above it, 1 hides it with everything below,
    // and 2 shows it unless a node above is hidden.
    int cullMode;
};

// Owns the spatials through byName, while names maps their raw pointers back for reading results.
// Items must be listed parents first, as an unknown parent makes byName.at throw, and each parent
// must be of kind 'n' because the cast to Node is unchecked.
class Scene
{
public:
    explicit Scene(std::initializer_list<Item> items)
    {
        for (const Item& item : items)
        {
            SpatialPtr spatial;
            switch (item.kind)
            {
            case 'n': spatial.reset(new Node); break;
            case 'g': spatial.reset(new Plane(tFixed(1), 2)); break;
            default: spatial.reset(new SoundEmitter); break;
            }
            spatial->setPosition(0, 0, tFixed(item.z));
            spatial->cullMode = item.cullMode;
            if (root)
                boost::static_pointer_cast<Node>(byName.at(item.parent))->addChild(spatial);
            else
                root = spatial;
            byName[item.name] = spatial;
            names[spatial.get()] = item.name;
        }
        // World positions are worked out here, and the graphics culler sorts by world z. A later
        // change to a position needs another update.
        root->update(0);
    }

    // Joins the names in the culler's order, with single spaces. names.at throws for a spatial the
    // scene does not know, so a stray pointer cannot pass unnoticed.
    std::string drawn(const GraphicsCuller& culler) const
    {
        std::string text;
        for (int i = 0; i < culler.getVisibleQuantity(); ++i)
            text += (i ? " " : "") + names.at(culler.getVisible(i));
        return text;
    }

    std::string heard(const AudioCuller& culler) const
    {
        std::string text;
        for (int i = 0; i < culler.getAudibleQuantity(); ++i)
            text += (i ? " " : "") + names.at(culler.getAudible(i));
        return text;
    }

    SpatialPtr root;
    std::map<std::string, SpatialPtr> byName;
    std::map<const Spatial*, std::string> names;
};

// Keeps the effects it is asked to enable, in order and including empty pointers. The other
// overrides do nothing or return fixed values, just enough to make the class usable.
class RecordingAudioRenderer : public AudioSceneRenderer
{
public:
    std::vector<SoundEffectPtr> enabled;

    void onEnableSoundEffect(SoundEffectPtr effect) override { enabled.push_back(effect); }
    void onDisableSoundEffect(SoundEffectPtr) override {}
    bool isSoundEffectPlaying(SoundEffectPtr) const override { return false; }
    void stopAllSoundEffects() override {}
    void pauseAllSoundEffects() override {}
    void resumeAllSoundEffects() override {}
    void setVolume(int) override {}
    int getVolume() const override { return 100; }
};

} // namespace

// Each case compares the whole draw list, so a spatial too many, one missing or one out of place
// fails it. In the case of added-up z the world values are a -4, b -5, c 0, d -8 and e -3, which
// sort to d b a e c.
TEST(GraphicsCuller, DrawsInAscendingWorldZKeepingTreeOrderForEqualZ)
{
    const struct
    {
        const char* what;
        Scene scene;
        const char* drawn;
    } cases[] = {
        {"equal z keeps depth-first order",
         Scene{{"", "root", 'n', 0, 0},
               {"root", "a", 'g', 0.5, 0},
               {"root", "b", 'g', 0.1, 0},
               {"root", "c", 'g', 0.5, 0}},
         "b a c"},
        {"world z adds up the nodes above",
         Scene{{"", "root", 'n', 0, 0},
               {"root", "back", 'n', -5, 0},
               {"back", "a", 'g', 1, 0},
               {"back", "b", 'g', 0, 0},
               {"root", "front", 'n', 2, 0},
               {"front", "c", 'g', -2, 0},
               {"front", "d", 'g', -10, 0},
               {"root", "e", 'g', -3, 0}},
         "d b a e c"},
        {"a hidden node hides always-shown spatials below it",
         Scene{{"", "root", 'n', 0, 0},
               {"root", "hidden", 'n', 0, 1},
               {"hidden", "shown", 'g', 0, 2},
               {"hidden", "inner", 'n', 0, 2},
               {"inner", "deep", 'g', 0, 0},
               {"root", "visible", 'g', 0, 0}},
         "visible"},
        {"an always-shown node does not show a hidden geometry",
         Scene{{"", "root", 'n', 0, 2}, {"root", "a", 'g', 1, 1}, {"root", "b", 'g', 0, 0}, {"root", "c", 'g', 2, 2}},
         "b c"},
        {"emitters are never drawn",
         Scene{{"", "root", 'n', 0, 0}, {"root", "sound", 'e', 0, 0}, {"root", "a", 'g', 0, 0}}, "a"},
        {"a geometry alone", Scene{{"", "a", 'g', 3, 0}}, "a"},
        {"a hidden root", Scene{{"", "root", 'n', 0, 1}, {"root", "a", 'g', 0, 0}}, ""},
    };
    for (const auto& c : cases)
    {
        GraphicsCuller culler;
        culler.computeVisible(c.scene.root);
        EXPECT_EQ(c.scene.drawn(culler), c.drawn) << c.what;
        // Culling the same tree again must not append to the first result or disturb the order of
        // equal z.
        culler.computeVisible(c.scene.root);
        EXPECT_EQ(c.scene.drawn(culler), c.drawn) << c.what << ", culled again";
    }
}

// Reuses one culler on two trees, then inserts by hand. A leftover from the first tree would also
// make names.at throw, since second does not know it.
TEST(GraphicsCuller, ForgetsThePreviousTreeAndInsertsInZOrder)
{
    Scene first{{"", "root", 'n', 0, 0}, {"root", "a", 'g', 0, 0}};
    Scene second{{"", "root", 'n', 0, 0}, {"root", "b", 'g', 1, 0}, {"root", "c", 'g', 0, 0}};
    GraphicsCuller culler;
    culler.computeVisible(first.root);
    culler.computeVisible(second.root);
    EXPECT_EQ(second.drawn(culler), "c b");

    // Insertion by hand joins the order: after everything of lower or equal z.
    Plane between(tFixed(1), 2);
    between.setPosition(0, 0, tFixed(1));
    // The plane has no parent, so its own update is what gives it the world z of 1. That equals
    // b's, and the newcomer goes after b.
    between.update(0);
    // Registered by hand, because drawn looks up every collected pointer in names.
    second.names[&between] = "between";
    culler.insert(&between);
    EXPECT_EQ(second.drawn(culler), "c b between");
    culler.clear();
    EXPECT_EQ(culler.getVisibleQuantity(), 0);
}

// Runs both cullers on one mixed tree: the audio culler takes only emitters, going down into group
// before moving on, and the graphics culler only the picture. The hidden node muted silences the
// emitter below it.
TEST(AudioCuller, CollectsAudibleEmittersInTreeOrder)
{
    Scene scene{{"", "root", 'n', 0, 0},       {"root", "first", 'e', 0, 0},   {"root", "picture", 'g', 0, 0},
                {"root", "group", 'n', 0, 0},  {"group", "second", 'e', 0, 0}, {"root", "muted", 'n', 0, 1},
                {"muted", "silent", 'e', 0, 0}};
    AudioCuller audio;
    audio.computeAudible(scene.root);
    EXPECT_EQ(scene.heard(audio), "first second");
    GraphicsCuller graphics;
    graphics.computeVisible(scene.root);
    EXPECT_EQ(scene.drawn(graphics), "picture");

    // Each emitter's sound is handed over, an emitter without one as an empty pointer.
    const SoundEffectPtr chime(new SoundEffect("chime.ogg"));
    // Set after computeAudible and still expected from the renderer, so the effect must be read
    // from the emitter at render time. The second emitter gets none.
    boost::static_pointer_cast<SoundEmitter>(scene.byName["first"])->soundEffect = chime;
    RecordingAudioRenderer renderer;
    renderer.renderScene(audio);
    EXPECT_EQ(renderer.enabled, (std::vector<SoundEffectPtr>{chime, SoundEffectPtr()}));

    // A culler that has computed nothing must make the renderer enable nothing. The record is
    // cleared first, as it still holds the two entries from above.
    AudioCuller empty;
    renderer.enabled.clear();
    renderer.renderScene(empty);
    EXPECT_TRUE(renderer.enabled.empty());
}
