/*
 * Holds the out-of-line destructor of the decoded picture type.
 */
#include "media/rgb_image.h"

RgbImage::~RgbImage() {
    delete[] pixels;
}
