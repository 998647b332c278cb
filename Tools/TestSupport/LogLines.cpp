/*
 * Parses JSON text line by line; a bad or blank line adds a test failure but still appends a
 * value, so positions in the result match line positions.
 */
#include "LogLines.h"

#include <gtest/gtest.h>

#include <sstream>

std::vector<Json::Value> parseLogLines(const std::string& text)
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
