// The screenshot file's rows from the pixels read back: top row first, RGB without padding, the
// part of the picture outside the client area left as it was.
#include "effect/screenshot_rows.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

struct RowsCase {
    const char* name;
    int width, height;
    VisiblePart part;
};

// 801 pixels: a file row of 2403 bytes and a read row of 3204, neither a multiple of 8.
const RowsCase RowsCases[] = {
    {"WholePicture", 801, 3, {0, 3, 801}},
    {"BottomRowsAndRightColumnsCut", 801, 4, {2, 2, 500}},
    {"NothingVisible", 5, 2, {0, 0, 0}},
};

class VisibleRows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(VisibleRows, GoTopRowFirstAsRgb) {
    const RowsCase& c = GetParam();
    const std::size_t readRow = static_cast<std::size_t>(c.part.columns) * 4;
    std::vector<unsigned char> rgba(readRow * c.part.rows);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7 + i / readRow);

    const std::size_t fileRow = static_cast<std::size_t>(c.width) * 3;
    std::vector<unsigned char> rgb(fileRow * c.height, 0xAA);
    visibleRowsToFile(rgba.data(), c.part, c.width, c.height, rgb.data());

    for (int fileY = 0; fileY < c.height; ++fileY) {
        const int pictureRow = c.height - 1 - fileY; // 0: the bottom row
        const int readY = pictureRow - c.part.firstRow;
        for (int x = 0; x < c.width; ++x) {
            const bool visible = readY >= 0 && readY < c.part.rows && x < c.part.columns;
            for (int k = 0; k < 3; ++k) {
                const unsigned char want = visible ? rgba[static_cast<std::size_t>(readY) * readRow +
                                                          static_cast<std::size_t>(x) * 4 + k]
                                                   : 0xAA;
                ASSERT_EQ(
                    rgb[static_cast<std::size_t>(fileY) * fileRow + static_cast<std::size_t>(x) * 3 + k],
                    want)
                    << "file row " << fileY << ", pixel " << x << ", channel " << k;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, VisibleRows, ::testing::ValuesIn(RowsCases),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.name; });

} // namespace
