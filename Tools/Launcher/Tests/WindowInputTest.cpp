/*
 * Tests how SDL events become device buttons, touches and launcher actions, and how a window zoom
 * is chosen. Hand-built events go straight into WindowInput::handle, so no window is opened, and
 * what it posts through DeviceInput is read back from queues registered as listeners. The key
 * mapping and the zoom need no such setup and are checked from tables of cases.
 */
#include "WindowInput.h"
#include "WindowZoom.h"

#include "CButtonMPI.h"
#include "CEventMPI.h"

#include <gtest/gtest.h>

using namespace Tovarin::Quenta;

namespace
{
// Fills just the fields that handle reads for a key: the type, the key code and the repeat flag.
SDL_Event key(Uint32 type, SDL_Keycode code, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the position goes into the member that handle reads for this type.
    if (type == SDL_MOUSEMOTION)
    {
        e.motion.x = x;
        e.motion.y = y;
    }
    else
    {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
} // namespace

TEST(WindowInput, KeysAreTheHardwareButtons)
{
    const struct
    {
        SDL_Keycode key;
        // The bits expected for the same key on each pad; only the arrows differ, and 0 means the
        // key is no button.
        uint32_t handheld, tablet;
    } cases[] = {
        {SDLK_UP, 0x1, 0x8},         {SDLK_DOWN, 0x2, 0x4},    {SDLK_LEFT, 0x8, 0x2},  {SDLK_RIGHT, 0x4, 0x1},
        {SDLK_RETURN, 0x10, 0x10},   {SDLK_SPACE, 0x10, 0x10}, {SDLK_h, 0x200, 0x200}, {SDLK_p, 0x400, 0x400},
        {SDLK_ESCAPE, 0x100, 0x100}, {SDLK_q, 0, 0},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(WindowInput::buttonFor(c.key, false), c.handheld) << SDL_GetKeyName(c.key);
        EXPECT_EQ(WindowInput::buttonFor(c.key, true), c.tablet) << SDL_GetKeyName(c.key);
    }
}

TEST(WindowInput, PostsButtonsAndTouchesInScreenPixels)
{
    CTouchEventQueue touches;
    CButtonEventQueue buttons;
    CEventMPI().RegisterEventListener(&touches);
    CButtonMPI().RegisterEventListener(&buttons);
    DeviceInput device;
    // The screen is half the 960x544 window passed below, so window coordinates are halved. The
    // tablet flag changes nothing here, as Return and H map alike on both pads.
    WindowInput window(device, 480, 272, true);

    window.handle(key(SDL_KEYDOWN, SDLK_RETURN), 960, 544, 0);
    window.handle(key(SDL_KEYDOWN, SDLK_RETURN, true), 960, 544, 0); // auto-repeat: no event
    window.handle(key(SDL_KEYDOWN, SDLK_h), 960, 544, 0);
    window.handle(key(SDL_KEYUP, SDLK_RETURN), 960, 544, 0);
    const auto pressed = buttons.GetQueue();
    // ASSERT rather than EXPECT, because the indexing below needs all three events.
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_EQ(pressed[0].buttonState, 0x10u);
    // The state holds every button still down, 0x10 | 0x200, while the transition holds just the
    // one that changed.
    EXPECT_EQ(pressed[1].buttonState, 0x210u);
    EXPECT_EQ(pressed[1].buttonTransition, 0x200u);
    EXPECT_EQ(pressed[2].buttonState, 0x200u);
    EXPECT_EQ(pressed[2].buttonTransition, 0x10u);

    window.handle(mouse(SDL_MOUSEMOTION, 10, 10), 960, 544, 0); // no finger down: no touch
    window.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 50), 960, 544, 0);
    // One pixel past the window's corner: 961 * 480 / 960 is 480 in whole numbers, one past the
    // last screen column, 479.
    window.handle(mouse(SDL_MOUSEMOTION, 961, 545), 960, 544, 0);
    window.handle(mouse(SDL_MOUSEBUTTONUP, 2, 3), 960, 544, 0);
    const auto touched = touches.GetQueue();
    ASSERT_EQ(touched.size(), 3u);
    EXPECT_EQ(touched[0].touchState, 1);
    EXPECT_EQ(touched[0].x, 50);
    EXPECT_EQ(touched[0].y, 25);
    EXPECT_EQ(touched[1].x, 480); // outside the screen stays outside: the game clamps
    EXPECT_EQ(touched[2].touchState, 0);
    EXPECT_EQ(touched[2].x, 1);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(window.handle(focus, 960, 544, 0), WindowInput::Action::FocusLost);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    EXPECT_EQ(window.handle(focus, 960, 544, 0), WindowInput::Action::FocusGained);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(window.handle(quit, 960, 544, 0), WindowInput::Action::Quit);
}

TEST(WindowInput, AZoomThatDoesNotFitIsLoweredToTheLargestThatFits)
{
    const struct
    {
        // For 8 on 1920x1080, 1920 / 480 is 4 and 1080 / 272 is 3, so the height decides. On
        // 300x200 both quotients are 0 and the zoom is raised to 1.
        int wanted, usableWidth, usableHeight, zoom;
    } cases[] = {
        {2, 1920, 1080, 2},
        {8, 1920, 1080, 3},
        {4, 1200, 2000, 2},
        {3, 300, 200, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoomThatFits(c.wanted, 480, 272, c.usableWidth, c.usableHeight), c.zoom)
            << c.wanted << " on " << c.usableWidth << "x" << c.usableHeight;
}
