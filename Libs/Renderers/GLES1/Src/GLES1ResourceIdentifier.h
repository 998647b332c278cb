#pragma once
// The OpenGL ES 1.1 back end's handle of one copy: the GL buffer or texture object and
// the bytes the copy counts against its budget (0 for a copy GL was not given an image for).
// A texture copy also records what its texels allow the fragment tests to leave out.

#include "Vandrel/Graphics/ResourceIdentifier.h"

#include <GLES/gl.h>

namespace Vandrel
{
class GLES1ResourceIdentifier : public ResourceIdentifier
{
public:
    GLuint glName = 0;
    unsigned bytes = 0;
    // Every texel with alpha 0 has colour 0, and sampling picks single texels.
    bool clearTexelsBlack = false;
    // No texel has a colour channel above its alpha: any blend of texels keeps that.
    bool premultiplied = false;
};
} // namespace Vandrel
