/*
 * Stores vertex attributes one after another, each as a block for all vertices, in a single owned
 * array, or refers to separate arrays of the caller. Offsets are in bytes from the start of the
 * owned data, and -1 marks an attribute that has no place there. The destructor frees only the
 * owned array.
 */
#include "Vandrel/Graphics/VertexBuffer.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Graphics/GraphicsRenderer.h"

#include <algorithm>
#include <sstream>

namespace Vandrel
{
VANDREL_RUNTIME_TYPE_DEFINE(VertexBuffer, Object)

namespace
{
// Places an attribute of `words` words per vertex after those before it.
int place(int sets, int wordsPerSet, int& words, int vertexCount)
{
    if (sets <= 0)
        return -1;
    // With 10 vertices, one position set starts at byte 0 and raises `words` to 3; texture
    // coordinates then start at 3 * 10 * 4 = 120.
    const int offset = words * vertexCount * 4;
    words += wordsPerSet * sets;
    return offset;
}
} // namespace

VertexBuffer::VertexBuffer(const VertexAttributes& attributes, int count)
    : dirty(true), vertexCount(count), wordsPerVertex(0), data(nullptr), paletteSize(0), externalPositions(nullptr),
      externalTextureCoordinates(nullptr), externalNormals(nullptr), externalColors(nullptr)
{
    int words = 0;
    positionsOffset = place(attributes.positionSets, 3, words, count);
    textureCoordinatesOffset = place(attributes.textureCoordinateSets, 2, words, count);
    normalsOffset = place(attributes.normalSets, 3, words, count);
    colorsOffset = place(attributes.colorSets, 4, words, count);
    const int matrixSets = attributes.matrixSets;
    matrixIndicesOffset = place(matrixSets, 5, words, count);
    // Of the five words per matrix set, one holds indices, so the weights start after one word per
    // set and vertex.
    matrixWeightsOffset = matrixSets > 0 ? matrixIndicesOffset + matrixSets * count * 4 : -1;
    wordsPerVertex = words;
    textureCoordinateSets = std::max(attributes.textureCoordinateSets, 0);
    const int total = words * (count > 0 ? count : 0);
    data = new tFixed[total];
    std::fill(data, data + total, tFixed());
}

// The arrays stay the caller's: `data` remains null, so the destructor frees none of them.
VertexBuffer::VertexBuffer(tFixed* positions, tFixed* normals, tFixed* textureCoordinates, tFixed* colors, int count)
    : dirty(false), vertexCount(count), wordsPerVertex(0), data(nullptr), matrixIndicesOffset(-1),
      matrixWeightsOffset(-1), paletteSize(0), positionsOffset(-1), externalPositions(positions),
      textureCoordinatesOffset(-1), externalTextureCoordinates(textureCoordinates), normalsOffset(-1),
      externalNormals(normals), colorsOffset(-1), externalColors(colors),
      textureCoordinateSets(textureCoordinates ? 1 : 0)
{
}

VertexBuffer::~VertexBuffer()
{
    releaseBindings();
    delete[] data;
}

void VertexBuffer::printVertexPositions(int count)
{
    std::ostringstream text;
    text << "VertexPositions=\n{\n";
    const tFixed* p = getPositions(0);
    // Raw values are 16.16 fixed point, so 98304 prints as 1.5. The count must not exceed the
    // vertices available.
    for (int i = 0; i < count; ++i, p += 3)
        text << "   v" << i << "= " << double(float(p[0].raw()) / 65536.0f) << ","
             << double(float(p[1].raw()) / 65536.0f) << "," << double(float(p[2].raw()) / 65536.0f) << "\n";
    text << "}\n";
    Debug::write(text.str(), DebugLevel::Trace);
}
} // namespace Vandrel
