// The shipped model with the real image loader: it loads without a message, every bmp layer gets
// a texture, and drawn as the first frame shows it, it is six textured crosses. The picture is
// left as model_shipped_view.png in the test's working folder.
#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "model/face_model.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/png_file.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The texture files that data/6kriz.dxf names (the line after each layer group, underscores
// turned into full stops, extension bmp).
std::vector<std::string> namedBmpFiles() {
    std::ifstream in("data/6kriz.dxf", std::ios::binary);
    std::vector<std::string> files;
    std::string line;
    bool layerNext = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (layerNext) {
            for (char& c : line)
                if (c == '_') c = '.';
            const auto dot = line.find('.');
            if (dot != std::string::npos && line.substr(dot) == ".bmp") files.push_back("data/" + line);
        }
        layerNext = line == "  8";
    }
    return files;
}

class ShippedModelGl : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ctx.ok());
        previous = std::filesystem::current_path().string();
        // The model names its textures relative to the program's folder, which holds data/.
        std::error_code entered;
        std::filesystem::current_path(CORVELLE_SOURCE_DIR, entered);
        ASSERT_FALSE(entered) << CORVELLE_SOURCE_DIR;
        // A texture that failed to load would show a message box and wait for it to be answered,
        // so every file is checked before the loader sees it.
        const auto files = namedBmpFiles();
        ASSERT_FALSE(files.empty());
        for (const std::string& path : files) {
            const FileBytes file(path.c_str(), dibMaxInputBytes);
            ASSERT_EQ(file.status(), FileBytes::Status::Ok) << path;
            const DibDecoded decoded = decodeDib(file.data(), file.size());
            ASSERT_NE(decoded.image, nullptr) << path;
        }
        model = std::make_unique<FaceModel>("data/6kriz.dxf");
        loadFailed = model->failed() || !model->textureFailures().empty();
    }
    void TearDown() override {
        model.reset();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        if (!previous.empty()) {
            std::error_code left;
            std::filesystem::current_path(previous, left);
            EXPECT_FALSE(left);
        }
    }

    GlTestContext ctx{800, 600};
    std::string previous;
    bool loadFailed = false;
    std::unique_ptr<FaceModel> model;
};

TEST_F(ShippedModelGl, LoadsWithEveryBmpLayerTextured) {
    EXPECT_FALSE(loadFailed);
    int textured = 0;
    for (const FaceLayer& layer : model->layers) {
        if (layer.faceCount == 0) continue;
        const char* dot = std::strchr(layer.name, '.');
        const bool bmp = dot && std::strcmp(dot, ".bmp") == 0;
        EXPECT_EQ(layer.textured, bmp) << layer.name;
        if (bmp) {
            EXPECT_TRUE(glIsTexture(layer.texture)) << layer.name;
            ++textured;
        }
    }
    EXPECT_GE(textured, 3);
}

// The state the Scene sets up, the perspective mode and the first frame's model rotation.
void firstFrameView(int width, int height) {
    glViewport(0, 0, width, height);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    const GLfloat diffuse[4] = {1, 1, 1, 1};
    const GLfloat position[4] = {0, 0, 1, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    const GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, white);
    glColor4f(1, 1, 1, 1);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(width) / double(height), double(0.1f), 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(0, 0, 1.5, 0, 0, 0.5, 0, 1, 0);
    glRotatef(30, 1, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

TEST_F(ShippedModelGl, FirstViewShowsSixTexturedCrosses) {
    const int w = ctx.width(), h = ctx.height();
    firstFrameView(w, h);
    model->draw();
    glFinish();
    const std::vector<unsigned char> picture = ctx.readPixels(0, 0, w, h);
    // Beside the other outputs of the tests, not in the source folder.
    EXPECT_TRUE(writePng(previous + "/model_shipped_view.png", w, h, picture));

    // Every cross's centre box, front face: lit, inside the window, and for the five textured
    // crosses not one flat colour.
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double centres[6][2] = {{-0.3, 0.15},  {0, 0.15},  {0.3, 0.15},
                                  {-0.3, -0.15}, {0, -0.15}, {0.3, -0.15}};
    int varied = 0;
    for (const auto& centre : centres) {
        GLdouble x, y, z;
        ASSERT_TRUE(gluProject(centre[0], centre[1], 0.03, modelview, projection, viewport, &x, &y, &z));
        ASSERT_TRUE(x > 10 && x < w - 10 && y > 10 && y < h - 10);
        int lo = 255 * 3, hi = 0;
        for (int dy = -4; dy <= 4; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                const std::size_t at = (std::size_t(int(y) + dy) * w + std::size_t(int(x) + dx)) * 3;
                const int sum = picture[at] + picture[at + 1] + picture[at + 2];
                lo = std::min(lo, sum);
                hi = std::max(hi, sum);
            }
        EXPECT_GT(lo, 60) << "cross at " << centre[0] << "," << centre[1] << " is drawn and lit";
        if (hi - lo > 30) ++varied;
    }
    EXPECT_EQ(varied, 5) << "five crosses textured, one plain";
}

} // namespace
