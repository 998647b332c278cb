#pragma once
// TriangleMesh: geometry drawn as a list of triangles, three indices each. The base
// of planes and sprites.

#include "Vandrel/SceneGraph/Geometry.h"

namespace Vandrel
{

class TriangleMesh;
typedef boost::shared_ptr<TriangleMesh> TriangleMeshPtr;

class TriangleMesh : public Geometry
{
    VANDREL_RUNTIME_TYPE(TriangleMesh)

public:
    TriangleMesh();
    TriangleMesh(VertexBufferPtr vertices, IndexBufferPtr indices);

    int getPrimitiveType() const override { return TriangleList; }

    // Meshes here are unlit pictures: there are no normals to compute.
    void computeNormals() {}
};

} // namespace Vandrel
