#pragma once
// The message of the AssetError an action throws, or "(accepted)" when it throws none:
// what the asset build's tests compare with the message an author would read.

#include "Manifest.h"

#include <functional>
#include <string>

inline std::string messageOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const AssetBuild::AssetError& error)
    {
        return error.what();
    }
    return "(accepted)";
}
