#pragma once
// SceneManager is a screen's registry of scenes: the screen's sprite manager plus the
// characters the scenes' character files describe. A scene is a pair of files in the
// metadata folders: "<scene>.tex" (sprite atlases) and "<scene>.chr" (characters).
// Widgets and dialogs take it by reference and load every picture through
// `spriteManager`; screens build animated characters and backgrounds from it.
//
// A ".chr" file is a run of character records with no header: the character's name
// (one length byte, raw bytes), a signed 32-bit animation count and the animations,
// each its frame folder and name (length byte, raw bytes) and a signed 32-bit frame
// count; integers little-endian. Frame k of animation A of character C in folder F is
// the picture "F/C_A_<k as three digits>.png". The first record read for a name stays,
// across every file this manager reads.
//
// Used by one thread at a time (the screen's loader, then its frame thread).

#include "Vandrel/Framework/AnimatedSprite.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/SceneGraph/SpriteManager.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Vandrel
{

class SceneManager
{
public:
    struct AnimationInfo
    {
        std::string folder; // relative to "images/", no trailing "/"
        std::string name;
        std::int32_t frameCount = 0;
    };

    struct CharacterInfo
    {
        std::string name;
        std::vector<AnimationInfo> animations;
    };

    // Frame numbers have three digits.
    static const int MaxFrames = 999;

    SceneManager();
    ~SceneManager();

    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Makes the sprite names and characters of `scene` known: reads "<scene>.tex"
    // (fatal when no folder holds it), then "<scene>.chr" if a folder holds one.
    void addSceneInfo(const std::string& scene);

    // A further metadata folder (ending in "/") for both kinds of file; folders added
    // later are searched first. The same as adding it to `spriteManager`, whose list of
    // folders serves both.
    void addMetadataPath(const std::string& path);

    // Reads the first character file named `file` found on the metadata folders;
    // nothing when none holds it.
    void addCharacterInfo(const std::string& file);

    // Reads an opened character file to its end, then closes it. A file that cannot be
    // read adds nothing; a record cut short, or with more animations than the bytes left
    // can hold, ends the reading; an animation of more than 999 frames is dropped. Each
    // is reported with a warning naming `file`.
    void readCharacterInfo(std::ifstream& stream, const std::string& file);

    // A new character with every animation of its record, hidden and not playing;
    // `flip` mirrors every frame. Empty (with a warning) for an unknown name.
    CharacterPtr getCharacter(const std::string& name, bool flip);

    // A flip-book of `frameCount` frames, the first named by `path` (ending in
    // "001.png"); `path` is left naming the frame after the last.
    AnimatedSpritePtr getAnimation(std::string& path, int frameCount, bool flip);

    // A full-screen picture in RGBA5551, never mirrored.
    SpritePtr getBackground(const std::string& name);

    SpriteManager spriteManager;
    std::map<std::string, CharacterInfo> characterInfos;
};

} // namespace Vandrel
