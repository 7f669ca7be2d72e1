// The loader benchmarks' inputs, checked against each other: every generated BMP decodes to the
// same pixels with our decoder, SDL's and (where it reads the format) stb_image's; the generated
// DXF model reads back with every face on its layer.
#include "bench/bmp_fixtures.h"
#include "bench/dxf_fixture.h"
#include "media/dib_decoder.h"
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/sdl/sdl_bmp_reference.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct PictureCase {
    const char* name;
    BmpKind kind;
    int width;
    int height;
};

class BmpFixtures : public ::testing::TestWithParam<PictureCase> {};

// Our rows are bottom row first, SDL's and stb_image's top row first.
std::vector<unsigned char> flipRows(const unsigned char* pixels, int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> out(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                    pixels + row * static_cast<std::size_t>(height - 1 - y), row);
    return out;
}

TEST_P(BmpFixtures, EveryDecoderGivesTheSamePixels) {
    const PictureCase& c = GetParam();
    const std::vector<unsigned char> file = makeBmp(c.kind, c.width, c.height);

    const DibDecoded ours = decodeDib(file.data(), file.size());
    ASSERT_NE(ours.image, nullptr);
    ASSERT_EQ(ours.image->width, c.width);
    ASSERT_EQ(ours.image->height, c.height);
    const std::vector<unsigned char> oursTopFirst = flipRows(ours.image->pixels.get(), c.width, c.height);

    int width = 0, height = 0;
    std::vector<unsigned char> sdl;
    ASSERT_TRUE(sdlDecodeBmp(file.data(), file.size(), width, height, &sdl));
    ASSERT_EQ(width, c.width);
    ASSERT_EQ(height, c.height);
    EXPECT_TRUE(sdl == oursTopFirst) << "SDL and our decoder differ";

    int channels = 0;
    stbi_uc* stb =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 3);
    if (c.kind == BmpKind::Rle8) {
        EXPECT_EQ(stb, nullptr) << "stb_image has learnt run-length BMPs: compare it in the benchmark too";
    } else {
        ASSERT_NE(stb, nullptr);
        EXPECT_TRUE(std::memcmp(stb, oursTopFirst.data(), oursTopFirst.size()) == 0)
            << "stb_image and our decoder differ";
    }
    stbi_image_free(stb);
}

// Odd widths exercise the row padding of the uncompressed forms and the literal-run padding of RLE8.
INSTANTIATE_TEST_SUITE_P(Table, BmpFixtures,
                         ::testing::Values(PictureCase{"Rgb24", BmpKind::Rgb24, 64, 48},
                                           PictureCase{"Rgb24OddWidth", BmpKind::Rgb24, 37, 5},
                                           PictureCase{"Palette8", BmpKind::Palette8, 64, 48},
                                           PictureCase{"Palette8OddWidth", BmpKind::Palette8, 33, 7},
                                           PictureCase{"Rle8", BmpKind::Rle8, 256, 64},
                                           PictureCase{"Rle8OddWidth", BmpKind::Rle8, 41, 9},
                                           PictureCase{"OnePixel", BmpKind::Rle8, 1, 1}),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BmpFixtures, Rle8IsCompressedAndDeterministic) {
    const std::vector<unsigned char> rle = makeBmp(BmpKind::Rle8, 512, 512);
    EXPECT_LT(rle.size(), 512u * 512u / 2);
    EXPECT_EQ(rle, makeBmp(BmpKind::Rle8, 512, 512));
    EXPECT_NE(rle, makeBmp(BmpKind::Rle8, 512, 512, 2));
}

TEST(DxfFixture, EveryFaceReadsBackOnItsLayer) {
    constexpr std::size_t Faces = 1000;
    const std::string text = makeDxf(Faces);
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    const FaceModel model(stream);
    EXPECT_FALSE(model.failed());
    std::size_t total = 0;
    for (int slot = 0; slot < DxfFixtureLayers; ++slot) {
        const FaceLayer& layer = model.layers[slot];
        EXPECT_EQ(std::string(layer.name), "kriz." + std::to_string(slot + 1));
        EXPECT_FALSE(layer.textured); // no .bmp extension: no texture, no GL
        total += layer.faceCount;
    }
    EXPECT_EQ(total, Faces);
    EXPECT_EQ(model.layers[DxfFixtureLayers].faceCount, 0u);
    // The first face: a quad at (-10, -10, -10) tilted up towards +y, so its normal leans to -y.
    const Face& first = model.layers[0].faces[0];
    EXPECT_FLOAT_EQ(first.corners[0][0], -10.0f);
    EXPECT_FLOAT_EQ(first.corners[1][0], -9.85f);
    EXPECT_FLOAT_EQ(first.corners[2][2], -9.95f);
    EXPECT_LT(first.normal[1], 0.0f);
    EXPECT_GT(first.normal[2], 0.0f);
}

} // namespace
