#pragma once
// Rtti is the engine's own run-time type record: a name ("Vandrel.<Class>") and a link
// to the parent record. Kind-of questions follow these links, not the language's type
// information, because a few classes report a parent other than their C++ base.
// Records are compared by address only; the name is for reading.

#include <string>

namespace Vandrel
{

class Rtti
{
public:
    Rtti(const std::string& name, const Rtti* parent);

    Rtti(const Rtti&) = delete;
    Rtti& operator=(const Rtti&) = delete;

    const std::string& getName() const { return name; }
    const Rtti* getParent() const { return parent; }

    // True if this record or any record on its parent chain is `type`.
    bool isDerived(const Rtti& type) const;

private:
    std::string name;
    const Rtti* parent;
};

} // namespace Vandrel
