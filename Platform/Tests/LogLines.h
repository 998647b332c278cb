#pragma once
// Reads a usage log back as JSON values, one per line; a line that is not a
// whole JSON object fails the test.

#include <json/json.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<Json::Value> parseLogLines(const std::string& text)
{
    std::vector<Json::Value> records;
    std::istringstream lines(text);
    std::string line;
    Json::CharReaderBuilder builder;
    while (std::getline(lines, line))
    {
        Json::Value value;
        std::string errors;
        std::istringstream in(line);
        EXPECT_TRUE(Json::parseFromStream(builder, in, &value, &errors) && value.isObject()) << line << errors;
        records.push_back(value);
    }
    return records;
}
