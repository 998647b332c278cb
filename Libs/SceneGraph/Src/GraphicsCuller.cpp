/*
 * Collects the spatials that a walk from the root reports as visible and hands them out in
 * ascending world z. Insertion only notes whether the order was broken; the first getVisible after
 * that sorts.
 */
#include "Vandrel/SceneGraph/GraphicsCuller.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/SceneGraph/Spatial.h"

#include <algorithm>

namespace Vandrel
{

GraphicsCuller::GraphicsCuller() : sorted(true) {}

void GraphicsCuller::computeVisible(boost::shared_ptr<Spatial> root)
{
    Debug::assertion(root.get() != nullptr, "Cannot cull a null root");
    clear();
    root->onGetVisibleSet(*this, false);
}

void GraphicsCuller::insert(Spatial* spatial)
{
    const tFixed z = spatial->worldTransform.getTranslation().z;
    // Depths 1, 3, 2 clear the flag at the 2; equal depths leave it set.
    if (!visible.empty() && z < visible.back().z)
        sorted = false;
    visible.push_back(Entry{z, spatial});
}

void GraphicsCuller::clear()
{
    visible.clear();
    sorted = true;
}

int GraphicsCuller::getVisibleQuantity() const { return static_cast<int>(visible.size()); }

Spatial* GraphicsCuller::getVisible(int i) const
{
    sortIfNeeded();
    return visible[static_cast<size_t>(i)].spatial;
}

void GraphicsCuller::sortIfNeeded() const
{
    if (sorted)
        return;
    // Stable, so spatials at equal z keep their insertion order.
    std::stable_sort(visible.begin(), visible.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    sorted = true;
}

} // namespace Vandrel
