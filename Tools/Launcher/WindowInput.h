#pragma once
// Turns the window's events into the device's input: the mouse is the touch
// screen (the left button is the finger), the arrow keys the direction pad,
// Enter or Space A, H hint, P pause, Escape home. Focus and closing the window
// are handed back to the launcher.

#include "DeviceInput.h"

#include <SDL.h>

class WindowInput
{
public:
    enum class Action
    {
        None,
        Quit,
        FocusLost,
        FocusGained
    };

    // `tablet`: the pad is the tablet's, held turned (see CButtonEventQueue.h).
    WindowInput(DeviceInput& input, int screenWidth, int screenHeight, bool tablet);

    // `windowWidth` and `windowHeight` are the window's size in the event's coordinates.
    Action handle(const SDL_Event& event, int windowWidth, int windowHeight, uint64_t nowMs);

    // The button bit of a key, or 0.
    static uint32_t buttonFor(SDL_Keycode key, bool tablet);

private:
    void touchAt(uint16_t state, int x, int y, int windowWidth, int windowHeight, uint64_t nowMs);

    DeviceInput& input; // not owned: the launcher's, which outlives this
    int screenWidth, screenHeight;
    bool tablet;
    bool touching = false;
};
