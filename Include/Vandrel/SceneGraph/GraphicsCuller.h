#pragma once
// GraphicsCuller collects the visible geometry of a tree into a list in ascending world
// z (the z of the world translation); geometry of equal z keeps the depth-first order
// of the walk. The depth test always passes, so this order alone decides what covers
// what within a pass. There is no frustum test: every geometry under shown nodes is
// collected. The entries are not owned and are valid while the culled tree is unchanged.

#include "Vandrel/Mathematics/Fixed.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Vandrel
{

class Spatial;

class GraphicsCuller
{
public:
    GraphicsCuller();

    // Empties the list and collects the visible geometry of the tree.
    void computeVisible(boost::shared_ptr<Spatial> root);
    // Adds one entry in z order, after every entry of lower or equal z.
    void insert(Spatial* spatial);
    void clear();

    int getVisibleQuantity() const;
    // 0 <= i < getVisibleQuantity().
    Spatial* getVisible(int i) const;

private:
    struct Entry
    {
        tFixed z;
        // Raw: the culled tree owns the geometry and outlives the list for the frame.
        Spatial* spatial;
    };

    // Most trees arrive nearly in order, so entries are appended and, only when one
    // came out of order, put in order once before they are read (a stable sort, which
    // keeps equal z in arrival order). One frame stays linear in the scene size.
    void sortIfNeeded() const;

    mutable std::vector<Entry> visible;
    mutable bool sorted;
};

} // namespace Vandrel
