#pragma once
// FragmentTests: which per-pixel tests of the OpenGL ES 1.1 renderer can change the
// picture, decided before every draw from the states the renderer has applied, and the
// GL switches of the depth and alpha tests set to match, only when they must change.
//
// - Depth: once the drawing order decides what covers what (every fragment passes the
//   depth test), no draw reads the depth buffer, so the test and its writes are left out.
//   A renderer that never set that keeps both: its draws may read depth.
// - Alpha test: under premultiplied blending (one, one minus source alpha) a fragment
//   with alpha 0 and colour 0 leaves the frame as it was, so a test that drops only
//   alpha-0 fragments is left out when every such fragment is black: the texture's
//   texels and the current colour say so. Lit geometry, per-vertex colours, a second
//   texture unit, another blend or test keep it, and so does a draw whose depth is read,
//   since a dropped fragment writes no depth.
//
// - Texture environment: a texel modulated by opaque white is the texel itself, so an
//   unlit draw without per-vertex colours under the current colour (1, 1, 1, 1) has its
//   first unit replace the colour with the texel, which spares the rasteriser a multiply
//   per channel and pixel. Any other colour, lighting or vertex colours modulate.
//
// Where GL may have been changed by someone else (the start of a frame) a switch is
// unknown, and a test that is kept is left as GL has it.

#include "GLES1ResourceIdentifier.h"

#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/GraphicsRenderer.h"

namespace Vandrel
{
class FragmentTests
{
public:
    FragmentTests();

    // Off: every draw runs the tests its states ask for (to compare the two pictures).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }

    // What the texels of an uploaded image (pixel format `format`, rows without gaps)
    // allow: recorded on the copy.
    static void describeTexels(GLES1ResourceIdentifier& copy, int format, const unsigned char* pixels, int width,
                               int height, bool nearestSampling);

    // The renderer's GL calls, as they happen.
    void onDepthTestEnabled();
    void onDrawingOrderDepth();
    void onAlphaState(const AlphaState& state);
    void onCurrentColour(const ColorRGBA<tFixed>& colour);
    void onTextureBound(int unit, const GLES1ResourceIdentifier* copy);
    void onTextureEnabled(int unit, const GLES1ResourceIdentifier* copy);
    void onTextureDisabled(int unit);
    void onTextureDeleted(const GLES1ResourceIdentifier* copy);
    // The frame starts: another renderer or the display may have drawn since.
    void onFrameStart();

    // Sets the two switches and the first unit's texture environment for the next draw.
    void beforeDraw(bool lit, bool vertexColours);
    // After beforeDraw: whether the next draw runs the depth test, asked of GL where a
    // kept test was left as GL had it.
    bool depthTestOn() const;

private:
    enum class Switch
    {
        Unknown,
        Off,
        On
    };

    // Whether an alpha-0 fragment of the next draw is black, so blending hides it.
    bool clearFragmentsAreBlack(bool lit, bool vertexColours) const;
    static void set(Switch& current, bool on, unsigned capability);
    void setTextureReplace(bool replace);

    bool enabled;
    bool depthAlways;
    Switch depthTest;
    Switch alphaTest;
    // The first unit's texture environment: On replaces, Off modulates.
    Switch textureReplace;

    // The alpha state last applied this frame.
    bool alphaStateKnown;
    bool alphaTestRequested;
    bool alphaTestPassesAll;
    // The test drops at most the fragments whose alpha is 0.
    bool alphaTestDropsOnlyClear;
    bool premultipliedBlending;

    bool colourKnown;
    ColorRGBA<tFixed> colour;

    // The copy each texture unit samples: null while texturing is off.
    bool unitKnown[GraphicsRenderer::TextureUnits];
    // Raw: cleared by onTextureDeleted before the copy is deleted.
    const GLES1ResourceIdentifier* unitTexture[GraphicsRenderer::TextureUnits];
};
} // namespace Vandrel
