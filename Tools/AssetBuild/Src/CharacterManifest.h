#pragma once
// CharacterManifest reads a scene's character sources ("characters/<scene>.json",
// described in Assets/README.md): each character with its animations (frame folder,
// name, frame count), the look and the Figure it is drawn as. It adds every frame to the
// scene's sprites, named "<folder>/<character>_<animation>_<kkk>.png" and drawn as the
// figure in the frame's Pose, with the character's own word (a button's) over it.
// Faults throw AssetError naming the file and entry.

#include "CharacterFileWriter.h"
#include "Figure.h"
#include "Manifest.h"

#include <string>
#include <vector>

namespace AssetBuild
{

class CharacterManifest
{
public:
    struct Character
    {
        std::string name;
        SpriteSource figure; // size, place and look of every frame
        Figure art;
        std::vector<CharacterFileWriter::Animation> animations;
    };

    static const int MaxFrames = 999; // frame numbers have three digits

    static CharacterManifest parse(const std::string& json, const std::string& origin);
    // The manifest of `scene` under `assetsDir`, or an empty one when it has none.
    static CharacterManifest load(const std::string& assetsDir, const std::string& scene);

    // Throws for a character source whose scene has no "scenes/<scene>.json": its
    // character file would never be read, since every scene needs its sprite metadata.
    static void checkEveryFileHasAScene(const std::string& assetsDir);

    // The frame picture names of one animation, in order.
    static std::string frameName(const std::string& folder, const std::string& character, const std::string& animation,
                                 int frame);

    // Appends every frame picture to the scene's sprites.
    void addFrames(SceneManifest& scene) const;
    // Makes `frame` (a copy of the character's sprite) show the character in `pose`.
    static void pose(const Character& character, const Pose& pose, SpriteSource& frame);

    // The scene's character file.
    std::vector<std::uint8_t> characterFile() const;

    bool empty() const { return characters.empty(); }

    std::vector<Character> characters;
};

} // namespace AssetBuild
