#include "FragmentTests.h"

#include "Vandrel/Graphics/PixelFormat.h"

#include <cstdint>
#include <cstring>

namespace Vandrel
{
namespace
{
// One texel's channels, each in its format's own scale.
struct Channels
{
    unsigned r, g, b, a;
};

struct TexelSummary
{
    bool clearTexelsBlack = true;
    bool premultiplied = true;
};

unsigned word(const unsigned char* p)
{
    std::uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

template <int BytesPerTexel, typename Decode>
TexelSummary summarise(const unsigned char* pixels, size_t texels, Decode decode)
{
    TexelSummary summary;
    for (size_t i = 0; i < texels; ++i, pixels += BytesPerTexel)
    {
        const Channels c = decode(pixels);
        if (c.a == 0 && (c.r | c.g | c.b) != 0)
            summary.clearTexelsBlack = false;
        if (c.r > c.a || c.g > c.a || c.b > c.a)
            summary.premultiplied = false;
    }
    return summary;
}

TexelSummary summariseTexels(int format, const unsigned char* pixels, size_t texels)
{
    switch (format)
    {
    case PixelFormat::RGBA5551:
        // One alpha bit: a set bit is opaque, whatever the colour.
        return summarise<2>(pixels, texels,
                            [](const unsigned char* p)
                            {
                                const unsigned h = word(p);
                                const unsigned colour = (h >> 1) == 0 ? 0 : 1;
                                return Channels{colour, colour, colour, h & 1};
                            });
    case PixelFormat::RGBA8888:
        return summarise<4>(pixels, texels, [](const unsigned char* p) { return Channels{p[0], p[1], p[2], p[3]}; });
    default:
        // No alpha channel: every texel is opaque.
        return TexelSummary();
    }
}

bool premultipliedColour(const ColorRGBA<tFixed>& c) { return c.r <= c.a && c.g <= c.a && c.b <= c.a; }

bool opaqueColour(const ColorRGBA<tFixed>& c) { return c.a >= tFixed(1); }

bool opaqueWhite(const ColorRGBA<tFixed>& c)
{
    return c.r == tFixed(1) && c.g == tFixed(1) && c.b == tFixed(1) && c.a == tFixed(1);
}
} // namespace

FragmentTests::FragmentTests()
    : enabled(true), depthAlways(false), depthTest(Switch::Unknown), alphaTest(Switch::Unknown),
      textureReplace(Switch::Unknown), alphaStateKnown(false), alphaTestRequested(false), alphaTestPassesAll(false),
      alphaTestDropsOnlyClear(false), premultipliedBlending(false), colourKnown(false),
      colour(0, 0, 0, 0), unitKnown{false, false}, unitTexture{nullptr, nullptr}
{
}

void FragmentTests::setEnabled(bool on) { enabled = on; }

void FragmentTests::describeTexels(GLES1ResourceIdentifier& copy, int format, const unsigned char* pixels, int width,
                                   int height, bool nearestSampling)
{
    const TexelSummary summary = summariseTexels(format, pixels, size_t(width) * size_t(height));
    // Filtering blends neighbours: an alpha that rounds to 0 from a clear texel and a
    // faint one is black only when no texel is brighter than it is opaque.
    copy.clearTexelsBlack = summary.clearTexelsBlack && nearestSampling;
    copy.premultiplied = summary.premultiplied;
}

void FragmentTests::onDepthTestEnabled() { depthTest = Switch::On; }

void FragmentTests::onDrawingOrderDepth()
{
    depthAlways = true;
    depthTest = Switch::On;
}

void FragmentTests::onAlphaState(const AlphaState& state)
{
    alphaStateKnown = true;
    alphaTestRequested = state.alphaTestEnabled;
    alphaTest = state.alphaTestEnabled ? Switch::On : Switch::Off;
    alphaTestPassesAll = state.alphaTestFunction == AlphaState::TestAlways;
    alphaTestDropsOnlyClear = state.alphaTestFunction == AlphaState::TestGreater && state.alphaReference == tFixed(0);
    premultipliedBlending = state.blendEnabled && state.srcBlend == AlphaState::BlendOne &&
                            state.dstBlend == AlphaState::BlendOneMinusSourceAlpha &&
                            state.blendEquation == AlphaState::EquationAdd;
    if (state.blendEnabled)
        onCurrentColour(state.constantColor);
}

void FragmentTests::onCurrentColour(const ColorRGBA<tFixed>& current)
{
    colourKnown = true;
    colour = current;
}

void FragmentTests::onTextureBound(int unit, const GLES1ResourceIdentifier* copy)
{
    // A new binding changes what the unit samples only while texturing is on.
    if (unitKnown[unit] && unitTexture[unit])
        unitTexture[unit] = copy;
}

void FragmentTests::onTextureEnabled(int unit, const GLES1ResourceIdentifier* copy)
{
    unitKnown[unit] = true;
    unitTexture[unit] = copy;
}

void FragmentTests::onTextureDisabled(int unit)
{
    unitKnown[unit] = true;
    unitTexture[unit] = nullptr;
}

void FragmentTests::onTextureDeleted(const GLES1ResourceIdentifier* copy)
{
    // The unit falls back to GL's default texture, which this record does not describe.
    for (int unit = 0; unit < GraphicsRenderer::TextureUnits; ++unit)
        if (unitTexture[unit] == copy)
        {
            unitKnown[unit] = false;
            unitTexture[unit] = nullptr;
        }
}

void FragmentTests::onFrameStart()
{
    depthTest = Switch::Unknown;
    alphaTest = Switch::Unknown;
    textureReplace = Switch::Unknown;
    alphaStateKnown = false;
    colourKnown = false;
}

bool FragmentTests::clearFragmentsAreBlack(bool lit, bool vertexColours) const
{
    if (lit || vertexColours || !colourKnown || !unitKnown[0] || !unitKnown[1] || unitTexture[1])
        return false;
    const GLES1ResourceIdentifier* texture = unitTexture[0];
    if (!texture)
        return premultipliedColour(colour);
    // Texels are modulated by the colour: an opaque colour keeps every texel's alpha,
    // a premultiplied one scales colour no further than alpha.
    return (opaqueColour(colour) && texture->clearTexelsBlack) ||
           (premultipliedColour(colour) && texture->premultiplied);
}

void FragmentTests::beforeDraw(bool lit, bool vertexColours)
{
    const bool depthRead = !(enabled && depthAlways);
    set(depthTest, depthRead, GL_DEPTH_TEST);

    // Only a textured first unit combines a texel with the colour.
    if (unitKnown[0] && unitTexture[0])
        setTextureReplace(enabled && !lit && !vertexColours && colourKnown && opaqueWhite(colour));

    if (!alphaStateKnown || !alphaTestRequested)
        return;
    // A dropped fragment writes no depth: while depth is read, dropping it matters even
    // where blending would hide its colour.
    const bool moot = alphaTestPassesAll || (!depthRead && alphaTestDropsOnlyClear && premultipliedBlending &&
                                             clearFragmentsAreBlack(lit, vertexColours));
    set(alphaTest, !(enabled && moot), GL_ALPHA_TEST);
}

bool FragmentTests::depthTestOn() const
{
    // Not recorded: a kept test stays as GL has it for the rest of the frame.
    return depthTest == Switch::Unknown ? bool(glIsEnabled(GL_DEPTH_TEST)) : depthTest == Switch::On;
}

void FragmentTests::setTextureReplace(bool replace)
{
    const Switch wanted = replace ? Switch::On : Switch::Off;
    // Unknown is set either way: a renderer drawn before may have left its replace.
    if (textureReplace == wanted)
        return;
    // The environment belongs to the active unit, which the renderer may have left on
    // another; it gets its unit back.
    GLint active = GL_TEXTURE0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    if (active != GL_TEXTURE0)
        glActiveTexture(GL_TEXTURE0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, replace ? GL_REPLACE : GL_MODULATE);
    if (active != GL_TEXTURE0)
        glActiveTexture(GLenum(active));
    textureReplace = wanted;
}

void FragmentTests::set(Switch& current, bool on, unsigned capability)
{
    // A test that is kept stays as GL has it when that is not known.
    if (on && current == Switch::Unknown)
        return;
    const Switch wanted = on ? Switch::On : Switch::Off;
    if (current == wanted)
        return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
    current = wanted;
}
} // namespace Vandrel
