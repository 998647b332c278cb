#include "CharacterFileWriter.h"

#include "Manifest.h"

namespace AssetBuild
{

void CharacterFileWriter::add(const std::string& character, const std::vector<Animation>& animations)
{
    putName(character);
    putInt(static_cast<std::int32_t>(animations.size()));
    for (const Animation& animation : animations)
    {
        putName(animation.folder);
        putName(animation.name);
        putInt(animation.frameCount);
    }
}

void CharacterFileWriter::putName(const std::string& name)
{
    if (name.size() > 255)
        throw AssetError("\"" + name + "\" is longer than 255 bytes");
    data.push_back(static_cast<std::uint8_t>(name.size()));
    data.insert(data.end(), name.begin(), name.end());
}

void CharacterFileWriter::putInt(std::int32_t value)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<std::uint8_t>(bits >> shift));
}

} // namespace AssetBuild
