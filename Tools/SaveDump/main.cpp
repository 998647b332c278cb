// savedump <folder>: prints a player's "data.bin", "micromods.bin" and "achievements.bin"
// as one JSON object, each file with its status (good, missing, wrong size, wrong
// version, unreadable) and, when it has the right size, its fields. The folder may be the
// one holding the files, a player's folder ("<data root>players/0/", holding one folder
// per game package) or the data root, whose players are all dumped: with more than one
// folder of save files the objects come as a JSON array. Exits 0 only when every file is
// good.

#include "RecordDumper.h"

#include "Vandrel/Shell/AchievementRecord.h"
#include "Vandrel/Shell/MicromodRecord.h"
#include "Vandrel/Shell/ProgressRecord.h"
#include "Vandrel/Shell/SaveFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace Vandrel;

namespace
{
template <typename Record>
Json::Value dump(const std::string& path, bool& allGood)
{
    std::vector<std::uint8_t> bytes;
    std::string why;
    const SaveFile::Status status = SaveFile::read(path, Record::kFileSize, bytes, why);
    Json::Value file(Json::objectValue);
    file["status"] = SaveFile::statusName(status);
    if (!why.empty())
        file["why"] = why;
    if (status == SaveFile::Good || status == SaveFile::WrongVersion)
    {
        Record record;
        SaveFile::decode(bytes, record);
        RecordDumper dumper;
        Record::visit(record, dumper);
        file["fields"] = dumper.fields;
    }
    allGood = allGood && status == SaveFile::Good;
    return file;
}
const char* const kFiles[] = {"data.bin", "micromods.bin", "achievements.bin"};

bool holdsSaveFiles(const std::filesystem::path& folder)
{
    std::error_code ignored;
    for (const char* name : kFiles)
        if (std::filesystem::exists(folder / name, ignored))
            return true;
    return false;
}

std::vector<std::filesystem::path> subfolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code failure;
    for (std::filesystem::directory_iterator entry(folder, failure), end; !failure && entry != end;
         entry.increment(failure))
        if (entry->is_directory(failure))
            found.push_back(entry->path());
    std::sort(found.begin(), found.end());
    return found;
}

// The folders under `folder` that hold save files: itself, its packages' folders (a
// player's folder) or those of every player (a data root).
std::vector<std::filesystem::path> saveFolders(const std::filesystem::path& folder, int depth = 0)
{
    if (holdsSaveFiles(folder))
        return {folder};
    std::vector<std::filesystem::path> found;
    if (depth == 0 && std::filesystem::is_directory(folder / "players"))
    {
        for (const std::filesystem::path& player : subfolders(folder / "players"))
            for (const std::filesystem::path& package : saveFolders(player, depth + 1))
                found.push_back(package);
        return found;
    }
    if (depth < 2)
        for (const std::filesystem::path& package : subfolders(folder))
            if (holdsSaveFiles(package))
                found.push_back(package);
    return found;
}

Json::Value dumpFolder(std::string folder, bool& allGood)
{
    if (folder.back() != '/')
        folder += '/';
    Json::Value out(Json::objectValue);
    out["folder"] = folder;
    out["data.bin"] = dump<ProgressRecord>(folder + "data.bin", allGood);
    out["micromods.bin"] = dump<MicromodRecord>(folder + "micromods.bin", allGood);
    out["achievements.bin"] = dump<AchievementRecord>(folder + "achievements.bin", allGood);
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]).empty() || std::string(argv[1]) == "--help")
    {
        std::fprintf(stderr,
                     "usage: savedump <folder>\n"
                     "  prints data.bin, micromods.bin and achievements.bin as JSON: of the folder holding them,\n"
                     "  of a player's folder (<data root>players/<id>/) or of every player of a data root;\n"
                     "  exits 0 only when every file is good\n");
        return 2;
    }
    const std::string given = argv[1];
    const std::vector<std::filesystem::path> folders = saveFolders(given);
    bool allGood = true;
    Json::Value out;
    if (folders.empty())
    {
        std::fprintf(stderr, "savedump: no save files under %s\n", given.c_str());
        out = dumpFolder(given, allGood);
    }
    else if (folders.size() == 1)
        out = dumpFolder(folders.front().string(), allGood);
    else
    {
        out = Json::Value(Json::arrayValue);
        for (const std::filesystem::path& folder : folders)
            out.append(dumpFolder(folder.string(), allGood));
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["precision"] = 9; // every float exactly
    std::cout << Json::writeString(builder, out) << std::endl;
    return allGood ? 0 : 1;
}
