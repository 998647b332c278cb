#pragma once
// Frames as images: the frame being drawn read back into a texture, and frames written
// as PNG through the engine's own writer. install() makes the host display's captures
// (a script's screenshots) PNG files.

#include "Vandrel/Graphics/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{
class FrameCapture
{
public:
    // The back buffer as an RGBA8888 texture, top row first. Call before the swap.
    static TexturePtr readFrame();

    // An RGBA frame (top row first) as an RGBA8888 texture.
    static TexturePtr toTexture(const std::vector<std::uint8_t>& rgba, int width, int height);

    // Writes an RGBA frame as a PNG file; false when the file was not replaced.
    static bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);

    static void install();
};
} // namespace Vandrel
