/*
 * Lists and installs a player's micro-downloads, each a folder of its own inside the player's
 * microdownloads folder. Listing and installing work out that folder in the same way, so what is
 * installed for a player turns up in that player's next list.
 */
#include "NRX/CMicroDownloads.h"

#include "TitleFiles.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace NRX
{

namespace
{
std::string downloadsFolder(int playerId)
{
    const std::string folder = TitleFiles::playerFolder(playerId);
    // An empty folder must stay empty; "microdownloads/" alone would be a path relative to the
    // working directory.
    return folder.empty() ? folder : folder + "microdownloads/";
}
} // namespace

CMicroDownloads::CMicroDownloads(int playerId) : playerId(playerId) {}

std::vector<Glib::ustring> CMicroDownloads::GetList() const
{
    std::vector<std::string> names;
    const std::string folder = downloadsFolder(playerId);
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error))
        return {};
    // With the error code, a failure to read on ends the loop instead of throwing, and the names
    // found so far are still returned.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            names.push_back(it->path().filename().string());
    if (error)
        TitleFiles::report("cannot list " + folder + ": " + error.message());
    // Directory iteration has no defined order; sorting makes the list repeatable.
    std::sort(names.begin(), names.end());
    std::vector<Glib::ustring> list;
    for (const std::string& name : names)
        list.push_back(folder + name + "/");
    return list;
}

bool CMicroDownloads::Install(int playerId, const std::string& source, std::string& error)
{
    const std::string folder = downloadsFolder(playerId);
    if (folder.empty())
    {
        error = "player " + std::to_string(playerId) +
                " keeps no files (a player id from 0 to 2 and a data root are needed)";
        return false;
    }
    // A trailing slash leaves the last part empty: "/d/pack/" is turned into "/d/pack", so the
    // target folder is named pack.
    fs::path from(source);
    if (from.filename().empty())
        from = from.parent_path();
    std::error_code failure;
    if (!fs::is_regular_file(from / "metadata" / "download.json", failure))
    {
        error = source + " is not a micro-download: it has no metadata/download.json";
        return false;
    }
    const fs::path to = fs::path(folder) / from.filename();
    // An existing folder is no error, so installing again overwrites files of the same name and
    // leaves the others in place.
    fs::create_directories(to, failure);
    if (!failure)
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, failure);
    if (failure)
    {
        error = "cannot copy " + source + " to " + to.string() + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace NRX
