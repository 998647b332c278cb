#pragma once
// ScuttlebuttOverlay is the developer's request line over an intro cutscene. With the
// platform's cheats setting on, the keys 0x1 (request), 0x2 (its colour or label shape)
// and 0x8 (the store's compliance setting) open it and change the forced request; each
// key restarts its 5,000 ms countdown, and while it is open the line shows the forced
// request, the time left and the compliance setting, and writes the request into the
// player. The cutscene screen routes its keys and, while the line is open, its frames
// here instead of stepping its script.
//
// The overrides live in ScuttlebuttRequest's statics, so they also steer later draws.
// Frame thread only.

#include "Vandrel/SceneGraph/Font.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Text.h"

#include <cstdint>
#include <string>

namespace Vandrel
{

class VozidevUdevPlayer;

class ScuttlebuttOverlay
{
public:
    // Milliseconds the line stays open after the last overlay key.
    static const int MAX_CHEAT_TIME = 5000;

    explicit ScuttlebuttOverlay(VozidevUdevPlayer* player);

    // Makes the hidden line, 400 by 80 at (240, 40, 5) in `parent` (the screen's menu
    // node); without it the overlay still forces requests.
    void build(const boost::shared_ptr<Node>& parent, const FontPtr& font);

    // A key mask of the cutscene screen: with cheats on, a mask of exactly 0x1, 0x2 or
    // 0x8 goes to its operation. True when it did.
    bool processButtons(std::uint32_t mask);

    // Opens the line at an intro stage on the next request; nothing when open.
    void StartScuttlebuttCheat();
    // The keys: each opens a closed line, or else changes its value and restarts the
    // countdown.
    void IncrementScuttlebuttIndex();
    void IncrementScuttlebuttCustomIndex();
    void IncrementScuttlebuttComplianceCheat();

    // One frame while open, at game time `ms`; `lastUpdateTime` is the previous frame's.
    void UpdateScuttlebuttCheat(unsigned ms, unsigned lastUpdateTime);

    bool isVisible() const { return cheatVisible; }
    // The line as last built (" " before).
    std::string text() const;
    const TextPtr& line() const { return scuttlebuttText; }

private:
    // Whether a key found the line open; a closed line is opened instead.
    bool keyOnOpenLine();
    void show(bool visible);
    std::string describe() const;
    // The forced request: the open line's kid and the override within its six.
    int currentIndex() const;

    // The run's record, owned by VozidevUdevPlayer for the whole run.
    VozidevUdevPlayer* player;
    bool cheatVisible;
    std::int32_t cheatTime;
    bool cheatRefresh;
    std::int32_t cheatKid;
    TextPtr scuttlebuttText;
    std::string shown;
};

} // namespace Vandrel
