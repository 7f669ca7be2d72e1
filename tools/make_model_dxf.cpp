// Writes data/6kriz.dxf: six crosses in a 3 x 2 grid facing +z, centred on the origin and within
// a radius of about 0.5, as an R12 ASCII DXF of 3DFACE entities the way CAD programs write one
// (group codes right-aligned in three columns, CR LF line ends, HEADER, TABLES and ENTITIES).
//
// Every cross is a centre box and four arm boxes, each box closed: six faces whose corners run
// counter-clockwise seen from outside, so (c1 - c0) x (c2 - c1) points outwards, and whose
// corner 0 is the bottom left of the texture seen from outside.
//
// Usage: make_model_dxf <output.dxf>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Vec {
    double x, y, z;
};

struct Quad {
    const char* layer; // nullptr: no layer group
    int color;         // ACI colour, group 62; never 8 or 10, which the reader would take for codes
    Vec corners[4];
};

struct Box {
    double x0, x1, y0, y1, z0, z1;
};

// Six outward faces of an axis-aligned box, in the box's own frame.
void boxFaces(const Box& b, Vec (&faces)[6][4]) {
    const Vec f[6][4] = {
        {{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}}, // +z
        {{b.x1, b.y0, b.z0}, {b.x0, b.y0, b.z0}, {b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z0}}, // -z
        {{b.x1, b.y0, b.z1}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}}, // +x
        {{b.x0, b.y0, b.z0}, {b.x0, b.y0, b.z1}, {b.x0, b.y1, b.z1}, {b.x0, b.y1, b.z0}}, // -x
        {{b.x0, b.y1, b.z1}, {b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0}}, // +y
        {{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y0, b.z1}, {b.x0, b.y0, b.z1}}, // -y
    };
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) faces[i][j] = f[i][j];
}

struct Cross {
    double cx, cy;                // centre in the z = 0 plane
    double degrees;               // turn about the z axis
    double half;                  // half the width of the bars
    double depth;                 // half the thickness along z
    double up, down, left, right; // distance from the centre to each arm's end
    const char* barLayer;         // centre box and the up and down arms
    const char* armLayer;         // left and right arms
    int color;
};

// Grid of 3 x 2 at x = -0.3, 0, 0.3 and y = 0.15, -0.15. Layer names name their textures:
// name_bmp loads data/name.bmp; chrome_jpg is not a bmp and stays untextured, as do the faces
// without a layer.
const Cross crosses[] = {
    {-0.30, 0.15, 0, 0.030, 0.030, 0.110, 0.110, 0.110, 0.110, "marble_bmp", "marble_bmp", 7},
    {0.00, 0.15, 0, 0.028, 0.028, 0.085, 0.125, 0.085, 0.085, "brick_bmp", "brick_bmp", 1},
    {0.30, 0.15, 45, 0.028, 0.028, 0.115, 0.115, 0.115, 0.115, "wood_bmp", "wood_bmp", 2},
    {-0.30, -0.15, 0, 0.040, 0.035, 0.105, 0.105, 0.105, 0.105, "tiles_bmp", "tiles_bmp", 5},
    {0.00, -0.15, 20, 0.030, 0.030, 0.110, 0.110, 0.110, 0.110, "stripes_bmp", "stripes_bmp", 3},
    {0.30, -0.15, 0, 0.030, 0.030, 0.085, 0.125, 0.085, 0.085, "chrome_jpg", nullptr, 4},
};

void addCross(const Cross& c, std::vector<Quad>& quads) {
    const double h = c.half, d = c.depth;
    const Box boxes[5] = {
        {-h, h, -h, h, -d, d},       // centre
        {-h, h, h, c.up, -d, d},     // up
        {-h, h, -c.down, -h, -d, d}, // down
        {-c.left, -h, -h, h, -d, d}, // left
        {h, c.right, -h, h, -d, d},  // right
    };
    const double turn = c.degrees * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(turn), sn = std::sin(turn);
    for (int b = 0; b < 5; ++b) {
        Vec faces[6][4];
        boxFaces(boxes[b], faces);
        for (auto& face : faces) {
            Quad q{b < 3 ? c.barLayer : c.armLayer, c.color, {}};
            for (int j = 0; j < 4; ++j) {
                const Vec& p = face[j];
                q.corners[j] = {c.cx + p.x * cs - p.y * sn, c.cy + p.x * sn + p.y * cs, p.z};
            }
            quads.push_back(q);
        }
    }
}

class DxfWriter {
  public:
    explicit DxfWriter(std::FILE* out) : file(out) {}
    void group(int code, const char* value) { std::fprintf(file, "%3d\r\n%s\r\n", code, value); }
    void group(int code, int value) { std::fprintf(file, "%3d\r\n%6d\r\n", code, value); }
    void group(int code, double value) {
        // Six decimals as R12 writes them; "-0.000000" would read the same but looks wrong.
        if (std::fabs(value) < 5e-7) value = 0.0;
        std::fprintf(file, "%3d\r\n%.6f\r\n", code, value);
    }
    void point(int code, const Vec& v) {
        group(code, v.x);
        group(code + 10, v.y);
        group(code + 20, v.z);
    }

  private:
    std::FILE* file;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.dxf>\n", argv[0]);
        return 2;
    }
    std::vector<Quad> quads;
    for (const Cross& c : crosses) addCross(c, quads);

    Vec low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    std::vector<std::string> layers;
    for (const Quad& q : quads) {
        for (const Vec& v : q.corners) {
            low = {std::fmin(low.x, v.x), std::fmin(low.y, v.y), std::fmin(low.z, v.z)};
            high = {std::fmax(high.x, v.x), std::fmax(high.y, v.y), std::fmax(high.z, v.z)};
        }
        if (!q.layer) continue;
        bool known = false;
        for (const std::string& name : layers) known = known || name == q.layer;
        if (!known) layers.push_back(q.layer);
    }

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    DxfWriter dxf(out);
    dxf.group(0, "SECTION");
    dxf.group(2, "HEADER");
    dxf.group(9, "$ACADVER");
    dxf.group(1, "AC1009");
    dxf.group(9, "$INSBASE");
    dxf.point(10, {0, 0, 0});
    dxf.group(9, "$EXTMIN");
    dxf.point(10, low);
    dxf.group(9, "$EXTMAX");
    dxf.point(10, high);
    dxf.group(0, "ENDSEC");

    dxf.group(0, "SECTION");
    dxf.group(2, "TABLES");
    dxf.group(0, "TABLE");
    dxf.group(2, "LAYER");
    dxf.group(70, int(layers.size()) + 1);
    dxf.group(0, "LAYER");
    dxf.group(2, "0");
    dxf.group(70, 0);
    dxf.group(62, 7);
    dxf.group(6, "CONTINUOUS");
    for (const std::string& name : layers) {
        dxf.group(0, "LAYER");
        dxf.group(2, name.c_str());
        dxf.group(70, 0);
        dxf.group(62, 7);
        dxf.group(6, "CONTINUOUS");
    }
    dxf.group(0, "ENDTAB");
    dxf.group(0, "ENDSEC");

    dxf.group(0, "SECTION");
    dxf.group(2, "ENTITIES");
    for (const Quad& q : quads) {
        dxf.group(0, "3DFACE");
        if (q.layer) dxf.group(8, q.layer);
        dxf.group(62, q.color);
        for (int j = 0; j < 4; ++j) dxf.point(10 + j, q.corners[j]);
    }
    dxf.group(0, "ENDSEC");
    dxf.group(0, "EOF");
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %zu faces on %zu layers\n", argv[1], quads.size(), layers.size());
    return 0;
}
