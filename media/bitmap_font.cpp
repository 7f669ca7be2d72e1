#include "media/bitmap_font.h"

#include "media/image_texture.h"

#include <cstring>

namespace {

constexpr GLuint GlyphCount = 256;
constexpr float Cell = 0.0625f; // one of the 16 cells across (or down) the bitmap, in texture units
constexpr float Advance = 11.0f;
constexpr GLint GlyphSize = 16;
constexpr int FirstCharacter = 32; // the space: glyph 0 of set 0
constexpr int LastCharacter = 127;
constexpr int GlyphsPerSet = 128;

bool printable(char c) {
    return c >= FirstCharacter && c <= LastCharacter;
}

} // namespace

BitmapFont::BitmapFont(const char* bitmapPath, bool& failed) {
    failed = !loadClampedTexture(bitmapPath, texture);
    if (failed) return;
    firstList = glGenLists(GlyphCount);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (glyphIndex = 0; glyphIndex < GlyphCount; ++glyphIndex) {
        // Row 0 of the grid is the top of the picture, which is t = 1.
        const float cx = static_cast<float>(glyphIndex % 16) * Cell;
        const float cy = static_cast<float>(glyphIndex / 16) * Cell;
        const float top = 1.0f - cy;
        const float bottom = top - Cell;
        const float right = cx + Cell;
        glNewList(firstList + glyphIndex, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(cx, bottom);
        glVertex2i(0, 0);
        glTexCoord2f(right, bottom);
        glVertex2i(GlyphSize, 0);
        glTexCoord2f(right, top);
        glVertex2i(GlyphSize, GlyphSize);
        glTexCoord2f(cx, top);
        glVertex2i(0, GlyphSize);
        glEnd();
        glTranslatef(Advance, 0.0f, 0.0f);
        glEndList();
    }
}

BitmapFont::~BitmapFont() {
    if (firstList != 0) glDeleteLists(firstList, GlyphCount);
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
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
}

void BitmapFont::print(int column, int row, const char* text, int set) {
    glLoadIdentity();
    glTranslatef(static_cast<float>(11 * column), static_cast<float>(584 - 16 * row), 0.0f);
    drawGlyphs(text, set);
}

void BitmapFont::printScaled(int column, int row, const char* text, int set, float xScale, float yScale) {
    glLoadIdentity();
    glTranslatef(static_cast<float>(11 * column), static_cast<float>(584 - 16 * row), 0.0f);
    glScalef(xScale, yScale, 1.0f);
    drawGlyphs(text, set);
}

void BitmapFont::endText() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

// Runs of printable characters go to OpenGL in one call each (all of a normal text in one). A
// byte outside 32-127 would address a list outside the font's range, possibly another object's,
// so it is drawn as the space of its set instead.
void BitmapFont::drawGlyphs(const char* text, int set) {
    if (!text) return;
    // Only sets 0 and 1 exist; a set outside them would call lists that are not the font's.
    if (set > 1) set = 1;
    if (set < 0) set = 0;
    const GLuint base = GlyphsPerSet * set + firstList - FirstCharacter;
    glListBase(base);
    const char* run = text;
    for (const char* c = text;; ++c) {
        if (printable(*c)) continue;
        if (c > run) glCallLists(static_cast<GLsizei>(c - run), GL_BYTE, run);
        if (*c == '\0') break;
        glCallList(base + FirstCharacter);
        run = c + 1;
    }
}
