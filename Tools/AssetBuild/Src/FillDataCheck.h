#pragma once
// FillDataCheck refuses a kid's data file whose "fill_data" the fill games could not
// play: for every playable level and sublevel it needs as many slots as the largest
// amount asked, a number line for every amount, the counting hint's end line within the
// slots where the hint counts from the data, and a tutorial base at levels 0 and 1
// (the rules are the game's own, FillLevels), numbers within what a screen shows; and
// every picture and sound it names must be in the title. A fault throws AssetError naming
// the file, level, sublevel and key.

#include <json/json.h>

#include <functional>
#include <string>

namespace AssetBuild
{

class FillDataCheck
{
public:
    // `hasSound(file)`: the title's audio folder holds it; `hasImage(name)`: a scene or
    // loose picture of the title answers to the name ("<gfx_folder>/<image>").
    static void check(const std::string& origin, const Json::Value& root,
                      const std::function<bool(const std::string&)>& hasSound,
                      const std::function<bool(const std::string&)>& hasImage);
};

} // namespace AssetBuild
