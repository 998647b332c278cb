#pragma once
// Controller is a behaviour attached to one object and advanced with the game's
// millisecond clock. It accumulates its own control time while playing and maps that
// time into [minTime, maxTime] by its repeat type; subclasses read the mapped time to
// drive frames, visibility and positions. Subclasses override update() and call the
// base first, acting only when it returns true.

#include "Vandrel/Foundation/Object.h"
#include "Vandrel/Foundation/RepeatType.h"

#include <cstdint>

namespace Vandrel
{

class Controller : public Object
{
    VANDREL_RUNTIME_TYPE(Controller)

public:
    Controller() = default;

    virtual void play() { playing = true; }
    void pause() { playing = false; }
    virtual void stop();
    void restart();
    bool isPlaying() const;

    // True when the time advanced or was first seen.
    virtual bool update(unsigned appTime);

    unsigned computeControlTimeForward(unsigned t) const;
    unsigned computeControlTimeReverse(unsigned t) const;
    // The mapping of controlTime for the current repeat type; Repeat stores the
    // wrapped time back into controlTime.
    unsigned computeControlTime();

    // Empty when not attached.
    ObjectPtr getObject() const;

    std::uint32_t minTime = 0;
    std::uint32_t maxTime = 1000;
    RepeatType::Type repeatType = RepeatType::Forward;

protected:
    bool playing = false;
    std::uint32_t lastAppTime = 0; // 0: no time seen yet
    std::uint32_t controlTime = 0;

private:
    friend class Object;
    // Raw: the owner holds this controller through a shared pointer and clears the
    // link before it lets go, so the link never outlives the owner.
    Object* owner = nullptr;
};

} // namespace Vandrel
