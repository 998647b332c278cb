/*
 * Runs the dump tool on a player folder, with its output caught in a temporary folder, and parses
 * that output as JSON for a test to query.
 */
#include "SaveDump.h"

#include "ProgramRun.h"
#include "TempFolder.h"

#include <sstream>

const char* SaveDump::tool() { return VANDREL_SAVEDUMP; }

bool SaveDump::allGood() const
{
    for (const char* name : {"data.bin", "micromods.bin", "achievements.bin"})
        if (status(name) != "good")
            return false;
    return code == 0;
}

SaveDump SaveDump::of(const std::string& playerFolder)
{
    TempFolder output;
    const ProgramRun run = ProgramRun::start({tool(), playerFolder}, output.folder());
    SaveDump dump;
    dump.code = run.code;
    dump.err = run.err;
    std::string errors;
    std::istringstream in(run.out);
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &dump.json, &errors))
    {
        // Null drops whatever a failed parse left behind, so status() then answers "" for each
        // file.
        dump.json = Json::Value();
        dump.err += "savedump printed no JSON for " + playerFolder + ": " + errors + "\n" + run.out;
    }
    return dump;
}
