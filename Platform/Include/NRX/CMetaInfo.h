#pragma once
// The running title's metadata, read from "meta.json" in its folder: the product id,
// the part number and the package version that the title-start record reports. A
// missing or unreadable file gives 0, "" and "" with a message.

#include <glibmm/ustring.h>

#include <cstdint>

namespace NRX
{

class CMetaInfo
{
public:
    explicit CMetaInfo(const Glib::ustring& titleFolder);

    uint32_t GetProductId() const { return productId; }
    Glib::ustring GetPartNumber() const { return partNumber; }
    Glib::ustring GetPackageVersion() const { return packageVersion; }

private:
    uint32_t productId = 0;
    Glib::ustring partNumber;
    Glib::ustring packageVersion;
};

} // namespace NRX
