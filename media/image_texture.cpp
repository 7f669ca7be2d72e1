#include "media/image_texture.h"

#include "media/dib_loader.h"
#include "media/rgb_image.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <GL/glu.h>

namespace {

const char* const LoadFailedText = "Chyba načítania obrázka.";

void reportLoadFailure(const char* fileName) {
    platform::messageBox(LoadFailedText, fileName ? fileName : "", platform::BoxIcon::Error,
                         platform::BoxButtons::Ok);
}

std::unique_ptr<RgbImage> loadOrReport(const char* fileName) {
    std::unique_ptr<RgbImage> image = loadRgbImage(fileName);
    if (!image) reportLoadFailure(fileName);
    return image;
}

// Whether the driver can hold the picture as one texture level as it stands. Beyond its largest
// side glTexImage2D would only raise an error and leave an empty texture. Without a limit to
// read (no current context) nothing is refused.
bool fitsOneTexture(const RgbImage& image) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest <= 0 || (image.width <= largest && image.height <= largest);
}

// Decoded rows are tightly packed (3 * width bytes); at OpenGL's default alignment of 4 a width
// that is not a multiple of 4 would be read skewed. The caller's alignment comes back afterwards.
class TightUnpacking {
  public:
    TightUnpacking() {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    ~TightUnpacking() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }
    TightUnpacking(const TightUnpacking&) = delete;
    TightUnpacking& operator=(const TightUnpacking&) = delete;

  private:
    GLint saved = 4;
};

} // namespace

std::unique_ptr<RgbImage> loadRgbImage(const char* fileName) {
    // Whether the file is there and may be read at all, found out without waiting on a named pipe.
    if (!fileName || !platform::canOpenForReading(fileName)) return nullptr;
    return loadDib(fileName);
}

int loadClampedTexture(const char* fileName, GLuint& texture) {
    const std::unique_ptr<RgbImage> image = loadOrReport(fileName);
    if (!image) return 0;
    // Not rescaled, so a picture too large for the driver cannot be used at all.
    if (!fitsOneTexture(*image)) {
        reportLoadFailure(fileName);
        return 0;
    }
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    {
        const TightUnpacking unpacking;
        // Internal format 3: three components, in OpenGL 1.0's numeric form.
        glTexImage2D(GL_TEXTURE_2D, 0, 3, image->width, image->height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image->pixels.get());
    }
    return 1;
}

int loadMipmappedTexture(const char* fileName, GLuint& texture) {
    const std::unique_ptr<RgbImage> image = loadOrReport(fileName);
    if (!image) return 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    {
        const TightUnpacking unpacking;
        // GLU rescales sides that are not powers of two; its result code is not needed.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE,
                          image->pixels.get());
    }
    return 1;
}
