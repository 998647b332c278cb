#pragma once
// The title manager's view of the device: who is playing, the device's locale and
// whether the developer cheats are enabled. On the host the launcher (or a test) sets
// them; by default player 0 plays in "en-us" without cheats.

#include <glibmm/ustring.h>

namespace NRX
{

class CSystem
{
public:
    CSystem() = default;

    Glib::ustring GetLocale() const;
    int GetCurrentPlayerID() const;
    bool AreCheatsEnabled() const;

    // Host only.
    static void SetLocale(const Glib::ustring& locale);
    static void SetCurrentPlayerID(int id);
    static void SetCheatsEnabled(bool enabled);
};

} // namespace NRX
