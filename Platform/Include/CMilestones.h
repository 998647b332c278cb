#pragma once
// The platform's milestones: names of things a child has reached, kept per player
// across titles. On the host they are "milestones.json" (an array of strings) in the
// current player's folder; a player id outside 0 to 2 keeps them in memory for the run.

#include <glibmm/ustring.h>

#include <vector>

class CMilestones
{
public:
    static CMilestones* Instance();

    // Appends the name unless the list holds it; the file is replaced atomically.
    void Add(const Glib::ustring& name);
    // The current player's milestones, in the order they were added.
    std::vector<Glib::ustring> Get() const;

private:
    CMilestones() = default;
};
