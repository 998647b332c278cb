#pragma once
// MicroDownload names one micro-download beside the player record.

#include <string>

namespace Vandrel
{

class MicroDownload
{
public:
    explicit MicroDownload(const std::string& name) : name(name) {}
    virtual ~MicroDownload() = default;

    std::string name;
};

} // namespace Vandrel
