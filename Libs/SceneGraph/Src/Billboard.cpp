/*
 * Turns a node towards a camera whenever its world data is updated. The updateWorld override
 * builds a world matrix from the camera's eye and up vectors, then hands over to
 * Node::updateWorld. The camera is held weakly, so once it is gone the node updates like an
 * ordinary one.
 */
#include "Vandrel/SceneGraph/Billboard.h"

#include "Vandrel/Graphics/LightingState.h"
#include "Vandrel/Mathematics/Matrix.h"
#include "Vandrel/Mathematics/SafeMath.h"

namespace Vandrel
{

VANDREL_RUNTIME_TYPE_DEFINE(Billboard, Node)

Billboard::Billboard(boost::shared_ptr<Camera> camera) : camera(camera)
{
    boost::shared_ptr<LightingState> lighting(new LightingState());
    lighting->setLightingEnabled(false);
    states.push_back(lighting);
}

Billboard::~Billboard() = default;

void Billboard::setCamera(boost::shared_ptr<Camera> newCamera) { camera = newCamera; }

void Billboard::updateWorld(unsigned ms)
{
    if (boost::shared_ptr<Camera> facing = camera.lock())
    {
        Vector3<tFixed> eye, target, up;
        facing->getLookAt(eye, target, up);
        // Runs from the node to the eye and becomes the z axis. The translation read here is the
        // one from before this update, as the new position is set further down.
        Vector3<tFixed> d = eye - worldTransform.getTranslation();
        SafeMath::safeNormalize(d);
        // With up (0, 1, 0) and d (0, 0, 1), right is (1, 0, 0) and upward is (0, 1, 0). Swapping
        // the operands of either cross product would mirror the node.
        const Vector3<tFixed> right = up.cross(d);
        const Vector3<tFixed> upward = d.cross(right);

        // Only translations compose: the parent's and the node's own rotation
        // and scale are replaced by the facing.
        Vector3<tFixed> position = localTransform.getTranslation();
        if (const Spatial* above = getParent())
            position = position + above->worldTransform.getTranslation();

        Matrix<tFixed> facingMatrix;
        const Vector3<tFixed>* columns[4] = {&right, &upward, &d, &position};
        for (unsigned column = 0; column < 4; ++column)
        {
            facingMatrix(0, column) = columns[column]->x;
            facingMatrix(1, column) = columns[column]->y;
            facingMatrix(2, column) = columns[column]->z;
            facingMatrix(3, column) = column == 3 ? tFixed(1) : tFixed();
        }
        worldTransform.setPosition(position);
        worldTransform.setMatrix(facingMatrix);
        // The subtree follows the new facing; the facing itself is kept.
        setWorldCurrent(false);
        setTransformCurrent(true);
    }
    Node::updateWorld(ms);
}

} // namespace Vandrel
