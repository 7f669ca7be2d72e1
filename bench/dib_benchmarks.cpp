// Our BMP decoder beside stb_image and SDL on the same 2048 x 2048 files in memory: 24-bit, 8-bit
// through a palette, and RLE8. Each decoder produces packed 24-bit pixels and frees them again.
#include "bench/bmp_fixtures.h"
#include "media/dib_decoder.h"
#include "platform/sdl/sdl_bmp_reference.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image.h>

#include <vector>

namespace {

constexpr int Side = 2048;

// All three files are built on the first call, which each benchmark makes before its loop, so
// making them is never timed. The enumerator is the index, so this list must keep the order of
// BmpKind.
const std::vector<unsigned char>& fixture(BmpKind kind) {
    static const std::vector<unsigned char> files[3] = {makeBmp(BmpKind::Rgb24, Side, Side),
                                                        makeBmp(BmpKind::Palette8, Side, Side),
                                                        makeBmp(BmpKind::Rle8, Side, Side)};
    return files[static_cast<int>(kind)];
}

// The rate counts decoded bytes, not file bytes, so a small run-length file compares fairly with a
// large 24-bit one: 2048 * 2048 * 3 = 12,582,912 per iteration. That passes 32 bits at 171
// iterations, hence the 64-bit product. Called after the loop, when the iteration count is final.
void countBytes(benchmark::State& state, BmpKind kind) {
    const double pixels = static_cast<double>(Side) * Side;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pixels * 3));
    state.counters["file_MiB"] = static_cast<double>(fixture(kind).size()) / (1 << 20);
    state.SetLabel(bmpKindName(kind));
}

void ours(benchmark::State& state, BmpKind kind) {
    const std::vector<unsigned char>& file = fixture(kind);
    for (auto _ : state) {
        // Declared inside the loop so that its destructor runs in the timed part, as stb_image's
        // explicit free does below.
        DibDecoded decoded = decodeDib(file.data(), file.size());
        if (!decoded.image) {
            state.SkipWithError("our decoder refused the file");
            // Returning here skips countBytes, so a refused file reports an error and no rate.
            return;
        }
        benchmark::DoNotOptimize(decoded.image->pixels.get());
    }
    countBytes(state, kind);
}

void stb(benchmark::State& state, BmpKind kind) {
    const std::vector<unsigned char>& file = fixture(kind);
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        // The final 3 asks for RGB whatever the file holds, so palette pixels are expanded too;
        // `channels` receives the file's own count.
        stbi_uc* pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 3);
        if (!pixels) {
            // stb_image reads no run-length BMPs.
            state.SkipWithError("stb_image cannot decode this file");
            return;
        }
        benchmark::DoNotOptimize(pixels);
        // Freed in each iteration, or every pass would leak 12 MiB.
        stbi_image_free(pixels);
    }
    countBytes(state, kind);
}

void sdl(benchmark::State& state, BmpKind kind) {
    const std::vector<unsigned char>& file = fixture(kind);
    for (auto _ : state) {
        int width = 0, height = 0;
        if (!sdlDecodeBmp(file.data(), file.size(), width, height)) {
            state.SkipWithError("SDL cannot decode this file");
            return;
        }
        // The call hands back only success and the size, so the width stands in for the pixels
        // here.
        benchmark::DoNotOptimize(width);
    }
    countBytes(state, kind);
}

BENCHMARK_CAPTURE(ours, rgb24, BmpKind::Rgb24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stb, rgb24, BmpKind::Rgb24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl, rgb24, BmpKind::Rgb24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, palette8, BmpKind::Palette8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stb, palette8, BmpKind::Palette8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl, palette8, BmpKind::Palette8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, rle8, BmpKind::Rle8)->Unit(benchmark::kMillisecond);
// Ends in the skip above, so the report shows an error in place of a time.
BENCHMARK_CAPTURE(stb, rle8, BmpKind::Rle8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sdl, rle8, BmpKind::Rle8)->Unit(benchmark::kMillisecond);

} // namespace
