/*
 * Builds characters and backgrounds from scene metadata. addSceneInfo registers a scene's sprite
 * and character tables; getCharacter later looks up a character record by name and loads its
 * numbered frames through the sprite manager. A scene must therefore be added before its
 * characters are asked for, and an unknown name gives a null pointer and a warning.
 */
#include "Vandrel/Framework/SceneManager.h"

#include "Vandrel/Foundation/BinaryReader.h"
#include "Vandrel/Foundation/Debug.h"

namespace Vandrel
{

namespace
{

// The smallest animation record: two empty names and the frame count.
const std::size_t SmallestAnimation = 1 + 1 + 4;

// Steps the three-digit frame number before ".png" on by one, with decimal carry.
void nextFrameName(std::string& path)
{
    // size() - 5 is the last digit, just before ".png", and the bound ends the loop after three
    // digits. In "walk_009.png", of size 12, index 7 turns from 9 to 0 and index 6 from 0 to 1,
    // giving "walk_010.png". 999 wraps to 000.
    for (std::size_t at = path.size() - 5; at + 8 > path.size(); --at)
    {
        if (path[at] != '9')
        {
            ++path[at];
            return;
        }
        path[at] = '0';
    }
}

} // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() = default;

void SceneManager::addSceneInfo(const std::string& scene)
{
    spriteManager.addSpriteInfo(scene + ".tex");
    addCharacterInfo(scene + ".chr");
}

void SceneManager::addMetadataPath(const std::string& path) { spriteManager.addMetadataPath(path); }

void SceneManager::addCharacterInfo(const std::string& file)
{
    std::ifstream stream;
    std::string path;
    if (spriteManager.openMetadata(file, stream, path))
        readCharacterInfo(stream, path);
}

void SceneManager::readCharacterInfo(std::ifstream& stream, const std::string& file)
{
    BinaryReader read(stream);
    stream.close();
    if (!read.isReadable())
    {
        Debug::write("Character file " + file + " could not be read; it adds no characters\n", DebugLevel::Warning);
        return;
    }
    std::string fault;
    while (!read.atEnd()) // the one clean end: between records
    {
        CharacterInfo character;
        std::int32_t count;
        if (!read.getName(character.name) || !read.getInt(count))
        {
            fault = "a record cut short";
            break;
        }
        // Checked before the loop, so a damaged count ends the file here. At 6 bytes or more per
        // animation, a count of 100 needs at least 600 bytes left.
        if (!read.canHold(count, SmallestAnimation))
        {
            fault = "character " + character.name + " claims " + std::to_string(count) +
                    " animations, more than the bytes left";
            break;
        }
        bool whole = true;
        for (std::int32_t i = 0; i < count && whole; ++i)
        {
            AnimationInfo animation;
            whole = read.getName(animation.folder) && read.getName(animation.name) && read.getInt(animation.frameCount);
            // An animation that is too long has still been read in full, so the reader stands at
            // the start of the next one.
            if (whole && animation.frameCount > MaxFrames)
                Debug::write("Character file " + file + ": animation " + animation.name + " of " + character.name +
                                 " has " + std::to_string(animation.frameCount) + " frames, more than " +
                                 std::to_string(MaxFrames) + "; it is left out\n",
                             DebugLevel::Warning);
            else if (whole)
                character.animations.push_back(animation);
        }
        // Leaving before the emplace drops the half-read character with all its animations.
        if (!whole)
        {
            fault = "the record of " + character.name + " cut short";
            break;
        }
        characterInfos.emplace(character.name, character); // a name already known keeps its first record
    }
    if (!fault.empty())
        Debug::write("Character file " + file + " is damaged (" + fault + "); the records before it are kept\n",
                     DebugLevel::Warning);
}

CharacterPtr SceneManager::getCharacter(const std::string& name, bool flip)
{
    const auto found = characterInfos.find(name);
    if (found == characterInfos.end())
    {
        Debug::write("Could not load character: " + name + "\n", DebugLevel::Warning);
        return CharacterPtr();
    }
    CharacterPtr character(new Character);
    character->setName(name);
    for (const AnimationInfo& animation : found->second.animations)
    {
        if (animation.frameCount <= 0)
            Debug::write("Animation " + animation.name + " of character " + name + " has no frames; it will not play\n",
                         DebugLevel::Warning);
        // An animation without frames is still added under its name, as an empty sprite.
        std::string path = animation.folder + "/" + name + "_" + animation.name + "_001.png";
        character->addAnimation(animation.name, getAnimation(path, animation.frameCount, flip));
    }
    return character;
}

// Changes the caller's path: starting at "_001.png" with 3 frames, it ends at "_004.png".
AnimatedSpritePtr SceneManager::getAnimation(std::string& path, int frameCount, bool flip)
{
    Debug::assertion(frameCount <= MaxFrames, "An animation has at most 999 frames: " + path);
    AnimatedSpritePtr animation(new AnimatedSprite);
    // Seven characters are the three digits and ".png" that nextFrameName steps through.
    if (frameCount > 0)
        Debug::assertion(path.size() >= 7, "Not a frame name: " + path);
    for (int k = 0; k < frameCount; ++k)
    {
        // Files count from 001 but sprite frames from 0, so frame k comes from file k + 1.
        animation->setFrame(spriteManager.getSprite(path, PixelFormat::RGBA4444, flip), k);
        nextFrameName(path);
    }
    return animation;
}

SpritePtr SceneManager::getBackground(const std::string& name)
{
    // RGBA5551 has a single alpha bit, against four in the format used for animation frames.
    return spriteManager.getSprite(name, PixelFormat::RGBA5551, false);
}

} // namespace Vandrel
