/*
 * Bakes one frame of the scene into flat arrays and draws it with a single indexed call. The
 * constructor needs a current GL context: it runs the scene once through a silent renderer, copies
 * the moved vertices out and uploads the atlas in two formats. Then begin() sets states and array
 * pointers, drawFrame() may repeat, and end() switches the arrays off. Sprites that move later
 * keep their old places here.
 */
#include "BareDriverSprites.h"

#include "SpriteScene.h"

#include "HostDisplay.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/Geometry.h"

namespace Vandrel
{
BareDriverSprites::BareDriverSprites(SpriteScene& scene)
{
    scene.drawFrame(silentSetUp, 0); // world transforms and the sorted list
    for (const Geometry* sprite : scene.spritesInDrawingOrder())
    {
        // Elements 12 to 14 are the matrix's translation. Only they are added, so the result
        // equals the world transform just for sprites without rotation or scale.
        const tFixed* matrix = sprite->worldTransform.getMatrix().data();
        const VertexBuffer& vertices = *sprite->vertexBuffer;
        // Taken before this sprite's vertices go in: after two sprites of four vertices, positions
        // holds 24 values and base is 8, so local index 2 becomes 10.
        const unsigned short base = static_cast<unsigned short>(positions.size() / 3);
        for (int v = 0; v < vertices.vertexCount; ++v)
            for (int axis = 0; axis < 3; ++axis)
                positions.push_back((vertices.getPositions(0)[v * 3 + axis] + matrix[12 + axis]).raw());
        const tFixed* coordinates = vertices.getTextureCoordinates(0);
        for (int c = 0; c < vertices.vertexCount * 2; ++c)
            textureCoordinates.push_back(coordinates[c].raw());
        const IndexBuffer& order = *sprite->indexBuffer;
        for (int n = 0; n < order.indexCount; ++n)
            indices.push_back(static_cast<unsigned short>(base + order.getIndices()[n]));
    }
    const Texture& atlas = scene.getAtlas();
    const std::vector<unsigned char> expanded = scene.expandedTexels();
    glGenTextures(2, textures);
    for (int wide = 0; wide < 2; ++wide)
    {
        glBindTexture(GL_TEXTURE_2D, textures[wide]);
        // Only level 0 is uploaded, while GL's default minifying filter needs mipmaps and would
        // leave the texture incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, atlas.width, atlas.height, 0, GL_RGBA,
                     wide ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_4_4_4_4,
                     wide ? static_cast<const void*>(expanded.data()) : atlas.pixels);
    }
}

BareDriverSprites::~BareDriverSprites() { glDeleteTextures(2, textures); }

void BareDriverSprites::begin(bool rgba8888)
{
    glViewport(0, 0, SpriteScene::Width, SpriteScene::Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, tFixed(SpriteScene::Width).raw(), 0, tFixed(SpriteScene::Height).raw(), tFixed(-10).raw(),
             tFixed(10).raw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);
    // The atlas's clear texels are black: blending hides what the alpha test would
    // drop, and the drawing order alone decides coverage.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    // Unlit under opaque white: the texel as it is, as the engine draws it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, textures[rgba8888 ? 1 : 0]);
    // With a buffer bound, GL would take the pointers below and the index pointer in drawFrame()
    // as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // GL keeps the address and reads through it at each draw, so the vectors must not grow after
    // this.
    glVertexPointer(3, GL_FIXED, 0, positions.data());
    glTexCoordPointer(2, GL_FIXED, 0, textureCoordinates.data());
}

void BareDriverSprites::drawFrame()
{
    // No draw tests depth: colour alone, as the engine clears such a frame.
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    HostDisplay::Instance()->swapBuffers();
}

void BareDriverSprites::end()
{
    // Left enabled, the arrays would still point into this object's vectors after its destruction.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}
} // namespace Vandrel
