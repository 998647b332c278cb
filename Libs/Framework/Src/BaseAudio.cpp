/*
 * Maps a sound's type number to a file name by its position in the table, so the entries must stay
 * in the order of the type values.
 */
#include "Vandrel/Framework/BaseAudio.h"

namespace Vandrel
{

const char* BaseAudio::getFileName(int type)
{
    static const char* const files[] = {
        "h_WIXL_WrongAnswerSfx_6.ogg",       "h_SX_SelectSfx_6.ogg",  "h_WIXL_CorrectAnswerSfx_6.ogg",
        "h_WIXL_AchievementNtfctnSfx_6.ogg", "h_WIXL_LimitSfx_6.ogg", "h_WIXL_HomeSfx_6.ogg",
        "h_WIXL_HintButtonSfx_6.ogg",
    };
    if (type < 0 || type >= static_cast<int>(sizeof files / sizeof files[0]))
        return "";
    return files[type];
}

} // namespace Vandrel
