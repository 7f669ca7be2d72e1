// Whole frames in client areas of other sizes than the Settings': the picture keeps the Settings
// size with its top row on the client's top row, so the status rows stay in view and a lower
// client area cuts the bottom of the picture; the screenshot is the picture at the Settings size,
// the part inside the client as the client shows it and black for the rest.
#include "effect/effect_state.h"
#include "effect/frame_layout.h"
#include "effect/scene.h"
#include "tests/frame_gl_support.h"
#include "tests/scene_gl_fixture.h"
#include "tests/support/fixed_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int W = 800; // the Settings size
constexpr int H = 600;
constexpr int StatusRowsHeight = 48; // three rows of 16 text-space units, 1:1 at 800 x 600

struct Client {
    int width, height;
};

// A frame in a window of `client` size: the state of the Settings-sized run, the shipped data,
// the status rows printed with fixed values.
class FrameIn {
  public:
    explicit FrameIn(Client client) : window(client.width, client.height), inputs(W, H) {
        if (!window.ok() || !folder.ok() || !folder.linkData(CORVELLE_DATA_DIR) || !sceneDataPresent())
            return;
        inputs.effectState.speedY = 0.0f;
        scene = inputs.makeScene(window, FixedTextDrawers);
    }
    bool ok() const { return scene && scene->complete(); }
    KeyTable& keys() { return inputs.keyTable; }
    EffectState& effect() { return inputs.effectState; }
    // Two frames (the first copy pass draws with GL's default material), with a tap of `tap`
    // (when given) before the second; the back buffer after the second, bottom row first.
    Image draw(Client client, int tap = 0) {
        EXPECT_TRUE(drawFixedFrame(*scene, keys(), inputs.settings));
        if (tap) {
            keys().keyDown(tap);
            keys().keyUp(tap);
        }
        EXPECT_TRUE(drawFixedFrame(*scene, keys(), inputs.settings));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return readBackBuffer(client.width, client.height);
    }

  private:
    RenderWindow window;
    WorkingFolder folder;
    SceneInputs inputs;

  public:
    std::unique_ptr<Scene> scene;
};

std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// `rows` rows of `width` pixels from `top` rows below the image's top edge down, top row first.
std::vector<unsigned char> topRows(const Image& image, int top, int rows, int width) {
    std::vector<unsigned char> out;
    for (int y = image.height - 1 - top; y > image.height - 1 - top - rows; --y)
        out.insert(out.end(), image.at(0, y), image.at(0, y) + width * 3);
    return out;
}

std::vector<unsigned char> fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Client Clients[] = {
    {800, 543}, // the Windows desktop's window on a screen of the Settings size
    {800, 500}, {800, 700}, {700, 600}, {1000, 450},
};

class ClientSizes : public ::testing::TestWithParam<Client> {};

TEST_P(ClientSizes, TheStatusRowsStayAtTheTopOfTheClientArea) {
    const Client client = GetParam();
    // The status rows over a black picture (no model pass, no layers) in a client of the
    // Settings' size, then in this one.
    std::vector<unsigned char> expected;
    {
        FrameIn full({W, H});
        ASSERT_TRUE(full.ok());
        full.keys().keyDown('K');
        full.effect().layerCount = 0;
        expected = topRows(full.draw({W, H}), 0, StatusRowsHeight, 700);
    }
    FrameIn frame(client);
    ASSERT_TRUE(frame.ok());
    frame.keys().keyDown('K');
    frame.effect().layerCount = 0;
    const Image shown = frame.draw(client);
    const std::array<GLint, 4> wanted = {0, client.height - H, W, H};
    EXPECT_EQ(viewport(), wanted) << "the picture's viewport hangs from the client's top edge";
    EXPECT_TRUE(topRows(shown, 0, StatusRowsHeight, 700) == expected) << "the status rows are not at the top";
}

TEST_P(ClientSizes, TheScreenshotIsThePictureAsTheClientShowsItAndBlackBeyond) {
    const Client client = GetParam();
    FrameIn frame(client);
    ASSERT_TRUE(frame.ok());
    const Image shown = frame.draw(client, 'S');
    ASSERT_GT(litPixels(shown, shown.height), client.width * client.height / 50)
        << "the model should be in view";
    const std::vector<unsigned char> file = fileBytes("screen00.raw");
    ASSERT_EQ(file.size(), static_cast<std::size_t>(W) * H * 3);
    const int rows = client.height < H ? client.height : H;
    const int columns = client.width < W ? client.width : W;
    // The picture's top row is the client's: a taller client has its black band below.
    const std::vector<unsigned char> visible = topRows(shown, 0, rows, columns);
    for (int y = 0; y < H; ++y) {
        SCOPED_TRACE(y);
        const unsigned char* fileRow = &file[static_cast<std::size_t>(y) * W * 3];
        if (y < rows &&
            std::memcmp(fileRow, &visible[static_cast<std::size_t>(y) * columns * 3], columns * 3) != 0) {
            ADD_FAILURE() << "file row " << y << " is not the client's row " << y;
            break;
        }
        const int blackFrom = y < rows ? columns : 0;
        bool black = true;
        for (int x = blackFrom * 3; x < W * 3; ++x) black = black && fileRow[x] == 0;
        if (!black) {
            ADD_FAILURE() << "file row " << y << " is not black from column " << blackFrom;
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientSizes, ::testing::ValuesIn(Clients),
                         [](const ::testing::TestParamInfo<Client>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
