#pragma once
// AudioCuller collects the sound emitters of a tree in depth-first order, skipping
// hidden subtrees, as the graphics culler collects geometry. The entries are not owned.

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Vandrel
{

class Spatial;

class AudioCuller
{
public:
    AudioCuller();

    // Empties the list and collects the audible emitters of the tree.
    void computeAudible(boost::shared_ptr<Spatial> root);
    void insert(Spatial* spatial) { audible.push_back(spatial); }

    int getAudibleQuantity() const { return static_cast<int>(audible.size()); }
    // 0 <= i < getAudibleQuantity().
    Spatial* getAudible(int i) const { return audible[static_cast<size_t>(i)]; }

private:
    // Raw: the culled tree owns the emitters and outlives the list for the frame.
    std::vector<Spatial*> audible;
};

} // namespace Vandrel
