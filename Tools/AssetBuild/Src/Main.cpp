// AssetBuild: makes the title folder from the asset sources.
//
//   AssetBuild --assets <Assets folder> --title <title folder>
//              --font <name>=<path> [--font ...] --label-font <name> [--stamp <file>]
//              [--synthesiser <program>]
//
// Fonts are copied to "fonts/<name>"; labels are drawn with the copied font
// named by --label-font. The stamp file is touched after a complete build so
// that the build system knows the title is up to date. Spoken lines are made
// with the speech synthesiser program (default "espeak-ng").

#include "Manifest.h"
#include "TitleBuilder.h"

#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/StreamTraceListener.h"

#include <fstream>
#include <iostream>

namespace
{

int usage(const std::string& problem)
{
    std::cerr << "AssetBuild: " << problem << "\n"
              << "usage: AssetBuild --assets DIR --title DIR --font NAME=PATH... --label-font NAME"
                 " [--stamp FILE] [--synthesiser PROGRAM]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string assets, title, labelFont, stamp, synthesiser = "espeak-ng";
    std::vector<AssetBuild::TitleBuilder::FontCopy> fonts;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage("\"" + option + "\" needs a value");
        const std::string value = argv[++i];
        if (option == "--assets")
            assets = value;
        else if (option == "--title")
            title = value;
        else if (option == "--label-font")
            labelFont = value;
        else if (option == "--stamp")
            stamp = value;
        else if (option == "--synthesiser")
            synthesiser = value;
        else if (option == "--font")
        {
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0 || equals + 1 == value.size())
                return usage("--font takes NAME=PATH");
            fonts.push_back({value.substr(0, equals), value.substr(equals + 1)});
        }
        else
            return usage("unknown option \"" + option + "\"");
    }
    if (assets.empty() || title.empty() || labelFont.empty())
        return usage("--assets, --title and --label-font are required");

    // Engine warnings (a PNG that cannot be saved) go to standard error.
    Vandrel::Debug::addListener(
        new Vandrel::StreamTraceListener(std::cerr, Vandrel::DebugLevel::Error | Vandrel::DebugLevel::Warning));
    try
    {
        AssetBuild::TitleBuilder builder(assets, title, fonts, labelFont);
        builder.setSynthesiser(synthesiser);
        builder.build();
        if (!stamp.empty() && !std::ofstream(stamp, std::ios::trunc))
            throw AssetBuild::AssetError(stamp + ": cannot be written");
    }
    catch (const std::exception& error)
    {
        std::cerr << "AssetBuild: error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
