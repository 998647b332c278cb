#include "TestTitle.h"

#include "SoundFiles.h"

#include <filesystem>
#include <system_error>

namespace FrameworkTest
{

namespace fs = std::filesystem;

bool makeTitle(const std::string& builtTitle, const std::string& folder)
{
    std::error_code error;
    // "audio" and "images" are folders of links, so that entries can be added to them.
    for (const fs::directory_entry& entry : fs::directory_iterator(builtTitle, error))
        if (entry.path().filename() != "audio" && entry.path().filename() != "images")
            fs::create_directory_symlink(entry.path(), fs::path(folder) / entry.path().filename(), error);
    for (const char* name : {"audio", "images"})
    {
        fs::create_directories(fs::path(folder) / name, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(builtTitle) / name, error))
            fs::create_symlink(entry.path(), fs::path(folder) / name / entry.path().filename(), error);
    }
    // The loading picture is built at "shared/loading.png" in the title, while the game
    // loads unlisted sprites from "images/".
    const fs::path loading = fs::path(folder) / "images" / "shared";
    if (!fs::exists(loading))
        fs::create_directory_symlink(fs::path(builtTitle) / "shared", loading, error);
    const fs::path audio = fs::path(folder) / "audio";
    const struct
    {
        const char* name;
        unsigned ms;
        SoundFiles::Format format;
    } sounds[] = {
        {"h_SX_DeveloperLogoSfx_6.ogg", 1500, SoundFiles::Format::Ogg},
        {"h_WIXL_PauseSfx_6.wav", 300, SoundFiles::Format::Wav},
        {"h_WIXL_UnPauseSfx_6.wav", 300, SoundFiles::Format::Wav},
    };
    bool made = true;
    for (const auto& sound : sounds)
        if (!fs::exists(audio / sound.name))
            made = SoundFiles::writeTone((audio / sound.name).string(), sound.ms, sound.format) && made;
    return made;
}

} // namespace FrameworkTest
