#pragma once
// TitleBuilder makes the title folder the game loads from the sources under
// Assets/: the fonts copied under the names the game opens, the loose pictures
// of "images.json", and for every "scenes/<scene>.json" the scene's packed
// 512x512 atlases under "images/" and its sprite metadata "metadata/<scene>.tex",
// the sounds of "audio.json" synthesised under "audio/", and the spoken lines
// of "speech.json" made there by the speech synthesiser (SpeechBuilder), whose
// record and raw output stay in a work folder beside the title folder, and the
// data files of "data/" copied as they are, each cutscene script ("NIS_*.json")
// checked against what the title holds and each kid's fill data against its rules.
// Any fault in a source throws AssetError; nothing is left half-described,
// because a scene's metadata is written only after all its atlases.

#include "Canvas.h"
#include "Manifest.h"
#include "MetadataWriter.h"
#include "TitleInventory.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace AssetBuild
{

class Painter;

class TitleBuilder
{
public:
    struct FontCopy
    {
        std::string name;   // file name under "fonts/"
        std::string source; // full path of the font to copy
    };

    TitleBuilder(std::string assetsDir, std::string titleDir, std::vector<FontCopy> fonts, std::string labelFont);

    void build();

    // The speech synthesiser program (default "espeak-ng", looked up in PATH).
    void setSynthesiser(const std::string& program) { synthesiser = program; }

    // The work folder of the speech build: the title folder's path + ".speech".
    static std::string speechWorkDir(const std::string& titleDir);

    // Packs one scene: fills `atlases` (images in atlas order) and the metadata.
    static void packScene(const SceneManifest& scene, Painter& painter,
                          std::vector<std::pair<std::string, Canvas>>& atlases, MetadataWriter& metadata);

    static void writePng(const Canvas& canvas, const std::string& path);

private:
    void copyFonts();
    void buildImages(Painter& painter);
    void buildScenes(Painter& painter);
    std::set<std::string> buildSounds();
    void buildSpeech(const std::set<std::string>& soundNames);
    void buildData();
    // A kid's fill data ("fill_data") and Zad's map data ("pattern_data") against the games' level rules.
    void checkFillData(const std::string& origin) const;

    std::string assetsDir;
    std::string titleDir;
    std::vector<FontCopy> fonts;
    std::string labelFont;
    std::string synthesiser = "espeak-ng";
    // What the steps before buildData made.
    TitleInventory inventory;
};

} // namespace AssetBuild
