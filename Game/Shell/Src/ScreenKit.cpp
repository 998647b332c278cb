#include "Vandrel/Shell/ScreenKit.h"

namespace Vandrel
{

// A list's items, counted before the screen hears them.
class ScreenKit::Heard : public AudioPlayer::BaseDelegate
{
public:
    Heard(ScreenKit* kit, AudioPlayer::BaseDelegate* screen) : kit(kit), screen(screen) {}
    void operator()(AudioEventArgs const& args) override
    {
        if (args.status == AudioEventArgs::ItemFinished)
            ++kit->items;
        (*screen)(args);
    }

private:
    // Raw: the kit belongs to the screen whose audio player holds this delegate.
    ScreenKit* kit;
    std::unique_ptr<AudioPlayer::BaseDelegate> screen;
};

// A list played to its end, for a screen that then moves on by itself.
class ScreenKit::Finished : public AudioPlayer::BaseDelegate
{
public:
    explicit Finished(std::function<void()> then) : then(std::move(then)) {}
    void operator()(AudioEventArgs const& args) override
    {
        if (args.status == AudioEventArgs::Finished)
            then();
    }

private:
    std::function<void()> then;
};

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

void ScreenKit::sayThen(const std::vector<std::string>& lines, std::function<void()> finished)
{
    say(lines, new Finished(std::move(finished)));
}

void ScreenKit::sayCounted(const std::vector<std::string>& lines, AudioPlayer::BaseDelegate* heard)
{
    items = 0;
    say(lines, new Heard(this, heard));
}

} // namespace Vandrel
