/*
 * Checks a design game's data against the level rules, then looks up the pictures every design
 * shares, then those of each design. Picture names are built from "gfx_folder" and must match what
 * `hasImage` answers to. The first fault throws.
 */
#include "ZozPatternDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Pattern/ZozPatternLevels.h"

using Vandrel::ZozPatternLevels;

namespace AssetBuild
{

void ZozPatternDataCheck::check(const std::string& origin, const Json::Value& root,
                                const std::function<bool(const std::string&)>& hasImage)
{
    const Json::Value& data = root["pattern_data"];
    try
    {
        for (const std::string& problem : ZozPatternLevels::problems(data))
            throw AssetError(origin + ": pattern_data: " + problem);
        const std::string folder = data["gfx_folder"].asString();
        std::vector<std::string> shared = {folder + "/bg.png", folder + "/paper_up.png", folder + "/paper_down.png"};
        // Both ends count: num_0.png to num_20.png, 21 pictures.
        for (int v = 0; v <= 20; ++v)
            shared.push_back(folder + "/num_" + std::to_string(v) + ".png");
        // B, I, O, Q and S are left out, so no picture is demanded for them.
        for (const char* letter = "ACDEFGHJKLMNPRTUVWXYZ"; *letter; ++letter)
            shared.push_back(folder + "/letter_" + std::string(1, *letter) + ".png");
        for (const std::string& picture : shared)
            if (!hasImage(picture))
                throw AssetError(origin + ": pattern_data: no picture \"" + picture + "\"");
        const Json::Value& designs = data["pattern"];
        // The names come from the engine's own designPictures, so a change to its naming reaches
        // this check without an edit here.
        for (Json::ArrayIndex p = 0; p < designs.size(); ++p)
            for (const std::string& picture : ZozPatternLevels::designPictures(folder, designs[p]))
                if (!hasImage(picture))
                    throw AssetError(origin + ": pattern_data: design " + std::to_string(p) + ": no picture \"" +
                                     picture + "\"");
    }
    catch (const Json::Exception& error)
    {
        throw AssetError(origin + ": pattern_data is malformed: " + error.what());
    }
}

} // namespace AssetBuild
