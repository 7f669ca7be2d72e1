#include "bench/bench_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Bounds that keep a run meaningful and its numbers in range; the texture must be a square the
// frame can copy (a power of two up to 512), the window a size the desktop can make.
constexpr int MaxSide = 16384;
constexpr int MaxFrames = 1000000;
constexpr int MaxLayers = 100000;

const char* const BlurNames[] = {"radial", "vertical", "horizontal"};

void fail(char* error, std::size_t errorSize, const char* format, const char* what) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, format, what);
}

// A whole decimal number in [low, high], nothing after it.
bool parseInt(const char* text, int low, int high, int& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseSize(const char* text, int& width, int& height) {
    if (!text) return false;
    const char* x = std::strchr(text, 'x');
    if (!x || x == text) return false;
    char widthText[16] = {};
    const std::size_t length = static_cast<std::size_t>(x - text);
    if (length >= sizeof widthText) return false;
    std::memcpy(widthText, text, length);
    return parseInt(widthText, 1, MaxSide, width) && parseInt(x + 1, 1, MaxSide, height);
}

// "10" or "1,2,5,10": every count from 0 to MaxLayers.
bool parseLayerList(const char* text, std::vector<int>& out) {
    out.clear();
    if (!text || !*text) return false;
    char item[16];
    const char* start = text;
    for (;;) {
        const char* comma = std::strchr(start, ',');
        const std::size_t length = comma ? static_cast<std::size_t>(comma - start) : std::strlen(start);
        if (length == 0 || length >= sizeof item) return false;
        std::memcpy(item, start, length);
        item[length] = '\0';
        int count = 0;
        if (!parseInt(item, 0, MaxLayers, count)) return false;
        out.push_back(count);
        if (!comma) return true;
        start = comma + 1;
    }
}

bool isTextureSize(int size) {
    return size >= 1 && size <= 512 && (size & (size - 1)) == 0;
}

bool parseBlur(const char* text, int& mode) {
    if (!text) return false;
    for (int i = 0; i < static_cast<int>(sizeof BlurNames / sizeof BlurNames[0]); ++i)
        if (std::strcmp(text, BlurNames[i]) == 0) {
            mode = i;
            return true;
        }
    return false;
}

} // namespace

const char* blurModeName(int mode) {
    if (mode < 0 || mode >= static_cast<int>(sizeof BlurNames / sizeof BlurNames[0])) return "none";
    return BlurNames[mode];
}

const char* benchUsage() {
    return "usage: corvelle-bench [options]\n"
           "  --size WxH        window and Settings size (800x600)\n"
           "  --frames N        measured frames per side and round (30)\n"
           "  --warmup N        unmeasured frames per side before each run (3)\n"
           "  --rounds N        rounds; program and ideal alternate, ABBA (2)\n"
           "  --mode default|fill   start-up settings, or fill-rate mode (F held)\n"
           "  --layers N[,N...] layer count (keypad +/- state); one run per count\n"
           "  --texture N       copy square and blur texture side: 1, 2, 4 ... 512\n"
           "  --blur radial|vertical|horizontal\n"
           "  --finish          end each frame with glFinish instead of the buffer swap\n"
           "  --ideal-text      the ideal also draws the status rows' glyphs, as the program does\n"
           "  --offscreen       SDL's offscreen driver instead of the X display\n"
           "  --data DIR        the folder that holds data/ (.)\n"
           "  --json            one JSON object on standard output\n";
}

ParseOutcome parseBenchOptions(int argc, const char* const* argv, BenchOptions& options, char* error,
                               std::size_t errorSize) {
    bool layersGiven = false;
    for (int i = 0; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool takesValue = true;
        bool ok = true;
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            return ParseOutcome::Help;
        } else if (std::strcmp(option, "--json") == 0) {
            options.json = true;
            takesValue = false;
        } else if (std::strcmp(option, "--offscreen") == 0) {
            options.offscreen = true;
            takesValue = false;
        } else if (std::strcmp(option, "--finish") == 0) {
            options.frameEnd = FrameEnd::Finish;
            takesValue = false;
        } else if (std::strcmp(option, "--ideal-text") == 0) {
            options.idealText = true;
            takesValue = false;
        } else if (std::strcmp(option, "--size") == 0) {
            ok = parseSize(value, options.width, options.height);
        } else if (std::strcmp(option, "--frames") == 0) {
            ok = parseInt(value, 1, MaxFrames, options.frames);
        } else if (std::strcmp(option, "--warmup") == 0) {
            ok = parseInt(value, 0, MaxFrames, options.warmup);
        } else if (std::strcmp(option, "--rounds") == 0) {
            ok = parseInt(value, 1, 1000, options.rounds);
        } else if (std::strcmp(option, "--mode") == 0) {
            ok = value && (std::strcmp(value, "default") == 0 || std::strcmp(value, "fill") == 0);
            if (ok) options.mode = std::strcmp(value, "fill") == 0 ? BenchMode::Fill : BenchMode::Default;
        } else if (std::strcmp(option, "--layers") == 0) {
            ok = parseLayerList(value, options.layers);
            layersGiven = ok;
        } else if (std::strcmp(option, "--texture") == 0) {
            ok = parseInt(value, 1, 512, options.textureSize) && isTextureSize(options.textureSize);
        } else if (std::strcmp(option, "--blur") == 0) {
            ok = parseBlur(value, options.blurMode);
        } else if (std::strcmp(option, "--data") == 0) {
            ok = value && *value;
            if (ok) options.dataDir = value;
        } else {
            fail(error, errorSize, "unknown option '%s'", option);
            return ParseOutcome::Error;
        }
        if (!ok) {
            fail(error, errorSize, value ? "bad value for %s" : "%s needs a value", option);
            return ParseOutcome::Error;
        }
        if (takesValue) ++i;
    }
    // F sets the layer count in every frame, so a count of one's own cannot hold in fill mode.
    if (layersGiven && options.mode == BenchMode::Fill) {
        fail(error, errorSize, "%s", "--layers cannot be combined with --mode fill (F fixes the count)");
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}
