// BMP files made in memory for the loader benchmarks and their cross-checks: a 24-bit picture,
// an 8-bit palette picture and the same kind of picture run-length encoded (RLE8). All have the
// 14-byte "BM" file header and the 40-byte info header, rows bottom-up.
#pragma once

#include <cstdint>
#include <vector>

enum class BmpKind { Rgb24, Palette8, Rle8 };

// A deterministic picture of width x height (both at least 1): smooth gradients with noise,
// and for RLE8 a mix of repeated runs and literal stretches, as a paint program would write.
std::vector<unsigned char> makeBmp(BmpKind kind, int width, int height, std::uint32_t seed = 1);

const char* bmpKindName(BmpKind kind);
