/*
 * Loads a JSON file into a tree that the root value shares; if reading fails, the root is empty.
 */
#include "NRX/CJSonFile.h"

#include "TitleFiles.h"

namespace NRX
{

CJSonFile::CJSonFile(const Glib::ustring& path, unsigned char) : path(path) {}

CJSonFile::~CJSonFile() = default;

bool CJSonFile::Load()
{
    auto tree = std::make_shared<Json::Value>();
    std::string why;
    const TitleFiles::Read read = TitleFiles::readJson(path, *tree, why);
    if (read != TitleFiles::Read::Ok)
    {
        root = Value();
        TitleFiles::report((read == TitleFiles::Read::Missing ? "warning: " : "error: ") + std::string(path) + ": " +
                           why + "; read as empty");
        return false;
    }
    // The node pointer must be taken before the move, which leaves tree null. The shared pointer
    // in root then keeps the nodes alive.
    root.node = tree.get();
    root.tree = std::move(tree);
    return true;
}

} // namespace NRX
