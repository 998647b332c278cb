#pragma once
// 16-bit triangle indices in main memory, either owned or in a caller's array.
// A renderer copies them to graphics memory at their first enable; destroying
// the buffer releases every renderer's copy.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Graphics/Binding.h"

namespace Vandrel
{
class GraphicsRenderer;

class IndexBuffer : public Object, public Binding<GraphicsRenderer>
{
    VANDREL_RUNTIME_TYPE(IndexBuffer)

public:
    // Allocates `count` indices, all zero, for the caller to fill.
    explicit IndexBuffer(int count);
    // Uses the caller's array, which the buffer never frees.
    IndexBuffer(int count, unsigned short* indices);
    ~IndexBuffer() override;

    // The array in use: the caller's when there is one.
    unsigned short* getIndices() { return externalIndices ? externalIndices : ownedIndices; }
    const unsigned short* getIndices() const { return externalIndices ? externalIndices : ownedIndices; }
    int getIndexCount() const { return indexCount; }

    int indexCount;
    unsigned short* ownedIndices;
    unsigned short* externalIndices;
};

typedef boost::shared_ptr<IndexBuffer> IndexBufferPtr;
} // namespace Vandrel
