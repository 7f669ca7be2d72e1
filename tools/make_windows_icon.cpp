// Writes the program's Windows icon (resource 103): the picture of platform/app_icon.cpp as two
// 32 x 32 images, 16 colours and 256 colours, each with its transparency mask, in one .ico file.
//   make_windows_icon platform/corvelle.ico
#include "platform/app_icon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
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
        auto& box = boxes[chosen];
        std::sort(pixels.begin() + box.first, pixels.begin() + box.second, [&](const Rgb& a, const Rgb& b) {
            return channel(a, chosenChannel) < channel(b, chosenChannel);
        });
        const std::size_t middle = (box.first + box.second) / 2;
        boxes.push_back({middle, box.second});
        box.second = middle;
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

// One icon image: a 40-byte bitmap header of twice the height (colours, then mask), the colour
// table, the colour rows and the mask rows, both bottom row first and padded to 4 bytes.
std::vector<std::uint8_t> iconImage(const std::uint32_t* argb, int bits) {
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
    const int maskRow = (Side / 8 + 3) / 4 * 4;
    std::vector<std::uint8_t> out;
    u32(out, 40);
    u32(out, Side);
    u32(out, Side * 2);
    u16(out, 1);
    u16(out, static_cast<unsigned>(bits));
    u32(out, 0); // no compression
    u32(out, static_cast<std::uint32_t>((colourRow + maskRow) * Side));
    u32(out, 0);
    u32(out, 0);
    u32(out, static_cast<std::uint32_t>(1u << bits));
    u32(out, 0);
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
    for (int y = Side - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < Side; ++x)
            if (!opaque[y * Side + x])
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); // 1: see-through
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_windows_icon OUTPUT.ico\n");
        return 2;
    }
    std::uint32_t argb[Side * Side];
    if (!drawAppIcon(AppIconId, argb)) return 1;
    const int depths[] = {4, 8};
    std::vector<std::vector<std::uint8_t>> images;
    for (int bits : depths) images.push_back(iconImage(argb, bits));

    std::vector<std::uint8_t> file;
    u16(file, 0);
    u16(file, 1); // an icon
    u16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        u8(file, Side);
        u8(file, Side);
        u8(file, depths[i] == 4 ? 16 : 0); // colour count; 0 for 256 or more
        u8(file, 0);
        u16(file, 1);
        u16(file, static_cast<unsigned>(depths[i]));
        u32(file, static_cast<std::uint32_t>(images[i].size()));
        u32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_windows_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
