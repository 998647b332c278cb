#pragma once
// The save dump for tests: runs the built "savedump" tool on a player folder, as a
// developer would, and keeps what it printed as JSON, with each save file's status
// ("good", "missing", "wrong size", ...) and fields.
//
//   const SaveDump dump = SaveDump::of(bench.playerFolder());
//   EXPECT_TRUE(dump.allGood()) << dump.err;
//   EXPECT_EQ(dump.file("data.bin")["fields"]["playStage"], 3);

#include <json/json.h>

#include <string>

struct SaveDump
{
    int code = -1;    // the tool's exit status: 0 only when all three files are good
    Json::Value json; // the whole object it printed; null when it printed no JSON
    std::string err;  // its messages, or why it could not run or be read

    // One file's part ("data.bin", "micromods.bin" or "achievements.bin"); null when absent.
    const Json::Value& file(const std::string& name) const { return json[name]; }
    // One file's status; "" when the dump has no such file.
    std::string status(const std::string& name) const { return file(name)["status"].asString(); }
    // The three files are good and the tool said so.
    bool allGood() const;

    static SaveDump of(const std::string& playerFolder);
    // The dump tool this build made.
    static const char* tool();
};
