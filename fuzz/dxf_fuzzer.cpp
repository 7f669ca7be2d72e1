// Fuzzes the DXF reader on bytes in memory. No GL and no display: the window-system layer is the
// recording fake, and textures never load (the texture source below refuses every one), so no
// texture is ever released either. Besides memory errors it checks what every reading must leave
// behind.
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake/fake_platform.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

ImageLoad refuseTexture(const char* fileName, GLuint&) {
    // Only names with the extension bmp get here, always under data/, never above it.
    if (std::strncmp(fileName, "data/", 5) != 0 || std::strstr(fileName, "/../")) std::abort();
    return ImageLoad{false, DibFailure::None};
}

void releaseNothing(GLuint) {
    std::abort();
}

const TextureSource refusedTextures = {refuseTexture, releaseNothing};

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::fake::reset();
    TextStream stream(data, size);
    {
        const FaceModel model(stream, refusedTextures);
        check(stream.closeCount() == 1);
        // The reader says what failed and shows nothing; an open stream always opens.
        check(platform::fake::boxes.empty());
        check(model.readerFailure() != ReaderFailure::CannotOpen);
        for (const TextureFailure& texture : model.textureFailures())
            check(texture.fileName.compare(0, 5, "data/") == 0 && texture.decoder == DibFailure::None);
        for (const FaceLayer& layer : model.layers) {
            check(layer.faceCount == layer.faces.size());
            check(std::memchr(layer.name, '\0', sizeof layer.name) != nullptr);
            check(layer.texture == 0);
            for (const Face& face : layer.faces) {
                const double length = double(face.normal[0]) * face.normal[0] +
                                      double(face.normal[1]) * face.normal[1] +
                                      double(face.normal[2]) * face.normal[2];
                check(length == 0.0 || std::fabs(length - 1.0) < 1e-4);
            }
        }
    }
    return 0;
}
