#pragma once
// RecordDumper turns a save record into a JSON object of its fields, named as in the
// record, arrays nested as they are declared. It visits the record's fields the way the
// file code does, so the dump always shows what the game reads.

#include <json/json.h>

#include <cstddef>
#include <cstdint>

class RecordDumper
{
public:
    RecordDumper() : fields(Json::objectValue) {}

    template <typename T>
    void field(const char* name, const T& value)
    {
        fields[name] = toJson(value);
    }
    void padding(std::size_t) {}

    Json::Value fields;

private:
    static Json::Value toJson(std::int32_t value) { return Json::Value(value); }
    static Json::Value toJson(std::uint8_t value) { return Json::Value(unsigned(value)); }
    static Json::Value toJson(float value) { return Json::Value(double(value)); }
    template <typename T, std::size_t N>
    static Json::Value toJson(const T (&values)[N])
    {
        Json::Value list(Json::arrayValue);
        for (const T& value : values)
            list.append(toJson(value));
        return list;
    }
};
