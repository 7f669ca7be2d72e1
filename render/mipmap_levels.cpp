// Transcribed from GLU's arithmetic for unsigned bytes (its scale_internal_ubyte, halveImage_ubyte
// and halve1Dimage_ubyte) for three components per pixel, kept step for step, the way it walks
// the rows included (the first and last column of a box are walked three bytes further right for
// every further row, as GLU does). Reads outside the picture, which GLU makes only with a weight
// of zero, read 0.
#include "render/mipmap_levels.h"

#include <cmath>

namespace {

constexpr int Components = 3;

class Pixels {
  public:
    Pixels(const unsigned char* data, int width, int height)
        : data(data), size(static_cast<long>(width) * height * Components) {}
    float operator[](long offset) const { return offset >= 0 && offset < size ? data[offset] : 0.0f; }

  private:
    const unsigned char* data;
    long size;
};

void halveOneDimension(const unsigned char* in, int width, int height, unsigned char* out) {
    const long rowBytes = static_cast<long>(width) * Components;
    long source = 0;
    long target = 0;
    if (height == 1) {
        for (int j = 0; j < width / 2; ++j) {
            for (int k = 0; k < Components; ++k, ++source)
                out[target++] = static_cast<unsigned char>((in[source] + in[source + Components]) / 2);
            source += Components;
        }
        return;
    }
    for (int j = 0; j < height / 2; ++j) {
        for (int k = 0; k < Components; ++k, ++source)
            out[target++] = static_cast<unsigned char>((in[source] + in[source + rowBytes]) / 2);
        source += rowBytes - width * Components; // no padding: tightly packed rows
        source += rowBytes;
    }
}

// The sums of one output pixel's box in `totals`: the box runs from (lowX, lowY) to (highX, highY)
// in input pixels, each an integer part and a fraction.
struct Box {
    int lowXInt, highXInt, lowYInt, highYInt;
    float lowXFloat, highXFloat, lowYFloat, highYFloat;
};

void addWeighted(const Pixels& in, long at, float weight, float totals[Components]) {
    for (int k = 0; k < Components; ++k) totals[k] += in[at + k] * weight;
}

// One line of the box, its pixels `step` bytes apart from `at`: the first with the weight
// percent * firstFraction, the `inner` ones after it with percent, then the last with percent *
// lastFraction. Returns the last one's offset.
long addLine(const Pixels& in, long at, long step, int inner, float percent, float firstFraction,
             float lastFraction, float totals[Components]) {
    addWeighted(in, at, percent * firstFraction, totals);
    for (int n = 0; n < inner; ++n) {
        at += step;
        addWeighted(in, at, percent, totals);
    }
    at += step;
    addWeighted(in, at, percent * lastFraction, totals);
    return at;
}

void sumBox(const Pixels& in, long rowBytes, const Box& b, float totals[Components]) {
    const long xIndex = static_cast<long>(b.lowXInt) * Components;
    const int innerColumns = b.highXInt - b.lowXInt - 1;
    const int innerRows = b.highYInt - b.lowYInt - 1;
    if (b.highYInt > b.lowYInt && b.highXInt > b.lowXInt) {
        // Its first and last row.
        long left = xIndex + b.lowYInt * rowBytes;
        long right = addLine(in, left, Components, innerColumns, 1 - b.lowYFloat, 1 - b.lowXFloat,
                             b.highXFloat, totals);
        addLine(in, xIndex + b.highYInt * rowBytes, Components, innerColumns, b.highYFloat, 1 - b.lowXFloat,
                b.highXFloat, totals);
        // Its first and last column.
        for (int m = b.lowYInt + 1; m < b.highYInt; ++m) {
            left += rowBytes;
            right += rowBytes;
            for (int k = 0; k < Components; ++k, ++left, ++right)
                totals[k] += in[left] * (1 - b.lowXFloat) + in[right] * b.highXFloat;
        }
    } else if (b.highYInt > b.lowYInt) {
        addLine(in, xIndex + b.lowYInt * rowBytes, rowBytes, innerRows, b.highXFloat - b.lowXFloat,
                1 - b.lowYFloat, b.highYFloat, totals);
    } else if (b.highXInt > b.lowXInt) {
        addLine(in, xIndex + b.lowYInt * rowBytes, Components, innerColumns, b.highYFloat - b.lowYFloat,
                1 - b.lowXFloat, b.highXFloat, totals);
    } else {
        addWeighted(in, xIndex + b.lowYInt * rowBytes,
                    (b.highYFloat - b.lowYFloat) * (b.highXFloat - b.lowXFloat), totals);
    }
    // The pixels wholly inside the box.
    long rowStart = xIndex + Components + (b.lowYInt + 1) * rowBytes;
    for (int m = b.lowYInt + 1; m < b.highYInt; ++m) {
        long at = rowStart;
        for (int l = b.lowXInt + 1; l < b.highXInt; ++l) {
            for (int k = 0; k < Components; ++k) totals[k] += in[at + k];
            at += Components;
        }
        rowStart += rowBytes;
    }
}

// One step of the box's edge along an axis: the integer part and the fraction grow by the step's,
// and a fraction above 1 carries into the integer part.
void advance(int& highInt, float& highFloat, int stepInt, float stepFloat) {
    highInt += stepInt;
    highFloat += stepFloat;
    if (highFloat > 1) {
        highFloat -= 1.0f;
        ++highInt;
    }
}

} // namespace

int nearestPowerOfTwo(int side) {
    if (side < 1) return 0;
    auto value = static_cast<unsigned>(side);
    int power = 1;
    for (;;) {
        if (value == 1) return power;
        if (value == 3) return power * 4;
        value >>= 1;
        power *= 2;
    }
}

void halveRgb(const unsigned char* in, int width, int height, unsigned char* out) {
    if (width == 1 || height == 1) {
        halveOneDimension(in, width, height, out);
        return;
    }
    const long rowBytes = static_cast<long>(width) * Components;
    const Pixels pixels(in, width, height);
    long source = 0;
    long target = 0;
    for (int i = 0; i < height / 2; ++i) {
        for (int j = 0; j < width / 2; ++j) {
            for (int k = 0; k < Components; ++k, ++source) {
                const int sum = static_cast<int>(pixels[source]) +
                                static_cast<int>(pixels[source + Components]) +
                                static_cast<int>(pixels[source + rowBytes]) +
                                static_cast<int>(pixels[source + rowBytes + Components]);
                out[target++] = static_cast<unsigned char>((sum + 2) / 4);
            }
            source += Components;
        }
        source += rowBytes;
    }
}

void scaleRgb(const unsigned char* in, int width, int height, unsigned char* out, int outWidth,
              int outHeight) {
    if (width == outWidth * 2 && height == outHeight * 2) {
        halveRgb(in, width, height, out);
        return;
    }
    const Pixels pixels(in, width, height);
    const long rowBytes = static_cast<long>(width) * Components;
    const float convY = static_cast<float>(height) / static_cast<float>(outHeight);
    const float convX = static_cast<float>(width) / static_cast<float>(outWidth);
    const int convYInt = static_cast<int>(std::floor(convY));
    const float convYFloat = convY - static_cast<float>(convYInt);
    const int convXInt = static_cast<int>(std::floor(convX));
    const float convXFloat = convX - static_cast<float>(convXInt);
    const float area = convX * convY;

    Box box{};
    box.lowYInt = 0;
    box.lowYFloat = 0;
    box.highYInt = convYInt;
    box.highYFloat = convYFloat;
    for (int i = 0; i < outHeight; ++i) {
        // GLU's guard against reading below the last row.
        if (box.highYInt >= height) box.highYInt = height - 1;
        box.lowXInt = 0;
        box.lowXFloat = 0;
        box.highXInt = convXInt;
        box.highXFloat = convXFloat;
        for (int j = 0; j < outWidth; ++j) {
            float totals[Components] = {0, 0, 0};
            sumBox(pixels, rowBytes, box, totals);
            const long outIndex = (j + static_cast<long>(i) * outWidth) * Components;
            for (int k = 0; k < Components; ++k)
                out[outIndex + k] = static_cast<unsigned char>(totals[k] / area);
            box.lowXInt = box.highXInt;
            box.lowXFloat = box.highXFloat;
            advance(box.highXInt, box.highXFloat, convXInt, convXFloat);
        }
        box.lowYInt = box.highYInt;
        box.lowYFloat = box.highYFloat;
        advance(box.highYInt, box.highYFloat, convYInt, convYFloat);
    }
}
