#pragma once
// Geometry is the drawable leaf of the scene tree: a vertex buffer, an index buffer,
// up to two textures and a bound of its vertices in model space. From the tree it
// receives the render states and lights in force at its place, which the scene
// renderer applies when it draws it. Its world bound is the model bound moved and
// scaled as the world transform draws it (rotation is not applied).

#include "Vandrel/Graphics/IndexBuffer.h"
#include "Vandrel/Graphics/Texture.h"
#include "Vandrel/Graphics/VertexBuffer.h"
#include "Vandrel/SceneGraph/Spatial.h"

#include <vector>

namespace Vandrel
{

class Geometry;
typedef boost::shared_ptr<Geometry> GeometryPtr;

class Geometry : public Spatial
{
    VANDREL_RUNTIME_TYPE(Geometry)

public:
    // Values of getPrimitiveType().
    enum PrimitiveType
    {
        TriangleList = 0,
        LineList = 1,
        PointList = 2
    };

    static const int TextureUnits = 2;

    Geometry();
    // Keeps both buffers (the index buffer may be empty) and fits the model bound; the
    // vertex buffer needs a vertex at least.
    Geometry(VertexBufferPtr vertices, IndexBufferPtr indices);
    ~Geometry() override;

    void updateWorldBound() override;
    // Collects itself, whatever noCull says.
    void getVisibleSet(GraphicsCuller& culler, bool noCull) override;
    void getAudibleSet(AudioCuller& culler, bool noCull) override;
    // Keeps the tops of the stacks and the lights as its effective ones; a type with an
    // empty stack keeps its previous state.
    void updateRenderStatesRecursive(StateStacks& stacks, LightList& lights) override;
    virtual int getPrimitiveType() const = 0;
    virtual void updateModelBound();

    // Unit 0 or 1; an empty pointer clears the unit.
    void setTexture(TexturePtr texture, int unit);

    VertexBufferPtr vertexBuffer;
    IndexBufferPtr indexBuffer;
    std::vector<TexturePtr> textures;
    BoundingVolumePtr modelBound;
    GraphicsStatePtr effectiveStates[GraphicsState::StateTypeCount];
    LightList effectiveLights;
};

} // namespace Vandrel
