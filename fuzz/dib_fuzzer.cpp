// libFuzzer target for the BMP decoder: any bytes must end in a picture or a refusal, never in a
// read past the input, an overflow, a leak or a hang.
#include "media/dib_decoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DibDecoded decoded = decodeDib(data, size);
    if ((decoded.image != nullptr) != (decoded.failure == DibFailure::None)) std::abort();
    if (const RgbImage* image = decoded.image.get()) {
        if (image->width <= 0 || image->height <= 0) std::abort();
        const std::size_t bytes = static_cast<std::size_t>(image->width) * image->height * 3;
        if (bytes > dibMaxOutputBytes) std::abort();
        // Every output byte must lie inside the buffer (the sanitizer checks the last one).
        volatile unsigned char last = image->pixels[bytes - 1];
        (void)last;
    }
    return 0;
}
