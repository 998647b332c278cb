/*
 * Translates SDL events into calls on DeviceInput or an Action for the caller. Keys pass through
 * buttonFor and the left mouse button through touchAt, while quitting and focus changes post
 * nothing and are just returned. The touching flag lasts between calls, so motion counts only from
 * a left press to its release.
 */
#include "WindowInput.h"

#include "CButtonEventQueue.h"

using namespace Tovarin::Quenta;

WindowInput::WindowInput(DeviceInput& input, int screenWidth, int screenHeight, bool tablet)
    : input(input), screenWidth(screenWidth), screenHeight(screenHeight), tablet(tablet)
{
}

uint32_t WindowInput::buttonFor(SDL_Keycode key, bool tablet)
{
    // The tablet's arrows are a quarter turn round: Up gives Left, Left gives Down, Down gives
    // Right and Right gives Up.
    switch (key)
    {
    case SDLK_UP: return tablet ? kButtonLeft : kButtonUp;
    case SDLK_DOWN: return tablet ? kButtonRight : kButtonDown;
    case SDLK_LEFT: return tablet ? kButtonDown : kButtonLeft;
    case SDLK_RIGHT: return tablet ? kButtonUp : kButtonRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return kButtonA;
    case SDLK_h: return kButtonHint;
    case SDLK_p: return kButtonPause;
    case SDLK_ESCAPE: return kButtonHome;
    default: return 0;
    }
}

void WindowInput::touchAt(uint16_t state, int x, int y, int windowWidth, int windowHeight, uint64_t nowMs)
{
    // Multiplies before dividing, since 480 / 960 alone would be 0; x = 100 in a 960 wide window
    // gives 50. A window size of 0 skips the scaling instead of dividing by it, and nothing is
    // clamped to the screen.
    const int sx = windowWidth > 0 ? x * screenWidth / windowWidth : x;
    const int sy = windowHeight > 0 ? y * screenHeight / windowHeight : y;
    input.touch(state, sx, sy, nowMs);
}

WindowInput::Action WindowInput::handle(const SDL_Event& event, int windowWidth, int windowHeight, uint64_t nowMs)
{
    switch (event.type)
    {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            return Action::FocusLost;
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            return Action::FocusGained;
        return Action::None;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT)
        {
            touching = true;
            touchAt(1, event.button.x, event.button.y, windowWidth, windowHeight, nowMs);
        }
        return Action::None;
    case SDL_MOUSEMOTION:
        if (touching)
            touchAt(1, event.motion.x, event.motion.y, windowWidth, windowHeight, nowMs);
        return Action::None;
    case SDL_MOUSEBUTTONUP:
        // A release with no press seen before it posts nothing, so touch state 0 always follows a
        // 1.
        if (event.button.button == SDL_BUTTON_LEFT && touching)
        {
            touching = false;
            touchAt(0, event.button.x, event.button.y, windowWidth, windowHeight, nowMs);
        }
        return Action::None;
    // Auto-repeat is dropped so that a held key stays one press, and a key whose bit is 0 posts
    // nothing.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (!event.key.repeat)
            if (const uint32_t bit = buttonFor(event.key.keysym.sym, tablet))
                input.button(bit, event.type == SDL_KEYDOWN, nowMs);
        return Action::None;
    default: return Action::None;
    }
}
