#pragma once
// A title folder for the framework's tests: every entry of the built title as a link,
// and an "audio/" folder that also holds the logo and pause sounds as short tones
// (the asset build makes no sounds yet).

#include <string>

namespace FrameworkTest
{

// Fills `folder` (which must exist, ending with "/") from the built title `builtTitle`.
bool makeTitle(const std::string& builtTitle, const std::string& folder);

} // namespace FrameworkTest
