/*
 * Finds pictures by name in a list of folders and shares the loaded textures through a map of weak
 * pointers, so the map alone keeps no texture alive.
 */
#include "Vandrel/SceneGraph/TextureManager.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/System.h"

#include <unistd.h>

namespace Vandrel
{
TextureManager::TextureManager() : texturePaths{System::getPath() + "images/"} {}

// Folder and name are joined without a separator, so the path must end in a slash. Folders added
// later are searched first by findTexture and so override earlier ones.
void TextureManager::addTexturePath(const std::string& path) { texturePaths.push_back(path); }

TexturePtr TextureManager::findTexture(const std::string& name) const
{
    for (auto folder = texturePaths.rbegin(); folder != texturePaths.rend(); ++folder)
        if (TexturePtr texture = Texture::fromFile(*folder + name))
            return texture;
    Debug::write("Could not find file " + name + "\n", DebugLevel::Warning);
    // The missing picture shows as a checker, always the title's own.
    return Texture::fromFile(System::getPath() + "images/textures/checker.png");
}

bool TextureManager::hasImage(const std::string& name) const
{
    if (getManagedTexture(name))
        return true;
    for (const std::string& folder : texturePaths)
        if (::access((folder + name).c_str(), R_OK) == 0)
            return true;
    return false;
}

TexturePtr TextureManager::getTexture(const std::string& name)
{
    // An expired entry is loaded again and refilled in place. A missing picture's checker is
    // stored under the missing name too.
    boost::weak_ptr<Texture>& entry = textures[name];
    if (TexturePtr cached = entry.lock())
        return cached;
    TexturePtr found = findTexture(name);
    entry = found;
    return found;
}

// Uses find rather than operator[], so asking creates no entry.
TexturePtr TextureManager::getManagedTexture(const std::string& name) const
{
    auto entry = textures.find(name);
    return entry == textures.end() ? TexturePtr() : entry->second.lock();
}

void TextureManager::addManagedTexture(const std::string& name, TexturePtr texture) { textures.emplace(name, texture); }
} // namespace Vandrel
