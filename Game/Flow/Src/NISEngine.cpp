/*
 * Plays a cutscene as a list of steps, each holding the commands that run together. Loading turns
 * the script's elements into commands and files them by step. Step then starts the current step's
 * commands once and updates them on later calls, until RequestStep names another step.
 */
#include "Vandrel/Flow/NISEngine.h"

#include "Vandrel/Flow/NISScriptReader.h"
#include "Vandrel/Foundation/Debug.h"
#include "Vandrel/Foundation/DebugLevel.h"
#include "Vandrel/Foundation/System.h"

namespace Vandrel
{

NISEngine::NISEngine(AudioPlayer& audioPlayer, NISHost& host)
    : startFlag(true), currentStep(0), audioPlayer(audioPlayer), host(host)
{
}

NISEngine::~NISEngine()
{
    sprites.clear();
    characters.clear();
    characterControllers.clear();
    steps.clear();
}

void NISEngine::LoadNISData(const std::string& name)
{
    NISScriptReader reader;
    reader.read(System::getPath() + name, name);
    // Problems are only warned about: the elements that passed the checks are still loaded and
    // played.
    for (const std::string& problem : reader.problems)
        Debug::write("Cutscene script " + problem, DebugLevel::Warning);
    LoadScript(reader);
}

void NISEngine::LoadScript(const NISScriptReader& reader)
{
    for (const NISScriptReader::Element& element : reader.elements)
    {
        CommandPtr command(new Command(element.code, this));
        // Must come before PushCommand, which files the command under the step set here.
        command->Read(element.value);
        PushCommand(command);
    }
}

void NISEngine::PushCommand(const CommandPtr& command)
{
    // Numbers skipped by the script become empty steps: a first command with step 3 makes four
    // lists, 0 to 3.
    while (command->step >= static_cast<int>(steps.size()))
        steps.emplace_back();
    steps[command->step].push_back(command);
}

void NISEngine::Step(unsigned ms)
{
    if (startFlag)
    {
        // Cleared before the commands start, because RequestStep ignores requests while it is set
        // and a command may ask for another step from its Start.
        startFlag = false;
        StartState(ms);
    }
    else
        UpdateState(ms);
}

void NISEngine::StartState(unsigned ms) { runStep(ms, true); }

void NISEngine::UpdateState(unsigned ms) { runStep(ms, false); }

void NISEngine::runStep(unsigned ms, bool start)
{
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size()))
        return;
    // A copy: a command asking for another step changes the current step, not this run.
    const std::vector<CommandPtr> commands = steps[currentStep];
    for (const CommandPtr& command : commands)
        if (start)
            command->Start(ms);
        else
            command->Update(ms);
}

void NISEngine::RequestStep(int step)
{
    // The first request wins until the next Step picks it up. If two commands of step 2 finish in
    // the same frame, the script goes to step 3, not 4.
    if (startFlag)
        return;
    startFlag = true;
    currentStep = step;
}

void NISEngine::RequestNextStep() { RequestStep(currentStep + 1); }

SpritePtr NISEngine::GetSprite(int id) const
{
    return id >= 0 && id < static_cast<int>(sprites.size()) ? sprites[id] : SpritePtr();
}

CharacterPtr NISEngine::GetCharacter(int id) const
{
    return id >= 0 && id < static_cast<int>(characters.size()) ? characters[id] : CharacterPtr();
}

CharacterControllerPtr NISEngine::GetCharacterController(int id) const
{
    return id >= 0 && id < static_cast<int>(characterControllers.size()) ? characterControllers[id]
                                                                         : CharacterControllerPtr();
}

} // namespace Vandrel
