#pragma once
// ProductBench runs product screens in the test program itself, the way the launcher
// runs the game module headless from a script: the application is made by CreateApp and
// entered, and each frame is one Update followed by one step of the virtual clock. A test
// gets, fresh for each bench: a data root in a temporary folder with the usage log and a
// player record that VozidevUdevPlayer::getCurrentPlayerData loads from it (player slot,
// locale, cheats and grade chosen by Options), the built title folder, a headless screen
// of either model (the tablet, 480x272, by default; the handheld, 320x240), loopback
// audio mixed in step with the clock (so speech lengths and completion callbacks fall
// on exact game times), and input that goes through the same queues as a finger or a
// key on the device.
//
//   ProductBench bench;                          // or ProductBench(ProductBench::handheld())
//   ASSERT_TRUE(bench.push(new MainMenuState())); // entered, loaded and begun
//   bench.touchObject(*someButton);               // a finger on its centre, then lifted
//   ASSERT_TRUE(bench.waitForState("KidPickerState"));
//   EXPECT_TRUE(bench.matches(REFERENCES "/menu-480x272.png", OUTPUT));
//   EXPECT_EQ(bench.log().back()["record"], "TitleExit");
//
// Application::pushFirstState belongs to the program: one that defines it empty starts
// the bench on an empty stack, and push gives it its first state; one that links the
// product's own hook starts at the game's first screen. Waits return an assertion
// result naming what was awaited, the frames run and the state on top, so
// ASSERT_TRUE(bench.wait...) fails clearly. Frame thread only; one bench at a time.

#include "LogLines.h"
#include "PngImage.h"
#include "TempFolder.h"

#include "DeviceInput.h"
#include "ModuleHost.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Vandrel
{
class GameState;
class Spatial;
class VozidevUdevPlayer;
} // namespace Vandrel

class ProductBench
{
public:
    struct Options
    {
        int screenWidth = 480;
        int screenHeight = 272;
        unsigned frameMs = 16; // the virtual clock's step per frame, as the launcher's default
        int player = 0;        // the slot, 0 to 2; outside them nothing is saved
        std::string locale = "en-us";
        bool cheats = false;
        bool accelerometer = false; // the device's accelerometer capability
        bool microphone = false;    // the device's microphone capability
        int grade = -1;             // the profile's grade; -1 leaves it as the fresh profile has it
        unsigned seed = 1;
        std::string titleFolder; // "" for the title folder this build made
    };
    // The handheld model's screen, 320x240.
    static Options handheld();

    ProductBench();
    explicit ProductBench(const Options& options);
    ~ProductBench();
    ProductBench(const ProductBench&) = delete;
    ProductBench& operator=(const ProductBench&) = delete;

    // Pushes `state` (the stack takes it) and runs frames until it is on top, loaded
    // and begun.
    testing::AssertionResult push(Vandrel::GameState* state, int frameLimit = 600);

    // One frame: Update, the application manager's requests, then the clock's step.
    void frame();
    // Called in each frame after the Update, just before the clock's step (empty: none):
    // what a frame's step ends (a sound played out) is then told from what Update did.
    void beforeClockStep(std::function<void()> hook) { clockStepHook = std::move(hook); }
    void frames(int count);
    // Frames until at least `ms` of game time have passed.
    void runFor(unsigned ms);
    // Frames until `done` holds (checked before each frame), at most `frameLimit`.
    testing::AssertionResult waitUntil(const std::function<bool()>& done, const std::string& what,
                                       int frameLimit = 600);
    // Frames until the top state has this run-time type name (whole, or its last
    // dot-separated part: "MainMenuState"), has been drawn loaded and has begun, so
    // input reaches it.
    testing::AssertionResult waitForState(const std::string& typeName, int frameLimit = 600);

    // Keys, through the button queue: presses or releases the keys of `mask`.
    void press(std::uint32_t mask);
    void release(std::uint32_t mask);
    // A press, one frame, a release and one frame.
    void pressAndRelease(std::uint32_t mask);

    // One accelerometer sample, in the device's raw units, through the accelerometer queue.
    void accelerometer(std::int32_t x, std::int32_t y, std::int32_t z);

    // Sound heard by the running microphone captures, as the launcher's "microphone
    // heard"; false when no capture listens (the sound is dropped).
    bool microphoneHeard();

    // The touch screen, in screen pixels from the top-left corner, through the touch queue.
    void touchDown(int x, int y);
    void touchMove(int x, int y);
    void touchUp(int x, int y);
    // A finger down, one frame, lifted, one frame.
    void tap(int x, int y);
    struct Point
    {
        int x;
        int y;
    };
    // A finger down on `from`, moved to `to` in two steps, resting there `restFrames`
    // frames more (what it carries is then drawn where it lies) and lifted: a frame each.
    void drag(Point from, Point to, int restFrames = 0);
    // Where a scene object shows on the screen: the centre of its world bound (for a
    // sprite, its world position), y turned to count from the top.
    Point screenPointOf(const Vandrel::Spatial& object) const;
    // A tap at the object's screen point.
    void touchObject(const Vandrel::Spatial& object);

    // The next frame drawn (one frame is run), as a picture.
    PngImage screenshot();
    // The next frame compared with a reference picture within `tolerance` a channel; a
    // mismatch writes the actual and difference pictures to `outputFolder`.
    testing::AssertionResult matches(const std::string& referencePath, const std::string& outputFolder,
                                     int tolerance = 3);

    // The usage log so far, one JSON value per record.
    std::vector<Json::Value> log() const;
    // Every sound started so far, oldest first: its "sound" path, "priority", "volume",
    // "looping" and the kernel clock's "time" (see CAudioMPI::StartSoundRecord).
    std::vector<Json::Value> soundsStarted() const;
    // The file names (no folder) of the sounds started from the `from`-th on.
    std::vector<std::string> soundFilesFrom(std::size_t from) const;

    // The device plays a speech line now. A game's own AudioPlayer::isSpeechPlaying also
    // holds a line that has ended until the game has heard of its end: a press queued
    // while this is false and that is true meets the line's end in the next frame.
    bool lineSounding() const;

    // The state on top of the stack; null when it is empty.
    Vandrel::GameState* top() const;
    std::string topName() const;
    template <class State>
    State* topAs() const
    {
        return dynamic_cast<State*>(top());
    }
    // The run's player record (loaded from the data root on first use).
    Vandrel::VozidevUdevPlayer* player() const;

    // The kernel clock now, in milliseconds (game time while nothing is suspended).
    std::uint64_t nowMs() const;
    const Options& options() const { return settings; }
    // The data root and the player's save folder, each ending with a separator.
    std::string dataRoot() const { return root.folder(); }
    std::string playerFolder() const;
    // The application manager was asked to close the game (no more frames run).
    bool closeRequested() const { return closed; }
    // Tutorials the game asked the application manager to launch: "<path> <arguments>".
    const std::vector<std::string>& launches() const { return launched; }
    // The application manager's focus: the game is suspended while the device is away
    // from it, and resumed when it comes back (as a window losing and regaining focus).
    void focusLost() { module.suspend(); }
    void focusGained() { module.resume(); }
    bool isSuspended() const { return module.isSuspended(); }

    // The title folder the build made.
    static std::string builtTitle();
    // Makes `folder` a title of links to the built title's files, all but `omitted`
    // (a path inside the title, such as "images/atlases/menu_0.png"), for tests of a title
    // that lacks a file. The title's path is kept for the whole program once a bench has
    // used it, so such a test runs a program of its own (as ctest runs each test).
    static void linkBuiltTitle(const std::string& folder, const std::string& omitted);

private:
    void answerRequests();
    std::string describeTop() const;

    Options settings;
    TempFolder root;
    DeviceInput input;
    ModuleHost module; // the application, driven in the application manager's order
    bool closed = false;
    std::vector<std::string> launched;
    std::function<void()> clockStepHook;
    std::vector<std::uint8_t> captured; // the last frame the display wrote
    bool captureWritten = false;
};
