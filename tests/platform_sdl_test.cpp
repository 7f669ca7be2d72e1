// The SDL window-system layer against a real X server and GL driver.
#include "platform/platform.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

TEST(SdlPlatform, ContextDrawsAndReadsBackTheBackBuffer) {
    GlTestContext context(64, 32);
    ASSERT_TRUE(context.ok());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(context.pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(context.pixel(63, 31), 0xFF0000u);
    GLint buffer = 0;
    glGetIntegerv(GL_DOUBLEBUFFER, &buffer);
    EXPECT_EQ(buffer, GL_TRUE);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

long recordingProc(platform::WindowHandle, platform::MessageKind, std::uint32_t, std::uint32_t) {
    return 0;
}

TEST(SdlPlatform, ClassesRefuseDuplicatesAndStayWhileTheyHaveWindows) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    ASSERT_TRUE(platform::registerWindowClass("Probe", recordingProc, 103));
    EXPECT_FALSE(platform::registerWindowClass("Probe", recordingProc, 103));
    const platform::PixelFormat format{16, 16, true, true};
    platform::WindowHandle window =
        platform::createWindow("Probe", "probe", platform::WindowStyle::Framed, 0, 0, 40, 30, format);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    EXPECT_TRUE(platform::clientSize(window, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_FALSE(platform::unregisterWindowClass("Probe"));
    EXPECT_TRUE(platform::destroyWindow(window));
    EXPECT_FALSE(platform::destroyWindow(window));
    EXPECT_TRUE(platform::unregisterWindowClass("Probe"));
    EXPECT_FALSE(platform::unregisterWindowClass("Probe"));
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

TEST(SdlPlatform, PostedQuitCarriesItsExitCode) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    platform::Message m{};
    while (platform::peekMessage(m)) {
    }
    platform::postQuitMessage(7);
    ASSERT_TRUE(platform::peekMessage(m));
    EXPECT_EQ(m.kind, platform::MessageKind::Quit);
    EXPECT_EQ(m.wParam, 7u);
}

TEST(SdlPlatform, ClocksMove) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    EXPECT_GT(platform::performanceFrequency(), 0);
    const auto a = platform::performanceCounter();
    const auto b = platform::performanceCounter();
    EXPECT_GE(b, a);
}

TEST(SdlPlatform, TheCursorStaysWhereItWasPut) {
    char reason[200];
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    ASSERT_TRUE(platform::setCursorPos(123, 45));
    int x = 0, y = 0;
    ASSERT_TRUE(platform::getCursorPos(x, y));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}
