#pragma once
// The round end's records in a usage log, oldest first, as "<record> <level or reason>":
// its level changes with their "level.sublevel" text and the activity exits with their
// reason.

#include <json/json.h>

#include <string>
#include <vector>

inline std::vector<std::string> roundRecords(const std::vector<Json::Value>& log)
{
    std::vector<std::string> found;
    for (const Json::Value& record : log)
    {
        const std::string kind = record["record"].asString();
        if (kind == "LevelUp" || kind == "LevelDown")
            found.push_back(kind + " " + record["level"].asString());
        else if (kind == "ActivityExit")
            found.push_back(kind + " " + std::to_string(record["reason"].asInt()));
    }
    return found;
}
