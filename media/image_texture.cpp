#include "media/image_texture.h"

#include "media/dib_loader.h"
#include "media/rgb_image.h"
#include "platform/files/files.h"
#include "platform/quit_signals.h"

#include "render/clamped_texture.h"
#include "render/gl_profile.h"
#include "render/mipmap_texture.h"
#include "render/unpack_alignment.h"

namespace {

// Whether the driver can hold the picture as one texture level as it stands. Beyond its largest
// side glTexImage2D would only raise an error and leave an empty texture. Without a limit to
// read (no current context) nothing is refused.
bool fitsOneTexture(const RgbImage& image) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest <= 0 || (image.width <= largest && image.height <= largest);
}

} // namespace

DibDecoded loadRgbImage(const char* fileName) {
    // Whether the file is there and may be read at all, found out without waiting on a named pipe.
    if (!fileName || !platform::canOpenForReading(fileName)) return {nullptr, DibFailure::None};
    DibDecoded decoded = loadDib(fileName);
    // A quit signal during the read or the decoding: no texture is built (the mipmaps of a large
    // picture take long), and no box tells of it.
    if (platform::quitSignalled()) return {nullptr, DibFailure::None};
    return decoded;
}

ImageLoad loadClampedTexture(const char* fileName, GLuint& texture) {
    const DibDecoded decoded = loadRgbImage(fileName);
    if (!decoded.image) return ImageLoad{false, decoded.failure};
    const RgbImage* image = decoded.image.get();
    // Not rescaled, so a picture too large for the driver cannot be used at all.
    if (!fitsOneTexture(*image)) return ImageLoad{false, DibFailure::None};
    texture = newClampedTexture();
    {
        const UnpackAlignment tight(1); // decoded rows are tightly packed
        glTexImage2D(GL_TEXTURE_2D, 0, glprofile::FontInternalFormat, image->width, image->height, 0, GL_RGB,
                     GL_UNSIGNED_BYTE, image->pixels.get());
    }
    return ImageLoad{true, DibFailure::None};
}

ImageLoad loadMipmappedTexture(const char* fileName, GLuint& texture) {
    const DibDecoded decoded = loadRgbImage(fileName);
    if (!decoded.image) return ImageLoad{false, decoded.failure};
    const RgbImage* image = decoded.image.get();
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // Sides that are not powers of two are rescaled as GLU rescales them. A level that finds no
    // memory leaves the texture incomplete, so the layer draws untextured; the result is not
    // needed.
    buildMipmaps(glprofile::MipmapInternalFormat, image->width, image->height, image->pixels.get());
    return ImageLoad{true, DibFailure::None};
}
