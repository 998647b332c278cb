#include "Vandrel/SceneGraph/SpriteManager.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"

#include <cstdlib>

namespace Vandrel
{

namespace
{

const int AtlasShift = 9; // atlas pixels to texture coordinates of a 512-pixel atlas

// Reads the whole value or reports a short read.
bool readBytes(std::ifstream& stream, void* target, std::size_t size)
{
    return static_cast<bool>(stream.read(static_cast<char*>(target), static_cast<std::streamsize>(size)));
}

bool readInt(std::ifstream& stream, std::int32_t& value)
{
    unsigned char bytes[4];
    if (!readBytes(stream, bytes, sizeof bytes))
        return false;
    value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                      std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    return true;
}

bool readName(std::ifstream& stream, std::string& name)
{
    unsigned char length;
    if (!readBytes(stream, &length, 1))
        return false;
    name.resize(length);
    return length == 0 || readBytes(stream, &name[0], length);
}

// Half of a raw 16.16 difference, through single precision, truncated.
tFixed half(std::int32_t from, std::int32_t to)
{
    const float difference = static_cast<float>(static_cast<std::int64_t>(to) - from);
    return tFixed::fromRaw(static_cast<std::int32_t>(difference / 2.0f));
}

bool readEntry(std::ifstream& stream, const std::string& atlas, std::string& name, SpriteInfo& info)
{
    std::int32_t x0, x1, y0, y1, posX, posY;
    if (!readName(stream, name) || !readInt(stream, info.flags) || !readInt(stream, x0) || !readInt(stream, x1) ||
        !readInt(stream, y0) || !readInt(stream, y1) || !readInt(stream, posX) || !readInt(stream, posY))
        return false;
    info.textureName = atlas;
    info.texLeft = tFixed::fromRaw(x0 >> AtlasShift);
    info.texRight = tFixed::fromRaw(x1 >> AtlasShift);
    info.texTop = tFixed::fromRaw(y0 >> AtlasShift);
    info.texBottom = tFixed::fromRaw(y1 >> AtlasShift);
    // A turned rectangle lies on its side in the atlas: its x extent is the height shown.
    const bool turned = info.flags & SpriteInfo::Turned;
    info.halfWidth = turned ? half(y0, y1) : half(x0, x1);
    info.halfHeight = turned ? half(x0, x1) : half(y0, y1);
    info.posX = tFixed::fromRaw(posX);
    info.posY = tFixed::fromRaw(posY);
    return true;
}

} // namespace

SpriteManager::SpriteManager() { metadataPaths.push_back(System::getPath() + "metadata/"); }

SpriteManager::~SpriteManager() = default;

void SpriteManager::addMetadataPath(const std::string& path) { metadataPaths.push_back(path); }

void SpriteManager::addSpriteInfo(const std::string& file)
{
    for (auto folder = metadataPaths.rbegin(); folder != metadataPaths.rend(); ++folder)
    {
        std::ifstream stream(*folder + file, std::ios::binary);
        if (stream.is_open())
        {
            readSpriteInfo(stream, *folder + file);
            return;
        }
    }
    Debug::assertion(false, "Could not find the requested metadata " + file);
}

void SpriteManager::readSpriteInfo(std::ifstream& stream, const std::string& file)
{
    // Every read is checked, so a truncated or corrupt file ends at its first
    // short read: a count larger than the bytes left cannot keep the loop going.
    bool complete = true;
    for (;;)
    {
        unsigned char length;
        if (!readBytes(stream, &length, 1))
            break; // the one clean end: between blocks
        std::string atlas(length, '\0');
        std::int32_t count;
        if ((length && !readBytes(stream, &atlas[0], length)) || !readInt(stream, count))
        {
            complete = false;
            break;
        }
        for (std::int32_t i = 0; i < count && complete; ++i)
        {
            std::string name;
            SpriteInfo info;
            if (readEntry(stream, atlas, name, info))
                spriteInfos.emplace(name, info); // a name already known keeps its first entry
            else
                complete = false;
        }
        if (!complete)
            break;
    }
    stream.close();
    if (!complete)
        Debug::write("Sprite metadata " + file + " is truncated; the entries before the cut are kept\n",
                     DebugLevel::Warning);
}

const SpriteInfo* SpriteManager::findSpriteInfo(const std::string& name) const
{
    const auto found = spriteInfos.find(name);
    return found == spriteInfos.end() ? nullptr : &found->second;
}

SpritePtr SpriteManager::getSprite(const std::string& name, PixelFormat::Type format, bool flip)
{
    SpriteInfo info;
    TexturePtr texture;
    if (const SpriteInfo* known = findSpriteInfo(name))
    {
        info = *known;
        texture = getTexture(info.textureName);
    }
    else
    {
        // Not in any atlas: a plain image of that name, lower-left corner at the origin.
        texture = getTexture(name);
        info.texLeft = info.texTop = tFixed();
        info.texRight = info.texBottom = tFixed::fromRaw(tFixed::kOne);
        if (texture)
        {
            info.halfWidth = tFixed(texture->getWidth() / 2);
            info.halfHeight = tFixed(texture->getHeight() / 2);
        }
    }
    Debug::assertion(static_cast<bool>(texture), "Texture could not be loaded:" + name);
    // Shared by every sprite of the atlas: converted once, then found in the format.
    if (texture->getFormat() != format)
        texture->convertTo(format);

    SpritePtr sprite(new Sprite(info, texture, flip));
    sprite->setPosition(Vector3<tFixed>(info.posX + info.halfWidth, info.posY + info.halfHeight, tFixed()));
    return sprite;
}

} // namespace Vandrel
