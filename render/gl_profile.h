// The GL the program draws with: OpenGL 1.1 on the desktops, WebGL through emscripten's legacy
// GL emulation in the page, where the web build defines CORVELLE_WEB. The program draws the same
// way on both (client-side arrays, matrices and mipmaps of its own, RGBA read-back); these are the
// only places where the page must ask for something else, because WebGL refuses what OpenGL 1.1
// takes.
#pragma once

#include <GL/gl.h>

namespace glprofile {

#ifdef CORVELLE_WEB
// WebGL has no texture borders, so no border colour to blend with: edge texels are stretched
// instead.
constexpr GLint ClampedWrap = GL_CLAMP_TO_EDGE;
// WebGL 1 takes only an unsized internal format, equal to the format of the data given.
constexpr GLint FontInternalFormat = GL_RGB;
constexpr GLint MipmapInternalFormat = GL_RGB;
constexpr GLint BlurInternalFormat = GL_RGB;
constexpr GLenum BlurDataFormat = GL_RGB;
// WebGL always interpolates in perspective and has no hint to ask for it.
constexpr bool PerspectiveCorrectionHint = false;
// WebGL has no proxy textures: a mipmapped texture's level-0 size is limited by
// GL_MAX_TEXTURE_SIZE alone.
constexpr bool ProxyTextures = false;
#else
constexpr GLint ClampedWrap = GL_CLAMP;
// OpenGL 1.0's numeric form: three components.
constexpr GLint FontInternalFormat = 3;
constexpr GLint MipmapInternalFormat = GL_RGB8;
constexpr GLint BlurInternalFormat = GL_RGB8;
constexpr GLenum BlurDataFormat = GL_RGBA;
constexpr bool PerspectiveCorrectionHint = true;
constexpr bool ProxyTextures = true;
#endif

// GLU's test of a mipmapped texture's size: whether the driver takes one whose level 1 is width x
// height, asked of a proxy texture (render/mipmap_texture.cpp). The page's GL has no proxy
// textures and never asks (ProxyTextures).
inline bool proxyTakesLevelOne(GLint internalFormat, int width, int height) {
#ifdef CORVELLE_WEB
    (void)internalFormat;
    (void)width;
    (void)height;
    return true;
#else
    glTexImage2D(GL_PROXY_TEXTURE_2D, 1, internalFormat, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    GLint proxyWidth = 0;
    glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &proxyWidth);
    return proxyWidth != 0;
#endif
}

} // namespace glprofile
