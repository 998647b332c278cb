#pragma once
// Small builders shared by the UI tests: pictures with rectangle bounds (sprites with no
// texture), a scene root that every touch reaches, a finger that feeds a UI manager,
// and a log that notes every event an element fires.

#include "Vandrel/SceneGraph/BoundingRectangle.h"
#include "Vandrel/SceneGraph/Node.h"
#include "Vandrel/SceneGraph/Sprite.h"
#include "Vandrel/UI/UIBase.h"
#include "Vandrel/UI/UIManager.h"

#include <deque>
#include <sstream>
#include <string>
#include <vector>

namespace UITest
{

using namespace Vandrel;

// A picture covering [left, left + width] x [bottom, bottom + height] on screen.
inline SpritePtr picture(int left, int bottom, int width, int height)
{
    SpriteInfo info;
    info.halfWidth = tFixed::fromRaw(width << 15);
    info.halfHeight = tFixed::fromRaw(height << 15);
    SpritePtr sprite(new Sprite(info, TexturePtr(), false));
    sprite->setPosition(tFixed(left) + info.halfWidth, tFixed(bottom) + info.halfHeight, tFixed());
    return sprite;
}

// A screen's top node: hit by every touch, as the game state sets it up.
inline NodePtr sceneRoot()
{
    NodePtr root(new Node());
    root->worldBound->alwaysHit = true;
    return root;
}

inline Ray<tFixed> touchAt(int x, int y)
{
    Ray<tFixed> ray;
    ray.screenX = x;
    ray.screenY = y;
    ray.hasScreenPoint = true;
    return ray;
}

// Touch samples as the game state passes them on.
struct Finger
{
    UIManager& manager;
    void down(int x, int y) { manager.processTouch(touchAt(x, y), 1); }
    void move(int x, int y) { manager.processTouch(touchAt(x, y), 1); }
    void up(int x, int y) { manager.processTouch(touchAt(x, y), 0); }
};

// "up" or "down" for the picture shown, "+hi" while the highlight shows.
inline std::string looks(const UIBase& element)
{
    std::string look = "?";
    if (element.releasedGeo && element.pressedGeo)
    {
        const bool up = element.releasedGeo->cullMode != Spatial::CullHidden;
        const bool down = element.pressedGeo->cullMode != Spatial::CullHidden;
        look = up && !down ? "up" : down && !up ? "down" : "both";
    }
    if (element.highlightGeo && element.highlightGeo->cullMode != Spatial::CullHidden)
        look += "+hi";
    return look;
}

// Notes events as "<name> <event> <x>,<y>" (or "<name> <event> <value>").
class EventLog
{
public:
    void watch(UIBase& element, const std::string& name)
    {
        watchUI(element.pressEvent, name + " press", &element);
        watchUI(element.releaseEvent, name + " release", &element);
        watchUI(element.rollOnEvent, name + " rollOn", &element);
        watchUI(element.rollOffEvent, name + " rollOff", &element);
        watchBool(element.highlightEvent, name + " highlight");
    }

    void watchUI(UIBase::UIEvent& event, const std::string& label, const UIBase* sender)
    {
        recorders.push_back(Recorder{this, label, sender});
        event += UIBase::UIEvent::fromMethod(&recorders.back(), &Recorder::onUI);
    }

    void watchBool(Event<void, bool>& event, const std::string& label)
    {
        recorders.push_back(Recorder{this, label, nullptr});
        event += Event<void, bool>::fromMethod(&recorders.back(), &Recorder::onBool);
    }

    void watchFloat(Event<void, float>& event, const std::string& label)
    {
        recorders.push_back(Recorder{this, label, nullptr});
        event += Event<void, float>::fromMethod(&recorders.back(), &Recorder::onFloat);
    }

    void note(const std::string& line) { lines.push_back(line); }

    // The lines noted since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(lines);
        return taken;
    }

private:
    struct Recorder
    {
        EventLog* log; // raw: the log owns its recorders
        std::string label;
        const UIBase* sender;

        void onUI(const UIEventArgs& args)
        {
            std::ostringstream line;
            line << label << " " << args.x << "," << args.y;
            if (args.sender != sender)
                line << " from another sender";
            log->note(line.str());
        }
        void onBool(bool value) { log->note(label + (value ? " true" : " false")); }
        void onFloat(float value)
        {
            std::ostringstream line;
            line << label << " " << value;
            log->note(line.str());
        }
    };

    std::deque<Recorder> recorders;
    std::vector<std::string> lines;
};

typedef std::vector<std::string> Lines;

} // namespace UITest
