#include "TitleJson.h"

#include <memory>

bool TitleJson::parse(const std::string& text, Json::Value& out, std::string& errors)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["failIfExtra"] = true;
    builder["rejectDupKeys"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    errors.clear();
    if (reader->parse(text.data(), text.data() + text.size(), &out, &errors))
        return true;
    out = Json::Value();
    while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
        errors.pop_back();
    return false;
}
