// The minimal floor: the least a program can do for the texels of the blur layers. In a window and
// GL context of its own, with the program's size and colour request but no depth buffer, each
// frame clears the colour buffer, lays the same layers with a texture of the same size and format
// as one client-array draw, and swaps: no model, no copy, no text, no matrix work in the frame.
// Told to, it also does parts of the program's frame (FloorParts), one at a time or together.
#pragma once

#include "bench/bench_options.h"
#include "bench/layer_quads.h"
#include "effect/text_display.h"
#include "platform/platform.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

class BitmapFont;

// What a context's framebuffer holds, in bits.
struct VisualBits {
    int red = 0, green = 0, blue = 0, alpha = 0, depth = 0;
};

// The current context's bits.
VisualBits currentVisualBits();

// What one run's frames draw, as the program's frames left it.
struct FloorRun {
    std::vector<LayerQuad> layers;
    int textureSide = 0;               // the blur texture's side in texels
    std::vector<unsigned char> texels; // its RGB texels, bottom row first
    // For FloorParts::matrices: the Scene's perspective, the camera's view, the model's turn in
    // degrees, the copy square's side and the 2D projection.
    float projection[16] = {};
    float view[16] = {};
    float angles[3] = {};
    int copySide = 0;
    float overlay[16] = {};
    // For FloorParts::text.
    StatusValues status{};
    bool english = true;
};

class MinimalFloor {
  public:
    // Opens the window and its context and leaves that context current. ok() is false when the
    // window, the context or (for the text) the font could not be made.
    MinimalFloor(int width, int height, int colorBits, const FloorParts& parts);
    ~MinimalFloor();

    bool ok() const { return context != nullptr && (!parts.text || font); }
    const VisualBits& bits() const { return visual; }

    // Makes the floor's context current and raises its window over the program's.
    void makeCurrent();
    // The texture is made the way the program makes its blur texture: drawn, then copied with
    // glCopyTexImage2D. Needs the floor's context current.
    void prepare(const FloorRun& run);
    // One frame before its end.
    void draw();
    platform::DeviceContext device() const { return dc; }

    MinimalFloor(const MinimalFloor&) = delete;
    MinimalFloor& operator=(const MinimalFloor&) = delete;

  private:
    int width, height;
    FloorParts parts;
    platform::WindowHandle window = nullptr;
    platform::DeviceContext dc = nullptr;
    platform::GlContext context = nullptr;
    GLuint texture = 0;
    std::unique_ptr<BitmapFont> font;
    FloorRun frame;
    std::vector<GLfloat> layers; // layerVertices of the run's layers
    char textBuffer[30] = {};
    VisualBits visual;
};

// The RGB texels of the bound 2D texture's level 0, bottom row first, and its width; empty unless
// it is square.
std::vector<unsigned char> boundTextureTexels(int& side);
