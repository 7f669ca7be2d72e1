// For the Scene and frame tests: a framed, hidden render window with a current GL context,
// opened through the window-system layer as the shell would, the state a Scene works with, and a
// temporary working folder that holds a data/ folder for the Scene to load from.
#pragma once

#include "effect/effect_state.h"
#include "effect/scene.h"
#include "platform/platform.h"
#include "state/key_table.h"
#include "state/settings.h"
#include "tests/support/temp_folder.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

class RenderWindow {
  public:
    RenderWindow(int clientWidth, int clientHeight) {
        char reason[256] = {};
        if (!platform::initialize(reason, sizeof reason)) {
            std::fprintf(stderr, "RenderWindow: %s\n", reason);
            return;
        }
        registered = platform::registerWindowClass(ClassName, 103);
        const platform::PixelFormat format{24, 16, true, true};
        windowHandle = platform::createWindow(ClassName, "Corvelle scene test", platform::WindowStyle::Framed,
                                              0, 0, clientWidth, clientHeight, format);
        if (!windowHandle) return;
        deviceContext = platform::getDeviceContext(windowHandle);
        if (!deviceContext) return;
        const int index = platform::choosePixelFormat(deviceContext, format);
        if (index == 0 || !platform::setPixelFormat(deviceContext, index, format)) return;
        renderingContext = platform::createContext(deviceContext);
        if (renderingContext && !platform::makeCurrent(deviceContext, renderingContext)) {
            platform::deleteContext(renderingContext);
            renderingContext = nullptr;
        }
    }

    ~RenderWindow() {
        if (renderingContext) {
            platform::makeCurrent(nullptr, nullptr);
            platform::deleteContext(renderingContext);
            renderingContext = nullptr;
        }
        if (deviceContext) platform::releaseDeviceContext(windowHandle, deviceContext);
        deviceContext = nullptr;
        if (windowHandle) platform::destroyWindow(windowHandle);
        windowHandle = nullptr;
        if (registered) platform::unregisterWindowClass(ClassName);
    }

    bool ok() const { return renderingContext != nullptr; }
    // The client area the desktop gave the window: a windowed Scene's first viewport.
    void clientSize(int& width, int& height) const {
        width = 0;
        height = 0;
        platform::clientSize(windowHandle, width, height);
    }

    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

  private:
    static constexpr const char* ClassName = "CorvelleSceneTest";
    bool registered = false;
    platform::WindowHandle windowHandle = nullptr;
    platform::DeviceContext deviceContext = nullptr;
    platform::GlContext renderingContext = nullptr;
};

// A fresh temporary folder made the working directory for the test's lifetime; its data/ is
// either filled by the test or the shipped data folder (a link to it, or a copy where the system
// makes no links).
class WorkingFolder {
  public:
    bool ok() const { return folder.ok(); }
    bool linkData(const char* shippedData) const {
        std::error_code error;
        std::filesystem::create_directory_symlink(shippedData, "data", error);
        if (error)
            std::filesystem::copy(shippedData, "data", std::filesystem::copy_options::recursive, error);
        return !error;
    }
    bool write(const char* name, const std::vector<unsigned char>& bytes) const {
        std::error_code error;
        std::filesystem::create_directory("data", error);
        FILE* f = std::fopen(name, "wb");
        if (!f) return false;
        const bool done = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && done;
    }
    bool write(const char* name, const std::string& text) const {
        return write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }

  private:
    TempFolder folder{"corvelle-scene-", true};
};

// A plain 16 x 16 24-bit BMP: white glyph cells on black, enough for the font to load.
inline std::vector<unsigned char> smallFontBitmap() {
    const int side = 16;
    const std::uint32_t pixelBytes = side * side * 3;
    std::vector<unsigned char> out;
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(54 + pixelBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(side, 4);
    put(side, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixelBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            for (int c = 0; c < 3; ++c) out.push_back(((x + y) & 1) ? 0xFF : 0x00);
    return out;
}

// One square face of no layer (so no texture file is needed), two units wide, at z = 0 facing +z.
inline std::string oneFaceModel() {
    return "  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n 10\n-1.0\n 20\n-1.0\n 30\n0.0\n"
           " 11\n1.0\n 21\n-1.0\n 31\n0.0\n 12\n1.0\n 22\n1.0\n 32\n0.0\n 13\n-1.0\n 23\n1.0\n 33\n0.0\n"
           "  0\nENDSEC\n  0\nEOF\n";
}

// What a Scene works with and does not own, as a new run has it: the settings of a window of
// width x height, no key held, the effect's start-up values.
struct SceneInputs {
    SceneInputs(int width, int height) {
        settings.fullscreen = false;
        settings.width = width;
        settings.height = height;
    }

    // A Scene in `window`, as the opener makes one, handing its layers and text to `drawers`:
    // nullptr when it could not be allocated.
    std::unique_ptr<Scene> makeScene(const RenderWindow& window,
                                     const FrameDrawers& drawers = standardFrameDrawers) {
        int width = 0;
        int height = 0;
        window.clientSize(width, height);
        return std::unique_ptr<Scene>(
            new (std::nothrow) Scene(settings, keyTable, effectState, width, height, nullptr, drawers));
    }

    Settings settings;
    KeyTable keyTable;
    EffectState effectState;
};

// Whether the working folder's data/ holds the Scene's files. A missing one would raise a modal
// message box and stall the run, so tests check first.
inline bool sceneDataPresent() {
    std::error_code error;
    return std::filesystem::exists("data/font.bmp", error) &&
           std::filesystem::exists("data/6kriz.dxf", error);
}
