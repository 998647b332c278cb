/*
 * A read-only view of JSON data that never fails on a wrong type or a missing entry. Each Value
 * pairs a shared owner of a whole tree with a pointer to one node in it, so stepping into a member
 * or element copies no JSON and keeps the tree alive. A miss gives a null Value, which can be
 * indexed again, so a chain of lookups needs no checks between its steps. Copy construction shares
 * the tree, whereas assignment copies the node into a tree of its own.
 */
#include "NRX/Value.h"

#include <json/json.h>

#include <cmath>
#include <limits>

namespace NRX
{

namespace
{
// The node of every null Value. It lasts for the whole run and so needs no owner, which lets
// `node` always point at something. Being made on first use, it also serves Values built during
// static initialisation.
const Json::Value& nullNode()
{
    static const Json::Value node;
    return node;
}

// A number as a double; 0.0 for anything else.
double numberOf(const Json::Value& node)
{
    switch (node.type())
    {
    case Json::intValue: return double(node.asLargestInt());
    case Json::uintValue: return double(node.asLargestUInt());
    case Json::realValue: return node.asDouble();
    default: return 0.0;
    }
}

// Truncates toward zero and saturates at [low, high].
template <typename T>
T saturated(const Json::Value& node)
{
    const double low = double(std::numeric_limits<T>::min());
    const double high = double(std::numeric_limits<T>::max());
    switch (node.type())
    {
    case Json::intValue:
    {
        const Json::LargestInt value = node.asLargestInt();
        // For an unsigned T the minimum is 0, so -5 becomes 0.
        if (value < Json::LargestInt(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        // The sign is tested first, because a negative value cast to unsigned would look huge. As
        // an int, 4294967296 becomes 2147483647.
        if (value > 0 && Json::LargestUInt(value) > Json::LargestUInt(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return T(value);
    }
    case Json::uintValue:
    {
        const Json::LargestUInt value = node.asLargestUInt();
        return value > Json::LargestUInt(std::numeric_limits<T>::max()) ? std::numeric_limits<T>::max() : T(value);
    }
    case Json::realValue:
    {
        const double value = std::trunc(node.asDouble());
        // NaN fails both comparisons below and would reach the cast, which is undefined for it.
        if (std::isnan(value))
            return T(0);
        // The limits are settled before the cast, since casting a double outside T's range is
        // undefined. As an int, -2.9 gives -2 and 1e20 gives 2147483647.
        if (value <= low)
            return std::numeric_limits<T>::min();
        if (value >= high)
            return std::numeric_limits<T>::max();
        return T(value);
    }
    default: return T(0);
    }
}

Json::ValueType jsonType(ValueType type)
{
    switch (type)
    {
    case intValue: return Json::intValue;
    case uintValue: return Json::uintValue;
    case realValue: return Json::realValue;
    case stringValue: return Json::stringValue;
    case booleanValue: return Json::booleanValue;
    case arrayValue: return Json::arrayValue;
    case objectValue: return Json::objectValue;
    default: return Json::nullValue;
    }
}
} // namespace

// A null Value allocates nothing. Any other type gets a fresh tree holding that type's default,
// such as an empty array or the number 0.
Value::Value(ValueType type) : node(&nullNode())
{
    if (type != nullValue)
    {
        tree = std::make_shared<const Json::Value>(jsonType(type));
        node = tree.get();
    }
}

// A number outside the enumeration makes a null Value.
Value::Value(int type) : Value(type >= nullValue && type <= objectValue ? ValueType(type) : nullValue) {}

Value::Value(const Value& other) = default;

Value& Value::operator=(const Value& other)
{
    if (this == &other)
        return *this;
    // Null needs no tree, so the old one is simply let go.
    if (other.node->isNull())
    {
        tree.reset();
        node = &nullNode();
        return *this;
    }
    // Built before the old tree is let go: `other` may be a node of it.
    std::shared_ptr<const Json::Value> copy = std::make_shared<const Json::Value>(*other.node);
    // Only the node that `other` points at was copied, so keeping one small member this way does
    // not keep the large tree it came from.
    tree = std::move(copy);
    node = tree.get();
    return *this;
}

Value::~Value() = default;

// `at` must lie inside the tree that `owner` holds, or be null for a null Value.
Value::Value(std::shared_ptr<const Json::Value> owner, const Json::Value* at)
    : tree(std::move(owner)), node(at ? at : &nullNode())
{
}

Value Value::operator[](const char* key) const
{
    if (!key || !node->isObject())
        return Value();
    // find() adds nothing to the object and returns null for an absent key. To the caller, a
    // missing member and one stored as null look the same.
    const Json::Value* member = node->find(key, key + std::char_traits<char>::length(key));
    return member ? Value(tree, member) : Value();
}

Value Value::operator[](const Glib::ustring& key) const { return (*this)[key.c_str()]; }

Value Value::operator[](unsigned int index) const
{
    if (!node->isArray() || index >= node->size())
        return Value();
    // The reference points into the shared tree, not at a temporary, so its address stays good as
    // long as the new Value holds `tree`.
    const Json::Value& element = (*node)[Json::ArrayIndex(index)];
    return Value(tree, &element);
}

Value Value::operator[](int index) const { return index < 0 ? Value() : (*this)[unsigned(index)]; }

// Strings and numbers have size 0, so a loop over the wrong type does not run.
unsigned int Value::size() const { return node->isArray() || node->isObject() ? node->size() : 0; }

bool Value::isNull() const { return node->isNull(); }
bool Value::isArray() const { return node->isArray(); }
bool Value::isObject() const { return node->isObject(); }
bool Value::isString() const { return node->isString(); }
bool Value::isBool() const { return node->isBool(); }
bool Value::isNumeric() const { return node->isNumeric(); }
// JsonCpp also counts a real without a fraction, such as 3.0, as integral.
bool Value::isIntegral() const { return node->isIntegral(); }

// JsonCpp's own asInt() throws when the number does not fit; this one gives the nearest limit, and
// 0 for a string such as "5".
int Value::asInt() const { return saturated<int>(*node); }
unsigned int Value::asUInt() const { return saturated<unsigned int>(*node); }
double Value::asDouble() const { return numberOf(*node); }
// Numbers are not converted: 1 gives false.
bool Value::asBool() const { return node->isBool() && node->asBool(); }
Glib::ustring Value::asString() const { return node->isString() ? Glib::ustring(node->asString()) : Glib::ustring(); }

} // namespace NRX
