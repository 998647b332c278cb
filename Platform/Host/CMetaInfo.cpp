/*
 * Reads a title's product id, part number and version from its meta.json once, at construction.
 * Each value is checked by itself, so a bad one does not cost the others.
 */
#include "NRX/CMetaInfo.h"

#include "TitleFiles.h"

namespace NRX
{

CMetaInfo::CMetaInfo(const Glib::ustring& titleFolder)
{
    // No separator is added, so the folder must end in a slash.
    const std::string path = std::string(titleFolder) + "meta.json";
    Json::Value meta;
    std::string why;
    if (TitleFiles::readJson(path, meta, why) != TitleFiles::Read::Ok)
    {
        TitleFiles::report(path + ": " + why + "; the title's product id is 0 and its part number and version empty");
        return;
    }
    // JsonCpp treats a lookup by name in an array or a number as an error, so such a file gives
    // three nulls instead, which the checks below report.
    const Json::Value& id = meta.isObject() ? meta["productId"] : Json::Value::nullSingleton();
    const Json::Value& part = meta.isObject() ? meta["partNumber"] : Json::Value::nullSingleton();
    const Json::Value& version = meta.isObject() ? meta["packageVersion"] : Json::Value::nullSingleton();
    if (id.isUInt())
        productId = id.asUInt();
    if (part.isString())
        partNumber = part.asString();
    if (version.isString())
        packageVersion = version.asString();
    if (!id.isUInt() || !part.isString() || !version.isString())
        TitleFiles::report(path + ": needs \"productId\" (a number from 0 to 4294967295), \"partNumber\" and "
                                  "\"packageVersion\" (texts); what is missing reads as 0 or empty");
}

} // namespace NRX
