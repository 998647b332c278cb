/*
 * Appends one character's record per call, so records keep the order of the add calls; the clear
 * flag is left out.
 */
#include "CharacterFileWriter.h"

namespace AssetBuild
{

void CharacterFileWriter::add(const std::string& character, const std::vector<Animation>& animations)
{
    putName(character);
    out.putInt(static_cast<std::int32_t>(animations.size()));
    for (const Animation& animation : animations)
    {
        putName(animation.folder);
        putName(animation.name);
        out.putInt(animation.frameCount);
    }
}

} // namespace AssetBuild
