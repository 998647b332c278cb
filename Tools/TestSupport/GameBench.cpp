/*
 * Prepares the player's progress for one game, pushes that game's state onto ProductBench's stack,
 * and turns the sound record and usage log into waits. The waits go through waitUntil(), which
 * tests its condition before running a frame, so a sound or record already written passes at once.
 * Sound waits start from a mark the caller gives, while record waits share logRecords and so
 * depend on the order in which they are made.
 */
#include "GameBench.h"

#include "Vandrel/Framework/GameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"

#include "CHostStateReport.h"
#include "CLogFile.h"

#include <algorithm>

// The base class is built first, so the data root exists by the time the log's path is made from
// it.
GameBench::GameBench(const Options& options) : ProductBench(options), logRecords(dataRoot() + CLogFile::kFileName) {}

bool GameBench::startState(Vandrel::GameState* state, const Setup& setup, int frameLimit)
{
    Vandrel::VozidevUdevPlayer* record = player();
    // The record is filled before push(), because push() already runs the frames in which the
    // state loads and begins.
    record->gameLevel[setup.kid][setup.game] = setup.level;
    record->gameSublevel[setup.kid][setup.game] = setup.sublevel;
    for (const auto& tutorial : setup.tutorials)
        record->setTutorialPlayed(Vandrel::Tutorials::Type(tutorial.first), tutorial.second);
    // At most three picks are copied: given two, picks[0] and picks[1] change and picks[2] keeps
    // its value.
    for (std::size_t i = 0; i < setup.picks.size() && i < 3; ++i)
        record->picks[i] = setup.picks[i];
    const testing::AssertionResult pushed = push(state, frameLimit);
    if (!pushed)
        ADD_FAILURE() << pushed.message();
    return bool(pushed);
}

testing::AssertionResult GameBench::press(const std::string& name)
{
    const CHostStateReport::tNamedPoint point = CHostStateReport::FindObject(name);
    if (!point.found)
        return testing::AssertionFailure() << "bench: nothing named '" << name << "' shows on " << topName()
                                           << " (its buttons: " << (point.known.empty() ? "none" : point.known) << ")";
    tap(point.x, point.y);
    return testing::AssertionSuccess();
}

bool GameBench::heardSince(std::size_t mark, const std::string& file) const
{
    // Names are compared without their folders, so `file` must be a bare file name.
    const std::vector<std::string> heard = soundFilesFrom(mark);
    return std::find(heard.begin(), heard.end(), file) != heard.end();
}

testing::AssertionResult GameBench::waitForLine(const std::string& file, std::size_t mark, int frameLimit)
{
    return waitUntil([&] { return heardSince(mark, file); }, "the sound '" + file + "'", frameLimit);
}

std::vector<Json::Value> GameBench::records(const std::string& name) const
{
    std::vector<Json::Value> found;
    for (const Json::Value& record : log())
        if (record["record"].asString() == name)
            found.push_back(record);
    return found;
}

testing::AssertionResult GameBench::waitForRecord(const std::string& name, const LogRecordFinder::Fields& fields,
                                                  int frameLimit)
{
    std::map<std::string, std::string> found;
    return waitForRecord(name, fields, found, frameLimit);
}

testing::AssertionResult GameBench::waitForRecord(const std::string& name, const LogRecordFinder::Fields& fields,
                                                  std::map<std::string, std::string>& found, int frameLimit)
{
    std::string what = "the usage-log record '" + name + "'";
    for (const auto& field : fields)
        what += " " + field.first + "=" + field.second;
    return waitUntil([&] { return logRecords.find(name, fields, found); }, what, frameLimit);
}
