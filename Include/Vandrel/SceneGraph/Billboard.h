#pragma once
// Billboard is a node that turns itself, and with it its children, to face a
// camera every frame: its z axis points at the camera's eye and its y axis
// follows the camera's up vector, so flat children (sprites, planes) are seen
// face on. It switches lighting off for its subtree. The camera is held weakly:
// without one the billboard behaves as a plain node.

#include "Vandrel/Graphics/Camera.h"
#include "Vandrel/SceneGraph/Node.h"

#include <boost/weak_ptr.hpp>

namespace Vandrel
{

class Billboard;
typedef boost::shared_ptr<Billboard> BillboardPtr;

class Billboard : public Node
{
    VANDREL_RUNTIME_TYPE(Billboard)

public:
    explicit Billboard(boost::shared_ptr<Camera> camera);
    ~Billboard() override;

    void setCamera(boost::shared_ptr<Camera> camera);

    void updateWorld(unsigned ms) override;

private:
    boost::weak_ptr<Camera> camera;
};

} // namespace Vandrel
