#pragma once
// The title manager's files on the host: reading and atomically writing JSON files,
// the per-player files under "<data root>players/<id>/", and its messages, which go to
// the host's message sink (HostLog) and the usage log. A player id outside 0 to 2 (no profile in use), or
// a run without a data root, keeps the player's files in memory for the run instead.

#include <json/json.h>

#include <string>

class TitleFiles
{
public:
    enum class Read
    {
        Ok,
        Missing,
        Malformed // `why` has the parser's line and column
    };
    static Read readJson(const std::string& path, Json::Value& out, std::string& why);
    // Replaces the file atomically; false with the reason in `why`.
    static bool writeJson(const std::string& path, const Json::Value& value, std::string& why);

    // "<data root>players/<id>/", or "" when the player's files live in memory.
    static std::string playerFolder(int playerId);
    // The player's file `name`; null when missing. A malformed file is reported and kept
    // as "<name>.bad" (".bad.2", ... beside earlier ones), so the next write loses nothing.
    // Temporary files that a cut-short write of it left behind are removed first.
    static Json::Value loadPlayerFile(int playerId, const std::string& name);
    // Moves the player's file `name` aside as a numbered ".bad" copy before it is replaced; the text
    // for a message saying so, or saying why it could not be kept.
    static std::string keepBad(int playerId, const std::string& name);
    // Writes the player's file `name`; a failure is reported and the old file stays.
    static void storePlayerFile(int playerId, const std::string& name, const Json::Value& value);

    static void report(const std::string& message);
};
