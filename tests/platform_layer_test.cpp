// What every window-system layer promises (platform/platform.h), on a real display and GL
// driver: compiled into the test program of each layer.
#include "platform/platform.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/recording_sink.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

void initialize() {
    char reason[200] = {};
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
}

} // namespace

TEST(PlatformLayer, ContextDrawsAndReadsBackTheBackBuffer) {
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

TEST(PlatformLayer, ClassesRefuseDuplicatesAndStayWhileTheyHaveWindows) {
    initialize();
    ASSERT_TRUE(platform::registerWindowClass("Probe", 103));
    EXPECT_FALSE(platform::registerWindowClass("Probe", 103));
    const platform::PixelFormat format{16, 16, true, true};
    // Not much smaller: on Windows a framed window is at least as wide as its title bar's buttons.
    platform::WindowHandle window =
        platform::createWindow("Probe", "probe", platform::WindowStyle::Framed, 0, 0, 320, 240, format);
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    EXPECT_TRUE(platform::clientSize(window, w, h));
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    EXPECT_FALSE(platform::unregisterWindowClass("Probe"));
    EXPECT_TRUE(platform::destroyWindow(window));
    EXPECT_FALSE(platform::destroyWindow(window));
    EXPECT_TRUE(platform::unregisterWindowClass("Probe"));
    EXPECT_FALSE(platform::unregisterWindowClass("Probe"));
}

TEST(PlatformLayer, TheClientAreaStandsOnTheDesktopWhileTheWindowLives) {
    initialize();
    ASSERT_TRUE(platform::registerWindowClass("ProbePlace", 103));
    const platform::PixelFormat format{16, 16, true, true};
    platform::WindowHandle window =
        platform::createWindow("ProbePlace", "probe", platform::WindowStyle::Framed, 0, 0, 320, 240, format);
    ASSERT_NE(window, nullptr);
    // The client area's corner lies on the desktop, at or below and right of the frame's (0, 0).
    int x = 0, y = 0;
    EXPECT_TRUE(platform::clientToScreen(window, x, y));
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_TRUE(platform::destroyWindow(window));
    x = y = 7;
    EXPECT_FALSE(platform::clientToScreen(window, x, y));
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
    EXPECT_TRUE(platform::unregisterWindowClass("ProbePlace"));
}

// The quit comes last, after everything that was pending, with its exit code.
TEST(PlatformLayer, APostedQuitComesLastWithItsExitCode) {
    initialize();
    RecordingSink drain;
    platform::pollEvents(drain);
    platform::postQuit(7);
    RecordingSink sink;
    platform::pollEvents(sink);
    ASSERT_FALSE(sink.events.empty());
    EXPECT_EQ(sink.events.back(), "quit 7");
    RecordingSink after;
    platform::pollEvents(after);
    EXPECT_TRUE(after.events.empty()) << "one quit per postQuit";
}

TEST(PlatformLayer, ClocksMove) {
    initialize();
    EXPECT_GT(platform::performanceFrequency(), 0);
    const auto a = platform::performanceCounter();
    const auto b = platform::performanceCounter();
    EXPECT_GE(b, a);
    // The millisecond timer moves too, within a second of the counter's time.
    const std::uint32_t start = platform::milliseconds();
    while (platform::milliseconds() - start < 2u &&
           platform::performanceCounter() - a < platform::performanceFrequency()) {
    }
    EXPECT_GE(platform::milliseconds() - start, 2u);
}

TEST(PlatformLayer, TheCursorStaysWhereItWasPut) {
    initialize();
    ASSERT_TRUE(platform::setCursorPos(123, 45));
    int x = 0, y = 0;
    ASSERT_TRUE(platform::getCursorPos(x, y));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}
