#pragma once
// NISEngine plays one cutscene script. Its commands are filed by step; a step's commands
// start together, and the script moves on only when one of them asks for a step
// (RequestStep, RequestNextStep): the first request between two engine updates wins, and
// the step it names starts at the next update (Step). A step without commands, or one
// whose commands never ask, waits until the child skips or quits.
//
// Step 0 is asked for from the start, so it begins at the screen's first update, on the
// frame thread, with that update's time.
//
// The items the script adds keep their ids even when the title lacks their picture:
// commands on such an item do nothing.

#include "Vandrel/Flow/Command.h"
#include "Vandrel/Framework/Character.h"
#include "Vandrel/Framework/CharacterController.h"
#include "Vandrel/SceneGraph/Sprite.h"

#include <string>
#include <vector>

namespace Vandrel
{

class AudioPlayer;
class NISHost;
class NISScriptReader;

class NISEngine
{
public:
    // The screen owns the engine and outlives it, with its audio player.
    NISEngine(AudioPlayer& audioPlayer, NISHost& host);
    ~NISEngine();
    NISEngine(const NISEngine&) = delete;
    NISEngine& operator=(const NISEngine&) = delete;

    // Reads the script at the title folder followed by `name` and files its commands;
    // every problem is reported as a warning naming the file and the element.
    void LoadNISData(const std::string& name);
    // Files the elements a reader kept.
    void LoadScript(const NISScriptReader& reader);
    void PushCommand(const CommandPtr& command);

    // One screen update: starts the asked-for step, else updates the current one.
    void Step(unsigned ms);
    void StartState(unsigned ms);
    void UpdateState(unsigned ms);

    void RequestStep(int step);
    void RequestNextStep();

    SpritePtr GetSprite(int id) const;
    CharacterPtr GetCharacter(int id) const;
    CharacterControllerPtr GetCharacterController(int id) const;

    // Steps of the script, each its commands in file order.
    std::vector<std::vector<CommandPtr>> steps;
    std::vector<SpritePtr> sprites;
    std::vector<CharacterPtr> characters;
    std::vector<CharacterControllerPtr> characterControllers;
    bool startFlag;
    int currentStep;

    AudioPlayer& audioPlayer;
    NISHost& host;

private:
    // Runs Start (or Update) of the current step's commands, as the step stood at the
    // call's start.
    void runStep(unsigned ms, bool start);
};

} // namespace Vandrel
