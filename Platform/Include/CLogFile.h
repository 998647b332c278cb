#pragma once
// The device's usage log. Each appended record becomes one JSON line of the
// log file "usage.jsonl" in the host's data root (see CSystemData), for example
//   {"activity":"ZAD3","record":"ActivityStart","text1":"","text2":"1.2","time":1500}
// "record" is the record's type and "time" the log clock's milliseconds; the
// other keys are the record's fields. Records may be appended from any thread
// (the loader and the frame thread both write); each line is written whole, in
// one append. A full disk can leave at most part of the last line: the next open
// cuts it off and appends a debug record holding the cut text, so every line of
// the file stays one JSON record. Without a data root, or when the file cannot
// be opened or written, the lines go to standard error instead, with a message
// saying why.

#include "CLogData.h"

#include <functional>
#include <mutex>
#include <string>

class CLogFile
{
public:
    static CLogFile* Instance();

    void Append(const CLogData& record);

    // Host only: the log file's name in the data root.
    static const char* const kFileName;
    // Host only: where records go now ("" when they go to standard error).
    std::string GetPath() const;
    // Host only: the clock of the "time" field in milliseconds (the launcher's
    // virtual clock in scripted runs); by default the milliseconds since the
    // log service was first used.
    void SetClock(std::function<uint64_t()> clock);
    // Host only: true once a record has gone to standard error for want of the file.
    bool HasFailed() const;

private:
    CLogFile();
    ~CLogFile();

    // Opens the log file of the current data root if it is not the one open, and
    // repairs a record cut short at its end; `time` stamps the note about it.
    void openCurrent(uint64_t time);
    void repairCut(uint64_t time);
    void closeFile();

    mutable std::mutex mutex;
    std::function<uint64_t()> clock;
    int fd = -1;
    std::string openPath;    // the path `fd` was opened for, or the one that failed
    bool failed = false;     // opening openPath failed (reported once)
    bool failedOnce = false; // a record went to standard error
};
