// The bitmap font against a real GL context. Texture coordinates and positions of the glyph quads
// are read back through feedback mode; placement and state through pixels and queries.
#include "media/bitmap_font.h"
#include "tests/media_bmp_builder.h"
#include "tests/media_temp_dir.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 16 x 16 white picture: every glyph cell is one white texel, so every quad draws solid.
Bytes whiteFont() {
    BmpFields s;
    s.width = 16;
    s.height = 16;
    s.pixels.assign(16 * 16 * 3, 0xFF);
    return makeBmp(s);
}

// One drawn polygon as feedback reports it: its extent in window coordinates and in (s, t).
struct Quad {
    float x0, x1, y0, y1;
    float s0, s1, t0, t1;
};

// Polygons drawn by `draw`, merged by two: a quad comes back as two triangles.
std::vector<Quad> feedbackQuads(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    // Each vertex: x y z, r g b a, s t r q.
    const int vertexSize = 11;
    std::vector<std::vector<const GLfloat*>> polygons;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[static_cast<size_t>(i)]);
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const int n = static_cast<int>(buffer[static_cast<size_t>(i) + 1]);
        std::vector<const GLfloat*> vertices;
        for (int v = 0; v < n; ++v) vertices.push_back(&buffer[static_cast<size_t>(i) + 2 + v * vertexSize]);
        polygons.push_back(vertices);
        i += 2 + n * vertexSize;
    }
    std::vector<Quad> quads;
    for (size_t p = 0; p < polygons.size();) {
        // A quad split into triangles comes as consecutive polygons sharing vertices: take each
        // whole polygon, or two triangles together.
        std::vector<const GLfloat*> vertices = polygons[p];
        if (vertices.size() == 3 && p + 1 < polygons.size() && polygons[p + 1].size() == 3) {
            vertices.insert(vertices.end(), polygons[p + 1].begin(), polygons[p + 1].end());
            p += 2;
        } else {
            p += 1;
        }
        Quad q{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
        for (const GLfloat* v : vertices) {
            q.x0 = std::min(q.x0, v[0]);
            q.x1 = std::max(q.x1, v[0]);
            q.y0 = std::min(q.y0, v[1]);
            q.y1 = std::max(q.y1, v[1]);
            q.s0 = std::min(q.s0, v[7]);
            q.s1 = std::max(q.s1, v[7]);
            q.t0 = std::min(q.t0, v[8]);
            q.t1 = std::max(q.t1, v[8]);
        }
        quads.push_back(q);
    }
    return quads;
}

void expectCell(const Quad& q, float s0, float t0) {
    EXPECT_FLOAT_EQ(q.s0, s0);
    EXPECT_FLOAT_EQ(q.s1, s0 + 0.0625f);
    EXPECT_FLOAT_EQ(q.t0, t0);
    EXPECT_FLOAT_EQ(q.t1, t0 + 0.0625f);
}

void expectPlace(const Quad& q, float x, float y, float width = 16, float height = 16) {
    EXPECT_NEAR(q.x0, x, 1e-3);
    EXPECT_NEAR(q.x1, x + width, 1e-3);
    EXPECT_NEAR(q.y0, y, 1e-3);
    EXPECT_NEAR(q.y1, y + height, 1e-3);
}

class BitmapFontGl : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ctx.ok());
        ASSERT_TRUE(dir.ok());
        ASSERT_TRUE(MediaTempDir::write("data/font.bmp", whiteFont()));
        glViewport(0, 0, 800, 600);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_TEXTURE_2D);
        glColor3f(1, 1, 1);
    }
    GlTestContext ctx{800, 600};
    MediaTempDir dir;
};

TEST_F(BitmapFontGl, ConstructionLoadsAndMakesOnlyTheTexture) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    EXPECT_FALSE(failed);
    EXPECT_TRUE(glIsTexture(font.texture));
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 16);
    // No display lists (the page's GL has none): the context's first list name is still free.
    const GLuint probe = glGenLists(1);
    EXPECT_EQ(probe, 1u);
    glDeleteLists(probe, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapFontGl, PrintPlacesStringsInTheTextSpace) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    font.beginText();

    auto quads = feedbackQuads([&] { font.print(0, 0, "AB", 0); });
    ASSERT_EQ(quads.size(), 2u);
    expectPlace(quads[0], 0, 584);
    expectPlace(quads[1], 11, 584);
    expectCell(quads[0], 0.0625f, 0.8125f);
    expectCell(quads[1], 0.125f, 0.8125f);

    quads = feedbackQuads([&] { font.print(15, 28, "A", 0); });
    ASSERT_EQ(quads.size(), 1u);
    expectPlace(quads[0], 165, 136);

    // Two prints in a row: the second starts from its own position, not after the first.
    quads = feedbackQuads([&] {
        font.print(2, 1, "ABC", 0);
        font.print(2, 1, "A", 0);
    });
    ASSERT_EQ(quads.size(), 4u);
    expectPlace(quads[3], 22, 568);

    EXPECT_TRUE(feedbackQuads([&] { font.print(3, 3, "", 0); }).empty());
    EXPECT_TRUE(feedbackQuads([&] { font.print(3, 3, nullptr, 0); }).empty());

    // The scale applies to the quads and the advance alike, about the starting point.
    quads = feedbackQuads([&] { font.printScaled(10, 2, "AB", 0, 0.8f, 1.0f); });
    ASSERT_EQ(quads.size(), 2u);
    expectPlace(quads[0], 110, 552, 12.8f, 16);
    expectPlace(quads[1], 110 + 8.8f, 552, 12.8f, 16);
    quads = feedbackQuads([&] { font.printScaled(0, 5, "A", 0, 2.0f, 0.5f); });
    ASSERT_EQ(quads.size(), 1u);
    expectPlace(quads[0], 0, 504, 32, 8);

    // A string longer than one draw's worth of glyphs goes on where the last draw stopped (scaled
    // so that all of it stays on the screen).
    const std::string line(300, 'B');
    quads = feedbackQuads([&] { font.printScaled(0, 0, line.c_str(), 0, 0.2f, 1.0f); });
    ASSERT_EQ(quads.size(), line.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE(i);
        // The advance adds up in single precision, as a translation per glyph does: a few
        // thousandths of a unit after 300 glyphs.
        EXPECT_NEAR(quads[i].x0, 2.2 * static_cast<double>(i), 0.01);
        EXPECT_NEAR(quads[i].x1 - quads[i].x0, 3.2, 1e-3);
        EXPECT_NEAR(quads[i].y0, 584, 1e-3);
        expectCell(quads[i], 0.125f, 0.8125f);
    }
    font.endText();
}

TEST_F(BitmapFontGl, SetsChooseTheGlyphRows) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    font.beginText();
    const struct {
        const char* text;
        int set;
        float s0, t0;
    } cases[] = {
        {" ", 0, 0.0f, 0.9375f},                                   // glyph 0
        {"/", 0, 0.9375f, 0.9375f},                                // glyph 15: end of the top row
        {"A", 0, 0.0625f, 0.8125f},                                // glyph 33: column 1, row 2
        {"\x7F", 0, 0.9375f, 0.625f},                              // glyph 95: column 15, row 5
        {" ", 1, 0.0f, 0.4375f},                                   // glyph 128: row 8
        {"\x7F", 1, 0.9375f, 0.125f},                              // glyph 223: row 13
        {"A", 2, 0.0625f, 0.3125f},                                // a set past 1 draws as set 1
        {"A", 7, 0.0625f, 0.3125f},   {"A", -1, 0.0625f, 0.8125f}, // and one below 0 as set 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " set " + std::to_string(c.set));
        const auto quads = feedbackQuads([&] { font.print(0, 0, c.text, c.set); });
        ASSERT_EQ(quads.size(), 1u);
        expectCell(quads[0], c.s0, c.t0);
    }
    font.endText();
}

TEST_F(BitmapFontGl, BytesOutsideThePrintableRangeDrawAsSpaces) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    font.beginText();
    for (int set : {0, 1}) {
        SCOPED_TRACE(set);
        const auto quads = feedbackQuads([&] {
            font.print(0, 0,
                       "\x01"
                       "A\xC8"
                       "B\x1F",
                       set);
        });
        ASSERT_EQ(quads.size(), 5u);
        const float row = set == 0 ? 0.0f : 0.5f; // t offset of set 1's rows
        const float spaceT = 0.9375f - row;
        for (int i : {0, 2, 4}) expectCell(quads[static_cast<size_t>(i)], 0.0f, spaceT);
        expectCell(quads[1], 0.0625f, 0.8125f - row);
        expectCell(quads[3], 0.125f, 0.8125f - row);
        for (size_t i = 0; i < quads.size(); ++i) expectPlace(quads[i], 11.0f * static_cast<float>(i), 584);
    }
    font.endText();
}

TEST_F(BitmapFontGl, TextAtColumn15Row28LightsTheQuadAt165By136) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    font.beginText();
    font.print(15, 28, "A", 0);
    font.endText();
    const auto lit = [&](int x, int y) { return ctx.pixel(x, y) == 0xFFFFFFu; };
    EXPECT_TRUE(lit(165, 136));
    EXPECT_TRUE(lit(180, 151));
    EXPECT_TRUE(lit(172, 144));
    EXPECT_FALSE(lit(164, 136));
    EXPECT_FALSE(lit(165, 135));
    EXPECT_FALSE(lit(181, 151));
    EXPECT_FALSE(lit(180, 152));
}

TEST_F(BitmapFontGl, BeginTextAndEndTextBracketTheState) {
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND); // on before beginText: still off afterwards
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(1, 2, 3);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(4, 5, 6);
    GLfloat projection[16], modelview[16], after[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

    font.beginText();
    GLint value = 0;
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    glGetIntegerv(GL_BLEND_SRC, &value);
    EXPECT_EQ(value, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &value);
    EXPECT_EQ(value, GL_ONE_MINUS_SRC_COLOR);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
    EXPECT_EQ(static_cast<GLuint>(value), font.texture);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    // Between prints the projection stays the text space's, for whatever the caller draws there
    // (the help box), and the model-view matrix stays selected.
    GLfloat textSpace[16];
    glMatrixMode(GL_PROJECTION);
    glGetFloatv(GL_PROJECTION_MATRIX, textSpace);
    glMatrixMode(GL_MODELVIEW);
    EXPECT_FLOAT_EQ(textSpace[0], 2.0f / 800.0f);
    EXPECT_FLOAT_EQ(textSpace[5], 2.0f / 600.0f);
    font.print(1, 1, "xyz", 0);
    font.printScaled(1, 2, "xyz", 0, 0.8f, 1.0f);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    EXPECT_TRUE(std::equal(after, after + 16, textSpace));
    font.endText();
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);
    glGetFloatv(GL_PROJECTION_MATRIX, after);
    EXPECT_TRUE(std::equal(after, after + 16, projection));
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(after, after + 16, modelview));
    GLint depth = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapFontGl, BlackTexelsLeaveTheScreenAndLightOnesBrightenIt) {
    // 256 x 256, 16 texels a cell so that filtering stays inside a cell: the top-left cell (the
    // space) black, every other cell white.
    BmpFields s;
    s.width = 256;
    s.height = 256;
    s.pixels.assign(256 * 256 * 3, 0xFF);
    for (int y = 240; y < 256; ++y) // stored bottom row first: the top cell row is stored last
        std::fill_n(s.pixels.begin() + (y * 256) * 3, 16 * 3, 0);
    ASSERT_TRUE(MediaTempDir::write("data/font.bmp", makeBmp(s)));
    BitmapFont font("data/font.bmp");
    const bool failed = !font.loaded();
    ASSERT_FALSE(failed);
    glClearColor(0.25f, 0.25f, 0.25f, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    font.beginText();
    font.print(0, 0, " ", 0);
    font.print(0, 2, "A", 0);
    font.endText();
    const unsigned grey = ctx.pixel(400, 300);
    EXPECT_EQ(ctx.pixel(8, 592), grey);
    // Source times alpha 1 plus the screen times one minus the source colour (1, 0, 0).
    const unsigned bright = ctx.pixel(8, 560);
    EXPECT_EQ(bright >> 16, 0xFFu);
    EXPECT_NEAR(static_cast<int>((bright >> 8) & 0xFF), 64, 1);
    EXPECT_NEAR(static_cast<int>(bright & 0xFF), 64, 1);
}

TEST_F(BitmapFontGl, DestructionDeletesTheTexture) {
    GLuint texture = 0;
    {
        BitmapFont font("data/font.bmp");
        const bool failed = !font.loaded();
        ASSERT_FALSE(failed);
        texture = font.texture;
        ASSERT_TRUE(glIsTexture(texture));
    }
    EXPECT_FALSE(glIsTexture(texture));
}

} // namespace
