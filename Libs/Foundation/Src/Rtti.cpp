/*
 * Walks the parent links comparing records by address, so a type counts as derived from itself.
 */
#include "Vandrel/Foundation/Rtti.h"

namespace Vandrel
{

Rtti::Rtti(const std::string& name, const Rtti* parent) : name(name), parent(parent) {}

bool Rtti::isDerived(const Rtti& type) const
{
    for (const Rtti* record = this; record; record = record->parent)
    {
        if (record == &type)
            return true;
    }
    return false;
}

} // namespace Vandrel
