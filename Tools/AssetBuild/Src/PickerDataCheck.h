#pragma once
// PickerDataCheck refuses an option pickers' data file that a picker could not play as
// written: each of the nine entries must read without a problem (PickerData, the game's
// own reader), carry its picker's "game_idx", and name only sounds, option pictures and
// characters the title holds. A fault throws AssetError naming the file and the entry.

#include "TitleInventory.h"

#include <string>

namespace AssetBuild
{

class PickerDataCheck
{
public:
    // The entries, in play-stage order: "<kid>_<game>", whose "game_idx" is the position.
    static const char* const kEntries[9];

    static void check(const std::string& path, const std::string& name, const TitleInventory& title);
};

} // namespace AssetBuild
