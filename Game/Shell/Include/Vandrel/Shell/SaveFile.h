#pragma once
// SaveFile reads and writes the player's save files ("data.bin", "micromods.bin",
// "achievements.bin"). A file is good only when it holds exactly its record's bytes and
// begins with version 43. Writing replaces the file atomically: on any failure the old
// file stays and an error names the file. A bad file is moved aside as "<name>.bad"
// (CFileUtils::KeepBadCopy) before the record recovers, so nothing a child earned is
// overwritten.

#include "Vandrel/Shell/RecordReader.h"
#include "Vandrel/Shell/RecordWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class SaveFile
{
public:
    static const std::int32_t kVersion = 43;

    enum Status
    {
        Good,
        Missing,
        WrongSize,
        WrongVersion,
        Unreadable
    };

    // Reads the whole file into `bytes`; `why` says what is wrong when it is not good.
    static Status read(const std::string& path, std::size_t size, std::vector<std::uint8_t>& bytes, std::string& why);
    // "good", "missing", "wrong size", "wrong version", "unreadable".
    static const char* statusName(Status status);

    // Replaces the file with `bytes`; false, with an error naming the file, when it cannot.
    static bool write(const std::string& path, const std::vector<std::uint8_t>& bytes);

    template <typename Record>
    static std::vector<std::uint8_t> encode(const Record& record)
    {
        RecordWriter writer;
        Record::visit(record, writer);
        return writer.bytes;
    }
    // `bytes` holds Record::kFileSize bytes.
    template <typename Record>
    static void decode(const std::vector<std::uint8_t>& bytes, Record& record)
    {
        RecordReader reader(bytes.data());
        Record::visit(record, reader);
    }
};

} // namespace Vandrel
