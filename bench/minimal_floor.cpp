/*
 * Opens a window with its own GL context and draws the blur layers there, adding a second clear,
 * matrix loads or text when the parts ask for them. The constructor sets the state that stays
 * fixed, prepare builds the texture and vertices for a run, and draw repeats from them, so prepare
 * has to come first. The context must be current for both. If the window or context cannot be
 * made, construction stops with the context still null, which ok() reports and which makes the
 * destructor skip its GL cleanup.
 */
#include "bench/minimal_floor.h"

#include "bench/ideal_frame.h"
#include "media/bitmap_font.h"
#include "media/data_folder.h"
#include "render/clamped_texture.h"

namespace {

const char* const FloorClass = "CorvelleMinimalFloor";
const char* const FontFile = "font.bmp";
constexpr int ProgramDepthBits = 16; // what the program's window asks for

// Without a matrix, one unit is one pixel with the origin at the lower left.
void loadOverlay(const float* overlay, int width, int height) {
    glMatrixMode(GL_PROJECTION);
    if (overlay) {
        glLoadMatrixf(overlay);
    } else {
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

VisualBits currentVisualBits() {
    VisualBits bits;
    glGetIntegerv(GL_RED_BITS, &bits.red);
    glGetIntegerv(GL_GREEN_BITS, &bits.green);
    glGetIntegerv(GL_BLUE_BITS, &bits.blue);
    glGetIntegerv(GL_ALPHA_BITS, &bits.alpha);
    glGetIntegerv(GL_DEPTH_BITS, &bits.depth);
    return bits;
}

std::vector<unsigned char> boundTextureTexels(int& side) {
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    side = width;
    if (width <= 0 || width != height) return {};
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    // Rows must be packed: with the default alignment of 4, a side of 2 would take 8 bytes a row
    // instead of 6 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return rgb;
}

MinimalFloor::MinimalFloor(int w, int h, int colorBits, const FloorParts& with)
    : width(w), height(h), parts(with) {
    if (!platform::registerWindowClass(FloorClass, 0)) return;
    const platform::PixelFormat format{colorBits, parts.depth ? ProgramDepthBits : 0, true, true};
    window = platform::createWindow(FloorClass, "Corvelle minimal floor", platform::WindowStyle::Framed, 0, 0,
                                    width, height, format);
    if (!window) return;
    dc = platform::getDeviceContext(window);
    const int index = dc ? platform::choosePixelFormat(dc, format) : 0;
    if (index == 0 || !platform::setPixelFormat(dc, index, format)) return;
    platform::GlContext made = platform::createContext(dc);
    if (!made) return;
    platform::showWindow(window);
    if (!platform::makeCurrent(dc, made)) {
        // Deleted here because the context member is still null, and the destructor frees only
        // that.
        platform::deleteContext(made);
        return;
    }
    context = made;
    visual = currentVisualBits();
    // The program's 2D overlay state, set once: nothing else on.
    glViewport(0, 0, width, height);
    loadOverlay(nullptr, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    texture = newClampedTexture();
    glEnable(GL_TEXTURE_2D);
    if (parts.text) {
        font = std::make_unique<BitmapFont>(dataFilePath(FontFile).c_str());
        if (!font->loaded()) font.reset();
    }
}

MinimalFloor::~MinimalFloor() {
    if (context) {
        platform::makeCurrent(dc, context);
        // The font goes while the context is current; left to member destruction, it would go
        // after the context was deleted.
        font.reset();
        glDeleteTextures(1, &texture);
        platform::makeCurrent(nullptr, nullptr);
        platform::deleteContext(context);
    }
    if (dc) platform::releaseDeviceContext(window, dc);
    if (window) platform::destroyWindow(window);
    platform::unregisterWindowClass(FloorClass);
}

void MinimalFloor::makeCurrent() {
    platform::makeCurrent(dc, context);
    platform::setForegroundWindow(window);
}

void MinimalFloor::prepare(const FloorRun& run) {
    frame = run;
    layers = layerVertices(run.layers, width, height);
    const int side = run.textureSide > 0 ? run.textureSide : 1;
    glBindTexture(GL_TEXTURE_2D, texture);
    glClear(GL_COLOR_BUFFER_BIT);
    // A side of 128 needs 128 x 128 x 3 = 49,152 bytes. With any other size the copy below takes
    // the cleared square, and the texture is black.
    if (run.texels.size() == static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 3) {
        // Texturing applies to glDrawPixels too and could change the texels.
        glDisable(GL_TEXTURE_2D);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glRasterPos2i(0, 0);
        glDrawPixels(side, side, GL_RGB, GL_UNSIGNED_BYTE, run.texels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glEnable(GL_TEXTURE_2D);
    }
    // The square has to fit in the window, as pixels read from outside it are undefined.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, side, side, 0);
}

void MinimalFloor::draw() {
    const GLbitfield clear = parts.depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    glClear(clear);
    if (parts.matrices) {
        // Nothing is drawn with these matrices; they add only the cost of loading, and the overlay
        // has to be back before the layers.
        loadModelView(frame.projection, frame.view, frame.angles);
        glViewport(0, 0, frame.copySide, frame.copySide);
    }
    if (parts.clears) glClear(clear);
    if (parts.matrices) {
        glViewport(0, 0, width, height);
        loadOverlay(frame.overlay, width, height);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    drawLayerVertices(layers);
    if (font) {
        font->beginText();
        drawStatusRows(*font, frame.status, frame.english, textBuffer, sizeof textBuffer);
        font->endText();
        // As the program's 2D overlay mode does before its layers.
        glDisable(GL_DEPTH_TEST);
    }
}
