#pragma once
// Vertex attributes in tFixed, either in one owned planar block (each attribute
// one contiguous run for all vertices: positions, texture coordinates, normals,
// colours, matrix indices, matrix weights) or in four caller-owned arrays.
// A renderer copies a planar buffer at its first enable and uploads it again
// into the same copy when `dirty` is set; caller-owned arrays are never copied.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Graphics/Binding.h"
#include "Vandrel/Graphics/VertexAttributes.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Matrix.h"

#include <vector>

namespace Vandrel
{
class GraphicsRenderer;

class VertexBuffer : public Object, public Binding<GraphicsRenderer>
{
    VANDREL_RUNTIME_TYPE(VertexBuffer)

public:
    // A zeroed planar block for `vertexCount` vertices of these attributes.
    VertexBuffer(const VertexAttributes& attributes, int vertexCount);
    // Caller-owned arrays, any of them null; the buffer never frees them.
    VertexBuffer(tFixed* positions, tFixed* normals, tFixed* textureCoordinates, tFixed* colors, int vertexCount);
    ~VertexBuffer() override;

    // The caller asks only for attributes the buffer has; `set` is ignored for external arrays.
    tFixed* getPositions(int set) { return attribute(externalPositions, positionsOffset, set, 3); }
    tFixed* getTextureCoordinates(int set)
    {
        return attribute(externalTextureCoordinates, textureCoordinatesOffset, set, 2);
    }
    tFixed* getNormals(int set) { return attribute(externalNormals, normalsOffset, set, 3); }
    tFixed* getColors(int set) { return attribute(externalColors, colorsOffset, set, 4); }
    const tFixed* getPositions(int set) const { return const_cast<VertexBuffer*>(this)->getPositions(set); }
    const tFixed* getTextureCoordinates(int set) const
    {
        return const_cast<VertexBuffer*>(this)->getTextureCoordinates(set);
    }
    const tFixed* getNormals(int set) const { return const_cast<VertexBuffer*>(this)->getNormals(set); }
    const tFixed* getColors(int set) const { return const_cast<VertexBuffer*>(this)->getColors(set); }
    tFixed* getMatrixIndices() { return at(matrixIndicesOffset); }
    tFixed* getMatrixWeights() { return at(matrixWeightsOffset); }

    bool hasPositions() const { return positionsOffset >= 0 || externalPositions; }
    bool hasTextureCoordinates() const { return textureCoordinatesOffset >= 0 || externalTextureCoordinates; }
    bool hasNormals() const { return normalsOffset >= 0 || externalNormals; }
    bool hasColors() const { return colorsOffset >= 0 || externalColors; }

    int getVertexCount() const { return vertexCount; }
    // Texture unit k reads set k: a unit at or past this count has no coordinates.
    int getTextureCoordinateSets() const { return textureCoordinateSets; }

    // Writes the first `count` positions of set 0 at the detailed-trace level.
    void printVertexPositions(int count);

    bool dirty;
    int vertexCount;
    int wordsPerVertex;
    tFixed* data;
    int matrixIndicesOffset;
    int matrixWeightsOffset;
    int paletteSize;
    std::vector<Matrix<tFixed>> paletteMatrices;
    int positionsOffset;
    tFixed* externalPositions;
    int textureCoordinatesOffset;
    tFixed* externalTextureCoordinates;
    int normalsOffset;
    tFixed* externalNormals;
    int colorsOffset;
    tFixed* externalColors;

private:
    // Sets of s, t per vertex: as asked of a planar buffer, 1 for a caller-owned array.
    int textureCoordinateSets;

    tFixed* at(int byteOffset) { return data + byteOffset / int(sizeof(tFixed)); }
    tFixed* attribute(tFixed* external, int byteOffset, int set, int wordsPerSet)
    {
        return external ? external : at(byteOffset) + set * vertexCount * wordsPerSet;
    }
};

typedef boost::shared_ptr<VertexBuffer> VertexBufferPtr;
} // namespace Vandrel
