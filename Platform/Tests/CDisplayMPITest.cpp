/*
 * Tests the screen size the display reports and the life of its layers, from creation through
 * registration to destruction. The screen size is shared by all CDisplayMPI objects, so the test
 * that changes it also puts it back. Layers are reached through handles, and a refused call is
 * checked twice: by its return value and by the message it leaves on standard error.
 */
#include "CDisplayMPI.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using Tovarin::Quenta::CDisplayMPI;

TEST(CDisplayMPI, ReportsTheTabletScreenUntilTheHostChoosesAnother)
{
    CDisplayMPI display;
    EXPECT_EQ(display.GetScreenStats().width, 480);
    EXPECT_EQ(display.GetScreenStats().height, 272);

    CDisplayMPI::SetScreenSize(320, 240);
    // A new object and the one made before the change both see the new size, so it is not copied
    // at construction.
    EXPECT_EQ(CDisplayMPI().GetScreenStats().width, 320);
    EXPECT_EQ(display.GetScreenStats().height, 240);

    // 65535 is the largest value of an unsigned 16-bit size and must not wrap or turn negative.
    CDisplayMPI::SetScreenSize(65535, 1);
    EXPECT_EQ(display.GetScreenStats().width, 65535);
    EXPECT_EQ(display.GetScreenStats().height, 1);

    // Restore the defaults, since the size would otherwise carry over to later tests in the same
    // process.
    CDisplayMPI::SetScreenSize(CDisplayMPI::kDefaultWidth, CDisplayMPI::kDefaultHeight);
}

namespace
{
using namespace Tovarin::Quenta;

// Host messages go to standard error.
struct StderrCapture
{
    // GoogleTest allows one standard error capture at a time, and take() is what ends it, so call
    // take() exactly once before making another.
    StderrCapture() { testing::internal::CaptureStderr(); }
    std::string take() { return testing::internal::GetCapturedStderr(); }
};
} // namespace

TEST(CDisplayMPI, LayerKeepsItsBufferAndPitchUntilDestroyed)
{
    CDisplayMPI display;
    // Height comes before width here: 240 rows of 320 pixels at 4 bytes each give a pitch of 1280
    // bytes.
    const tDisplayHandle own = display.CreateHandle(240, 320, kPixelFormatRGBA8888, nullptr);
    ASSERT_NE(own, kInvalidDisplayHandle);
    EXPECT_EQ(display.GetPitch(own), 1280u);
    std::uint8_t* pixels = display.GetBuffer(own);
    ASSERT_NE(pixels, nullptr);
    // The layer holds 1280 * 240 bytes, so these are its first and last ones; OR gives 0 only if
    // both are 0.
    EXPECT_EQ(pixels[0] | pixels[1280 * 240 - 1], 0) << "a new layer is clear";

    // Room for 3 pixels by 2 rows at 4 bytes each, 24 bytes in all, with a pitch of 12.
    std::vector<std::uint8_t> given(3 * 2 * 4);
    const tDisplayHandle borrowed = display.CreateHandle(2, 3, kPixelFormatRGBA8888, given.data());
    ASSERT_NE(borrowed, kInvalidDisplayHandle);
    EXPECT_NE(borrowed, own);
    EXPECT_EQ(display.GetBuffer(borrowed), given.data());
    EXPECT_EQ(display.GetPitch(borrowed), 12u);

    // The intro registers its layer twice: the second moves it and changes its z.
    EXPECT_EQ(display.Register(own, 0, 0, 2, 0xFFFFFFFFu), kNoErr);
    EXPECT_EQ(display.Register(own, 0, 0, 1, 0xFFFFFFFFu), kNoErr);
    EXPECT_EQ(display.SetWindowPosition(own, 80, 12, 320, 240, true), kNoErr);
    EXPECT_EQ(display.Invalidate(0, nullptr), kNoErr);
    EXPECT_EQ(display.UnRegister(own, 0), kNoErr);
    EXPECT_EQ(display.DestroyHandle(own, 0), kNoErr);
    EXPECT_EQ(display.DestroyHandle(borrowed, 0), kNoErr);
    EXPECT_EQ(given.size(), 24u); // a given buffer stays the caller's
}

TEST(CDisplayMPI, UnknownHandlesAndBadLayersAreRefusedWithAMessage)
{
    CDisplayMPI display;
    const tDisplayHandle gone = display.CreateHandle(4, 4, kPixelFormatRGBA8888, nullptr);
    ASSERT_EQ(display.DestroyHandle(gone, 0), kNoErr);

    // Three ways for a handle to name no layer: the invalid value, one already destroyed, and one
    // that was not handed out here.
    for (const tDisplayHandle handle : {kInvalidDisplayHandle, gone, tDisplayHandle(0xDEADBEEF)})
    {
        SCOPED_TRACE(handle);
        StderrCapture messages;
        EXPECT_EQ(display.GetBuffer(handle), nullptr);
        EXPECT_EQ(display.GetPitch(handle), 0u);
        EXPECT_NE(display.Register(handle, 0, 0, 1, 0xFFFFFFFFu), kNoErr);
        EXPECT_NE(display.SetWindowPosition(handle, 80, 12, 320, 240, true), kNoErr);
        EXPECT_NE(display.UnRegister(handle, 0), kNoErr);
        EXPECT_NE(display.DestroyHandle(handle, 0), kNoErr);
        const std::string text = messages.take();
        // The prefix keeps the names apart: "Display: Register" does not match inside "Display:
        // UnRegister".
        for (const char* operation :
             {"GetBuffer", "GetPitch", "Register", "SetWindowPosition", "UnRegister", "DestroyHandle"})
            EXPECT_NE(
                text.find(std::string("Display: ") + operation + ": no layer has handle " + std::to_string(handle)),
                std::string::npos)
                << text;
    }

    struct Case
    {
        // Same order as the arguments of CreateHandle, height first, while the messages print
        // width first: height 0 and width 320 read as 320x0.
        std::uint16_t height, width;
        tPixelFormat format;
        const char* message;
    } cases[] = {
        {240, 320, 4, "pixel format 4 is not supported"},
        {240, 320, 0, "pixel format 0 is not supported"},
        {0, 320, kPixelFormatRGBA8888, "a layer of 320x0 pixels has nothing to show"},
        {240, 0, kPixelFormatRGBA8888, "a layer of 0x240 pixels has nothing to show"},
    };
    for (const Case& c : cases)
    {
        StderrCapture messages;
        EXPECT_EQ(display.CreateHandle(c.height, c.width, c.format, nullptr), kInvalidDisplayHandle);
        EXPECT_NE(messages.take().find(c.message), std::string::npos) << c.message;
    }
}
