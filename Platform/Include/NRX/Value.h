#pragma once
// One node of a parsed JSON tree, as the title manager hands it to the game. Readings
// never fail: a missing key, a position past the end or a node of another kind reads as
// the empty value (0, 0, 0.0, false, ""). Numbers convert between the integer and
// floating-point readings (truncated toward zero, saturated at the type's limits, a
// negative number reads 0 unsigned); any other mismatch gives the empty reading.
//
// Indexing copies no subtree: the node it gives shares the tree, which stays alive as
// long as any node of it does. Assignment copies the whole subtree, so a member
// assigned from a file's node is the member's own and outlives the file.

#include <glibmm/ustring.h>

#include <memory>

namespace Json
{
class Value;
}

namespace NRX
{

enum ValueType
{
    nullValue = 0,
    intValue,
    uintValue,
    realValue,
    stringValue,
    booleanValue,
    arrayValue,
    objectValue
};

class Value
{
public:
    // An empty value of the kind: null, 0, 0.0, "", false, [] or {}.
    Value(ValueType type = nullValue);
    explicit Value(int type);
    // Shares the other's node (no copy of the subtree).
    Value(const Value& other);
    // Copies the other's whole subtree.
    Value& operator=(const Value& other);
    ~Value();

    // An object's member; the null value when this is not an object or lacks the key.
    Value operator[](const char* key) const;
    Value operator[](const Glib::ustring& key) const;
    // An array's element; the null value when this is not an array or the position is past the end.
    Value operator[](unsigned int index) const;
    Value operator[](int index) const;

    // Elements of an array or members of an object; 0 for any other value.
    unsigned int size() const;
    bool isNull() const;
    bool isArray() const;
    bool isObject() const;
    bool isString() const;
    bool isBool() const;
    bool isNumeric() const;
    bool isIntegral() const;

    int asInt() const;
    unsigned int asUInt() const;
    double asDouble() const;
    bool asBool() const;
    Glib::ustring asString() const;

    // Host only: a node over a parsed tree, or over one of its nodes.
    Value(std::shared_ptr<const Json::Value> tree, const Json::Value* node);
    const Json::Value& json() const { return *node; }

private:
    friend class CJSonFile; // takes a parsed tree over without copying it

    std::shared_ptr<const Json::Value> tree; // keeps the tree of `node` alive; null for the shared null node
    const Json::Value* node;                 // raw: a node inside `tree`, or the shared null node
};

} // namespace NRX
