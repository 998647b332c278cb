#include "FillDataCheck.h"

#include "Manifest.h"

#include "Vandrel/Fill/FillLevels.h"

using Vandrel::FillLevels;

namespace AssetBuild
{

namespace
{
// The slot image that carries no number label: the games build its empty label.
const char* const BlankSlot = "num_blank.png";
} // namespace

void FillDataCheck::check(const std::string& origin, const Json::Value& root,
                          const std::function<bool(const std::string&)>& hasSound,
                          const std::function<bool(const std::string&)>& hasImage)
{
    const Json::Value& fill = root["fill_data"];
    // Rud's vessel leaves a slot out of its scale (the game reads Rud's data from this file).
    const std::string rudFile = "rud_data.json";
    const bool leavesOutFifth =
        origin.size() >= rudFile.size() && origin.compare(origin.size() - rudFile.size(), rudFile.size(), rudFile) == 0;
    if (!fill.isObject())
        throw AssetError(origin + ": \"fill_data\" is not an object");
    try
    {
        for (const std::string& problem : FillLevels::sectionProblems(fill))
            throw AssetError(origin + ": fill_data: " + problem);
        const std::string folder = fill["gfx_folder"].asString();
        for (int level = 0; level < FillLevels::kPlayableLevels; ++level)
            for (int sublevel = 0; sublevel <= FillLevels::topSublevel(level); ++sublevel)
            {
                const std::string where = origin + ": fill_data level " + std::to_string(level) + " sublevel " +
                                          std::to_string(sublevel) + ": ";
                for (const std::string& problem : FillLevels::problems(fill, level, sublevel, leavesOutFifth))
                    throw AssetError(where + problem);
                for (const Json::Value& image : fill["number_img"][level][sublevel])
                    if (image.asString() != BlankSlot && !hasImage(folder + "/" + image.asString()))
                        throw AssetError(where + "no picture \"" + folder + "/" + image.asString() + "\"");
                for (const Json::Value& line : fill["number_speech"][level][sublevel])
                    if (!hasSound(line.asString()))
                        throw AssetError(where + "no sound \"" + line.asString() + "\"");
            }
    }
    catch (const Json::Exception& error)
    {
        // A value of the wrong kind where a list or object belongs.
        throw AssetError(origin + ": fill_data is malformed: " + error.what());
    }
}

} // namespace AssetBuild
