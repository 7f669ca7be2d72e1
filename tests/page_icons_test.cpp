// The committed icons of the page, web/icons/corvelle-<size>.png (its favicon and its web app
// manifest's, which the web build cannot draw itself): each is the window icon's picture at its
// size, pixel for pixel.
#include "platform/app_icon.h"
#include "tests/support/rgba_png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sizes web/manifest.webmanifest and web/index.html name.
const int PageIconSizes[] = {32, 192, 512};

TEST(PageIcons, EachIsTheWindowIconsPictureAtItsSize) {
    for (int side : PageIconSizes) {
        const std::string path =
            std::string(CORVELLE_PAGE_ICONS) + "/corvelle-" + std::to_string(side) + ".png";
        SCOPED_TRACE(path);
        std::vector<std::uint32_t> wanted(static_cast<std::size_t>(side) * side);
        drawAppIconPicture(side, wanted.data());
        const std::vector<std::uint32_t> shown = rgbaPngPixels(fileBytes(path), side);
        ASSERT_FALSE(shown.empty()) << "not an RGBA PNG of " << side << " pixels";
        EXPECT_TRUE(shown == wanted)
            << "out of date: cmake -DCORVELLE_TOOLS=ON, then build the target page_icons";
    }
}

} // namespace
