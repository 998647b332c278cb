#include "Vandrel/Shell/ScreenKit.h"

namespace Vandrel
{

ScreenKit::ScreenKit() { steps.entered += Event<void, int>::fromMethod(this, &ScreenKit::stepEntered); }

void ScreenKit::stepEntered(int number) { events.stepEntered(number); }

void ScreenKit::say(AudioPlayer& speech, const std::vector<std::string>& lines, AudioPlayer::BaseDelegate* then)
{
    speech.playSpeechList(lines, then);
}

void ScreenKit::sayThenGo(AudioPlayer& speech, const std::vector<std::string>& lines, int next)
{
    speech.playSpeechList(lines, steps.afterLine(next));
}

} // namespace Vandrel
