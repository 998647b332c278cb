#pragma once
// The list of renderers that hold a graphics-memory copy of a resource. Textures,
// vertex buffers and index buffers derive from it; a renderer appends a record
// when it copies the resource and removes it when it releases the copy.

#include <cstddef>
#include <vector>

namespace Vandrel
{
class ResourceIdentifier;

template <class Renderer>
class Binding
{
public:
    typedef void (Renderer::*ReleaseFunction)(Binding<Renderer>* binding);

    struct BindingInformation
    {
        // Raw: the renderer removes this record before it goes away.
        Renderer* renderer;
        ReleaseFunction release;
        ResourceIdentifier* resource;
    };

    Binding() = default;
    // A copy of a resource has no graphics-memory copies of its own.
    Binding(const Binding&) {}
    Binding& operator=(const Binding&) { return *this; }

    void onBinding(Renderer* renderer, ReleaseFunction release, ResourceIdentifier* resource)
    {
        bindings.push_back(BindingInformation{renderer, release, resource});
    }

    // The first record of `renderer`, or null.
    BindingInformation* findBinding(const Renderer* renderer)
    {
        for (BindingInformation& info : bindings)
            if (info.renderer == renderer)
                return &info;
        return nullptr;
    }

    // The identifier of `renderer`'s copy, or null when it has none.
    ResourceIdentifier* findResource(const Renderer* renderer)
    {
        BindingInformation* info = findBinding(renderer);
        return info ? info->resource : nullptr;
    }

    // Removes the record of `renderer` naming `resource`; the last record takes its place.
    void removeBinding(const Renderer* renderer, const ResourceIdentifier* resource)
    {
        for (BindingInformation& info : bindings)
            if (info.renderer == renderer && info.resource == resource)
            {
                info = bindings.back();
                bindings.pop_back();
                return;
            }
    }

    // Asks every renderer to release its copy. A record its renderer does not
    // remove (one without a copy) is dropped here so the walk always ends.
    void releaseBindings()
    {
        while (!bindings.empty())
        {
            const BindingInformation first = bindings.front();
            const std::size_t before = bindings.size();
            (first.renderer->*first.release)(this);
            if (bindings.size() == before)
                bindings.erase(bindings.begin());
        }
    }

    std::vector<BindingInformation> bindings;
};
} // namespace Vandrel
