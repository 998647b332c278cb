#pragma once
// The sprite scene as the driver likes it best: the sprites moved into the pixel frame once,
// in one main-memory fixed-point array, drawn with one call under the sprite pass's states,
// with the per-pixel tests the engine leaves out left out too, the texel replacing the white
// colour as the engine has it and the atlas sent as the engine sends it (RGBA bytes), or as
// RGBA4444 to compare the two formats' sampling. As fast as the driver draws the engine's
// picture: the renderer benchmark's lower bound.

#include "SilentSceneRenderer.h"

#include <GLES/gl.h>

#include <vector>

namespace Vandrel
{
class SpriteScene;

class BareDriverSprites
{
public:
    explicit BareDriverSprites(SpriteScene& scene);
    ~BareDriverSprites();
    BareDriverSprites(const BareDriverSprites&) = delete;
    BareDriverSprites& operator=(const BareDriverSprites&) = delete;

    // The sprite pass's states, set once for a run of frames, sampling the atlas uploaded
    // as RGBA4444 or as RGBA8888. The clear colour stays the one the engine last set.
    void begin(bool rgba8888 = false);
    // Clears, draws and swaps.
    void drawFrame();
    // Leaves the context as the engine expects it between its frames.
    void end();

private:
    SilentSceneRenderer silentSetUp;
    std::vector<GLfixed> positions;
    std::vector<GLfixed> textureCoordinates;
    std::vector<unsigned short> indices;
    GLuint textures[2] = {0, 0};
};
} // namespace Vandrel
