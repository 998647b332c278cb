#pragma once
// TitleInventory lists what the title being built holds, as the asset build makes it:
// scenes, pictures (atlas sprites and loose images), characters with their animations,
// and sounds. The build checks every cutscene script against it, so that a script never
// names a picture the game would leave out or a sound whose absence would end the game.

#include <map>
#include <set>
#include <string>

namespace AssetBuild
{

class TitleInventory
{
public:
    // Throws AssetError for the first problem of the cutscene script at `path`, naming
    // `name` and the element: a command the engine would set aside, or a scene, picture,
    // character, animation or sound the title lacks.
    void checkScript(const std::string& path, const std::string& name) const;

    std::set<std::string> scenes;
    std::set<std::string> pictures;
    std::map<std::string, std::set<std::string>> characters; // name to animations
    std::set<std::string> sounds;
};

} // namespace AssetBuild
