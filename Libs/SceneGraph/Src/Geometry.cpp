#include "Vandrel/SceneGraph/Geometry.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/GraphicsCuller.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Geometry, Spatial)

Geometry::Geometry() : textures(TextureUnits), modelBound(BoundingVolume::Create()) {}

Geometry::Geometry(VertexBufferPtr vertices, IndexBufferPtr indices)
    : vertexBuffer(vertices), indexBuffer(indices), textures(TextureUnits), modelBound(BoundingVolume::Create())
{
    updateModelBound();
}

Geometry::~Geometry() = default;

void Geometry::updateWorldBound()
{
    if (boundCurrent)
        return;
    // Scaled about the model's centre, then moved to where the transform puts that
    // centre. The axis scale, unlike the stored one, holds what composing in matrix
    // form folds into the matrix, so the bound matches what is drawn under any parents.
    const Vector3<tFixed> scale = worldTransform.getAxisScale();
    const Vector3<tFixed> centre = modelBound->center;
    const Vector3<tFixed> scaledCentre(centre.x * scale.x, centre.y * scale.y, centre.z * scale.z);
    worldBound->copyData(modelBound);
    worldBound->scaleBy(scale);
    worldBound->translateBy(worldTransform.getTranslation() + scaledCentre - centre);
    boundCurrent = true;
}

void Geometry::getVisibleSet(GraphicsCuller& culler, bool) { culler.insert(this); }

void Geometry::getAudibleSet(AudioCuller&, bool) {}

void Geometry::updateRenderStatesRecursive(StateStacks& stacks, LightList& lightList)
{
    // Assigning only what changed keeps a steady scene free of reference-count traffic.
    for (size_t type = 0; type < stacks.size(); ++type)
        if (!stacks[type].empty() && effectiveStates[type] != stacks[type].top())
            effectiveStates[type] = stacks[type].top();
    if (effectiveLights != lightList)
        effectiveLights = lightList;
}

void Geometry::updateModelBound() { modelBound->computeFromVertices(vertexBuffer); }

void Geometry::setTexture(TexturePtr texture, int unit)
{
    Debug::assertion(unit >= 0 && unit < TextureUnits, "Texture unit out of range");
    textures[static_cast<size_t>(unit)] = texture;
}

} // namespace Vandrel
