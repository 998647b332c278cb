/*
 * Turns RGBA frames into textures and PNG files: readFrame copies the display's picture into a
 * texture, and install makes writePng the display's frame writer. Both build their texture through
 * toTexture.
 */
#include "Vandrel/Renderers/GLES1/FrameCapture.h"

#include "HostDisplay.h"

#include <sys/stat.h>

#include <cstring>

namespace Vandrel
{
namespace
{
// The file's identity, or 0 when there is none: an atomic replacement makes a new one.
ino_t fileIdentity(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TexturePtr FrameCapture::readFrame()
{
    HostDisplay* display = HostDisplay::Instance();
    return toTexture(display->readFrame(), display->getWidth(), display->getHeight());
}

TexturePtr FrameCapture::toTexture(const std::vector<std::uint8_t>& rgba, int width, int height)
{
    TexturePtr texture(new Texture(width, height, PixelFormat::RGBA8888, true, 0));
    if (rgba.size() == size_t(texture->byteSize))
        std::memcpy(texture->store, rgba.data(), rgba.size());
    return texture;
}

bool FrameCapture::writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height)
{
    if (rgba.size() != size_t(width) * height * 4)
        return false;
    const ino_t before = fileIdentity(path);
    toTexture(rgba, width, height)->savePng(path);
    const ino_t after = fileIdentity(path);
    // Success is read from the file system: a file overwritten in place keeps its inode and is
    // reported as a failure, as is one that is absent afterwards.
    return after != 0 && after != before;
}

void FrameCapture::install() { HostDisplay::Instance()->setFrameWriter(&FrameCapture::writePng); }
} // namespace Vandrel
