/*
 * Defines a mesh that handles no data itself: its buffers go straight to Geometry.
 */
#include "Vandrel/SceneGraph/TriangleMesh.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(TriangleMesh, Geometry)

TriangleMesh::TriangleMesh() = default;

TriangleMesh::TriangleMesh(VertexBufferPtr vertices, IndexBufferPtr indices) : Geometry(vertices, indices) {}

} // namespace Vandrel
