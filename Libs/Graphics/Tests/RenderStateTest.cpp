/*
 * Pins down the values that render states and lights have straight after construction, and the way
 * the table of default states is filled. Each state kind has a fixed number that serves as its
 * index in GraphicsState::defaultStates, so the numbers, the table and the runtime types have to
 * stay in step. The table is static and outlives a test, so the table test fills it itself before
 * reading it.
 */
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"

#include <gtest/gtest.h>

using namespace Vandrel;

namespace
{

ColorRGBA<tFixed> color(tFixed r, tFixed g, tFixed b, tFixed a) { return ColorRGBA<tFixed>(r, g, b, a); }

} // namespace

TEST(RenderStates, EachKindIndexesItsOwnTableEntryAndReportsItsRuntimeType)
{
    // The literal numbers are deliberate: renumbering the kinds fails here, even if the constants
    // and the table change together.
    const struct
    {
        GraphicsStatePtr state;
        int type;
        const char* name;
    } cases[] = {
        {GraphicsStatePtr(new AlphaState), 0, "Vandrel.AlphaState"},
        {GraphicsStatePtr(new MaterialState), 1, "Vandrel.MaterialState"},
        {GraphicsStatePtr(new PolygonState), 2, "Vandrel.PolygonState"},
        {GraphicsStatePtr(new LightingState), 3, "Vandrel.LightingState"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state->getStateType(), c.type);
        EXPECT_EQ(c.state->getType().getName(), c.name);
        EXPECT_EQ(c.state->getType().getParent(), &GraphicsState::RuntimeType);
        EXPECT_TRUE(c.state->isDerived(Object::RuntimeType));
        // The pointer a state hands out for itself must lead to the same object as the one that
        // owns it.
        EXPECT_EQ(c.state->getSharedPointer(), c.state);
    }
    EXPECT_EQ(GraphicsState::RuntimeType.getParent(), &Object::RuntimeType);
}

TEST(RenderStates, ConstructorDefaults)
{
    AlphaState alpha;
    EXPECT_FALSE(alpha.blendEnabled);
    EXPECT_FALSE(alpha.alphaTestEnabled);
    EXPECT_EQ(alpha.srcBlend, 4);
    EXPECT_EQ(alpha.dstBlend, 5);
    EXPECT_EQ(alpha.blendEquation, 0);
    EXPECT_EQ(alpha.constantColor, color(1, 1, 1, 1));
    EXPECT_EQ(alpha.alphaTestFunction, 0);
    EXPECT_EQ(alpha.alphaReference.raw(), 0);

    MaterialState material;
    EXPECT_EQ(material.emissive, color(0, 0, 0, 1));
    // One fifth and four fifths have no exact 16-bit fraction. 0x3333 is 13107 / 65536, just under
    // 0.2, and 0xCCCC is 52428 / 65536, just under 0.8; raw values allow an exact comparison.
    const tFixed fifth = tFixed::fromRaw(0x3333), fourFifths = tFixed::fromRaw(0xCCCC);
    EXPECT_EQ(material.ambient, color(fifth, fifth, fifth, 1));
    EXPECT_EQ(material.diffuse, color(fourFifths, fourFifths, fourFifths, 1));
    EXPECT_EQ(material.specular, color(0, 0, 0, 1));
    EXPECT_EQ(material.shininess, tFixed(1));

    EXPECT_EQ(PolygonState().faceCulling, PolygonState::CullBackCounterClockwiseFront);
    // The numeric values are checked too, so reordering the enumerators shows up.
    EXPECT_EQ(PolygonState::CullBackCounterClockwiseFront, 1);
    EXPECT_EQ(PolygonState::CullNothing, 2);

    LightingState lighting;
    EXPECT_TRUE(lighting.getLightingEnabled());
    lighting.setLightingEnabled(false);
    EXPECT_FALSE(lighting.lightingEnabled);
}

TEST(RenderStates, DefaultStatesAreRenewedOnEveryFillWhileOldHoldersKeepTheirs)
{
    GraphicsState::createDefaultStates();
    // A second owner besides the table, which keeps this state alive when the table entry is
    // replaced.
    GraphicsStatePtr heldAlpha = GraphicsState::defaultStates[GraphicsState::Alpha];

    GraphicsState::createDefaultStates();
    for (int type = 0; type < GraphicsState::StateTypeCount; ++type)
    {
        ASSERT_TRUE(GraphicsState::defaultStates[type]);
        EXPECT_EQ(GraphicsState::defaultStates[type]->getStateType(), type);
    }
    EXPECT_NE(GraphicsState::defaultStates[GraphicsState::Alpha], heldAlpha);
    // The table has let go of the old state, so the test holds the last reference, and the object
    // is still usable.
    EXPECT_EQ(heldAlpha.use_count(), 1);
    EXPECT_EQ(heldAlpha->getStateType(), GraphicsState::Alpha);

    // A fresh default carries the constructor values, whatever was done to the last one.
    boost::static_pointer_cast<LightingState>(GraphicsState::defaultStates[GraphicsState::Lighting])->lightingEnabled =
        false;
    // The flag was changed in the table's own object. Refilling puts a new object in its place, so
    // the change does not carry over.
    GraphicsState::createDefaultStates();
    EXPECT_TRUE(boost::static_pointer_cast<LightingState>(GraphicsState::defaultStates[GraphicsState::Lighting])
                    ->lightingEnabled);
}

TEST(Light, NewLightIsAWhiteDirectionalLightAlongMinusZ)
{
    Light light(LightType::Directional);
    EXPECT_EQ(light.getType().getName(), "Vandrel.Light");
    EXPECT_EQ(light.lightType, 0);
    EXPECT_EQ(light.ambient, color(0, 0, 0, 1));
    EXPECT_EQ(light.diffuse, color(1, 1, 1, 1));
    EXPECT_EQ(light.specular, color(1, 1, 1, 1));
    // The fourth component is 0, so the first three are a direction and not a place: the light
    // comes from +z and shines along minus z, as the spot direction below does.
    EXPECT_EQ(light.position[0], tFixed(0));
    EXPECT_EQ(light.position[1], tFixed(0));
    EXPECT_EQ(light.position[2], tFixed(1));
    EXPECT_EQ(light.position[3], tFixed(0));
    EXPECT_EQ(light.spotDirection, Vector3<tFixed>(0, 0, -1));
    EXPECT_EQ(light.constantAttenuation, tFixed(1));
    EXPECT_EQ(light.linearAttenuation, tFixed(0));
    EXPECT_EQ(light.quadraticAttenuation, tFixed(0));
    EXPECT_EQ(light.intensity, tFixed(1));
    EXPECT_EQ(light.spotCutoff, tFixed(180));
}
