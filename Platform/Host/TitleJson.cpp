#include "TitleJson.h"

#include <memory>

bool TitleJson::parse(const std::string& text, Json::Value& out, std::string& errors)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = kMostLevels;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    errors.clear();
    try
    {
        if (reader->parse(text.data(), text.data() + text.size(), &out, &errors))
            return true;
    }
    catch (const Json::RuntimeError&)
    {
        // The reader throws only past its stack limit, with words about its own code; the
        // file's author is told the rule instead.
        errors = "values nested more than " + std::to_string(kMostLevels) + " levels deep";
    }
    out = Json::Value();
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
        errors.pop_back();
    return false;
}
