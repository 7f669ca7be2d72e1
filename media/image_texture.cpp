// PLACEHOLDER until the image loader lands: the interface only.
#include "media/image_texture.h"
#include "media/rgb_image.h"
RgbImage::~RgbImage() { delete[] pixels; }
RgbImage* loadRgbImage(const char*) { return nullptr; }
int loadClampedTexture(const char*, GLuint&) { return 0; }
int loadMipmappedTexture(const char*, GLuint&) { return 0; }
