#include "Vandrel/SceneGraph/SpriteManager.h"

#include "Vandrel/Foundation/BinaryReader.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"

#include <cstdlib>

namespace Vandrel
{

namespace
{

const int AtlasShift = 9;                               // atlas pixels to texture coordinates of a 512-pixel atlas
const std::int32_t AtlasEdge = std::int32_t(512) << 16; // the far edge of the atlas, in 16.16 pixels
const std::size_t SmallestEntry = 1 + 7 * 4;            // an empty name, the flags and six values

// Half of a raw 16.16 difference, through single precision, truncated. The edges are
// checked to lie on the atlas first, so the result always fits.
tFixed half(std::int32_t from, std::int32_t to)
{
    const float difference = static_cast<float>(to - from);
    return tFixed::fromRaw(static_cast<std::int32_t>(difference / 2.0f));
}

bool onAtlas(std::int32_t edge) { return edge >= 0 && edge <= AtlasEdge; }

} // namespace

SpriteManager::SpriteManager() { metadataPaths.push_back(System::getPath() + "metadata/"); }

SpriteManager::~SpriteManager() = default;

void SpriteManager::addMetadataPath(const std::string& path) { metadataPaths.push_back(path); }

bool SpriteManager::openMetadata(const std::string& file, std::ifstream& stream, std::string& path) const
{
    for (auto folder = metadataPaths.rbegin(); folder != metadataPaths.rend(); ++folder)
    {
        stream.open(*folder + file, std::ios::binary);
        if (stream.is_open())
        {
            path = *folder + file;
            return true;
        }
        stream.clear();
    }
    return false;
}

void SpriteManager::addSpriteInfo(const std::string& file)
{
    std::ifstream stream;
    std::string path;
    Debug::assertion(openMetadata(file, stream, path), "Could not find the requested metadata " + file);
    readSpriteInfo(stream, path);
}

void SpriteManager::readSpriteInfo(std::ifstream& stream, const std::string& file)
{
    BinaryReader read(stream);
    stream.close();
    if (!read.isReadable())
    {
        Debug::write("Sprite metadata " + file + " could not be read; it adds no sprites\n", DebugLevel::Warning);
        return;
    }
    // A cut or corrupt file ends at its first short read; a count larger than the
    // bytes left is reported, and the entries that are there are still taken.
    std::string fault;
    while (!read.atEnd() && fault.empty()) // the one clean end: between blocks
    {
        std::string atlas;
        std::int32_t count;
        if (!read.getName(atlas) || !read.getInt(count))
        {
            fault = "an atlas block cut short";
            break;
        }
        if (!read.canHold(count, SmallestEntry))
            fault = "atlas " + atlas + " claims " + std::to_string(count) + " entries, more than the bytes left";
        for (std::int32_t i = 0; i < count; ++i)
        {
            std::string name;
            if (!readEntry(read, file, atlas, name))
            {
                if (fault.empty())
                    fault = "the entries of atlas " + atlas + " cut short";
                break;
            }
        }
    }
    if (!fault.empty())
        Debug::write("Sprite metadata " + file + " is damaged (" + fault + "); the entries before it are kept\n",
                     DebugLevel::Warning);
}

bool SpriteManager::readEntry(BinaryReader& read, const std::string& file, const std::string& atlas, std::string& name)
{
    SpriteInfo info;
    std::int32_t x0, x1, y0, y1, posX, posY;
    if (!read.getName(name) || !read.getInt(info.flags) || !read.getInt(x0) || !read.getInt(x1) || !read.getInt(y0) ||
        !read.getInt(y1) || !read.getInt(posX) || !read.getInt(posY))
        return false;
    if (!onAtlas(x0) || !onAtlas(x1) || !onAtlas(y0) || !onAtlas(y1))
    {
        Debug::write("Sprite metadata " + file + ": entry " + name + " has a rectangle edge off its 512-pixel atlas " +
                         atlas + "; it is left out\n",
                     DebugLevel::Warning);
        return true;
    }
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
    spriteInfos.emplace(name, info); // a name already known keeps its first entry
    return true;
}

const SpriteInfo* SpriteManager::findSpriteInfo(const std::string& name) const
{
    const auto found = spriteInfos.find(name);
    return found == spriteInfos.end() ? nullptr : &found->second;
}

bool SpriteManager::hasSprite(const std::string& name) const
{
    const SpriteInfo* known = findSpriteInfo(name);
    return hasImage(known ? known->textureName : name);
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
    sprite->setName(name);
    sprite->setPosition(Vector3<tFixed>(info.posX + info.halfWidth, info.posY + info.halfHeight, tFixed()));
    return sprite;
}

} // namespace Vandrel
