#include "platform/app_icon.h"

#include <cmath>

namespace {

std::uint32_t argb(float a, float r, float g, float b) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::fmin(1.0f, std::fmax(0.0f, v)) * 255.0f + 0.5f);
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

} // namespace

bool drawAppIcon(int id, std::uint32_t* pixels) {
    if (id != AppIconId) return false;
    drawAppIconPicture(AppIconSize, pixels);
    return true;
}

// A white cross on a dark disc, with warm streaks running out from the centre: the effect in
// miniature. Coordinates are in pixels of the 32-pixel icon; the disc's edge is blended over one
// pixel of the size drawn.
void drawAppIconPicture(int size, std::uint32_t* pixels) {
    const float scale = static_cast<float>(size) / AppIconSize;
    const float centre = (AppIconSize - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / scale - 0.5f - centre;
            const float dy = (y + 0.5f) / scale - 0.5f - centre;
            const float radius = std::sqrt(dx * dx + dy * dy);
            const float disc = std::fmin(1.0f, std::fmax(0.0f, (15.5f - radius) * scale));
            float r = 0.05f, g = 0.07f, b = 0.20f;
            const float angle = std::atan2(dy, dx);
            const float streak =
                std::pow(std::fabs(std::cos(angle * 4.0f)), 12.0f) * std::exp(-radius / 14.0f);
            r += 1.0f * streak;
            g += 0.55f * streak;
            b += 0.15f * streak;
            const bool inCross = (std::fabs(dx) < 2.5f && std::fabs(dy) < 9.5f) ||
                                 (std::fabs(dy) < 2.5f && std::fabs(dx) < 9.5f);
            if (inCross) r = g = b = 1.0f;
            pixels[y * size + x] = argb(disc, r, g, b);
        }
    }
}
