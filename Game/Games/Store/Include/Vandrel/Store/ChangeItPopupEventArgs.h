#pragma once
// ChangeItPopupEventArgs is what the coin popup tells its host when it closes: `code`
// (always 0) and the questions answered right at the first try since the popup was loaded.

#include <cstdint>

namespace Vandrel
{

struct ChangeItPopupEventArgs
{
    std::int32_t code;
    std::int32_t firstTryCorrect;
};

} // namespace Vandrel
