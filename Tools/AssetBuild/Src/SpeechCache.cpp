/*
 * Keeps the record as a JSON object whose "lines" member maps each file name to its signature. A
 * build loads the old record, asks it with has, collects the current signatures in a second cache
 * through remember, and saves that one over the old.
 */
#include "SpeechCache.h"

#include "Manifest.h"

#include "Vandrel/Foundation/Debug.h"

#include <json/json.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace AssetBuild
{

SpeechCache SpeechCache::load(const std::string& path)
{
    SpeechCache cache;
    if (!std::filesystem::exists(path))
        return cache;
    try
    {
        const Json::Value root = Manifest::parseJson(Manifest::readFile(path), path);
        const Json::Value& lines = root["lines"];
        // The throw lands in the catch below, so a record of the wrong shape is treated like one
        // that cannot be parsed.
        if (!lines.isObject())
            throw AssetError(path + ": \"lines\" must be an object");
        // An entry that is not a string is skipped, which costs a new synthesis of that line
        // alone.
        for (const std::string& file : lines.getMemberNames())
            if (lines[file].isString())
                cache.signatures[file] = lines[file].asString();
    }
    catch (const AssetError& error)
    {
        Vandrel::Debug::write(std::string("speech record ignored, every line is made again: ") + error.what() + "\n",
                              Vandrel::DebugLevel::Warning);
        cache.signatures.clear();
    }
    return cache;
}

bool SpeechCache::has(const std::string& file, const std::string& signature) const
{
    const auto found = signatures.find(file);
    return found != signatures.end() && found->second == signature;
}

void SpeechCache::remember(const std::string& file, const std::string& signature) { signatures[file] = signature; }

void SpeechCache::save(const std::string& path) const
{
    Json::Value root(Json::objectValue);
    root["lines"] = Json::Value(Json::objectValue);
    for (const auto& entry : signatures)
        root["lines"][entry.first] = entry.second;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = " ";
    // The new text goes to a file beside the old one, so a failed write leaves the old record
    // whole. The inner block closes the stream before the rename.
    const std::string aside = path + ".new";
    {
        std::ofstream out(aside, std::ios::trunc);
        out << Json::writeString(writer, root) << "\n";
        if (!out.flush())
            throw AssetError(aside + ": cannot be written");
    }
    std::error_code error;
    std::filesystem::rename(aside, path, error);
    if (error)
    {
        std::remove(aside.c_str());
        throw AssetError(path + ": cannot be replaced: " + error.message());
    }
}

} // namespace AssetBuild
