/*
 * Loads and stores save records as raw bytes and explains each failure in words. read sorts its
 * result into a Status by testing in turn whether the file opens, reads without error, has the
 * expected length and carries the expected version. write goes through the atomic file calls, so a
 * failed save leaves the old file in place.
 */
#include "Vandrel/Shell/SaveFile.h"

#include "FileAtomic.h"
#include "Vandrel/Foundation/Debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Vandrel
{

SaveFile::Status SaveFile::read(const std::string& path, std::size_t size, std::vector<std::uint8_t>& bytes,
                                std::string& why)
{
    bytes.clear();
    why.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        why = std::strerror(errno);
        return errno == ENOENT ? Missing : Unreadable;
    }
    // One byte more than the record, to tell a long file from a good one.
    bytes.resize(size + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    // Kept now because fclose may change errno.
    const int error = errno;
    std::fclose(file);
    bytes.resize(got);
    if (failed)
    {
        why = std::strerror(error);
        return Unreadable;
    }
    // With a size of 100, 101 bytes read means "longer than 100" whatever the real length, while
    // 40 is reported exactly.
    if (got != size)
    {
        why = got > size ? "it is longer than " + std::to_string(size) + " bytes"
                         : "it is " + std::to_string(got) + " bytes, not " + std::to_string(size);
        return WrongSize;
    }
    // Read after the length check, so the reader has a full record. On a wrong version the caller
    // still gets the bytes.
    std::int32_t version = 0;
    RecordReader(bytes.data()).field("version", version);
    if (version != kVersion)
    {
        why = "its version is " + std::to_string(version) + ", not " + std::to_string(kVersion);
        return WrongVersion;
    }
    return Good;
}

const char* SaveFile::statusName(Status status)
{
    switch (status)
    {
    case Good: return "good";
    case Missing: return "missing";
    case WrongSize: return "wrong size";
    case WrongVersion: return "wrong version";
    case Unreadable: return "unreadable";
    }
    return "unknown";
}

bool SaveFile::write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    FILE* file = fopenAtomic(path.c_str(), "wb");
    if (!file)
    {
        Debug::write("Cannot save " + path + ": " + std::strerror(errno) + "; the old file stays\n", DebugLevel::Error);
        return false;
    }
    // The flush brings out errors in buffered data while the new file can still be abandoned.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fflush(file) != 0)
    {
        const int error = errno;
        fabandonAtomic(file);
        Debug::write("Cannot save " + path + ": " + std::strerror(error) + "; the old file stays\n", DebugLevel::Error);
        return false;
    }
    if (fcloseAtomic(file) != 0)
    {
        Debug::write("Cannot save " + path + ": " + std::strerror(errno) + "; the old file stays\n", DebugLevel::Error);
        return false;
    }
    return true;
}

} // namespace Vandrel
