#pragma once
// SpriteManager is a screen's source of pictures: the texture cache extended
// with the sprite-atlas metadata of the screen's scenes. Scenes register their
// ".tex" files with addSpriteInfo; getSprite then cuts a named sprite from its
// atlas, or loads a name no metadata lists as a plain image, so screens ask for
// every picture the same way. All sprites of an atlas share one texture.
//
// A ".tex" file is a run of atlas blocks with no header: the atlas image name
// (one length byte, raw bytes), a signed 32-bit entry count, and the entries:
// name, signed 32-bit flags (bit 0: stored turned a quarter-turn clockwise) and
// the rectangle's left, right, top and bottom edges in atlas pixels followed by
// the screen position of the lower-left corner, six signed 16.16 values. All
// integers are little-endian; atlases are 512x512. The first entry ever read
// for a name stays.
//
// Used by one thread at a time: a screen's loader thread, then its frame thread.

#include "Vandrel/Graphics/PixelFormat.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/SceneGraph/SpriteInfo.h"
#include "Vandrel/SceneGraph/TextureManager.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace Vandrel
{

class BinaryReader;

class SpriteManager : public TextureManager
{
public:
    // Searches the title's "metadata/" folder.
    SpriteManager();
    ~SpriteManager();

    // Folders added later are searched first; each ends in "/".
    void addMetadataPath(const std::string& path);

    // Opens the first file named `file` on the paths into `stream`, and names it in
    // `path`; false when no folder holds one. The scene manager finds its character
    // files here too, so one list of folders serves both kinds.
    bool openMetadata(const std::string& file, std::ifstream& stream, std::string& path) const;

    // Merges the first metadata file named `file` found on the paths; fatal when
    // no folder holds it.
    void addSpriteInfo(const std::string& file);

    // Reads an opened metadata file to its end, then closes it. Faults are reported
    // naming `file`: a file that cannot be read adds nothing; one that ends inside a
    // block keeps the entries read completely; an entry whose rectangle leaves the
    // 512-pixel atlas is left out and the others kept.
    void readSpriteInfo(std::ifstream& stream, const std::string& file);

    // A new sprite placed at its layout position, its texture converted to
    // `format`; `flip` mirrors it left to right.
    SpritePtr getSprite(const std::string& name, PixelFormat::Type format, bool flip);

    // The table entry of `name`, or null.
    const SpriteInfo* findSpriteInfo(const std::string& name) const;
    // getSprite would find a picture for `name`: a table entry whose atlas image
    // exists, or a plain image of that name. Never loads or warns.
    bool hasSprite(const std::string& name) const;

private:
    // Reads one entry; false when the file ends inside it. An entry off its atlas is
    // reported by name and left out of the table.
    bool readEntry(BinaryReader& read, const std::string& file, const std::string& atlas, std::string& name);

    std::vector<std::string> metadataPaths;
    std::map<std::string, SpriteInfo> spriteInfos;
};

} // namespace Vandrel
