// A tiny game module for the launcher's end-to-end tests. It writes what the
// application manager does to it, and the input that reaches its queues, as
// debug records of the usage log, and acts on buttons:
//   A: launches a tutorial (as a tutorial-launch state would), Home: asks to
//   close, Pause: ends the program through a failed assertion, B and Hint:
//   send the process SIGTERM and SIGINT, as a person stopping the run would;
//   Up and Down start "tone.wav" of the data root once, and looping.
// With the microphone capability it listens to the microphone from its start
// and notes each time sound is heard.
// It reports itself as the top game state "Vandrel.TestState", loaded from its
// third frame on, and draws every frame in one colour. Taps by name find "target" at
// 30 40 and "beyond" off the screen, at 600 10. On entering it writes the trace line
// "test module entered" to standard output, as the game's traces are written.

#include "CAccelerometerMPI.h"
#include "CAppInterface.h"
#include "CAppManager.h"
#include "CAudioMPI.h"
#include "CButtonMPI.h"
#include "CCameraMPI.h"
#include "CDisplayMPI.h"
#include "CEventMPI.h"
#include "CHostStateReport.h"
#include "CLogFile.h"
#include "CRandomSeed.h"
#include "CSystemData.h"
#include "HasPlatformCapability.h"
#include "LogDataSarvo.h"
#include "QuentaOpenGLConfig.h"

#include <GLES/gl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

using namespace Tovarin::Quenta;

namespace
{
void note(const std::string& text) { CLogFile::Instance()->Append(LogData::Sarvo::CDebugInfo(0, text.c_str())); }

const tEventType kCameraEvents[] = {kAllCameraEvents};

// Notes the microphone's triggers (on the event thread; the log takes any thread).
class MicrophoneNotes : public IEventListener
{
public:
    MicrophoneNotes() : IEventListener(kCameraEvents, 1) {}
    ~MicrophoneNotes() override { DisconnectEvents(); }

    tEventStatus Notify(const IEventMessage& message) override
    {
        const tAudioTriggeredData& data = static_cast<const CCameraEventMessage&>(message).data;
        note(std::string("microphone ") + (data.triggered ? "heard " : "quiet ") + std::to_string(data.level));
        return kEventStatusOKConsumed;
    }
};

class TestApp : public CAppInterface
{
public:
    void Enter() override
    {
        const tDisplayScreenStats screen = CDisplayMPI().GetScreenStats();
        note("Enter " + std::to_string(screen.width) + "x" + std::to_string(screen.height) + " seed " +
             std::to_string(CRandomSeed::Choose(0)) + " capabilities " +
             std::to_string(HasPlatformCapability(kCapabilityCamera)) +
             std::to_string(HasPlatformCapability(kCapabilityAccelerometer)) +
             std::to_string(HasPlatformCapability(kCapabilityMicrophone)));
        std::cout << "test module entered" << std::endl;
        CHostStateReport::SetObjectFinder(
            [](const std::string& name)
            {
                if (name == "target")
                    return CHostStateReport::tNamedPoint{true, 30, 40, std::string()};
                if (name == "beyond")
                    return CHostStateReport::tNamedPoint{true, 600, 10, std::string()};
                if (name == "spot_0")
                    return CHostStateReport::tNamedPoint{true, 110, 200, std::string()};
                return CHostStateReport::tNamedPoint{false, 0, 0, "target, beyond, spot_0"};
            });
        screen_.reset(new QuentaOpenGLConfig(2, 14));
        CEventMPI().RegisterEventListener(&touches, 0);
        CButtonMPI().RegisterEventListener(&buttons);
        CAccelerometerMPI().RegisterEventListener(&samples);
        if (HasPlatformCapability(kCapabilityMicrophone))
            capture = camera.StartAudioCapture("", &microphone, 0, 0);
    }

    void Update() override
    {
        if (exited || closeAsked)
            note("Update after the end");
        if (updates++ == 0)
            note("Update");
        CHostStateReport::Report("Vandrel.TestState", updates >= 3);
        if (launched)
        {
            launched = false;
            CAppManager::Instance()->EnableInactivity(true);
            note("back from the tutorial");
        }
        for (const tTouchData& t : touches.GetQueue())
            note("touch " + std::to_string(t.touchState) + " " + std::to_string(t.x) + " " + std::to_string(t.y));
        for (const tAccelerometerData& a : samples.GetQueue())
            note("accelerometer " + std::to_string(a.accelX) + " " + std::to_string(a.accelY) + " " +
                 std::to_string(a.accelZ));
        for (const tButtonData2& b : buttons.GetQueue())
            button(b);
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        screen_->swapBuffers();
    }

    void Exit() override
    {
        note("Exit");
        exited = true;
        CHostStateReport::SetObjectFinder(CHostStateReport::tObjectFinder());
        if (capture != kInvalidAudCapHndl)
            camera.StopAudioCapture(capture);
        CEventMPI().UnregisterEventListener(&touches);
    }
    void Suspend() override { note("Suspend"); }
    void Resume() override { note("Resume"); }

private:
    void button(const tButtonData2& b)
    {
        note("button " + std::to_string(b.buttonState) + " " + std::to_string(b.buttonTransition));
        const uint32_t pressed = b.buttonState & b.buttonTransition;
        if (pressed & kButtonA)
        {
            CAppManager::Instance()->EnableInactivity(false);
            CAppManager::Instance()->PushApp(CSystemData::Instance()->GetBaseTutorialPath() + "Tutorial.so",
                                             &arguments);
            launched = true;
        }
        if (pressed & kButtonHome)
        {
            closeAsked = true;
            CAppManager::Instance()->PopApp();
        }
        if (pressed & (kButtonUp | kButtonDown))
        {
            std::string tone = CSystemData::Instance()->GetDataRoot().raw();
            if (!tone.empty() && tone.back() != '/')
                tone += '/';
            tone += "tone.wav";
            if (pressed & kButtonUp)
                audio.StartAudio(tone, 100, 80, 0, nullptr, 0, 0);
            if (pressed & kButtonDown)
                audio.StartAudio(tone, 100, 80, 0, nullptr, kAudioOptionsLooped, 0);
        }
        if (pressed & kButtonB)
            std::raise(SIGTERM);
        if (pressed & kButtonHint)
            std::raise(SIGINT);
        if (pressed & kButtonPause)
        {
            note("Assertion failed: pause pressed in the test module");
            std::fprintf(stderr, "Assertion failed: pause pressed in the test module\n");
            std::abort();
        }
    }

    std::unique_ptr<QuentaOpenGLConfig> screen_;
    MicrophoneNotes microphone;
    CCameraMPI camera;
    CAudioMPI audio;
    tAudCapHndl capture = kInvalidAudCapHndl;
    CTouchEventQueue touches;
    CButtonEventQueue buttons;
    CAccelerometerEventQueue samples;
    std::string arguments = "tutorialId=T.1&n=5";
    int updates = 0;
    bool launched = false;
    bool closeAsked = false;
    bool exited = false;
};
} // namespace

extern "C" CAppInterfacePtr CreateApp(void*) { return CAppInterfacePtr(new TestApp); }
