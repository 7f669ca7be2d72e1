// Text from a 16 x 16 glyph bitmap in an 800 x 600 text space: column c starts at x = 11c, row r
// has its baseline at y = 584 - 16r. Each glyph is a 16 x 16 textured quad, 11 units after the one
// before, and a string goes to OpenGL as one primitive: a client-side vertex array (OpenGL 1.1) of
// two triangles a glyph, built in the font's own fixed buffer and drawn with one glDrawArrays. No
// display lists: nothing would draw them, and the page's GL has none.
//
// The corners are worked out here in clip coordinates, with OpenGL's own single-precision matrix
// arithmetic in OpenGL's own order (a translation by 11 units per glyph accumulated in the
// model-view matrix, then the projection), and drawn through identity matrices, so every edge
// falls exactly where drawing the glyphs one by one, each after its own translation, puts it.
#pragma once

#include "media/image_texture.h"

#include <GL/gl.h>

class BitmapFont {
  public:
    // Builds nothing when the bitmap gives no texture; imageLoad() says why.
    explicit BitmapFont(const char* bitmapPath);
    ~BitmapFont();

    bool loaded() const { return load.made; }
    const ImageLoad& imageLoad() const { return load; }

    void beginText();
    // `set` 0 or 1 (anything above 1 draws as 1); the text takes the current colour, and 2D
    // texturing must already be enabled.
    void print(int column, int row, const char* text, int set);
    void printScaled(int column, int row, const char* text, int set, float xScale, float yScale);
    void endText();

    GLuint texture = 0;

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

  private:
    struct Cell {
        GLfloat left, right, bottom, top; // texture coordinates
    };

    void drawGlyphs(int column, int row, const char* text, int set, float xScale, float yScale);

    // Glyphs per draw: more than any line of the program, so each of its lines is one draw.
    static constexpr int BatchGlyphs = 128;
    static constexpr int CornersPerGlyph = 6; // two triangles

    ImageLoad load;
    Cell cells[256] = {};        // the 16 x 16 grid of the bitmap, glyph 0 top left
    GLfloat projection[16] = {}; // the text space's projection as OpenGL holds it
    GLfloat vertices[BatchGlyphs * CornersPerGlyph * 4] = {}; // x, y, s, t of each corner
};
