// The SDL window-system layer against a real X server and GL driver: what only it does. What
// every layer promises is in platform_layer_test.cpp.
#include "platform/platform.h"

#include <gtest/gtest.h>

long recordingProc(platform::WindowHandle, platform::MessageKind, std::uint32_t, std::uint32_t) {
    return 0;
}

TEST(SdlPlatform, ImpossibleWindowsAndFormatsAreRefused) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    ASSERT_TRUE(platform::registerWindowClass("Probe2", recordingProc, 103));
    const platform::PixelFormat format{16, 16, true, true};
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 600}, {800, -1}, {100000, 600}, {800, 70000}};
    for (const auto& size : sizes)
        EXPECT_EQ(platform::createWindow("Probe2", "x", platform::WindowStyle::Framed, 0, 0, size[0], size[1],
                                         format),
                  nullptr)
            << size[0] << "x" << size[1];
    EXPECT_EQ(platform::createWindow("NoSuchClass", "x", platform::WindowStyle::Framed, 0, 0, 10, 10, format),
              nullptr);

    const platform::PixelFormat badBits{-5, 16, true, true};
    platform::WindowHandle window =
        platform::createWindow("Probe2", "x", platform::WindowStyle::Framed, 0, 0, 10, 10, badBits);
    ASSERT_NE(window, nullptr);
    platform::DeviceContext device = platform::getDeviceContext(window);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(platform::choosePixelFormat(device, badBits), 0);
    EXPECT_EQ(platform::choosePixelFormat(device, platform::PixelFormat{100, 16, true, true}), 0);
    EXPECT_EQ(platform::choosePixelFormat(device, format), 1);
    EXPECT_TRUE(platform::releaseDeviceContext(window, device));
    EXPECT_TRUE(platform::destroyWindow(window));
    EXPECT_TRUE(platform::unregisterWindowClass("Probe2"));
}

TEST(SdlPlatform, DisplayModesMustBeListed) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    EXPECT_EQ(platform::changeDisplayMode(123, 457, 16), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(-800, 600, 16), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(800, 600, 0), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(800, 600, 64), platform::DisplayChange::BadMode);
    platform::restoreDisplayMode();
}
