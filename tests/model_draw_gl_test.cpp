// Drawing and releasing a model in a real GL context: the strip of each face with its corners and
// texture coordinates (read back through feedback mode), texturing per layer and after the last,
// and which textures the destructor deletes.
#include "model/face_model.h"
#include "model/text_stream.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One entity per corner list; names must not end in "_bmp" here: a texture that fails to load
// would show a message box, and a real box waits for its answer.
std::string entity(const char* layer, const std::array<float, 12>& v) {
    static const char* const codes[12] = {" 10", " 20", " 30", " 11", " 21", " 31",
                                          " 12", " 22", " 32", " 13", " 23", " 33"};
    std::string text = "  0\n3DFACE\n";
    if (layer) text += std::string("  8\n") + layer + "\n";
    for (int i = 0; i < 12; ++i) text += std::string(codes[i]) + "\n" + std::to_string(v[i]) + "\n";
    return text;
}

std::unique_ptr<FaceModel> readModel(const std::string& entities, bool& loadFailed) {
    const std::string text = "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    auto model = std::make_unique<FaceModel>(stream);
    loadFailed = model->failed();
    return model;
}

// A 1 x 1 texture of one colour, complete without mipmaps.
GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const unsigned char texel[4] = {r, g, b, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return name;
}

class ModelDraw : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ctx.ok());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
    }
    void TearDown() override { EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)); }

    bool enabled(GLenum capability) const { return glIsEnabled(capability) == GL_TRUE; }
    GLint boundTexture() const {
        GLint name = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return name;
    }

    GlTestContext ctx{160, 120};
    bool loadFailed = false;
};

struct FeedbackVertex {
    float x, y, s, t;
    float red; // after lighting, when it is on
};
using Triangle = std::vector<FeedbackVertex>;

// Draws the model in feedback mode: the triangles it makes, in window coordinates.
std::vector<Triangle> feedback(const FaceModel& model) {
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    model.draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<Triangle> triangles;
    const int stride = 3 + 4 + 4; // x y z, r g b a, s t r q
    for (GLint i = 0; i < used;) {
        if (buffer[i] != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << buffer[i];
            break;
        }
        const int count = int(buffer[i + 1]);
        Triangle triangle;
        for (int v = 0; v < count; ++v) {
            const GLfloat* p = &buffer[i + 2 + v * stride];
            triangle.push_back({p[0], p[1], p[7], p[8], p[3]});
        }
        triangles.push_back(triangle);
        i += 2 + count * stride;
    }
    return triangles;
}

TEST_F(ModelDraw, EmptyModelIssuesNoGeometryAndOnlyEnablesTexturing) {
    auto model = readModel("", loadFailed);
    ASSERT_FALSE(loadFailed);
    const GLuint other = solidTexture(9, 9, 9);
    glDisable(GL_TEXTURE_2D);
    EXPECT_TRUE(feedback(*model).empty());
    glDisable(GL_TEXTURE_2D);
    model->draw();
    EXPECT_TRUE(enabled(GL_TEXTURE_2D));
    EXPECT_EQ(boundTexture(), GLint(other));
    EXPECT_EQ(ctx.pixel(80, 60), 0u);
    glDeleteTextures(1, &other);
}

TEST_F(ModelDraw, EachFaceIsOneStripOverCorners1023WithItsTextureCoordinates) {
    // Corners in clip space; in the 160 x 120 window they land on distinct pixels.
    auto model = readModel(entity("a_jpg", {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0}),
                           loadFailed);
    const auto triangles = feedback(*model);
    ASSERT_EQ(triangles.size(), 2u);
    // Window positions of corners 0 to 3 and the texture coordinate each must carry.
    const FeedbackVertex expected[4] = {
        {40, 30, 0, 0, 1}, {120, 30, 1, 0, 1}, {120, 90, 1, 1, 1}, {40, 90, 0, 1, 1}};
    auto cornerOf = [&](const FeedbackVertex& v) {
        for (int c = 0; c < 4; ++c)
            if (std::abs(v.x - expected[c].x) < 0.5f && std::abs(v.y - expected[c].y) < 0.5f) {
                EXPECT_FLOAT_EQ(v.s, expected[c].s) << "corner " << c;
                EXPECT_FLOAT_EQ(v.t, expected[c].t) << "corner " << c;
                return c;
            }
        ADD_FAILURE() << "vertex at " << v.x << "," << v.y;
        return -1;
    };
    // The triangles of the strip 1, 0, 2, 3, with their corners in the order a strip gives them
    // to the rasterizer: the order decides how some pixels round.
    std::vector<int> first, second;
    for (const FeedbackVertex& v : triangles[0]) first.push_back(cornerOf(v));
    for (const FeedbackVertex& v : triangles[1]) second.push_back(cornerOf(v));
    EXPECT_EQ(first, (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(second, (std::vector<int>{2, 0, 3}));
}

TEST_F(ModelDraw, FacesCarryTheirNormalsTheZeroNormalIncluded) {
    // The second face has its first two corners equal: normal (0, 0, 0), and it is still drawn.
    auto model = readModel(entity(nullptr, {0, 0, 0, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0}) +
                               entity(nullptr, {-0.5f, -0.5f, 0, -0.5f, -0.5f, 0, 0, 0, 0, -0.5f, 0, 0}),
                           loadFailed);
    ASSERT_EQ(model->layers[0].faceCount, 2u);
    // Lit by a light along the view axis with GL's default materials: a face turned to it gets the
    // ambient 0.2 x 0.2 and the diffuse 0.8, a zero normal only the ambient, whatever the current
    // normal is.
    const GLfloat towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glNormal3f(0, 0, 1);
    const auto triangles = feedback(*model);
    glDisable(GL_LIGHTING);
    ASSERT_EQ(triangles.size(), 4u);
    for (int i = 0; i < 4; ++i)
        for (const FeedbackVertex& v : triangles[static_cast<std::size_t>(i)])
            EXPECT_NEAR(v.red, i < 2 ? 0.84f : 0.04f, 1e-3f) << "triangle " << i;
}

// The faces drawn the way OpenGL 1.1 programs draw them, each a begin/end strip of corners 1, 0,
// 2, 3 with its normal, filled or in a polygon mode of GL_LINE.
void drawAsStrips(const FaceModel& model, bool lines) {
    static const int order[4] = {1, 0, 2, 3};
    static const GLfloat coords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glPolygonMode(GL_FRONT_AND_BACK, lines ? GL_LINE : GL_FILL);
    for (const FaceLayer& layer : model.layers)
        for (const Face& face : layer.faces) {
            glBegin(GL_TRIANGLE_STRIP);
            glNormal3fv(face.normal);
            for (int corner : order) {
                glTexCoord2fv(coords[corner]);
                glVertex3fv(face.corners[corner]);
            }
            glEnd();
        }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST_F(ModelDraw, ArraysLightThePixelsThatStripsAndThePolygonModeDo) {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe")) GTEST_SKIP() << "pixel identity is llvmpipe's";
    // Lit, textured with a 2 x 2 texture whose texels differ, faces turned several ways, some cut
    // by the clip planes: the interpolated colours, texture coordinates and depths all reach the
    // pixels.
    auto model = readModel(
        entity("a_jpg", {-0.9f, -0.8f, 0.1f, 0.7f, -0.9f, -0.3f, 0.8f, 0.6f, 0.2f, -0.6f, 0.9f, 0}) +
            entity("a_jpg", {-0.3f, -0.2f, 0.5f, 0.2f, -0.6f, -0.5f, 0.9f, 0.9f, -0.2f, 0.1f, 0.3f, 0.4f}) +
            entity("a_jpg", {0.5f, 0.5f, 0.8f, -0.4f, 0.1f, 0.1f, -0.2f, -0.9f, -0.6f, 0.6f, -0.3f, 0.3f}) +
            // Two that the near and far planes cut (z beyond -1 and 1): the cut ends too.
            entity("a_jpg", {-0.7f, 0.6f, -1.7f, 0.3f, -0.2f, 1.9f, 0.8f, 0.7f, 1.4f, -0.1f, 0.9f, -1.3f}) +
            entity("a_jpg", {-0.9f, -0.7f, 2.5f, 0.9f, -0.6f, -2.1f, 0.6f, 0.2f, -1.6f, -0.8f, 0.1f, 1.7f}),
        loadFailed);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const unsigned char texels[16] = {250, 10, 40,  255, 20,  200, 90, 255,
                                      30,  60, 230, 255, 180, 170, 20, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    model->layers[0].textured = true;
    model->layers[0].texture = texture;
    const GLfloat towardsViewer[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, towardsViewer);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_TEXTURE_2D);
    for (bool lines : {false, true}) {
        SCOPED_TRACE(lines ? "wire frame" : "filled");
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawAsStrips(*model, lines);
        const auto strips = ctx.readPixels(0, 0, 160, 120);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (lines)
            model->drawEdges();
        else
            model->draw();
        const auto arrays = ctx.readPixels(0, 0, 160, 120);
        int lit = 0, differing = 0;
        for (std::size_t i = 0; i < strips.size(); i += 3) {
            lit += strips[i] || strips[i + 1] || strips[i + 2];
            differing += std::memcmp(&strips[i], &arrays[i], 3) != 0;
        }
        EXPECT_GT(lit, lines ? 100 : 2000);
        EXPECT_EQ(differing, 0);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    model.reset();
}

TEST_F(ModelDraw, TexturedAndUntexturedLayersAndTexturingLeftOn) {
    // Left half on a named layer given a red texture, right half without a layer: drawn last.
    auto model = readModel(entity("red_jpg", {-1, -1, 0, 0, -1, 0, 0, 1, 0, -1, 1, 0}) +
                               entity(nullptr, {0, -1, 0, 1, -1, 0, 1, 1, 0, 0, 1, 0}),
                           loadFailed);
    ASSERT_EQ(model->layers[0].faceCount, 1u);
    ASSERT_EQ(model->layers[1].faceCount, 1u);
    const GLuint red = solidTexture(255, 0, 0);
    model->layers[0].textured = true;
    model->layers[0].texture = red;
    const GLuint other = solidTexture(0, 255, 0);

    glDisable(GL_TEXTURE_2D);
    model->draw();
    EXPECT_EQ(ctx.pixel(40, 60), 0xFF0000u) << "textured, modulating the white colour";
    EXPECT_EQ(ctx.pixel(120, 60), 0xFFFFFFu) << "untextured, in the current colour";
    EXPECT_TRUE(enabled(GL_TEXTURE_2D)) << "on again after an untextured last layer";
    EXPECT_EQ(boundTexture(), GLint(red)) << "the last textured layer's texture stays bound";

    model.reset();
    EXPECT_FALSE(glIsTexture(red)) << "the model deletes the texture it holds";
    EXPECT_TRUE(glIsTexture(other));
    glDeleteTextures(1, &other);
}

TEST_F(ModelDraw, DestroyingAModelCutShortDeletesNoRealTexture) {
    // A named layer cut short before the finishing steps holds `textured` with texture 0 (the
    // reader tests show it without GL; here the end of the file would bring a real box).
    auto model = readModel(entity("cut_jpg", {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), loadFailed);
    model->layers[0].textured = true;
    ASSERT_EQ(model->layers[0].texture, 0u);
    const GLuint other = solidTexture(0, 0, 255);
    glBindTexture(GL_TEXTURE_2D, 0);
    model.reset();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(glIsTexture(other));
    glDeleteTextures(1, &other);
}

} // namespace
