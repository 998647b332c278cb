#pragma once
// The OpenGL ES 1.1 back end's handle of one copy: the GL buffer or texture object and
// the bytes the copy counts against its budget (0 for a copy GL was not given an image for).

#include "Vandrel/Graphics/ResourceIdentifier.h"

#include <GLES/gl.h>

namespace Vandrel
{
class GLES1ResourceIdentifier : public ResourceIdentifier
{
public:
    GLuint glName = 0;
    unsigned bytes = 0;
};
} // namespace Vandrel
