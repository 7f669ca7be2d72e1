// A hidden window with a double-buffered GL context, through the real SDL layer, for tests that
// draw and read back pixels. Needs an X server (DISPLAY) or SDL_VIDEODRIVER=offscreen.
#pragma once

#include <vector>

class GlTestContext {
  public:
    explicit GlTestContext(int width = 800, int height = 600);
    ~GlTestContext();

    bool ok() const { return context != nullptr; }
    // Makes this context current again after a test has used another one.
    void makeCurrent();
    int width() const { return w; }
    int height() const { return h; }

    // RGB bytes of the rectangle, bottom row first, rows tightly packed; reads the back buffer.
    std::vector<unsigned char> readPixels(int x, int y, int width, int height) const;
    // One pixel as 0xRRGGBB.
    unsigned pixel(int x, int y) const;

    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

  private:
    int w, h;
    void* window = nullptr;
    void* device = nullptr;
    void* context = nullptr;
};
