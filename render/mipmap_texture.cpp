/*
 * Picks a level-0 size that the driver accepts, rescales the picture to it if needed, then halves
 * and uploads until both sides are 1. Two buffers alternate as source and target of each halving,
 * and the caller's pixels are only read. The uploads go to whatever texture is bound, so the
 * caller binds it first.
 */
#include "render/mipmap_texture.h"

#include "render/gl_profile.h"
#include "render/mipmap_levels.h"
#include "render/unpack_alignment.h"

#include <cstddef>
#include <memory>
#include <new>

namespace {

int log2Of(int powerOfTwo) {
    int log = 0;
    while ((1 << log) < powerOfTwo) ++log;
    return log;
}

std::unique_ptr<unsigned char[]> pixelsFor(int width, int height) {
    // Widened before multiplying, so that a large picture doesn't overflow int.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // Null when memory runs out, rather than an exception; buildMipmaps turns that into false.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes]);
}

void upload(GLint internalFormat, int level, int width, int height, const unsigned char* rgb) {
    glTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
}

// Whether level 1 of a width x height level 0, and so the whole chain, fits the driver.
bool fits(GLint internalFormat, int width, int height) {
    // A side of 1 stays 1 instead of becoming 0.
    return glprofile::proxyTakesLevelOne(internalFormat, width > 1 ? width >> 1 : width,
                                         height > 1 ? height >> 1 : height);
}

} // namespace

void mipmapBaseSize(GLint internalFormat, int width, int height, int& baseWidth, int& baseHeight) {
    baseWidth = nearestPowerOfTwo(width);
    baseHeight = nearestPowerOfTwo(height);
    if (glprofile::ProxyTextures) {
        for (;;) {
            if (fits(internalFormat, baseWidth, baseHeight)) return;
            if (baseWidth == 1 && baseHeight == 1) break; // even 1 x 1 refused: as without proxies
            baseWidth = baseWidth > 1 ? baseWidth >> 1 : baseWidth;
            baseHeight = baseHeight > 1 ? baseHeight >> 1 : baseHeight;
        }
        // The loop has shrunk both sides to 1, so the size is worked out afresh before the limit
        // is applied.
        baseWidth = nearestPowerOfTwo(width);
        baseHeight = nearestPowerOfTwo(height);
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (baseWidth > maxSize) baseWidth = maxSize;
    if (baseHeight > maxSize) baseHeight = maxSize;
}

bool buildMipmaps(GLint internalFormat, int width, int height, const unsigned char* rgb) {
    if (width < 1 || height < 1 || !rgb) return false;
    int levelWidth = 0, levelHeight = 0;
    mipmapBaseSize(internalFormat, width, height, levelWidth, levelHeight);
    // The longer side sets the number of levels: 8 x 2 gives top 3, with levels 4 x 1, 2 x 1 and 1
    // x 1 after level 0.
    const int top = log2Of(levelWidth) > log2Of(levelHeight) ? log2Of(levelWidth) : log2Of(levelHeight);
    const UnpackAlignment tight(1);

    // Level 0 is the picture itself when its sides are already the powers of two.
    const unsigned char* level = rgb;
    std::unique_ptr<unsigned char[]> current;
    if (levelWidth != width || levelHeight != height) {
        current = pixelsFor(levelWidth, levelHeight);
        if (!current) return false;
        scaleRgb(rgb, width, height, current.get(), levelWidth, levelHeight);
        level = current.get();
    }
    upload(internalFormat, 0, levelWidth, levelHeight, level);
    if (top == 0) return true;

    // Sized for level 1, the largest picture that a halving writes.
    std::unique_ptr<unsigned char[]> next =
        pixelsFor(levelWidth > 1 ? levelWidth / 2 : 1, levelHeight > 1 ? levelHeight / 2 : 1);
    if (!next) return false;
    // A rescaled level 0 already owns a buffer big enough to reuse; otherwise level 0 is the
    // caller's picture and a second buffer is needed.
    if (!current) {
        current = pixelsFor(levelWidth > 1 ? levelWidth / 2 : 1, levelHeight > 1 ? levelHeight / 2 : 1);
        if (!current) return false;
    }
    for (int index = 1; index <= top; ++index) {
        halveRgb(level, levelWidth, levelHeight, next.get());
        // The level just made becomes the next source, and the older buffer is free to be
        // overwritten.
        current.swap(next);
        level = current.get();
        // Halved only now, because halveRgb takes the size of its input.
        if (levelWidth > 1) levelWidth /= 2;
        if (levelHeight > 1) levelHeight /= 2;
        upload(internalFormat, index, levelWidth, levelHeight, level);
    }
    return true;
}
