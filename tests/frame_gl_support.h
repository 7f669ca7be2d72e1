// Read-back helpers for the frame tests: the back buffer and the blur texture as RGB bytes, and
// simple measures over them that hold whatever the model's exact artwork is.
#pragma once

#include <GL/gl.h>

#include <cstdlib>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // bottom row first, tightly packed

    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline Image readBackBuffer(int width, int height) {
    Image image{width, height, std::vector<unsigned char>(static_cast<size_t>(width) * height * 3)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

inline Image readTexture(GLuint texture) {
    Image image;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &image.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &image.height);
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, image.rgb.data());
    return image;
}

// Rows below the status text (the top eighth of the screen holds its three rows).
inline int rowsBelowText(const Image& image) {
    return image.height * 7 / 8;
}

inline int litPixels(const Image& image, int rows, int threshold = 8) {
    int count = 0;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            if (p[0] > threshold || p[1] > threshold || p[2] > threshold) ++count;
        }
    return count;
}

struct ChannelSums {
    double red = 0, green = 0, blue = 0;
};

inline ChannelSums channelSums(const Image& image, int rows) {
    ChannelSums sums;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.at(x, y);
            sums.red += p[0];
            sums.green += p[1];
            sums.blue += p[2];
        }
    return sums;
}

inline long difference(const Image& a, const Image& b) {
    long sum = 0;
    for (size_t i = 0; i < a.rgb.size() && i < b.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
    return sum;
}
