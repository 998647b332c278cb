#pragma once
// Reads a usage log back as JSON values, one per line; a line that is not a
// whole JSON object fails the test.

#include <json/json.h>

#include <string>
#include <vector>

std::vector<Json::Value> parseLogLines(const std::string& text);
