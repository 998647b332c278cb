/*
 * Process-wide settings behind CSystem: every object of the class reads and writes the one
 * Settings instance, so a value set through one is seen through the others. Getters return copies
 * made under the lock.
 */
#include "NRX/CSystem.h"

#include <mutex>

namespace NRX
{

namespace
{
struct Settings
{
    std::mutex mutex;
    Glib::ustring locale = "en-us";
    int playerId = 0;
    bool cheats = false;
};

// Built on first use, so static initialisers of other source files may call CSystem before main;
// until a setter runs, callers get the defaults above.
Settings& settings()
{
    static Settings instance;
    return instance;
}
} // namespace

Glib::ustring CSystem::GetLocale() const
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().locale;
}

int CSystem::GetCurrentPlayerID() const
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().playerId;
}

bool CSystem::AreCheatsEnabled() const
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    return settings().cheats;
}

void CSystem::SetLocale(const Glib::ustring& locale)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().locale = locale;
}

void CSystem::SetCurrentPlayerID(int id)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().playerId = id;
}

void CSystem::SetCheatsEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(settings().mutex);
    settings().cheats = enabled;
}

} // namespace NRX
