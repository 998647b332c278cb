/*
 * Reads a cutscene script with the engine's own reader, then looks up each asset its elements name
 * in the inventory's sets. The sets are only read here, so they must be filled before the call: a
 * name not yet entered counts as missing. The first fault found ends the check by throwing.
 */
#include "TitleInventory.h"

#include "Manifest.h"

#include "Vandrel/Flow/NISScriptReader.h"

namespace AssetBuild
{

void TitleInventory::checkScript(const std::string& path, const std::string& name) const
{
    Vandrel::NISScriptReader reader;
    reader.read(path, name);
    // Reader problems come first, and only the first is reported, so the lookups below run on a
    // script read without complaint.
    if (!reader.problems.empty())
        throw AssetError(reader.problems.front());
    typedef Vandrel::NISScriptReader::NamedAsset Asset;
    for (const Vandrel::NISScriptReader::Element& element : reader.elements)
        for (const Asset& asset : element.assets)
        {
            std::string missing;
            switch (asset.kind)
            {
            case Asset::Scene:
                if (!scenes.count(asset.name))
                    missing = "scene";
                break;
            case Asset::Picture:
                if (!pictures.count(asset.name))
                    missing = "picture";
                break;
            case Asset::Character:
                if (!characters.count(asset.name))
                    missing = "character";
                break;
            case Asset::Animation:
            {
                // An unknown owner fails like an unknown animation: "wave" of "Bob" gives:
                // animation of "Bob": "wave" is not in the title.
                const auto character = characters.find(asset.owner);
                if (character == characters.end() || !character->second.count(asset.name))
                    missing = "animation of \"" + asset.owner + "\":";
                break;
            }
            case Asset::Sound:
                if (!sounds.count(asset.name))
                    missing = "sound";
                break;
            }
            if (!missing.empty())
                throw AssetError(name + ": element " + std::to_string(element.index) + ": " + missing + " \"" +
                                 asset.name + "\" is not in the title");
        }
}

} // namespace AssetBuild
