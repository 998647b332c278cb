#pragma once
// Command is one element of a cutscene script, filed under its step by NISEngine. It
// reads its keys once (Read) and acts when its step starts (Start); a move over time and
// a time delay also act on every engine update while their step is current (Update).
// The twenty kinds (CommandStringValue) share this one class: they differ in a few
// lines each, and the kind picks them.
//
// Callbacks that outlive a step (the end of a speech list, a character's return to its
// idle) hold the command weakly, so one arriving after the engine is gone does nothing.

#include "Vandrel/Flow/CommandStringValue.h"
#include "Vandrel/Framework/AnimationEventArgs.h"
#include "Vandrel/Framework/AudioEventArgs.h"
#include "Vandrel/Mathematics/Fixed.h"
#include "Vandrel/Mathematics/Vector3.h"
#include "Vandrel/SceneGraph/Spatial.h"

#include "NRX/Value.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Vandrel
{

class NISEngine;

class Command : public boost::enable_shared_from_this<Command>
{
public:
    // `engine` owns the command through its steps, so it outlives it.
    Command(CommandStringValue::Type code, NISEngine* engine);
    virtual ~Command();

    // Reads the command's keys from its element of the "level" array, "step" last.
    virtual void Read(const NRX::Value& value);
    virtual void Start(unsigned ms);
    virtual void Update(unsigned ms);

    void SpeechListCallback(AudioEventArgs const& args);
    void AnimationEndCallback(AnimationEventArgs const& args);

    const CommandStringValue::Type code;
    std::int32_t step;

    // The names the kind uses: scene, picture, character, animation, effect or state.
    std::string name;
    std::string idleName; // "push_animation"
    std::vector<std::string> list;
    // "useIncrementStateCB", "showVal", "looping" or "play".
    bool flag;
    std::int32_t id; // the sprite's or character's id
    std::int32_t itemType;
    Vector3<tFixed> offset;

    // Timed kinds: "time" or "time_delay".
    std::uint32_t duration;
    std::uint32_t lastTime;
    std::uint32_t elapsed;
    bool done;
    Vector3<tFixed> startPosition;
    SpatialPtr item;

    // "check_val_then_jump_to_step".
    std::int32_t value;
    std::int32_t minimum;
    std::int32_t maximum;
    std::int32_t statementType;
    std::int32_t stepIfTrue;
    std::int32_t stepIfFalse;
    std::int32_t against;

private:
    // The sprite (item type 0) or character (1) of `id`; empty when there is none.
    SpatialPtr findItem() const;
    void startMove(unsigned ms);
    void updateMove(unsigned ms);
    void updateDelay(unsigned ms);
    void checkValue();
    void startAnimation();

    NISEngine* engine;
};

typedef boost::shared_ptr<Command> CommandPtr;

} // namespace Vandrel
