#pragma once
// Host only: the record of every sound started, for scripted runs and tests. While a
// record is open, each sound the mixer starts adds one JSON line to its file, stamped
// with the kernel clock:
//   {"looping":false,"priority":100,"record":"SoundStart","sound":"<path>","time":1504,"volume":80}
// Any thread; a line is written whole and flushed at once.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace Tovarin
{
namespace Quenta
{

class SoundStartLog
{
public:
    // Replaces the file; false, with a message naming it, when it cannot be made.
    static bool Start(const std::string& path);
    static void Stop();
    static void Note(const std::string& sound, unsigned priority, unsigned volume, bool looping);

private:
    static std::mutex mutex;
    static std::FILE* file;
    static bool writeFailed; // said once a record: a full disk fails every line after
};

} // namespace Quenta
} // namespace Tovarin
