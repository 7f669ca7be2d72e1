#include "tools/windows_icon_file.h"

#include "platform/app_icon.h"
#include "tools/png_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct Rgb {
    int r, g, b;
};

constexpr int Side = AppIconSize;

int channel(const Rgb& c, int which) {
    return which == 0 ? c.r : which == 1 ? c.g : c.b;
}

// A palette of `count` colours made for the picture by median cut: the box of pixels with the
// widest spread is split at its median along that channel until there are `count` boxes; each
// box gives its mean colour.
std::vector<Rgb> medianCut(std::vector<Rgb> pixels, int count) {
    std::vector<std::pair<std::size_t, std::size_t>> boxes{{0, pixels.size()}};
    auto spread = [&](const std::pair<std::size_t, std::size_t>& box, int& widest) {
        int best = -1;
        widest = 0;
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (std::size_t i = box.first; i < box.second; ++i) {
                low = std::min(low, channel(pixels[i], c));
                high = std::max(high, channel(pixels[i], c));
            }
            if (high - low > best) best = high - low, widest = c;
        }
        return best;
    };
    while (static_cast<int>(boxes.size()) < count) {
        int chosen = -1, chosenChannel = 0, chosenSpread = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            int widest = 0;
            const int range = boxes[b].second - boxes[b].first > 1 ? spread(boxes[b], widest) : 0;
            if (range > chosenSpread)
                chosenSpread = range, chosen = static_cast<int>(b), chosenChannel = widest;
        }
        if (chosen < 0) break; // every box is one colour
        // The box by value: the push_back below may move the boxes.
        const auto box = boxes[chosen];
        std::sort(pixels.begin() + box.first, pixels.begin() + box.second, [&](const Rgb& a, const Rgb& b) {
            return channel(a, chosenChannel) < channel(b, chosenChannel);
        });
        const std::size_t middle = (box.first + box.second) / 2;
        boxes[chosen].second = middle;
        boxes.push_back({middle, box.second});
    }
    std::vector<Rgb> colours;
    for (const auto& box : boxes) {
        long sum[3] = {0, 0, 0};
        for (std::size_t i = box.first; i < box.second; ++i)
            for (int c = 0; c < 3; ++c) sum[c] += channel(pixels[i], c);
        const long n = static_cast<long>(box.second - box.first);
        if (n > 0) colours.push_back({int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)});
    }
    return colours;
}

int nearest(const std::vector<Rgb>& colours, const Rgb& pixel) {
    int best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int dr = pixel.r - colours[i].r, dg = pixel.g - colours[i].g, db = pixel.b - colours[i].b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
    }
    return best;
}

Rgb rgbOf(std::uint32_t argb) {
    return {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
}

void u8(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
}
void u16(std::vector<std::uint8_t>& out, unsigned v) {
    u8(out, v & 0xFF);
    u8(out, v >> 8 & 0xFF);
}
void u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    u16(out, v & 0xFFFF);
    u16(out, v >> 16);
}

// A bitmap's 40-byte header as an icon image has it: twice the height (colours, then mask).
void iconHeader(std::vector<std::uint8_t>& out, int side, int bits, std::uint32_t imageBytes, int colours) {
    u32(out, 40);
    u32(out, static_cast<std::uint32_t>(side));
    u32(out, static_cast<std::uint32_t>(side * 2));
    u16(out, 1);
    u16(out, static_cast<unsigned>(bits));
    u32(out, 0); // no compression
    u32(out, imageBytes);
    u32(out, 0);
    u32(out, 0);
    u32(out, static_cast<std::uint32_t>(colours));
    u32(out, 0);
}

// The mask rows, bottom row first and padded to 4 bytes: 1 where the picture is see-through
// (alpha below one half), for the desktops that draw without alpha.
void maskRows(std::vector<std::uint8_t>& out, const std::uint32_t* argb, int side) {
    const int maskRow = (side + 31) / 32 * 4;
    for (int y = side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < side; ++x)
            if ((argb[y * side + x] >> 24) < 128) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
}

// The window icon's image in 16 or 256 colours: a colour table made for the picture, the
// colour rows and the mask rows, both bottom row first and padded to 4 bytes.
std::vector<std::uint8_t> paletteImage(const std::uint32_t* argb, int bits) {
    // The mask: opaque where the picture's alpha is at least one half.
    std::vector<bool> opaque(Side * Side);
    std::vector<Rgb> shown;
    for (int i = 0; i < Side * Side; ++i) {
        opaque[i] = (argb[i] >> 24) >= 128;
        if (opaque[i]) shown.push_back(rgbOf(argb[i]));
    }
    const std::vector<Rgb> colours = medianCut(shown, 1 << bits);
    std::vector<int> indices(Side * Side, 0);
    for (int i = 0; i < Side * Side; ++i)
        if (opaque[i]) indices[i] = nearest(colours, rgbOf(argb[i]));
    const int colourRow = (Side * bits / 8 + 3) / 4 * 4;
    const int maskRow = (Side + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    iconHeader(out, Side, bits, static_cast<std::uint32_t>((colourRow + maskRow) * Side), 1 << bits);
    for (int i = 0; i < (1 << bits); ++i) {
        const Rgb c = i < static_cast<int>(colours.size()) ? colours[i] : Rgb{0, 0, 0};
        u8(out, static_cast<unsigned>(c.b));
        u8(out, static_cast<unsigned>(c.g));
        u8(out, static_cast<unsigned>(c.r));
        u8(out, 0);
    }
    for (int y = Side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < Side; ++x) {
            const int index = indices[y * Side + x];
            if (bits == 8)
                row[x] = static_cast<std::uint8_t>(index);
            else
                row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    maskRows(out, argb, Side);
    return out;
}

// A 32-bit image: blue, green, red and alpha (not premultiplied) rows, then the mask; or, at
// PngIconSide, the same picture as a PNG file, top row first.
std::vector<std::uint8_t> alphaImage(int side) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(side) * side);
    drawAppIconPicture(side, argb.data());
    std::vector<std::uint8_t> out;
    if (side >= PngIconSide) {
        std::vector<unsigned char> rgba;
        rgba.reserve(argb.size() * 4);
        for (std::uint32_t pixel : argb)
            for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<unsigned char>(pixel >> shift));
        const std::vector<unsigned char> png = encodePng(side, side, 4, rgba.data());
        out.assign(png.begin(), png.end());
        return out;
    }
    const int maskRow = (side + 31) / 32 * 4;
    iconHeader(out, side, 32, static_cast<std::uint32_t>((side * 4 + maskRow) * side), 0);
    for (int y = side - 1; y >= 0; --y)
        for (int x = 0; x < side; ++x) u32(out, argb[y * side + x]); // little-endian: B G R A
    maskRows(out, argb.data(), side);
    return out;
}

} // namespace

std::vector<std::uint8_t> windowsIconFile() {
    std::uint32_t argb[Side * Side];
    if (!drawAppIcon(AppIconId, argb)) return {};
    std::vector<std::vector<std::uint8_t>> images;
    for (const IconImageSpec& spec : WindowsIconImages) {
        images.push_back(spec.bits == 32 ? alphaImage(spec.size) : paletteImage(argb, spec.bits));
        if (images.back().empty()) return {};
    }

    std::vector<std::uint8_t> file;
    u16(file, 0);
    u16(file, 1); // an icon
    u16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImageSpec& spec = WindowsIconImages[i];
        u8(file, spec.size & 0xFF); // 0 for 256
        u8(file, spec.size & 0xFF);
        u8(file, spec.bits < 8 ? 1u << spec.bits : 0); // colour count; 0 for 256 or more
        u8(file, 0);
        u16(file, 1);
        u16(file, static_cast<unsigned>(spec.bits));
        u32(file, static_cast<std::uint32_t>(images[i].size()));
        u32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
    return file;
}
