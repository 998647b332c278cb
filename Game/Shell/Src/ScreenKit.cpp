#include "Vandrel/Shell/ScreenKit.h"

namespace Vandrel
{

ScreenKit::ScreenKit(const std::unique_ptr<AudioPlayer>& speech) : speech(speech)
{
    steps.entered += Event<void, int>::fromMethod(this, &ScreenKit::stepEntered);
}

void ScreenKit::stepEntered(int number) { events.stepEntered(number); }

void ScreenKit::say(const std::vector<std::string>& lines, AudioPlayer::BaseDelegate* then)
{
    speech->playSpeechList(lines, then);
}

void ScreenKit::say(const std::vector<std::string>& lines, int next) { say(lines, steps.afterLine(next)); }

} // namespace Vandrel
