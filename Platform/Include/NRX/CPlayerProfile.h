#pragma once
// One player's profile kept by the title manager: name, school grade and the badges
// titles have reported. On the host it is "profile.json" in the player's folder under
// the data root ("<data root>players/<id>/"); a player id outside 0 to 2 has no folder
// and its profile lives in memory for the run. A missing file is a new profile (name
// "", grade 0). Changes are written at once, replacing the file atomically.

#include <glibmm/ustring.h>

#include <vector>

namespace NRX
{

class CPlayerProfile
{
public:
    explicit CPlayerProfile(int playerId);

    Glib::ustring GetName() const { return name; }
    int GetGrade() const { return grade; }
    // Records a badge; a badge already recorded is kept once.
    void AddBadge(unsigned int badge);
    std::vector<unsigned int> GetBadges() const { return badges; }

    // Host only: the launcher's --name and --grade.
    void SetName(const Glib::ustring& newName);
    void SetGrade(int newGrade);

private:
    void save() const;

    int playerId;
    Glib::ustring name;
    int grade = 0;
    std::vector<unsigned int> badges;
};

} // namespace NRX
