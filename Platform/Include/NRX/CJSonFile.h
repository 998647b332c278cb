#pragma once
// A JSON file of the title manager: Load parses it and GetRoot gives its root node.
// A missing file gives a null root and a warning naming it; a malformed one an error
// with its line and column, and a null root. Messages go to standard error and the
// usage log. The tree lives while the file object or any node taken from it does.

#include "NRX/Value.h"

#include <glibmm/ustring.h>

namespace NRX
{

class CJSonFile
{
public:
    // `mode` is the device's open mode; the host reads the same way for every mode.
    CJSonFile(const Glib::ustring& path, unsigned char mode);
    ~CJSonFile();

    // True when the file was read and parsed; otherwise the root is null.
    bool Load();
    const Value& GetRoot() const { return root; }
    const Glib::ustring& GetPath() const { return path; }

private:
    Glib::ustring path;
    Value root;
};

} // namespace NRX
