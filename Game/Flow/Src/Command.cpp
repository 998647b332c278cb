/*
 * Runs one element of a cutscene script. Read copies the element's values into general-purpose
 * fields, whose meaning depends on the command code, and Start and Update later act on those
 * fields through the engine's lists, its audio player and its host. Start runs when the engine
 * enters the command's step and Update on the frames after that, where just moves and delays have
 * work to do. The script moves on when a command asks the engine for another step: at once, when
 * its time has run out, or from an audio or animation callback.
 */
#include "Vandrel/Flow/Command.h"

#include "Vandrel/Flow/NISEngine.h"
#include "Vandrel/Flow/NISHost.h"
#include "Vandrel/Flow/NISScriptReader.h"
#include "Vandrel/Foundation/Event.h"
#include "Vandrel/Framework/AudioPlayer.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <cstdlib>

namespace Vandrel
{

namespace
{

const std::uint32_t kWhole = 0x10000; // 1.0 in 16.16 form

// Calls a member of a command while the command lives; the audio player and the
// characters' controllers may outlive the engine that owns it.
template <typename Args>
class WeakCommandDelegate : public Event<void, Args>::BaseDelegate
{
public:
    typedef void (Command::*Method)(Args);
    WeakCommandDelegate(const CommandPtr& command, Method method) : command(command), method(method) {}
    void operator()(Args args) override
    {
        // The lock holds a strong reference for the length of the call, so the command cannot be
        // destroyed halfway through its own callback. Once the command is gone the event is
        // ignored.
        if (CommandPtr alive = command.lock())
            (alive.get()->*method)(args);
    }

private:
    boost::weak_ptr<Command> command;
    Method method;
};

std::string text(const NRX::Value& value) { return value.asString().raw(); }

Vector3<tFixed> readOffset(const NRX::Value& value)
{
    return Vector3<tFixed>(NISScriptReader::readFixed(value["x"]), NISScriptReader::readFixed(value["y"]),
                           NISScriptReader::readFixed(value["z"]));
}

} // namespace

// The zeroed elapsed and done matter beyond the first frame: startMove resets both, but a delay
// never resets elapsed, and checkValue relies on done to know that it has not drawn yet.
Command::Command(CommandStringValue::Type code, NISEngine* engine)
    : code(code), step(0), flag(false), id(0), itemType(0), duration(0), lastTime(0), elapsed(0), done(false), value(0),
      minimum(0), maximum(0), statementType(0), stepIfTrue(0), stepIfFalse(0), against(0), engine(engine)
{
}

Command::~Command() = default;

// Does no range checks of its own. It relies on NISScriptReader::readRoot having dropped elements
// with a negative step or with the id of an item not yet added. The key for an id differs between
// commands (spriteID, item_ID, itemID, character_ID), so each case names its own.
void Command::Read(const NRX::Value& element)
{
    switch (code)
    {
    case CommandStringValue::AddSceneInfo:
        // Always step 0: a scene must be known before anything shows.
        name = text(element["scene"]);
        // Leaves before the shared read of the step at the end, so step keeps the 0 set by the
        // constructor.
        return;
    case CommandStringValue::AddSprite:
        name = text(element["filename"]);
        id = element["spriteID"].asInt();
        break;
    case CommandStringValue::SpriteMovePosition:
        offset = readOffset(element);
        id = element["spriteID"].asInt();
        break;
    case CommandStringValue::PlaySpeechList:
    {
        // Here, and for moves and animations, flag tells whether the end of the command requests
        // the next step. Other commands use the same field for looping, visibility or play and
        // stop.
        flag = element["useIncrementStateCB"].asBool();
        const NRX::Value files = element["list"];
        for (unsigned i = 0; i < files.size(); ++i)
            list.push_back(text(files[i]));
        break;
    }
    case CommandStringValue::PlaySfx:
        name = text(element["sfx_filename"]);
        flag = element["looping"].asBool();
        break;
    case CommandStringValue::TranslateOverTime:
        flag = element["useIncrementStateCB"].asBool();
        id = element["item_ID"].asInt();
        itemType = element["item_type"].asInt();
        offset = readOffset(element);
        // Counted in the same unit as the ms passed to Start and Update, since updateMove and
        // updateDelay compare the two directly.
        duration = element["time"].asUInt();
        break;
    case CommandStringValue::ShowItem:
        id = element["itemID"].asInt();
        flag = element["showVal"].asBool();
        itemType = element["item_type"].asInt();
        break;
    case CommandStringValue::AddCharacter:
        name = text(element["character_name"]);
        id = element["character_ID"].asInt();
        itemType = 1;
        break;
    case CommandStringValue::PushAnimation:
        name = text(element["animation_name"]);
        idleName = text(element["idle_anim_name"]);
        id = element["character_ID"].asInt();
        flag = element["useIncrementStateCB"].asBool();
        break;
    case CommandStringValue::CheckValThenJumpToStep:
        value = element["valueToCheck"].asInt();
        minimum = element["minRandVal"].asInt();
        maximum = element["maxRandVal"].asInt();
        against = element["valueToCheckAgainst"].asInt();
        statementType = element["statementType"].asInt();
        stepIfTrue = element["statementTrue"].asInt();
        stepIfFalse = element["statementFalse"].asInt();
        break;
    case CommandStringValue::PushGamestate: name = text(element["gamestate_name"]); break;
    case CommandStringValue::AddTimeDelay: duration = element["time_delay"].asUInt(); break;
    case CommandStringValue::SetLipFlapAnimation:
    case CommandStringValue::SetBlinkAnimation:
        name = text(element["animation_name"]);
        id = element["character_ID"].asInt();
        offset = readOffset(element);
        break;
    case CommandStringValue::PlayLipFlapAnimation:
        flag = element["play"].asBool();
        [[fallthrough]]; // the name and the character
    case CommandStringValue::SetIdleAnimation:
    case CommandStringValue::FlipAnimation:
        name = text(element["animation_name"]);
        id = element["character_ID"].asInt();
        break;
    case CommandStringValue::MoveCharacter:
        id = element["character_ID"].asInt();
        offset = readOffset(element);
        break;
    case CommandStringValue::PlayScuttlebutt:
        id = element["character_ID"].asInt();
        value = NISScriptReader::kidNumber(text(element["character_name"]));
        break;
    default: break;
    }
    step = element["step"].asInt();
}

// Type 1 is looked up among the characters and any other value among the sprites. The result can
// be null, so callers test it before use.
SpatialPtr Command::findItem() const
{
    if (itemType == 1)
        return engine->GetCharacter(id);
    return engine->GetSprite(id);
}

void Command::Start(unsigned ms)
{
    NISHost& host = engine->host;
    switch (code)
    {
    case CommandStringValue::AddSceneInfo: host.addCutsceneScene(name); break;
    case CommandStringValue::AddSprite:
    {
        SpritePtr sprite = host.cutsceneSprite(name);
        // Pushed even when null: the position in this list is the sprite's id, so a sprite the
        // host could not supply must still take its place or later ids would point at the wrong
        // sprite.
        engine->sprites.push_back(sprite);
        if (sprite)
            host.cutsceneContent()->addChild(sprite);
        break;
    }
    case CommandStringValue::AddCharacter:
    {
        CharacterPtr character = host.cutsceneCharacter(name);
        CharacterControllerPtr controller;
        if (character)
        {
            host.cutsceneContent()->addChild(character);
            controller.reset(new CharacterController());
            character->addController(controller);
        }
        // Both lists grow together, with nulls where there is no character, so that one id finds a
        // character and its controller at the same index.
        engine->characters.push_back(character);
        engine->characterControllers.push_back(controller);
        break;
    }
    case CommandStringValue::SpriteMovePosition:
        if (SpritePtr sprite = engine->GetSprite(id))
            sprite->movePosition(offset);
        break;
    case CommandStringValue::MoveCharacter:
        if (CharacterPtr character = engine->GetCharacter(id))
            character->movePosition(offset);
        break;
    case CommandStringValue::ShowItem:
        // Only the cull mode changes, so a hidden item stays attached to the content and can still
        // be moved before it is shown again.
        if (SpatialPtr shown = findItem())
            shown->cullMode = flag ? Spatial::CullNever : Spatial::CullHidden;
        break;
    case CommandStringValue::PlaySfx: engine->audioPlayer.playSfx(name, nullptr, 100, flag); break;
    case CommandStringValue::PlaySpeechList:
        // shared_from_this needs the command to be owned by a shared pointer already, as it is
        // when LoadScript creates it. Without the flag no delegate is passed, and something else
        // has to move the script on.
        engine->audioPlayer.playSpeechList(list, flag ? new WeakCommandDelegate<AudioEventArgs const&>(
                                                            shared_from_this(), &Command::SpeechListCallback)
                                                      : nullptr);
        break;
    case CommandStringValue::TranslateOverTime: startMove(ms); break;
    case CommandStringValue::AddTimeDelay:
        // The elapsed time is kept: a delay whose step comes round again ends at once.
        done = false;
        // Restarts the clock, so the time between an earlier visit and this one is not counted by
        // the next updateDelay.
        lastTime = ms;
        break;
    case CommandStringValue::PushAnimation: startAnimation(); break;
    case CommandStringValue::SetIdleAnimation:
        if (CharacterControllerPtr controller = engine->GetCharacterController(id))
        {
            controller->setIdleAnimation(name);
            controller->play();
        }
        break;
    case CommandStringValue::SetLipFlapAnimation:
        if (CharacterControllerPtr controller = engine->GetCharacterController(id))
            controller->setLipFlapAnimation(name, false, offset);
        break;
    case CommandStringValue::PlayLipFlapAnimation:
        if (CharacterControllerPtr controller = engine->GetCharacterController(id))
        {
            if (!flag)
                controller->stopLipFlapAnimation();
            else
            {
                // With no name the call is skipped and the controller keeps the lip flap it has. A
                // given name is set with a zero offset, because Read takes no offset for this
                // command.
                if (!name.empty())
                    controller->setLipFlapAnimation(name, true, Vector3<tFixed>());
                controller->playLipFlapAnimation(true);
            }
        }
        break;
    case CommandStringValue::SetBlinkAnimation:
        if (CharacterControllerPtr controller = engine->GetCharacterController(id))
            controller->setBlinkAnimation(name, offset);
        break;
    case CommandStringValue::FlipAnimation:
        if (CharacterPtr character = engine->GetCharacter(id))
            character->flipTextureAboutVertical(name);
        break;
    case CommandStringValue::CheckValThenJumpToStep: checkValue(); break;
    case CommandStringValue::PushGamestate:
        // Other state names do nothing. In neither case does this command ask for the next step.
        if (name == "MathTestState")
            host.pushChangeMaking();
        break;
    case CommandStringValue::PopGamestate: host.leaveCutscene(); break;
    case CommandStringValue::PlayScuttlebutt: engine->RequestNextStep(); break;
    default: break;
    }
}

// The engine calls this on the frames after the one that ran Start, so even a move or delay with a
// duration of 0 ends one Step later at the earliest.
void Command::Update(unsigned ms)
{
    if (code == CommandStringValue::TranslateOverTime)
        updateMove(ms);
    else if (code == CommandStringValue::AddTimeDelay)
        updateDelay(ms);
}

// Remembers the item and where it stands now, so a move whose step comes round again starts from
// the item's current place and runs its full time, unlike a delay.
void Command::startMove(unsigned ms)
{
    item = findItem();
    if (item)
        startPosition = item->localTransform.getTranslation();
    done = false;
    lastTime = ms;
    elapsed = 0;
}

void Command::updateMove(unsigned ms)
{
    // A move without the flag leaves its step current, so updates keep coming after arrival. This
    // stops them from pinning the item to its end position.
    if (done)
        return;
    elapsed += ms - lastTime;
    // The clamp makes the last fraction exactly kWhole, so the item lands on the end position
    // instead of overshooting after a long frame.
    if (elapsed > duration)
        elapsed = duration;
    lastTime = ms;
    // In 64 bits, so any duration works; a duration of 0 has arrived at once.
    const std::uint64_t fraction =
        duration == 0 ? kWhole : (static_cast<std::uint64_t>(elapsed) << 16) / static_cast<std::uint64_t>(duration);
    // With a duration of 1000 and 250 elapsed, 250 * 65536 / 1000 is 16384, or 0.25 in 16.16 form,
    // so the item stands a quarter of the way along offset.
    const tFixed part = tFixed::fromRaw(static_cast<std::int32_t>(fraction));
    // Worked out from startPosition rather than the present position, so rounding does not build
    // up from frame to frame. With no item the time still runs and the step can still end.
    if (item)
        item->setPosition(startPosition + Vector3<tFixed>(offset.x * part, offset.y * part, offset.z * part));
    if (fraction >= kWhole)
    {
        done = true;
        if (flag)
            engine->RequestNextStep();
    }
}

// Time adds up over visits: a delay of 500 whose step was left after 200 needs 300 more when the
// step is entered again.
void Command::updateDelay(unsigned ms)
{
    if (done)
        return;
    elapsed += ms - lastTime;
    if (elapsed >= duration)
    {
        done = true;
        engine->RequestNextStep();
    }
    lastTime = ms;
}

// Compares value with against and jumps to one of two steps. A value of -1 in the script asks for
// a random number in its place, and done records the draw, so a drawn -1 is not drawn again.
void Command::checkValue()
{
    // The draw is kept: the step may come round again.
    if (value == -1 && !done)
    {
        // In 64 bits: the span of the widest bounds does not fit an int. The reader
        // refuses a minimum above the maximum, so the span is at least 1.
        const std::int64_t span = std::int64_t(maximum) - minimum + 1;
        // Both bounds can come up: with 1 and 6 the span is 6, the remainder runs from 0 to 5 and
        // value from 1 to 6.
        value = static_cast<int>(minimum + std::rand() % span);
        done = true;
    }
    // Stays false for a statement type not listed below, which sends the script to stepIfFalse.
    // With type 2, a value of 4 against 3 holds and picks stepIfTrue.
    bool holds = false;
    switch (statementType)
    {
    case 0:
    case 1: holds = value < against; break;
    case 2: holds = value > against; break;
    case 3: holds = value >= against; break;
    case 4: holds = value == against; break;
    default: break;
    }
    engine->RequestStep(holds ? stepIfTrue : stepIfFalse);
}

void Command::startAnimation()
{
    CharacterControllerPtr controller = engine->GetCharacterController(id);
    if (!controller)
        return;
    // Only the latest animation on a character may move the script on.
    controller->animationEvent.clear();
    if (!idleName.empty())
        controller->setIdleAnimation(idleName);
    controller->pushAnimation(name);
    controller->play();
    // Added after the clear above. Without the flag the event stays empty, so an earlier animation
    // on this character that was to move the script on no longer does.
    if (flag)
        controller->animationEvent +=
            new WeakCommandDelegate<AnimationEventArgs const&>(shared_from_this(), &Command::AnimationEndCallback);
}

// Events that do not report the end are passed over. The request counts from the step that is
// current when the speech ends, which need not be this command's own step.
void Command::SpeechListCallback(AudioEventArgs const& args)
{
    if (args.ended())
        engine->RequestNextStep();
}

void Command::AnimationEndCallback(AnimationEventArgs const& args)
{
    if (!args.nextIsIdle)
        return;
    // Cleared so that a later change to idle on the same controller does not request yet another
    // step.
    if (args.controller)
        args.controller->animationEvent.clear();
    engine->RequestNextStep();
}

} // namespace Vandrel
