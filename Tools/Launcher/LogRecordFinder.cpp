#include "LogRecordFinder.h"

#include "TitleJson.h"

#include <json/json.h>

#include <filesystem>
#include <fstream>

namespace
{
std::string asText(const Json::Value& value)
{
    if (value.isString())
        return value.asString();
    if (value.isBool())
        return value.asBool() ? "true" : "false";
    if (value.isUInt64())
        return std::to_string(value.asUInt64());
    if (value.isInt64())
        return std::to_string(value.asInt64());
    if (value.isNull())
        return std::string();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}
} // namespace

LogRecordFinder::LogRecordFinder(std::string path) : path(std::move(path))
{
    std::error_code missing; // no log yet: everything it will hold is new
    const std::uintmax_t size = std::filesystem::file_size(this->path, missing);
    consumed = missing ? 0 : size;
}

bool LogRecordFinder::find(const std::string& name, const Fields& wanted, std::map<std::string, std::string>& found)
{
    std::error_code missing;
    const std::uintmax_t size = std::filesystem::file_size(path, missing);
    if (missing)
        return false;
    // A log cut shorter since (the oldest records dropped) is read again from its start.
    if (size < consumed)
        consumed = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.seekg(std::streamoff(consumed)))
        return false;
    std::uint64_t at = consumed;
    std::string line;
    while (std::getline(in, line))
    {
        // A line the game is still writing has no end yet: it is read again next time.
        if (in.eof())
            return false;
        at += line.size() + 1;
        Json::Value record;
        std::string errors;
        // Read by the game's own rules, which refuse a line nested too deep rather than throw.
        if (!TitleJson::parse(line, record, errors) || !record.isObject() || asText(record["record"]) != name)
            continue;
        bool matches = true;
        for (const auto& field : wanted)
            matches = matches && record.isMember(field.first) && asText(record[field.first]) == field.second;
        if (!matches)
            continue;
        found.clear();
        for (const std::string& key : record.getMemberNames())
            found[key] = asText(record[key]);
        consumed = at;
        return true;
    }
    return false;
}
