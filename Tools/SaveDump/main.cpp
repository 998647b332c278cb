// savedump <player folder>: prints the player's "data.bin", "micromods.bin" and
// "achievements.bin" as one JSON object, each file with its status (good, missing,
// wrong size, wrong version, unreadable) and, when it has the right size, its fields.
// Exits 0 only when all three files are good.

#include "RecordDumper.h"

#include "Vandrel/Shell/AchievementRecord.h"
#include "Vandrel/Shell/MicromodRecord.h"
#include "Vandrel/Shell/ProgressRecord.h"
#include "Vandrel/Shell/SaveFile.h"

#include <cstdio>
#include <iostream>
#include <string>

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
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || std::string(argv[1]).empty() || std::string(argv[1]) == "--help")
    {
        std::fprintf(stderr, "usage: savedump <player folder>\n"
                             "  prints data.bin, micromods.bin and achievements.bin of the folder as JSON;\n"
                             "  exits 0 only when all three are good\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.back() != '/')
        folder += '/';
    bool allGood = true;
    Json::Value out(Json::objectValue);
    out["folder"] = folder;
    out["data.bin"] = dump<ProgressRecord>(folder + "data.bin", allGood);
    out["micromods.bin"] = dump<MicromodRecord>(folder + "micromods.bin", allGood);
    out["achievements.bin"] = dump<AchievementRecord>(folder + "achievements.bin", allGood);
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    builder["precision"] = 9; // every float exactly
    std::cout << Json::writeString(builder, out) << std::endl;
    return allGood ? 0 : 1;
}
