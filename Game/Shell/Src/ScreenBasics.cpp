#include "Vandrel/Shell/ScreenBasics.h"

namespace Vandrel
{

void show(const boost::shared_ptr<Spatial>& node, bool shown)
{
    if (node)
        node->cullMode = shown ? Spatial::CullNever : Spatial::CullHidden;
}

} // namespace Vandrel
