#include "media/bitmap_font.h"

#include "media/image_texture.h"
#include "render/client_arrays.h"

namespace {

constexpr GLuint GlyphCount = 256;
constexpr float CellSide = 0.0625f; // one of the 16 cells across (or down) the bitmap, in texture units
constexpr float Advance = 11.0f;
constexpr float GlyphSize = 16.0f;
constexpr int FloatsPerCorner = 4; // x, y, s, t
constexpr int FirstCharacter = 32; // the space: glyph 0 of set 0
constexpr int LastCharacter = 127;
constexpr int GlyphsPerSet = 128;

bool printable(char c) {
    return c >= FirstCharacter && c <= LastCharacter;
}

} // namespace

BitmapFont::BitmapFont(const char* bitmapPath) : load(loadClampedTexture(bitmapPath, texture)) {
    if (!load) return;
    for (GLuint i = 0; i < GlyphCount; ++i) {
        // Row 0 of the grid is the top of the picture, which is t = 1.
        Cell& cell = cells[i];
        cell.left = static_cast<float>(i % 16) * CellSide;
        cell.top = 1.0f - static_cast<float>(i / 16) * CellSide;
        cell.bottom = cell.top - CellSide;
        cell.right = cell.left + CellSide;
    }
}

BitmapFont::~BitmapFont() {
    if (texture != 0) glDeleteTextures(1, &texture);
}

void BitmapFont::beginText() {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 800.0, 0.0, 600.0, -1.0, 1.0);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void BitmapFont::print(int column, int row, const char* text, int set) {
    drawGlyphs(column, row, text, set, 1.0f, 1.0f);
}

void BitmapFont::printScaled(int column, int row, const char* text, int set, float xScale, float yScale) {
    drawGlyphs(column, row, text, set, xScale, yScale);
}

void BitmapFont::endText() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// The string's glyphs as two triangles each, split along the diagonal from the bottom right to
// the top left corner with the corners in the order llvmpipe takes the display lists' quads (with
// the other diagonal, or the same triangles in another order, the texture filtering of some
// pixels rounds differently), from a client-side vertex array in `vertices`, in one draw per
// BatchGlyphs glyphs (every status row and help line is one), under identity matrices. A byte
// outside 32-127 has no glyph in its set, so it is drawn as the space of its set.
//
// The arithmetic is OpenGL's for a model-view of translate(11 column, 584 - 16 row), then
// scale(xScale, yScale), then one translate(11, 0) per glyph before it, under the projection p:
// the model-view's x translation grows by (xScale x 11) per glyph, each step rounded; the
// matrix product gives x_clip = p0 m12 + p12 and the x scale p0 xScale; a corner at 0 or 16
// units adds 0 or 16 x that scale (y alike). Every product and sum is rounded to float in that
// order, which this file's build keeps by never fusing a multiply and an add.
void BitmapFont::drawGlyphs(int column, int row, const char* text, int set, float xScale, float yScale) {
    if (!text || !*text) return;
    // Only sets 0 and 1 exist.
    if (set > 1) set = 1;
    if (set < 0) set = 0;
    const Cell* setCells = cells + GlyphsPerSet * set - FirstCharacter;

    const float p0 = projection[0], p5 = projection[5], p12 = projection[12], p13 = projection[13];
    const float advance = xScale * Advance;
    const float width = GlyphSize * (p0 * xScale);
    const float bottom = p5 * static_cast<float>(584 - 16 * row) + p13;
    const float top = GlyphSize * (p5 * yScale) + bottom;
    float translation = static_cast<float>(11 * column);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ClientArrays arrays(vertices, FloatsPerCorner, 2);
    arrays.texCoords(2);
    int glyphs = 0;
    for (const char* c = text; *c; ++c) {
        const Cell& cell = setCells[printable(*c) ? *c : FirstCharacter];
        const float left = p0 * translation + p12;
        const float right = width + left;
        // Bottom left, bottom right, top left; bottom right, top right, top left.
        const GLfloat corners[CornersPerGlyph][4] = {
            {left, bottom, cell.left, cell.bottom}, {right, bottom, cell.right, cell.bottom},
            {left, top, cell.left, cell.top},       {right, bottom, cell.right, cell.bottom},
            {right, top, cell.right, cell.top},     {left, top, cell.left, cell.top},
        };
        GLfloat* out = vertices + glyphs * CornersPerGlyph * FloatsPerCorner;
        for (const GLfloat* corner : corners)
            for (int i = 0; i < FloatsPerCorner; ++i) *out++ = corner[i];
        translation = advance + translation;
        if (++glyphs == BatchGlyphs) {
            glDrawArrays(GL_TRIANGLES, 0, CornersPerGlyph * glyphs);
            glyphs = 0;
        }
    }
    if (glyphs > 0) glDrawArrays(GL_TRIANGLES, 0, CornersPerGlyph * glyphs);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
}
