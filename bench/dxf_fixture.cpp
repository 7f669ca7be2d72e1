/*
 * Generates DXF text face by face from the index alone, so the same count gives the same text. One
 * routine appends the faces for both outputs: a single string in memory, or a file fed from a
 * block that is written out as it fills.
 */
#include "bench/dxf_fixture.h"

#include <cstdio>

namespace {

// The 12 corner values of a face: a small quad around a point that wanders over a 20-unit cube.
void appendFace(std::string& out, std::size_t index) {
    static const char* const Codes[12] = {" 10", " 20", " 30", " 11", " 21", " 31",
                                          " 12", " 22", " 32", " 13", " 23", " 33"};
    char line[64];
    std::snprintf(line, sizeof line, "  0\n3DFACE\n  8\nkriz_%d\n",
                  static_cast<int>(index % DxfFixtureLayers) + 1);
    out += line;
    // x moves fastest, in 97 steps from -10 to 9.2; y advances every 97 faces and z every 97 x 89
    // = 8633. Positions repeat after 8633 x 101 = 871,933 faces.
    const double cx = static_cast<double>(index % 97) * 0.2 - 10.0;
    const double cy = static_cast<double>((index / 97) % 89) * 0.225 - 10.0;
    const double cz = static_cast<double>((index / 8633) % 101) * 0.198 - 10.0;
    const double corner[4][3] = {
        {cx, cy, cz}, {cx + 0.15, cy, cz}, {cx + 0.15, cy + 0.15, cz + 0.05}, {cx, cy + 0.15, cz + 0.05}};
    for (int value = 0; value < 12; ++value) {
        // Value 7 is corner 7 / 3 = 2 and axis 7 % 3 = 1, written under code 22.
        std::snprintf(line, sizeof line, "%s\n%.6f\n", Codes[value], corner[value / 3][value % 3]);
        out += line;
    }
}

const char* const Head = "  0\nSECTION\n  2\nENTITIES\n";
const char* const Tail = "  0\nENDSEC\n  0\nEOF\n";

} // namespace

std::string makeDxf(std::size_t faces) {
    std::string out = Head;
    out.reserve(faces * 200 + 64);
    for (std::size_t i = 0; i < faces; ++i) appendFace(out, i);
    out += Tail;
    return out;
}

bool writeDxfFile(const char* path, std::size_t faces) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    std::string block = Head;
    bool ok = true;
    for (std::size_t i = 0; i < faces && ok; ++i) {
        appendFace(block, i);
        if (block.size() >= (1u << 20)) {
            ok = std::fwrite(block.data(), 1, block.size(), file) == block.size();
            block.clear();
        }
    }
    block += Tail;
    ok = ok && std::fwrite(block.data(), 1, block.size(), file) == block.size();
    // The file is closed even after a failed write, and a failed close, which may be the last
    // flush, counts as failure.
    return std::fclose(file) == 0 && ok;
}
