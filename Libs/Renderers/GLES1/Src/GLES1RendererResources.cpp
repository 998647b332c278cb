// GLES1Renderer: graphics-memory copies of vertex buffers, index buffers and textures.

#include "Vandrel/Renderers/GLES1/GLES1Renderer.h"

#include "FragmentTests.h"
#include "GLES1ResourceIdentifier.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/Renderers/GLES1/GLES1Context.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace Vandrel
{
namespace
{
const GLint textureFilter[] = {
    GL_NEAREST,
    GL_LINEAR,
    GL_NEAREST_MIPMAP_NEAREST,
    GL_NEAREST_MIPMAP_LINEAR,
    GL_LINEAR_MIPMAP_NEAREST,
    GL_LINEAR_MIPMAP_LINEAR,
};
const int textureFilterCount = int(sizeof(textureFilter) / sizeof(textureFilter[0]));

const GLint wrapParameter[] = {GL_CLAMP_TO_EDGE, GL_REPEAT};
const int wrapParameterCount = int(sizeof(wrapParameter) / sizeof(wrapParameter[0]));

GLES1ResourceIdentifier* identifier(ResourceIdentifier* id) { return static_cast<GLES1ResourceIdentifier*>(id); }

// A byte offset into the bound buffer object, as GL's pointer arguments take it.
const void* bufferOffset(int bytes) { return reinterpret_cast<const void*>(static_cast<std::intptr_t>(bytes)); }

bool inTable(int index, int count) { return index >= 0 && index < count; }

// Why GL cannot be given this texture's image, or "" when it can.
std::string uploadProblem(const Texture& texture)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    std::ostringstream problem;
    if (!inTable(texture.format, PixelFormat::Count))
        problem << "pixel format " << int(texture.format) << " has no upload format";
    else if (!texture.store || texture.bytesPerPixel == 0)
        problem << "it has no pixels";
    else if (texture.width <= 0 || texture.height <= 0 || texture.width > maxSize || texture.height > maxSize)
        problem << "its size " << texture.width << " x " << texture.height << " is outside 1 to " << maxSize;
    return problem.str();
}

// Palette indices looked up into RGBA bytes, row after row.
std::vector<unsigned char> expandPalette(const Texture& texture)
{
    std::vector<unsigned char> rgba(size_t(texture.width) * texture.height * 4);
    const unsigned char* index = texture.pixels;
    for (size_t pixel = 0; pixel < rgba.size(); pixel += 4, ++index)
    {
        const unsigned char* entry = texture.palette + *index * 4;
        rgba[pixel] = entry[0];
        rgba[pixel + 1] = entry[1];
        rgba[pixel + 2] = entry[2];
        rgba[pixel + 3] = entry[3];
    }
    return rgba;
}

// RGBA4444 words as RGBA bytes, each 4-bit field n as n * 17: exactly the value the
// rasteriser reads from the field, so the picture is the same, and bytes are sampled
// faster than packed words.
std::vector<unsigned char> expandNibbles(const Texture& texture)
{
    std::vector<unsigned char> rgba(size_t(texture.width) * texture.height * 4);
    const unsigned char* word = texture.pixels;
    for (size_t pixel = 0; pixel < rgba.size(); pixel += 4, word += 2)
    {
        std::uint16_t texel;
        std::memcpy(&texel, word, sizeof texel);
        rgba[pixel] = static_cast<unsigned char>((texel >> 12) * 17);
        rgba[pixel + 1] = static_cast<unsigned char>(((texel >> 8) & 15) * 17);
        rgba[pixel + 2] = static_cast<unsigned char>(((texel >> 4) & 15) * 17);
        rgba[pixel + 3] = static_cast<unsigned char>((texel & 15) * 17);
    }
    return rgba;
}

// Upload formats by pixel format. ES 1.1 has no palettized upload of this layout: such a
// texture is expanded to RGBA first; RGBA4444 is sent as RGBA bytes too. A copy counts
// `countedBytesPerPixel` against the budget whatever is sent.
struct UploadFormat
{
    GLint internalFormat;
    GLenum format;
    GLenum type;
    int countedBytesPerPixel;
    // Null when the texture's own bytes are sent.
    std::vector<unsigned char> (*expand)(const Texture&);
};
const UploadFormat uploadFormats[PixelFormat::Count] = {
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 4, expandPalette},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, nullptr},
    {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 3, nullptr},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 2, expandNibbles},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, nullptr},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 4, nullptr},
};
} // namespace

unsigned GLES1Renderer::getGLName(const ResourceIdentifier* id)
{
    return id ? static_cast<const GLES1ResourceIdentifier*>(id)->glName : 0;
}

void GLES1Renderer::countCopy(std::uint32_t bytes, std::uint32_t& allocated, std::uint32_t& peak, std::uint32_t limit,
                              const char* message)
{
    allocated += bytes;
    if (allocated > peak)
        peak = allocated;
    Debug::assertion(allocated < limit, message);
}

// Vertex buffers

ResourceIdentifier* GLES1Renderer::onBindVertexBuffer(boost::shared_ptr<VertexBuffer> buffer)
{
    GLES1ResourceIdentifier* id = new GLES1ResourceIdentifier();
    glGenBuffers(1, &id->glName);
    glBindBuffer(GL_ARRAY_BUFFER, id->glName);
    id->bytes = std::uint32_t(buffer->vertexCount) * std::uint32_t(buffer->wordsPerVertex) * 4;
    countCopy(id->bytes, allocatedVertexBytes, maxAllocatedVertexBytes, VertexMemoryLimit, "Out of vertex memory");
    glBufferData(GL_ARRAY_BUFFER, id->bytes, buffer->data, GL_DYNAMIC_DRAW);
    return id;
}

void GLES1Renderer::onRestoreVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id)
{
    glBindBuffer(GL_ARRAY_BUFFER, identifier(id)->glName);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(buffer->wordsPerVertex) * buffer->vertexCount * 4, buffer->data,
                 GL_DYNAMIC_DRAW);
}

void GLES1Renderer::onReleaseVertexBuffer(ResourceIdentifier* id)
{
    GLES1ResourceIdentifier* copy = identifier(id);
    glDeleteBuffers(1, &copy->glName);
    allocatedVertexBytes -= copy->bytes;
    delete copy;
}

void GLES1Renderer::onEnableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier* id, int unit)
{
    // A batched sprite's arrays are read when the batch is drawn.
    if (batchingGeometry)
        return;
    if (buffer->hasTextureCoordinates())
    {
        // Texture unit k reads texture-coordinate set k. Tested first, so the message is
        // only built when it is needed.
        if (unit < 0 || unit >= buffer->getTextureCoordinateSets())
            Debug::assertion(false, "Texture unit " + std::to_string(unit) + " needs texture-coordinate set " +
                                        std::to_string(unit) + ", but the vertex buffer has " +
                                        std::to_string(buffer->getTextureCoordinateSets()));
        // The coordinate array belongs to the client-active unit, which the texture's
        // enable leaves alone when the unit's texture is already current.
        glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
    }
    // With a copy the pointers are byte offsets into it; without one, main-memory arrays.
    if (id)
    {
        glBindBuffer(GL_ARRAY_BUFFER, identifier(id)->glName);
        if (buffer->hasPositions())
        {
            glEnableClientState(GL_VERTEX_ARRAY);
            glVertexPointer(3, GL_FIXED, 0, bufferOffset(buffer->positionsOffset));
        }
        if (buffer->hasTextureCoordinates())
        {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FIXED, 0,
                              bufferOffset(buffer->textureCoordinatesOffset + unit * buffer->vertexCount * 8));
        }
        if (buffer->hasNormals())
        {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FIXED, 0, bufferOffset(buffer->normalsOffset));
        }
        if (buffer->hasColors())
        {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FIXED, 0, bufferOffset(buffer->colorsOffset));
        }
        return;
    }

    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (buffer->hasPositions())
    {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(3, GL_FIXED, 0, buffer->getPositions(0));
    }
    if (buffer->hasTextureCoordinates())
    {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FIXED, 0, buffer->getTextureCoordinates(0));
    }
    if (buffer->hasNormals())
    {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FIXED, 0, buffer->getNormals(0));
    }
    if (buffer->hasColors())
    {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FIXED, 0, buffer->getColors(0));
    }
}

void GLES1Renderer::onDisableVertexBuffer(boost::shared_ptr<VertexBuffer> buffer, ResourceIdentifier*)
{
    if (batchingGeometry)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (buffer->hasPositions())
        glDisableClientState(GL_VERTEX_ARRAY);
    if (buffer->hasTextureCoordinates())
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (buffer->hasNormals())
        glDisableClientState(GL_NORMAL_ARRAY);
    if (buffer->hasColors())
    {
        glDisableClientState(GL_COLOR_ARRAY);
        // Per-vertex colours leave the current colour undefined: back to opaque white.
        glColor4ub(255, 255, 255, 255);
        fragmentTests->onCurrentColour(ColorRGBA<tFixed>(1, 1, 1, 1));
    }
    if (buffer->paletteSize > 0)
        disableMatrixPaletteArrays();
}

void GLES1Renderer::onEnableMatrixPalette(boost::shared_ptr<VertexBuffer>)
{
    // The palette is never uploaded: no geometry of the system uses one.
}

void GLES1Renderer::onDisableMatrixPalette()
{
    if (batchingGeometry || !sharedContext->hasMatrixPalette())
        return;
    glDisable(GL_MATRIX_PALETTE_OES);
    disableMatrixPaletteArrays();
}

void GLES1Renderer::disableMatrixPaletteArrays()
{
    if (!sharedContext->hasMatrixPalette())
        return;
    glDisableClientState(GL_MATRIX_INDEX_ARRAY_OES);
    glDisableClientState(GL_WEIGHT_ARRAY_OES);
}

// Index buffers

ResourceIdentifier* GLES1Renderer::onBindIndexBuffer(boost::shared_ptr<IndexBuffer> buffer)
{
    GLES1ResourceIdentifier* id = new GLES1ResourceIdentifier();
    glGenBuffers(1, &id->glName);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, id->glName);
    id->bytes = std::uint32_t(buffer->indexCount) * 2;
    // Index copies share the vertex budget.
    countCopy(id->bytes, allocatedVertexBytes, maxAllocatedVertexBytes, VertexMemoryLimit, "Out of vertex memory");
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, id->bytes, buffer->getIndices(), GL_STATIC_DRAW);
    return id;
}

void GLES1Renderer::onEnableIndexBuffer(ResourceIdentifier* id)
{
    if (batchingGeometry)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, identifier(id)->glName);
}

void GLES1Renderer::onDisableIndexBuffer(ResourceIdentifier*)
{
    if (batchingGeometry)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GLES1Renderer::onReleaseIndexBuffer(ResourceIdentifier* id)
{
    GLES1ResourceIdentifier* copy = identifier(id);
    glDeleteBuffers(1, &copy->glName);
    allocatedVertexBytes -= copy->bytes;
    delete copy;
}

// Textures

void GLES1Renderer::setActiveTextureUnit(int unit)
{
    // A batched sprite leaves the unit as it found it, unless its textures moved it.
    if (batchingGeometry && !unitChangedWhileBatching)
        return;
    selectTextureUnit(unit);
}

void GLES1Renderer::selectTextureUnit(int unit)
{
    // Both the texture state and the texture-coordinate array state follow the unit.
    glClientActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
}

ResourceIdentifier* GLES1Renderer::onBindTexture(boost::shared_ptr<Texture> texture, int unit)
{
    Debug::assertion(texture->textureType == 2, "OpenGL ES only supports 2D textures");
    Debug::assertion(inTable(texture->minFilter, textureFilterCount) &&
                         inTable(texture->magFilter, textureFilterCount) &&
                         inTable(texture->wrapS, wrapParameterCount) && inTable(texture->wrapT, wrapParameterCount),
                     "Texture sampling value out of range");

    flushBatch();
    unitChangedWhileBatching = true;
    GLES1ResourceIdentifier* id = new GLES1ResourceIdentifier();
    selectTextureUnit(unit);
    glGenTextures(1, &id->glName);
    glBindTexture(GL_TEXTURE_2D, id->glName);
    fragmentTests->onTextureBound(unit, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, textureFilter[texture->minFilter]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, textureFilter[texture->magFilter]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapParameter[texture->wrapS]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapParameter[texture->wrapT]);

    // Only an image GL accepts is uploaded and counted; the copy of any other draws
    // untextured, and the reason goes to the error log.
    const std::string problem = uploadProblem(*texture);
    if (!problem.empty())
    {
        Debug::write("Texture not uploaded: " + problem + "\n", DebugLevel::Error);
        return id;
    }

    const UploadFormat& upload = uploadFormats[texture->format];
    std::vector<unsigned char> expanded;
    const unsigned char* pixels = texture->pixels;
    if (upload.expand)
    {
        expanded = upload.expand(*texture);
        pixels = expanded.data();
    }
    id->bytes =
        std::uint32_t(texture->width) * std::uint32_t(texture->height) * std::uint32_t(upload.countedBytesPerPixel);
    countCopy(id->bytes, allocatedTextureBytes, maxAllocatedTextureBytes, TextureMemoryLimit, "Out of texture memory");

    // Rows follow each other without padding, whatever their length.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only level 0: the system makes no mipmaps.
    glTexImage2D(GL_TEXTURE_2D, 0, upload.internalFormat, texture->width, texture->height, 0, upload.format,
                 upload.type, pixels);
    const bool nearest =
        textureFilter[texture->minFilter] == GL_NEAREST && textureFilter[texture->magFilter] == GL_NEAREST;
    FragmentTests::describeTexels(*id, upload.expand ? PixelFormat::RGBA8888 : texture->format, pixels, texture->width,
                                  texture->height, nearest);
    return id;
}

void GLES1Renderer::onEnableTexture(ResourceIdentifier* id, int unit)
{
    flushBatch();
    unitChangedWhileBatching = true;
    selectTextureUnit(unit);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, identifier(id)->glName);
    fragmentTests->onTextureEnabled(unit, identifier(id));
}

void GLES1Renderer::onDisableTexture(ResourceIdentifier*, int unit)
{
    flushBatch();
    unitChangedWhileBatching = true;
    selectTextureUnit(unit);
    glDisable(GL_TEXTURE_2D);
    fragmentTests->onTextureDisabled(unit);
}

void GLES1Renderer::onReleaseTexture(ResourceIdentifier* id)
{
    // The pending batch may sample this texture.
    flushBatch();
    GLES1ResourceIdentifier* copy = identifier(id);
    fragmentTests->onTextureDeleted(copy);
    glDeleteTextures(1, &copy->glName);
    allocatedTextureBytes -= copy->bytes;
    delete copy;
}
} // namespace Vandrel
