#pragma once
// The base of the device's usage-log records. A record is built on the stack
// with its fields and handed to CLogFile::Append; its type name and its fields,
// in constructor order, are what the log keeps.

#include <cstdint>
#include <string>
#include <vector>

struct tLogField
{
    std::string key;
    bool isText;
    int64_t number;
    std::string text;
};

class CLogData
{
public:
    virtual ~CLogData() = default;

    // The record's type, such as "ActivityStart".
    const std::string& GetType() const { return type; }
    const std::vector<tLogField>& GetFields() const { return fields; }

protected:
    explicit CLogData(const char* type) : type(type) {}

    void AddNumber(const char* key, int64_t value) { fields.push_back(tLogField{key, false, value, std::string()}); }
    // A null text is kept as an empty one.
    void AddText(const char* key, const char* text) { fields.push_back(tLogField{key, true, 0, text ? text : ""}); }

private:
    std::string type;
    std::vector<tLogField> fields;
};
