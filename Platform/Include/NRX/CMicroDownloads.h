#pragma once
// The micro-downloads a player owns: on the host, the folders under
// "<data root>players/<id>/microdownloads/", each holding "metadata/download.json".

#include <glibmm/ustring.h>

#include <string>
#include <vector>

namespace NRX
{

class CMicroDownloads
{
public:
    explicit CMicroDownloads(int playerId);

    // The owned micro-downloads' folders (full paths ending with a separator), in name order.
    std::vector<Glib::ustring> GetList() const;

    // Host only: copies the micro-download folder `source` (which holds
    // "metadata/download.json") into the player's micro-downloads under its own name.
    // False with the reason in `error` when it cannot.
    static bool Install(int playerId, const std::string& source, std::string& error);

private:
    int playerId;
};

} // namespace NRX
