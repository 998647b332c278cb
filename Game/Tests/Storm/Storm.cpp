#include "Storm.h"

#include "Vandrel/Framework/ScreenObjectFinder.h"
#include "Vandrel/Shell/VozidevUdevGameState.h"
#include "Vandrel/Shell/VozidevUdevPlayer.h"
#include "Vandrel/UI/DialogBox.h"

#include "CAudioMPI.h"
#include "CButtonEventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <unistd.h>

using namespace Tovarin::Quenta;

const char* const Storm::kReplayVariable = "STORM_REPLAY";
const char* const Storm::kPressesVariable = "STORM_PRESSES";
const char* const Storm::kSkipVariable = "STORM_SKIP";
const char* const Storm::kStory = "Story";

namespace
{

// The storm: between 20 and 60 presses within 400 frames.
const int kFewestPresses = 20;
const int kMostPresses = 60;
const int kStormFrames = 400;
// The chance of a press on an ordinary frame and on a critical one.
const double kOrdinaryChance = 0.06;
const double kCriticalChance = 0.5;
// A screen left alone prompts within its idle period, and this for a line under way.
const unsigned kIdleSlackMs = 20000;
// A story starts on the main menu and plays at most this many screens.
const char* const kStoryStart = "MainMenu";
const int kStoryScreens = 12;
// Played right, a screen ends within this much game time.
const std::uint64_t kPlayLimitMs = 5 * 60 * 1000;
// A quit storm: home again this often until the question is asked (a "no" still said
// refuses it), for at most this long; then the yes leaves within the limit, and the
// screen below stays on top for the while after.
const int kHomeEveryFrames = 30;
const std::uint64_t kAskLimitMs = 5000;
const std::uint64_t kQuitLimitMs = 20000;
const unsigned kAfterQuitMs = 2000;

struct Key
{
    std::uint32_t mask;
    const char* name;
};
const Key kKeys[] = {{kButtonUp, "up"},     {kButtonDown, "down"}, {kButtonRight, "right"},
                     {kButtonLeft, "left"}, {kButtonA, "a"},       {kButtonB, "b"},
                     {kButtonHome, "home"}, {kButtonHint, "hint"}, {kButtonPause, "pause"}};

// What a dying process prints: the storm under way, kept as text so that the abort and
// sanitizer hooks below only write it.
std::string inProgress;

void printInProgress()
{
    if (inProgress.empty())
        return;
    const ssize_t written = ::write(2, inProgress.data(), inProgress.size());
    (void)written;
}

extern "C" void stormAbort(int)
{
    printInProgress();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

std::string programPath()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string("StormTests");
}

// The non-looping sounds playing now.
std::set<tAudioID> soundsPlaying(const CAudioMPI& audio)
{
    std::set<tAudioID> ids;
    for (const CAudioMPI::SoundInfo& sound : audio.GetSounds())
        if (!sound.looping)
            ids.insert(sound.id);
    return ids;
}

// "playing: a.ogg, b.wav (paused)", for a report.
std::string soundsNow(const CAudioMPI& audio)
{
    std::string names;
    for (const CAudioMPI::SoundInfo& sound : audio.GetSounds())
        names += (names.empty() ? "" : ", ") + sound.path.substr(sound.path.find_last_of('/') + 1) +
                 (sound.paused ? " (paused)" : "") + (sound.looping ? " (looping)" : "");
    return "playing: " + (names.empty() ? std::string("nothing") : names);
}

int speechStarted(const ProductBench& bench, std::size_t from)
{
    const std::vector<Json::Value> sounds = bench.soundsStarted();
    int count = 0;
    for (std::size_t i = from; i < sounds.size(); ++i)
        count += sounds[i]["priority"].asInt() > 100;
    return count;
}

// A game paused by its pause key waits for the application manager: the focus going and
// coming back, as on the device.
void resumeIfPaused(GameBench& bench)
{
    const Vandrel::VozidevUdevGameState* top = bench.topAs<Vandrel::VozidevUdevGameState>();
    if (top && top->isPaused() && !top->isModal())
    {
        bench.focusLost();
        bench.focusGained();
    }
}

// The screen a quit storm's yes leads back to, in the main menu's place; unlike the menu
// it leaves the play stage as it finds it.
class ScreenBelow : public Vandrel::VozidevUdevGameState
{
    VANDREL_GAME_STATE_TYPE(ScreenBelow)
};

const Vandrel::Rtti ScreenBelow::RuntimeType("Vandrel.ScreenBelow", &Vandrel::VozidevUdevGameState::RuntimeType);

// The quit question the screen shows, which takes touches alone; null when none.
boost::shared_ptr<Vandrel::DialogBox> questionShown(const Vandrel::GameState* screen)
{
    const auto* product = dynamic_cast<const Vandrel::VozidevUdevGameState*>(screen);
    if (!product || !product->isModal())
        return boost::shared_ptr<Vandrel::DialogBox>();
    return boost::dynamic_pointer_cast<Vandrel::DialogBox>(product->modalScene());
}

} // namespace

// The sanitizers' hooks at the start of a report: the storm first, then the report.
extern "C" void __asan_on_error() { printInProgress(); }
extern "C" void __ubsan_on_report() { printInProgress(); }

const std::vector<std::string>& Storm::models()
{
    static const std::vector<std::string> names = {"tablet", "handheld"};
    return names;
}

Storm::Storm(const std::string& screen, const std::string& model, unsigned seed, Ending ending)
    : screen(screen), model(model), seed(seed), ending(ending)
{
}

Storm::~Storm() = default;

std::string Storm::replayCommand() const
{
    return std::string(kReplayVariable) + "=" + screen + "/" + model + "/" + std::to_string(seed) +
           (ending == Quit ? "/quit " : " ") + programPath() +
           " --gtest_filter='StormReplay.*' --gtest_also_run_disabled_tests";
}

std::string Storm::report(const std::string& what) const
{
    std::string text = "storm on " + screen + ", " + model + ", seed " + std::to_string(seed) +
                       (ending == Quit ? ", ending in a quit" : "") + ": " + what +
                       "\n  presses (f<frame> [why the frame is critical]):";
    for (const std::string& press : presses)
        text += "\n    " + press;
    return text + "\n  replay: " + replayCommand() + "\n  (with " + kPressesVariable +
           "=<n> it makes the first n presses only; " + kSkipVariable + "=<#>,<#> leaves those out)\n";
}

void Storm::noteProgress() const { inProgress = report("the process died"); }

void Storm::fail(const std::string& what)
{
    result.passed = false;
    result.failure += report(what);
    ADD_FAILURE() << report(what);
}

bool Storm::chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; }

int Storm::upTo(int most) { return std::uniform_int_distribution<int>(0, most)(random); }

bool Storm::frame()
{
    bench->frame();
    if (trace)
    {
        const std::vector<std::string> started = bench->soundFilesFrom(soundsTraced);
        soundsTraced += started.size();
        for (const std::string& file : started)
            std::printf("storm: %llu ms sound %s\n", (unsigned long long)(bench->nowMs() - startMs), file.c_str());
    }
    // A sound that plays out in the clock's step is gone after it, though it was there
    // once Update had run.
    const std::set<tAudioID> after = soundsPlaying(*audio);
    return std::any_of(beforeStep.begin(), beforeStep.end(), [&](tAudioID id) { return !after.count(id); });
}

Storm::Result Storm::run()
{
    result = Result();
    presses.clear();
    made = 0;
    soundsTraced = 0;
    const bool story = screen == kStory;
    const StormScreens::Entry* entry = StormScreens::find(story ? kStoryStart : screen);
    if (!entry)
    {
        fail("no driver has this name");
        return result;
    }
    noteProgress();
    std::signal(SIGABRT, stormAbort);

    ProductBench::Options options = model == "handheld" ? ProductBench::handheld() : ProductBench::Options();
    options.seed = seed;
    driver = entry->make();
    driver->configure(options);
    GameBench owned(options);
    bench = &owned;
    below = nullptr;
    if (ending == Quit)
    {
        below = new ScreenBelow();
        const testing::AssertionResult pushed = bench->push(below);
        if (!pushed)
        {
            fail(pushed.message());
            bench = nullptr;
            return result;
        }
    }
    driver->screen = driver->start(*bench);
    if (!driver->screen)
    {
        fail("the screen did not start");
        bench = nullptr;
        return result;
    }
    startMs = bench->nowMs();
    audio.reset(new CAudioMPI());
    // STORM_TRACE prints each change of the screen's moment and each sound started, to
    // follow a replay.
    trace = std::getenv("STORM_TRACE") != nullptr;
    bench->beforeClockStep([this] { beforeStep = soundsPlaying(*audio); });
    // The seed, the screen and the model all choose the storm: one seed storms each
    // screen differently.
    std::seed_seq mixed{seed, unsigned(std::hash<std::string>()(screen)), unsigned(std::hash<std::string>()(model))};
    random.seed(mixed);
    skipped.clear();
    if (const char* skip = std::getenv(kSkipVariable))
    {
        std::istringstream list(skip);
        for (std::string number; std::getline(list, number, ',');)
            skipped.insert(std::atoi(number.c_str()));
    }

    leg(true);
    for (int legs = 1; story && result.passed && legs < kStoryScreens && nextInStory(); ++legs)
        leg(false);

    result.gameMs = bench->nowMs() - startMs;
    result.presses = made;
    bench->beforeClockStep(nullptr);
    if (std::getenv("STORM_VERBOSE"))
        std::printf("%s", report(std::string(result.passed ? "passed" : "failed") + " in " +
                                 std::to_string(result.gameMs) + " ms of game time, ending on " + bench->topName())
                              .c_str());
    inProgress.clear();
    driver.reset();
    audio.reset();
    bench = nullptr;
    return result;
}

bool Storm::nextInStory()
{
    if (!bench->top())
        return false;
    const std::string next = bench->topName().substr(bench->topName().find_last_of('.') + 1);
    const StormScreens::Entry* entry = StormScreens::forState(next);
    if (!entry)
    {
        presses.push_back("the story reached " + next + ", which has no driver");
        return false;
    }
    const testing::AssertionResult shown = bench->waitForState(next);
    if (!shown)
    {
        fail(shown.message());
        return false;
    }
    driver = entry->make();
    driver->screen = bench->top();
    presses.push_back("on to " + entry->name + ":");
    return true;
}

void Storm::leg(bool started)
{
    // Played right for a while first, so that storms fall all through the screen's life.
    const int lead = upTo(driver->stormWithinFrames());
    for (int f = 0; f < lead && !driver->ended(*bench); ++f)
    {
        driver->play(*bench);
        if (!driver->ended(*bench))
            bench->frame();
    }
    presses.push_back("played right for " + std::to_string(lead) + " frames, then:");
    storm();
    if (ending == Quit && started && quit())
        return;
    leftAlone();
    playToEnd();
    if (result.passed && started)
    {
        const testing::AssertionResult once = driver->once(*bench);
        if (!once)
            fail(once.message());
    }
}

void Storm::storm()
{
    int wanted = made + kFewestPresses + upTo(kMostPresses - kFewestPresses);
    // A quit storm breaks off after any of its presses: the quit then comes as the screen
    // answers it, before the screen is likely to have ended.
    if (ending == Quit)
        wanted = made + 1 + upTo(wanted - made - 1);
    // A failure is narrowed down by replaying its first presses only.
    if (const char* first = std::getenv(kPressesVariable))
        wanted = std::min(wanted, std::atoi(first));
    const int width = bench->options().screenWidth, height = bench->options().screenHeight;
    // What is due at later frames: releases, moves and lifts.
    std::multimap<int, std::function<void()>> later;
    std::uint32_t held = 0;
    bool fingerDown = false;
    int fingerX = 0, fingerY = 0;
    bool soundEnded = false;
    lastMoment = driver->ended(*bench) ? "" : driver->moment();
    int now = 0;
    for (int f = 0;; ++f)
    {
        now = f;
        if (driver->ended(*bench))
            break;
        const std::string moment = driver->moment();
        // Why this frame is critical, if it is: a sound played out in the last step, the
        // screen's moment changed, or it is busy.
        std::string why;
        for (const auto& reason : {std::make_pair(soundEnded, "sound"), std::make_pair(moment != lastMoment, "moment"),
                                   std::make_pair(driver->busy(), "busy")})
            if (reason.first)
                why += std::string(why.empty() ? " [" : ",") + reason.second;
        if (!why.empty())
            why += "]";
        const bool critical = !why.empty();
        if (trace && moment != lastMoment)
            std::printf("storm: f%d, %llu ms %s\n", f, (unsigned long long)(bench->nowMs() - startMs), moment.c_str());
        lastMoment = moment;
        auto note = [&, f, why](const std::string& what, bool left)
        {
            presses.push_back("#" + std::to_string(made) + " f" + std::to_string(f) + why + " " + what +
                              (left ? " (skipped)" : ""));
            noteProgress();
        };
        for (auto due = later.begin(); due != later.end() && due->first <= f;)
        {
            due->second();
            due = later.erase(due);
        }
        if (made < wanted && f < kStormFrames && chance(critical ? kCriticalChance : kOrdinaryChance))
        {
            ++made;
            const int kind = upTo(9);
            // A press left out by the replay's skip list still draws its numbers, so the
            // presses after it stay the same.
            const bool post = !skipped.count(made);
            if (kind < 4)
            {
                // A key: held for a moment, at times long enough to repeat.
                const Key& key = kKeys[upTo(int(sizeof(kKeys) / sizeof(kKeys[0])) - 1)];
                if (!(held & key.mask))
                {
                    held |= key.mask;
                    if (post)
                        bench->press(key.mask);
                    note(std::string("key down ") + key.name, !post);
                    later.emplace(f + upTo(chance(0.2) ? 40 : 3),
                                  [&, key, post]
                                  {
                                      held &= ~key.mask;
                                      if (!post)
                                          return;
                                      bench->release(key.mask);
                                      presses.push_back("   f" + std::to_string(now) + " key up " + key.name);
                                  });
                }
            }
            else if (!fingerDown)
            {
                // A tap or a drag: on a button the screen shows, or at a random point.
                const bool drag = kind >= 8;
                std::string on;
                fingerX = upTo(width - 1);
                fingerY = upTo(height - 1);
                if ((kind < 7 || (drag && chance(0.5))) && bench->top())
                {
                    const std::vector<std::string> buttons =
                        Vandrel::ScreenObjectFinder::find(*bench->top(), "\x01", height).buttons;
                    if (!buttons.empty())
                    {
                        on = buttons[std::size_t(upTo(int(buttons.size()) - 1))];
                        const Vandrel::ScreenObjectFinder::Found found =
                            Vandrel::ScreenObjectFinder::find(*bench->top(), on, height);
                        if (found.found)
                        {
                            fingerX = found.x;
                            fingerY = found.y;
                        }
                    }
                }
                fingerDown = true;
                if (post)
                    bench->touchDown(fingerX, fingerY);
                note(std::string(drag ? "drag" : "tap") + ", down " + std::to_string(fingerX) + " " +
                         std::to_string(fingerY) + (on.empty() ? "" : " (" + on + ")"),
                     !post);
                const int length = drag ? 2 + upTo(30) : upTo(3);
                const int toX = drag ? upTo(width - 1) : fingerX, toY = drag ? upTo(height - 1) : fingerY;
                for (int step = 1; step <= length && drag; ++step)
                    later.emplace(f + step,
                                  [&, step, length, toX, toY, post]
                                  {
                                      if (!post)
                                          return;
                                      bench->touchMove(fingerX + (toX - fingerX) * step / length,
                                                       fingerY + (toY - fingerY) * step / length);
                                  });
                later.emplace(f + length + 1,
                              [&, toX, toY, post]
                              {
                                  fingerDown = false;
                                  if (!post)
                                      return;
                                  bench->touchUp(toX, toY);
                                  presses.push_back("   f" + std::to_string(now) + " up " + std::to_string(toX) + " " +
                                                    std::to_string(toY));
                              });
            }
        }
        if (later.empty() && (made >= wanted || f >= kStormFrames))
            break;
        soundEnded = frame();
    }
    // Every finger lifted and key let go.
    if (fingerDown)
        bench->touchUp(fingerX, fingerY);
    if (held)
        bench->release(held);
    bench->frame();
}

void Storm::leftAlone()
{
    resumeIfPaused(*bench);
    if (driver->ended(*bench))
        return;
    const unsigned idle = driver->idlePromptMs();
    if (idle == 0)
        return;
    const std::size_t mark = bench->soundsStarted().size();
    const std::uint64_t from = bench->nowMs();
    while (!driver->ended(*bench) && speechStarted(*bench, mark) == 0 && bench->nowMs() - from < idle + kIdleSlackMs)
        bench->frame();
    if (!driver->ended(*bench) && speechStarted(*bench, mark) == 0)
        fail("left alone for " + std::to_string(bench->nowMs() - from) + " ms, it said nothing (idle period " +
             std::to_string(idle) + " ms, moment '" + driver->moment() + "')");
}

void Storm::playToEnd()
{
    const std::uint64_t from = bench->nowMs();
    while (!driver->ended(*bench))
    {
        if (bench->nowMs() - from > kPlayLimitMs)
        {
            fail("played right for five minutes of game time, it did not end (on top: " + bench->topName() +
                 ", moment '" + driver->moment() + "', " + soundsNow(*audio) + ")");
            return;
        }
        resumeIfPaused(*bench);
        driver->play(*bench);
        if (trace && !driver->ended(*bench) && driver->moment() != lastMoment)
        {
            lastMoment = driver->moment();
            std::printf("storm: %llu ms %s\n", (unsigned long long)(bench->nowMs() - startMs), lastMoment.c_str());
        }
        if (!driver->ended(*bench))
            frame();
    }
}

bool Storm::quit()
{
    resumeIfPaused(*bench);
    // Home until the question is asked, each frame read as the storm reads it (a driver
    // notes a yes there).
    const std::uint64_t asking = bench->nowMs();
    boost::shared_ptr<Vandrel::DialogBox> question;
    for (int f = 0; !driver->ended(*bench) && bench->nowMs() - asking < kAskLimitMs; ++f)
    {
        driver->moment();
        if ((question = questionShown(driver->screen)))
            break;
        if (f % kHomeEveryFrames == 0 && bench->top() == driver->screen)
        {
            bench->pressAndRelease(kButtonHome);
            presses.push_back("   f+" + std::to_string(f) + " home, to quit");
        }
        else
            frame();
    }
    if (!question)
    {
        presses.push_back(driver->ended(*bench) ? "   it had ended" : "   it asked nothing: played out");
        return false;
    }
    const int stage = bench->player()->playStage;
    // Yes until it is taken: the question may take touches only once its first sound ends.
    for (int tries = 0; !driver->ended(*bench) && questionShown(driver->screen); ++tries)
    {
        if (tries == 100)
        {
            fail("the quit question took no yes in " + std::to_string(tries) + " touches");
            return true;
        }
        presses.push_back("   yes");
        bench->touchObject(*question->yesButton);
        if (!driver->ended(*bench))
            driver->moment();
    }
    const std::uint64_t said = bench->nowMs();
    while (!driver->ended(*bench) && bench->nowMs() - said < kQuitLimitMs)
    {
        driver->moment();
        frame();
    }
    std::string tops;
    for (const std::uint64_t after = bench->nowMs(); bench->nowMs() - after < kAfterQuitMs; frame())
        if (bench->top() != below && tops.find(bench->topName()) == std::string::npos)
            tops += " " + bench->topName();
    if (bench->top() != below || !tops.empty())
        fail("after the yes to the quit question, on top:" + (tops.empty() ? " " + bench->topName() : tops) +
             ", not the screen below");
    else if (bench->player()->playStage != stage)
        fail("after the yes to the quit question, play stage " + std::to_string(bench->player()->playStage) + ", not " +
             std::to_string(stage) + " as when it was asked");
    else
    {
        const testing::AssertionResult once = driver->once(*bench);
        if (!once)
            fail(once.message());
    }
    return true;
}
