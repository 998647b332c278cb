/*
 * Turns scene state and geometry into OpenGL ES 1.1 calls, and gathers unlit, single-textured
 * triangle lists that are only moved into one main-memory batch. For each geometry
 * pushWorldTransform decides whether it joins the batch, drawElements appends or draws it, and
 * popWorldTransform restores the matrix where one was pushed. State setters flush the batch first,
 * so that queued triangles are drawn under the state they were queued with. Both draw paths go
 * through prepareDraw, which settles the per-pixel tests and runs a depth clear that was put off.
 * The GL context and that pending clear are shared between renderers.
 */
#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"

#include "DepthClear.h"
#include "FragmentTests.h"
#include "GLES1ResourceIdentifier.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/AlphaState.h"
#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/Light.h"
#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Graphics/MaterialState.h"
#include "Vandrel/Graphics/PolygonState.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/Renderers/GLES1/GLES1Context.h"
#include "Vandrel/SceneGraph/Geometry.h"

#include <GLES/gl.h>

#include <algorithm>

namespace Vandrel
{
namespace
{
// Indexed by the blend factors of AlphaState, so the order here must follow their values;
// setAlphaState asserts the range before it indexes.
const GLenum blendFactor[] = {
    GL_ZERO,
    GL_ONE,
    GL_SRC_COLOR,
    GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA,
    GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA,
    GL_ONE_MINUS_DST_ALPHA,
    GL_DST_COLOR,
    GL_ONE_MINUS_DST_COLOR,
    GL_SRC_ALPHA_SATURATE,
};
const int blendFactorCount = int(sizeof(blendFactor) / sizeof(blendFactor[0]));

const GLenum testFunction[] = {
    GL_ALWAYS, GL_EQUAL, GL_GREATER, GL_GEQUAL, GL_LESS, GL_LEQUAL, GL_NEVER, GL_NOTEQUAL,
};
const int testFunctionCount = int(sizeof(testFunction) / sizeof(testFunction[0]));

const GLenum primitiveType[] = {GL_TRIANGLES, GL_LINES, GL_POINTS};
const int primitiveTypeCount = int(sizeof(primitiveType) / sizeof(primitiveType[0]));

// The constant-colour factors exist in the state's table but not in ES 1.1.
bool isConstantColorFactor(int factor)
{
    return factor == AlphaState::BlendConstantColor || factor == AlphaState::BlendOneMinusConstantColor;
}

// An integer times a fraction of the screen, as 16.16 arithmetic does it.
GLint scaleByFraction(int pixels, tFixed fraction) { return GLint((std::int64_t(pixels) * fraction.raw()) >> 16); }

// Laid out by columns, as GL has it: elements 12 to 14 are the translation.
const tFixed identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Relies on tFixed being nothing but one 16.16 value, so that an array of them can be handed to GL
// without a copy.
const GLfixed* fixedArray(const tFixed* values) { return reinterpret_cast<const GLfixed*>(values); }

// GL lights have no intensity of their own, so it is multiplied into every channel, alpha
// included: at intensity 0.5 the colour (1, 0.5, 0, 1) is sent as (0.5, 0.25, 0, 0.5).
void sendLightColor(GLenum light, GLenum name, const ColorRGBA<tFixed>& color, tFixed intensity)
{
    const ColorRGBA<tFixed> scaled(color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity);
    glLightxv(light, name, fixedArray(scaled.data()));
}
} // namespace

boost::shared_ptr<GLES1Context> GLES1Renderer::sharedContext;

GLES1Renderer::GLES1Renderer()
    : clearColor(0, 0, 0, 0), batching(true), lightingEnabled(true), batchingGeometry(false),
      unitChangedWhileBatching(false), batchVertexCount(0), batchIndexCount(0), fragmentTests(new FragmentTests())
{
    if (!sharedContext)
        sharedContext.reset(new GLES1Context());
    // Asks GL, so it has to follow the creation of the context.
    getMaxLights(maxLights);
}

GLES1Renderer::~GLES1Renderer()
{
    // Copies still held are given back while the back end can still delete them.
    releaseAllCopies();
}

// This form clears nothing; the work is done by the one with four arguments.
void GLES1Renderer::clearBuffers() {}

// The arguments are ignored: the cleared area is GL's scissor box, which onViewportChange sets.
void GLES1Renderer::clearBuffers(int, int, int, int)
{
    flushBatch();
    // The context is shared: this screen's colour, whatever another screen cleared to.
    glClearColorx(clearColor.r.raw(), clearColor.g.raw(), clearColor.b.raw(), clearColor.a.raw());
    // The scissor box, kept equal to the viewport, limits the clear.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // FragmentTests skips switches it believes are already set, so it has to hear of each change
    // made to the depth test here.
    fragmentTests->onDepthTestEnabled();
    // Depth and stencil wait for the first draw that uses them, unless the savings are off.
    glClear(GL_COLOR_BUFFER_BIT | sharedDepthClear().onFrameStart(fragmentTests->isEnabled()));
    glDisable(GL_SCISSOR_TEST);
}

void GLES1Renderer::swapBuffers()
{
    flushBatch();
    sharedContext->swapBuffers();
}

void GLES1Renderer::setClearColor(const ColorRGBA<tFixed>& colour) { clearColor = colour; }

// With every fragment passing, a later draw covers an earlier one. While the savings are on,
// FragmentTests then turns the test off before the next draw; with them off the test stays
// enabled, which GL also requires for depth writes.
void GLES1Renderer::setDrawingOrderDepth()
{
    flushBatch();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    fragmentTests->onDrawingOrderDepth();
}

void GLES1Renderer::onViewportChange()
{
    flushBatch();
    // Without a camera the viewport is the whole screen.
    tFixed left = 0, right = 1.0, top = 1.0, bottom = 0;
    if (camera)
        camera->getViewport(left, right, top, bottom);
    // On a screen 480 pixels wide, left 0.25 and right 0.75 give x 120 and width 240. The shift
    // rounds down: a third of 480 is 21845 * 480 / 65536, just under 160, and becomes 159.
    const GLint x = scaleByFraction(screenWidth, left);
    const GLint y = scaleByFraction(screenHeight, bottom);
    const GLint width = scaleByFraction(screenWidth, right - left);
    const GLint height = scaleByFraction(screenHeight, top - bottom);
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
}

// Leaves the projection matrix selected, so code that goes on to the model-view matrix must select
// that itself.
void GLES1Renderer::onFrustumChange()
{
    if (!camera)
        return;
    flushBatch();
    tFixed left, right, top, bottom, near, far;
    camera->getFrustum(left, right, top, bottom, near, far);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The camera keeps top before bottom; GL takes bottom first.
    glFrustumx(left.raw(), right.raw(), bottom.raw(), top.raw(), near.raw(), far.raw());
}

void GLES1Renderer::setupPerspective()
{
    // Has to come before onFrameStart: drawing the queue still uses the recorded states that
    // onFrameStart forgets.
    flushBatch();
    // The scene's first call: GL's switches may have been changed since the last frame.
    fragmentTests->onFrameStart();
    if (!camera)
        return;
    onFrustumChange();
    Matrix<tFixed> rotation;
    Vector3<tFixed> translation;
    camera->getLookAtMatrix(rotation, translation);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // GL applies the last matrix first: a vertex is translated, then rotated into the camera's
    // frame.
    glMultMatrixx(fixedArray(rotation.data()));
    glTranslatex(translation.x.raw(), translation.y.raw(), translation.z.raw());
}

// Needs no camera. Both matrices are replaced, so a perspective pass that follows has to call
// setupPerspective again.
void GLES1Renderer::setupOrthographic()
{
    flushBatch();
    // One world unit is one pixel, origin at the lower-left corner, z from -10 to 10.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthox(0, tFixed(screenWidth).raw(), 0, tFixed(screenHeight).raw(), tFixed(-10).raw(), tFixed(10).raw());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GLES1Renderer::setAlphaState(boost::shared_ptr<AlphaState> state)
{
    Debug::assertion(state->blendEquation == AlphaState::EquationAdd, "Add is the only available blend function");
    Debug::assertion(!isConstantColorFactor(state->srcBlend), "Constant color is not available");
    Debug::assertion(!isConstantColorFactor(state->dstBlend), "Constant color is not available");
    Debug::assertion(state->srcBlend >= 0 && state->srcBlend < blendFactorCount && state->dstBlend >= 0 &&
                         state->dstBlend < blendFactorCount,
                     "Blend factor out of range");
    Debug::assertion(state->alphaTestFunction >= 0 && state->alphaTestFunction < testFunctionCount,
                     "Alpha test function out of range");
    flushBatch();

    if (state->blendEnabled)
    {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor[state->srcBlend], blendFactor[state->dstBlend]);
        // The constant colour becomes GL's current colour, by which unlit draws without vertex
        // colours modulate their texture. It is sent only while blending is on, and onAlphaState
        // records it under the same condition.
        const ColorRGBA<tFixed>& color = state->constantColor;
        glColor4f(float(color.r), float(color.g), float(color.b), float(color.a));
    }
    else
    {
        glDisable(GL_BLEND);
    }

    if (state->alphaTestEnabled)
    {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(testFunction[state->alphaTestFunction], float(state->alphaReference));
    }
    else
    {
        glDisable(GL_ALPHA_TEST);
    }
    // Told after GL is set, so that its record matches; beforeDraw may still turn the alpha test
    // off where it cannot change the picture.
    fragmentTests->onAlphaState(*state);
}

// GL_FRONT_AND_BACK is the only face ES 1.1 accepts for materials.
void GLES1Renderer::setMaterialState(boost::shared_ptr<MaterialState> state)
{
    flushBatch();
    glMaterialxv(GL_FRONT_AND_BACK, GL_EMISSION, fixedArray(state->emissive.data()));
    glMaterialxv(GL_FRONT_AND_BACK, GL_AMBIENT, fixedArray(state->ambient.data()));
    glMaterialxv(GL_FRONT_AND_BACK, GL_DIFFUSE, fixedArray(state->diffuse.data()));
    glMaterialxv(GL_FRONT_AND_BACK, GL_SPECULAR, fixedArray(state->specular.data()));
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, state->shininess.raw());
}

void GLES1Renderer::setPolygonState(boost::shared_ptr<PolygonState> state)
{
    flushBatch();
    if (state->faceCulling == PolygonState::CullNothing)
    {
        glDisable(GL_CULL_FACE);
        return;
    }
    // The cull mode stays GL's default: back faces.
    glEnable(GL_CULL_FACE);
    // Chooses the culled side by naming the front winding: with GL_CW as front, counter-clockwise
    // triangles are back faces and are dropped.
    glFrontFace(state->faceCulling == PolygonState::CullBackClockwiseFront ? GL_CW : GL_CCW);
}

void GLES1Renderer::setLightingState(boost::shared_ptr<LightingState> state)
{
    // Batched triangles carry no normals and must be drawn before lighting can be switched on.
    flushBatch();
    // Kept besides being sent to GL, because joinsBatch and drawElements decide by it.
    lightingEnabled = state->getLightingEnabled();
    if (lightingEnabled)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
}

// The index counts from 0 and must stay below the number getMaxLights reports.
void GLES1Renderer::enableLight(boost::shared_ptr<Light> light, int index)
{
    flushBatch();
    const GLenum unit = GLenum(GL_LIGHT0 + index);
    glEnable(unit);
    sendLightColor(unit, GL_AMBIENT, light->ambient, light->intensity);
    sendLightColor(unit, GL_DIFFUSE, light->diffuse, light->intensity);
    sendLightColor(unit, GL_SPECULAR, light->specular, light->intensity);
    // Position and direction are taken in the model-view frame current now: world
    // coordinates under the pass's view, since the geometry's transform comes later.
    glLightxv(unit, GL_POSITION, fixedArray(light->position));
    // GL reads three consecutive values for the direction, so the components are packed into an
    // array.
    const tFixed direction[3] = {light->spotDirection.x, light->spotDirection.y, light->spotDirection.z};
    glLightxv(unit, GL_SPOT_DIRECTION, fixedArray(direction));
    glLightx(unit, GL_SPOT_EXPONENT, light->intensity.raw());
    glLightx(unit, GL_SPOT_CUTOFF, light->spotCutoff.raw());
    glLightx(unit, GL_CONSTANT_ATTENUATION, light->constantAttenuation.raw());
    glLightx(unit, GL_LINEAR_ATTENUATION, light->linearAttenuation.raw());
    glLightx(unit, GL_QUADRATIC_ATTENUATION, light->quadraticAttenuation.raw());
}

void GLES1Renderer::disableLight(int index)
{
    flushBatch();
    glDisable(GLenum(GL_LIGHT0 + index));
}

void GLES1Renderer::getMaxLights(int& count)
{
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    count = lights;
}

// Belongs between pushWorldTransform and popWorldTransform, since the first decides for the
// current geometry whether it is batched or drawn at once.
void GLES1Renderer::drawElements()
{
    if (batchingGeometry)
    {
        appendToBatch();
        return;
    }
    Geometry* geometry = currentGeometry;
    const int type = geometry->getPrimitiveType();
    Debug::assertion(type >= 0 && type < primitiveTypeCount, "Primitive type out of range");
    const GLenum mode = primitiveType[type];
    prepareDraw(lightingEnabled, geometry->vertexBuffer && geometry->vertexBuffer->hasColors());
    // The null pointer is offset 0 into the bound element array buffer, so the geometry's indices
    // must be bound by now. Without an index buffer the vertex buffer must exist, as its count is
    // read.
    if (geometry->indexBuffer)
        glDrawElements(mode, geometry->indexBuffer->indexCount, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(mode, 0, geometry->vertexBuffer->vertexCount);
}

void GLES1Renderer::pushWorldTransform()
{
    // Stays fixed until popWorldTransform, which relies on it to pop only a matrix that was
    // pushed.
    batchingGeometry = joinsBatch();
    unitChangedWhileBatching = false;
    if (batchingGeometry)
        return;
    // This geometry is drawn directly, so triangles queued earlier must go first to keep the
    // drawing order.
    flushBatch();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixx(fixedArray(currentGeometry->worldTransform.getMatrix().data()));
}

void GLES1Renderer::popWorldTransform()
{
    if (batchingGeometry)
    {
        batchingGeometry = false;
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The last sprites may still be queued, with no state change to follow that would draw them.
void GLES1Renderer::onSceneDrawn() { flushBatch(); }

void GLES1Renderer::setBatching(bool enabled)
{
    flushBatch();
    batching = enabled;
}

void GLES1Renderer::setFragmentTestSavings(bool enabled)
{
    // The savings switch is read when the batch is drawn, not when it is filled, so the queue goes
    // out under the old setting.
    flushBatch();
    fragmentTests->setEnabled(enabled);
}

// The batch stores positions and one set of texture coordinates and is drawn with one texture, so
// geometry that needs anything more is refused and takes the direct path.
bool GLES1Renderer::joinsBatch() const
{
    const Geometry* geometry = currentGeometry;
    if (!batching || lightingEnabled || geometry->getPrimitiveType() != Geometry::TriangleList ||
        !geometry->indexBuffer || !geometry->vertexBuffer || !geometry->textures[0])
        return false;
    for (int unit = 1; unit < Geometry::TextureUnits; ++unit)
        if (geometry->textures[unit])
            return false;
    const VertexBuffer& vertices = *geometry->vertexBuffer;
    if (!vertices.hasPositions() || !vertices.hasTextureCoordinates() || vertices.getTextureCoordinateSets() != 1 ||
        vertices.hasNormals() || vertices.hasColors() || vertices.paletteSize > 0)
        return false;
    // Only a move: turned or scaled positions, moved here in 16.16, round otherwise than
    // the driver's own transform and would change pixels where an edge meets a pixel centre.
    const tFixed* matrix = geometry->worldTransform.getMatrix().data();
    // Every element but 12, 13 and 14. A matrix that moves by (5, 3, 0) passes; one that scales x
    // by 2 fails at element 0.
    static const int linearAndProjective[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};
    for (int element : linearAndProjective)
        if (matrix[element] != identity[element])
            return false;
    return true;
}

// Call only for geometry that joinsBatch accepted: the buffers and their arrays are used here
// without a check.
void GLES1Renderer::appendToBatch()
{
    const Geometry* geometry = currentGeometry;
    const VertexBuffer& vertices = *geometry->vertexBuffer;
    const IndexBuffer& indices = *geometry->indexBuffer;
    const size_t count = size_t(vertices.vertexCount);
    // Indices are 16-bit: a batch holds at most 65,536 vertices.
    if (batchVertexCount + count > 0x10000)
        flushBatch();
    // Taken after the flush, which may have set the counts back to 0. With 65,530 vertices queued,
    // 8 more would make 65,538, so the queue is drawn first and these 8 start a new batch.
    const size_t base = batchVertexCount;
    const size_t firstIndex = batchIndexCount;
    batchVertexCount += count;
    batchIndexCount += size_t(indices.indexCount);
    // The arrays only grow, so a frame like the last one writes in place.
    if (batchPositions.size() < 3 * batchVertexCount)
    {
        // Room for twice the vertices needed, at three position values and two texture values
        // each: 100 vertices give 600 and 400 values. Both arrays grow together, so the test on
        // positions covers the coordinates too.
        batchPositions.resize(6 * batchVertexCount);
        batchTextureCoordinates.resize(4 * batchVertexCount);
    }
    if (batchIndices.size() < batchIndexCount)
        batchIndices.resize(2 * batchIndexCount);

    // Pointers into the arrays are taken only after the resizes, which may move the storage.
    tFixed* moved = batchPositions.data() + 3 * base;
    const tFixed* move = geometry->worldTransform.getMatrix().data() + 12;
    const tFixed* position = vertices.getPositions(0);
    for (size_t v = 0; v < count; ++v, position += 3, moved += 3)
    {
        moved[0] = position[0] + move[0];
        moved[1] = position[1] + move[1];
        moved[2] = position[2] + move[2];
    }
    const tFixed* coordinates = vertices.getTextureCoordinates(0);
    std::copy(coordinates, coordinates + 2 * count, batchTextureCoordinates.data() + 2 * base);
    unsigned short* index = batchIndices.data() + firstIndex;
    const unsigned short* order = indices.getIndices();
    // The geometry's own indices start at 0, so they are shifted past the vertices already queued:
    // with 4 queued, indices 0, 1, 2 become 4, 5, 6.
    for (int i = 0; i < indices.indexCount; ++i)
        index[i] = static_cast<unsigned short>(base + order[i]);
}

// Positions were moved to their world place when appended, so the batch is drawn under the view
// matrix alone, with no world transform pushed.
void GLES1Renderer::flushBatch()
{
    // With nothing queued no GL state is touched, so callers can flush without asking first.
    if (batchIndexCount == 0)
        return;
    // Main-memory arrays: no buffer object may be bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glClientActiveTexture(GL_TEXTURE0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FIXED, 0, batchPositions.data());
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FIXED, 0, batchTextureCoordinates.data());
    // Batched sprites are unlit and have no vertex colours.
    prepareDraw(false, false);
    // GL reads main-memory arrays during this call, so later appends may overwrite or resize them.
    glDrawElements(GL_TRIANGLES, GLsizei(batchIndexCount), GL_UNSIGNED_SHORT, batchIndices.data());
    // Left enabled, the arrays would still point into the batch's memory when other geometry is
    // drawn.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Only the counts are reset; the storage is kept for the next batch.
    batchVertexCount = 0;
    batchIndexCount = 0;
}

void GLES1Renderer::prepareDraw(bool lit, bool vertexColours)
{
    // Comes first, because depthTestOn reports what this call decided. If the test ends up off,
    // the clear stays pending; the first draw that runs the test triggers it, before any fragment
    // is compared with old depth.
    fragmentTests->beforeDraw(lit, vertexColours);
    DepthClear& depth = sharedDepthClear();
    if (depth.isPending() && fragmentTests->depthTestOn())
        depth.clearPending();
}

DepthClear& GLES1Renderer::sharedDepthClear()
{
    // Built on first use; the constructor only sets fields and makes no GL call.
    static DepthClear clear;
    return clear;
}

// GL may hold several error flags, and glGetError returns and resets one at a time, hence the
// loop. The stream is ignored: the text goes to the debug log in one piece.
void GLES1Renderer::checkForErrors(const std::string& callName, std::ostream&)
{
    std::string text;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        text += "An error was retrieved during a call to " + callName + "\n";
        switch (error)
        {
        case GL_INVALID_ENUM: text += "GLenum argument out of range\n"; break;
        case GL_INVALID_VALUE: text += "Numeric argument out of range\n"; break;
        case GL_INVALID_OPERATION: text += "Operation illegal in current state\n"; break;
        case GL_STACK_OVERFLOW: text += "Command would cause a stack overflow\n"; break;
        case GL_STACK_UNDERFLOW: text += "Command would cause a stack underflow\n"; break;
        case GL_OUT_OF_MEMORY: text += "Not enough memory to execute command\n"; break;
        // An unlisted code adds no explanation, but the line naming the call is already in the
        // text and is logged.
        default: break;
        }
    }
    if (!text.empty())
        Debug::write(text, DebugLevel::Error);
}
} // namespace Vandrel
