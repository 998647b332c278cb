#pragma once
// JSONData reads one JSON file through the title manager's reader and hands its root
// to the subclass, which takes what it knows from it. A file that is missing or cannot
// be read hands over an empty root (the reader says why), so the data stays empty.

#include <string>

namespace NRX
{
class Value;
}

namespace Vandrel
{

class JSONData
{
public:
    // Reads the file at the full `path` and calls loadData with its root.
    void loadFile(const std::string& path);

    virtual void loadData(const NRX::Value& root) = 0;

protected:
    JSONData() = default;
    // Not virtual: data objects are destroyed through their own type.
    ~JSONData() = default;
};

} // namespace Vandrel
