// Writes the layer textures of data/6kriz.dxf, procedurally, into the given folder:
//   marble.bmp   64 x 64, 24-bit
//   brick.bmp   128 x 128, 24-bit
//   wood.bmp    100 x 60, 24-bit: sides that are not powers of two, rescaled as GLU rescales them
//   tiles.bmp    64 x 64, 8-bit with a full 256-entry colour table
//   stripes.bmp  64 x 64, 8-bit run-length encoded, 16 colours used
//
// Usage: make_model_textures <output folder>
#include "tools/make_model_bmp.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using bmp::Rgb;

// Rounds to the nearest byte: 254.7 becomes 255.2 and is cut to 255. Values out of range are
// pinned first, because converting them to a byte directly is undefined.
std::uint8_t clampByte(double v) {
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
}

// A `t` above 1 runs past `b`, held only by the byte range; brick() can pass up to about 1.17.
Rgb mix(const Rgb& a, const Rgb& b, double t) {
    return {clampByte(a.r + (b.r - a.r) * t), clampByte(a.g + (b.g - a.g) * t),
            clampByte(a.b + (b.b - a.b) * t)};
}

// Smooth value noise that repeats every `period` cells, so the textures tile.
double lattice(int x, int y, int period) {
    // A negative x leaves a negative remainder, hence the added period: with period 4, -1 becomes
    // 3 and 4 becomes 0.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic wraps by definition, so a lattice point gets the same value on each call
    // without a stored table.
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double noise(double x, double y, int period) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // Eases the fraction so that its slope is zero at both cell edges and no creases show there:
    // 0.25 becomes 0.0625 * 2.5 = 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double top = lattice(ix, iy, period) * (1 - fx) + lattice(ix + 1, iy, period) * fx;
    const double bottom = lattice(ix, iy + 1, period) * (1 - fx) + lattice(ix + 1, iy + 1, period) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Each octave has half the strength and twice the frequency of the one before. As u and v go from
// 0 to 1 they cross exactly one period of every octave, so the sum matches at opposite edges. It
// is not normalised: four octaves can reach 1.875.
double turbulence(double u, double v, int octaves) {
    double sum = 0, scale = 1;
    int period = 4;
    for (int i = 0; i < octaves; ++i) {
        sum += noise(u * period, v * period, period) * scale;
        scale *= 0.5;
        period *= 2;
    }
    return sum;
}

const double Pi = 3.14159265358979323846;

std::vector<Rgb> marble(int w, int h) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            // The phase gains one whole turn across the picture, which keeps the edges matching.
            // The power lifts low values (0.1 becomes 0.4), so the dark veins stay thin.
            const double vein = std::fabs(std::sin((u + v) * 2 * Pi + 5.0 * turbulence(u, v, 4)));
            pixels.push_back(mix({70, 90, 110}, {235, 235, 225}, std::pow(vein, 0.4)));
        }
    return pixels;
}

std::vector<Rgb> brick(int w, int h) {
    std::vector<Rgb> pixels;
    const int rows = 4, bricksPerRow = 2, mortar = 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int rowHeight = h / rows, brickWidth = w / bricksPerRow;
            const int row = y / rowHeight;
            // Odd rows move by half a brick and wrap at the edge. At 128 wide, x = 100 in row 1
            // gives (100 + 32) % 128 = 4, just past the mortar of a new brick.
            const int shifted = (x + (row % 2) * brickWidth / 2) % w;
            const bool joint = y % rowHeight < mortar || shifted % brickWidth < mortar;
            const double grain = turbulence(double(x) / w, double(y) / h, 3) * 0.5;
            // The remainder gives each brick one of three tints, 0, 0.15 or 0.3, on top of the
            // grain.
            const Rgb brickColour =
                mix({150, 40, 25}, {205, 85, 45}, grain + 0.15 * ((row * 7 + shifted / brickWidth) % 3));
            pixels.push_back(joint ? mix({175, 170, 160}, {140, 135, 125}, grain) : brickColour);
        }
    return pixels;
}

std::vector<Rgb> wood(int w, int h) {
    std::vector<Rgb> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            // The rings centre on v = -0.6, outside the picture, so only arcs of them show; the
            // factor 4 squeezes them to half width along u.
            const double r = std::sqrt((u - 0.1) * (u - 0.1) * 4 + (v + 0.6) * (v + 0.6));
            const double ring = 0.5 + 0.5 * std::sin((r * 14 + 1.5 * turbulence(u, v, 3)) * 2 * Pi);
            pixels.push_back(mix({115, 60, 20}, {215, 150, 80}, ring));
        }
    return pixels;
}

// Tiles: two colours of tile in a checker, grout between, each shaded through a ramp of the
// colour table.
void tiles(int w, int h, std::vector<Rgb>& colours, std::vector<std::uint8_t>& indices) {
    // The table is cleared here but `indices` is only appended to, so the caller must pass it
    // empty.
    colours.clear();
    for (int i = 0; i < 100; ++i) colours.push_back(mix({20, 60, 170}, {120, 190, 255}, i / 99.0));
    for (int i = 0; i < 100; ++i) colours.push_back(mix({210, 160, 0}, {255, 235, 110}, i / 99.0));
    for (int i = 0; i < 56; ++i) colours.push_back(mix({60, 60, 60}, {200, 200, 200}, i / 55.0));
    const int tile = 16, grout = 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Falls from 1 at a tile's first corner to 0.0625 at its last, so the ramp offset
            // below stays within 0 to 99. At (2, 2) it is 0.875, giving index 86 in a blue tile
            // and 186 in a yellow one.
            const double shade = 1.0 - (double(x % tile) + double(y % tile)) / (2.0 * tile);
            if (x % tile < grout || y % tile < grout) {
                indices.push_back(std::uint8_t(200 + 20));
            } else {
                const bool blue = ((x / tile) + (y / tile)) % 2 == 0;
                indices.push_back(std::uint8_t((blue ? 0 : 100) + int(shade * 99)));
            }
        }
}

// Diagonal bands in 16 colours: long runs in every row, so the encoding mixes runs and literals.
void stripes(int w, int h, std::vector<Rgb>& colours, std::vector<std::uint8_t>& indices) {
    colours.clear();
    const Rgb bands[4] = {{30, 150, 60}, {240, 240, 240}, {220, 40, 120}, {240, 240, 240}};
    for (int i = 0; i < 16; ++i) colours.push_back(mix(bands[i / 4], {0, 0, 0}, (i % 4) * 0.12));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = ((x + y) / 8) % 4;
            const int shade = (x * 7 + y * 3) % 23 == 0 ? 3 : (y / 16) % 2; // a few specks break the runs
            // Each band owns four neighbouring entries, from plain to darkest. At (10, 20) the
            // band is 3 and the shade 1, so the index is 13.
            indices.push_back(std::uint8_t(band * 4 + shade));
        }
}

bool save(const std::string& folder, const char* name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = folder + "/" + name;
    if (!bmp::save(path.c_str(), bytes)) {
        std::perror(path.c_str());
        return false;
    }
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = save(folder, "marble.bmp", bmp::write24(64, 64, marble(64, 64)));
    // save() stands left of `&&` so that it still runs after an earlier failure.
    ok = save(folder, "brick.bmp", bmp::write24(128, 128, brick(128, 128))) && ok;
    ok = save(folder, "wood.bmp", bmp::write24(100, 60, wood(100, 60))) && ok;
    std::vector<Rgb> colours;
    std::vector<std::uint8_t> indices;
    tiles(64, 64, colours, indices);
    ok = save(folder, "tiles.bmp", bmp::write8(64, 64, colours, indices)) && ok;
    // stripes() appends, so the tile indices must go first.
    indices.clear();
    stripes(64, 64, colours, indices);
    ok = save(folder, "stripes.bmp", bmp::writeRle8(64, 64, colours, indices)) && ok;
    return ok ? 0 : 1;
}
