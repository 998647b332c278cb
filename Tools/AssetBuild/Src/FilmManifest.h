#pragma once
// FilmManifest reads "films.json" (described in Assets/README.md): the films the asset
// build draws and encodes at the title folder's root, each a file name, the title shown
// over the picture, its size, rate and length, the line spoken over it and its cast.
// Every problem throws AssetError naming the file and the entry.

#include <string>
#include <vector>

namespace AssetBuild
{

struct FilmSource
{
    std::string file;  // plain name at the title's root, ".ogg"
    std::string title; // shown at the top; "\n" starts a new line
    int width = 320;
    int height = 240;
    int framesPerSecond = 12;
    int frames = 48;
    std::string speech; // the spoken line; empty for a silent film
    std::string cast;   // the scene whose characters rise in, one after another; empty for none
};

class FilmManifest
{
public:
    // `origin` names the source in error messages (usually its file path).
    static std::vector<FilmSource> parse(const std::string& json, const std::string& origin);
};

} // namespace AssetBuild
