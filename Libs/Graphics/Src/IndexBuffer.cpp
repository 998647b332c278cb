/*
 * Holds indices either in an owned, zeroed array or through a pointer to the caller's array. The
 * destructor frees only the owned one, so the caller keeps ownership of its own.
 */
#include "Vandrel/Graphics/IndexBuffer.h"

#include "Vandrel/Graphics/GraphicsRenderer.h"

namespace Vandrel
{
VANDREL_RUNTIME_TYPE_DEFINE(IndexBuffer, Object)

IndexBuffer::IndexBuffer(int count)
    : indexCount(count), ownedIndices(new unsigned short[count > 0 ? count : 0]()), externalIndices(nullptr)
{
}

IndexBuffer::IndexBuffer(int count, unsigned short* indices)
    : indexCount(count), ownedIndices(nullptr), externalIndices(indices)
{
}

IndexBuffer::~IndexBuffer()
{
    releaseBindings();
    delete[] ownedIndices;
}
} // namespace Vandrel
