// GLU's rescale and halving on small pictures whose answers are worked out by hand (the GL test
// compares every level with GLU itself).
#include "render/mipmap_levels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(MipmapLevels, NearestPowerOfTwoRoundsAtOneAndAHalf) {
    const int cases[][2] = {{0, 0},   {1, 1},     {2, 2},     {3, 4},     {4, 4},
                            {5, 4},   {6, 8},     {7, 8},     {11, 8},    {12, 16},
                            {60, 64}, {100, 128}, {180, 128}, {192, 256}, {1025, 1024}};
    for (const auto& c : cases) EXPECT_EQ(nearestPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(MipmapLevels, HalvingAveragesBlocksHalfUpAndPairsDown) {
    struct Case {
        int width, height;
        Bytes in, out;
    };
    const Case cases[] = {
        // 2 x 2 blocks: the sum plus 2, divided by 4 (1, 1.75 and 254.75 become 1, 2 and 255).
        {2, 2, {0, 1, 255, 1, 2, 255, 1, 1, 255, 2, 3, 254}, {1, 2, 255}},
        // One row, one column: pairs, rounded down (10.5 becomes 10).
        {4, 1, {10, 200, 0, 11, 255, 1, 1, 2, 3, 4, 5, 6}, {10, 227, 0, 2, 3, 4}},
        {1, 2, {7, 0, 100, 8, 255, 101}, {7, 127, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Bytes out(c.out.size(), 77);
        halveRgb(c.in.data(), c.width, c.height, out.data());
        EXPECT_EQ(out, c.out);
    }
}

TEST(MipmapLevels, RescalingIsGlusBoxFilterWithItsLastRowLeftBlack) {
    struct Case {
        int width, height, outWidth, outHeight;
        Bytes in, out;
    };
    const Case cases[] = {
        // One pixel stretched over four: each weight times the pixel, over the area.
        {1, 1, 2, 2, {200, 100, 7}, {200, 100, 7, 200, 100, 7, 200, 100, 7, 200, 100, 7}},
        // Three pixels over four in x: 0.75 of the first; 0.25 of it and 0.5 of the second, over
        // 0.75; ... A height that stays the same ends its last row in a box of no height, which
        // GLU fills with black.
        {3,
         2,
         4,
         2,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180},
         {10, 20, 30, 30, 40, 50, 50, 60, 70, 70, 80, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 1, 4, 1, {30, 60, 90, 120, 150, 180, 210, 240, 255}, Bytes(12, 0)},
        // Twice the size on both sides: the 2 x 2 halving.
        {2, 2, 1, 1, {0, 1, 255, 1, 2, 255, 1, 1, 255, 2, 3, 254}, {1, 2, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << " to " << c.outWidth << " x " << c.outHeight);
        Bytes out(c.out.size(), 77);
        scaleRgb(c.in.data(), c.width, c.height, out.data(), c.outWidth, c.outHeight);
        EXPECT_EQ(out, c.out);
    }
}

} // namespace
