#pragma once
// The shared texture cache: finds image files by name in a list of folders,
// loads them as textures and remembers under each name the texture it last
// handed out. While that texture lives, every request for the name returns the
// same object, so all sprites of an atlas share one texture; the cache holds
// only weak references and never keeps a texture alive by itself. A name that no
// folder holds is answered, with a warning, by a fresh copy of the checker image
// "images/textures/checker.png" of the title folder.
//
// Used by one thread at a time: a screen's loader thread, then its frame thread.

#include "Vandrel/Graphics/Texture.h"

#include <boost/weak_ptr.hpp>

#include <map>
#include <string>
#include <vector>

namespace Vandrel
{
class TextureManager
{
public:
    // Searches the title's "images/" folder.
    TextureManager();

    // Folders added later are searched first; each ends in "/".
    void addTexturePath(const std::string& path);

    // The live texture cached under `name`, else a freshly found one, then cached.
    TexturePtr getTexture(const std::string& name);
    // The live texture cached under `name`, or empty; never loads or warns.
    TexturePtr getManagedTexture(const std::string& name) const;
    // Records a caller-made texture under a name that has no entry yet; an
    // existing entry stays. The caller must hold the texture for it to stay.
    void addManagedTexture(const std::string& name, TexturePtr texture);
    // The search with the checker fallback, bypassing the cache.
    TexturePtr findTexture(const std::string& name) const;
    // A live texture is cached under `name`, or a folder holds a file of that name;
    // never loads or warns, so callers can ask before a miss would show the checker.
    bool hasImage(const std::string& name) const;

protected:
    std::vector<std::string> texturePaths;
    std::map<std::string, boost::weak_ptr<Texture>> textures;
};
} // namespace Vandrel
