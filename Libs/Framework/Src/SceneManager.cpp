#include "Vandrel/Framework/SceneManager.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"

namespace Vandrel
{

namespace
{

// The smallest animation record: two empty names and the frame count.
const std::int64_t SmallestAnimation = 1 + 1 + 4;

class RecordReader
{
public:
    explicit RecordReader(std::ifstream& stream) : stream(stream)
    {
        stream.seekg(0, std::ios::end);
        size = stream.tellg();
        stream.seekg(0, std::ios::beg);
    }

    bool bytes(void* target, std::size_t count)
    {
        return count == 0 ||
               static_cast<bool>(stream.read(static_cast<char*>(target), static_cast<std::streamsize>(count)));
    }

    bool name(std::string& value)
    {
        unsigned char length;
        if (!bytes(&length, 1))
            return false;
        value.assign(length, '\0');
        return bytes(&value[0], length);
    }

    bool integer(std::int32_t& value)
    {
        unsigned char b[4];
        if (!bytes(b, 4))
            return false;
        value = static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                                          std::uint32_t(b[3]) << 24);
        return true;
    }

    std::int64_t left() { return static_cast<std::int64_t>(size) - static_cast<std::int64_t>(stream.tellg()); }

private:
    std::ifstream& stream;
    std::streampos size;
};

// Steps the three-digit frame number before ".png" on by one, with decimal carry.
void nextFrameName(std::string& path)
{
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

SceneManager::SceneManager() { metadataPaths.push_back(System::getPath() + "metadata/"); }

SceneManager::~SceneManager() = default;

void SceneManager::addSceneInfo(const std::string& scene)
{
    spriteManager.addSpriteInfo(scene + ".tex");
    addCharacterInfo(scene + ".chr");
}

void SceneManager::addMetadataPath(const std::string& path)
{
    spriteManager.addMetadataPath(path);
    metadataPaths.push_back(path);
}

void SceneManager::addCharacterInfo(const std::string& file)
{
    for (auto folder = metadataPaths.rbegin(); folder != metadataPaths.rend(); ++folder)
    {
        std::ifstream stream(*folder + file, std::ios::binary);
        if (stream.is_open())
        {
            readCharacterInfo(stream, *folder + file);
            return;
        }
    }
}

void SceneManager::readCharacterInfo(std::ifstream& stream, const std::string& file)
{
    RecordReader read(stream);
    std::string fault;
    for (;;)
    {
        CharacterInfo character;
        unsigned char length;
        if (!read.bytes(&length, 1))
            break; // the one clean end: between records
        character.name.assign(length, '\0');
        std::int32_t count;
        if (!read.bytes(&character.name[0], length) || !read.integer(count))
        {
            fault = "a record cut short";
            break;
        }
        if (count > 0 && count > read.left() / SmallestAnimation)
        {
            fault = "character " + character.name + " claims " + std::to_string(count) +
                    " animations, more than the bytes left";
            break;
        }
        bool whole = true;
        for (std::int32_t i = 0; i < count && whole; ++i)
        {
            AnimationInfo animation;
            whole = read.name(animation.folder) && read.name(animation.name) && read.integer(animation.frameCount);
            if (whole && animation.frameCount > MaxFrames)
                Debug::write("Character file " + file + ": animation " + animation.name + " of " + character.name +
                                 " has " + std::to_string(animation.frameCount) + " frames, more than " +
                                 std::to_string(MaxFrames) + "; it is left out\n",
                             DebugLevel::Warning);
            else if (whole)
                character.animations.push_back(animation);
        }
        if (!whole)
        {
            fault = "the record of " + character.name + " cut short";
            break;
        }
        characterInfos.emplace(character.name, character); // a name already known keeps its first record
    }
    stream.close();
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
    for (const AnimationInfo& animation : found->second.animations)
    {
        if (animation.frameCount <= 0)
            Debug::write("Animation " + animation.name + " of character " + name + " has no frames; it will not play\n",
                         DebugLevel::Warning);
        std::string path = animation.folder + "/" + name + "_" + animation.name + "_001.png";
        character->addAnimation(animation.name, getAnimation(path, animation.frameCount, flip));
    }
    return character;
}

AnimatedSpritePtr SceneManager::getAnimation(std::string& path, int frameCount, bool flip)
{
    Debug::assertion(frameCount <= MaxFrames, "An animation has at most 999 frames: " + path);
    AnimatedSpritePtr animation(new AnimatedSprite);
    if (frameCount > 0)
        Debug::assertion(path.size() >= 7, "Not a frame name: " + path);
    for (int k = 0; k < frameCount; ++k)
    {
        animation->setFrame(spriteManager.getSprite(path, PixelFormat::RGBA4444, flip), k);
        nextFrameName(path);
    }
    return animation;
}

SpritePtr SceneManager::getBackground(const std::string& name)
{
    return spriteManager.getSprite(name, PixelFormat::RGBA5551, false);
}

} // namespace Vandrel
