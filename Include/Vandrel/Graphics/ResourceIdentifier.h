#pragma once
// The handle a renderer back end gives to its graphics-memory copy of a texture,
// vertex buffer or index buffer. The front end only stores and passes it back;
// each back end derives its own identifier holding whatever it needs.

namespace Vandrel
{
class ResourceIdentifier
{
public:
    virtual ~ResourceIdentifier() = default;
};
} // namespace Vandrel
