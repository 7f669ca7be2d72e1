// The shipped model and its textures: six crosses of closed boxes with outward normals, centred
// and small enough for the first view, on layers that name decodable BMP files of every kind the
// data is meant to exercise.
#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "model/face_model.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_mipmap_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Loads the shipped DXF file afresh for each test and checks what the reader made of it: messages,
// layers, box geometry, the grouping into crosses, and the textures it asked for. The fixture
// passes in the recorder's texture functions, so loading leaves a list of requested paths, and the
// last test opens and decodes those files itself. The geometry tests read each layer's faces in
// runs of six, one run per box. The fake platform and the recorder are shared state, cleared
// before each load.
const std::string root = CORVELLE_SOURCE_DIR;

struct Vec {
    double x, y, z;
};
// Widens the float corner to double, so the sums and dot products below add very little rounding
// of their own.
Vec corner(const Face& f, int i) {
    return {f.corners[i][0], f.corners[i][1], f.corners[i][2]};
}
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

class ShippedModel : public testing::Test {
  protected:
    // Both resets come before the model is built: loading is what fills the message boxes and the
    // requested paths, and a later reset would wipe what the tests look at.
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
        model = std::make_unique<FaceModel>((root + "/data/6kriz.dxf").c_str(), mipmap_recorder::textures);
        loadFailed = model->failed();
    }
    bool loadFailed = false;
    std::unique_ptr<FaceModel> model;
};

TEST_F(ShippedModel, LoadsWithoutAMessage) {
    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
}

TEST_F(ShippedModel, LayersNameTexturedAndUntexturedDrawing) {
    int bmpLayers = 0, otherNamed = 0, unnamedFaces = 0;
    for (const FaceLayer& layer : model->layers) {
        // A layer without faces draws nothing, so its name must not count towards the totals
        // below.
        if (layer.faceCount == 0) continue;
        // The first full stop starts the extension, so "a.b.bmp" has ".b.bmp" and is not held to
        // the bmp check below.
        const char* dot = std::strchr(layer.name, '.');
        if (layer.textured)
            ++bmpLayers;
        else if (layer.name[0])
            ++otherNamed;
        else
            unnamedFaces += int(layer.faceCount);
        if (dot && std::strcmp(dot, ".bmp") == 0) {
            EXPECT_TRUE(layer.textured) << layer.name;
        }
    }
    EXPECT_GE(bmpLayers, 3);
    EXPECT_GE(otherNamed, 1) << "a named layer whose extension is not bmp";
    EXPECT_GT(unnamedFaces, 0) << "faces without a layer";
}

TEST_F(ShippedModel, EveryFaceBelongsToAClosedBoxWithOutwardNormals) {
    // The generator writes each box as six consecutive faces of one layer.
    int boxes = 0;
    for (const FaceLayer& layer : model->layers) {
        // The loops below index faces[b] to faces[b + 5]; with a leftover group they would run
        // past the end of the vector, so the test stops here instead.
        ASSERT_EQ(layer.faceCount % 6, 0u) << layer.name;
        for (std::size_t b = 0; b < layer.faces.size(); b += 6, ++boxes) {
            SCOPED_TRACE(std::string(layer.name) + " box " + std::to_string(b / 6));
            Vec centre{0, 0, 0};
            for (std::size_t f = b; f < b + 6; ++f)
                for (int i = 0; i < 4; ++i) {
                    const Vec c = corner(layer.faces[f], i);
                    // Six faces of four corners make 24 terms. Each corner of a closed box is met
                    // in three faces, so all weigh the same and the sum is the box's centre.
                    centre = {centre.x + c.x / 24, centre.y + c.y / 24, centre.z + c.z / 24};
                }
            // Closed and consistently wound: every directed edge once, and its reverse once.
            std::map<std::tuple<float, float, float, float, float, float>, int> edges;
            for (std::size_t f = b; f < b + 6; ++f) {
                const Face& face = layer.faces[f];
                const Vec n{face.normal[0], face.normal[1], face.normal[2]};
                EXPECT_NEAR(dot(n, n), 1.0, 1e-5);
                Vec middle{0, 0, 0};
                for (int i = 0; i < 4; ++i) {
                    const Vec c = corner(face, i);
                    middle = {middle.x + c.x / 4, middle.y + c.y / 4, middle.z + c.z / 4};
                    // The distance of each corner from the plane through corner 0, along the
                    // normal.
                    EXPECT_NEAR(dot(n, c - corner(face, 0)), 0.0, 1e-5) << "planar";
                    const float* p = face.corners[i];
                    // The modulo closes the outline: corner 3 is paired with corner 0.
                    const float* q = face.corners[(i + 1) % 4];
                    // The key holds exact floats with no tolerance, so faces that meet must give
                    // their shared corners equal coordinates.
                    ++edges[{p[0], p[1], p[2], q[0], q[1], q[2]}];
                }
                // A box is convex, so the way from its centre to the middle of a face runs along
                // that face's outward normal; a negative product means the normal is reversed.
                EXPECT_GT(dot(n, middle - centre), 0.0) << "face " << f << " points inwards";
            }
            // Six faces with four directed edges each. A box has 12 edges, and each is walked
            // twice, once in each direction.
            EXPECT_EQ(edges.size(), 24u);
            for (const auto& [edge, count] : edges) {
                EXPECT_EQ(count, 1);
                const auto& [ax, ay, az, bx, by, bz] = edge;
                // Two faces wound alike run along their shared edge in opposite directions.
                // Reversing one face would repeat edges in the same direction and leave others
                // without a partner.
                EXPECT_EQ(edges.count({bx, by, bz, ax, ay, az}), 1u) << "edge without its reverse";
            }
        }
    }
    EXPECT_EQ(boxes, 30) << "six crosses of five boxes";
}

TEST_F(ShippedModel, IsSixSeparateCrossesCentredWithinTheFirstView) {
    // Boxes that touch belong to one cross; count the groups.
    struct Bounds {
        Vec low, high;
    };
    std::vector<Bounds> boxes;
    // Inverted limits, so the first corner replaces both.
    Vec low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    double radius = 0;
    for (const FaceLayer& layer : model->layers)
        for (std::size_t b = 0; b < layer.faces.size(); b += 6) {
            Bounds box{{1e9, 1e9, 1e9}, {-1e9, -1e9, -1e9}};
            for (std::size_t f = b; f < b + 6; ++f)
                for (int i = 0; i < 4; ++i) {
                    const Vec c = corner(layer.faces[f], i);
                    box.low = {std::fmin(box.low.x, c.x), std::fmin(box.low.y, c.y),
                               std::fmin(box.low.z, c.z)};
                    box.high = {std::fmax(box.high.x, c.x), std::fmax(box.high.y, c.y),
                                std::fmax(box.high.z, c.z)};
                    // Measured from the origin, not from the middle of the bounds, so the limit
                    // below holds however the model is turned about the origin.
                    radius = std::fmax(radius, std::sqrt(dot(c, c)));
                }
            low = {std::fmin(low.x, box.low.x), std::fmin(low.y, box.low.y), std::fmin(low.z, box.low.z)};
            high = {std::fmax(high.x, box.high.x), std::fmax(high.y, box.high.y),
                    std::fmax(high.z, box.high.z)};
            boxes.push_back(box);
        }
    // A union-find forest: group[i] is the parent of box i, and a box that is its own parent
    // stands for its whole group.
    std::vector<int> group(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) group[i] = int(i);
    auto find = [&](int i) {
        while (group[i] != i) i = group[i];
        return i;
    };
    // Lets boxes that share a face count as touching although rounding leaves a tiny gap.
    const double touch = 1e-4;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Bounds &a = boxes[i], &b = boxes[j];
            // The bounds touch when their ranges meet on all three axes. With x from 0 to 0.1 and
            // from 0.10005 to 0.2, the gap of 0.00005 is within the tolerance. The two
            // representatives are then joined, not the boxes themselves, so groups formed earlier
            // merge whole.
            if (a.low.x <= b.high.x + touch && b.low.x <= a.high.x + touch && a.low.y <= b.high.y + touch &&
                b.low.y <= a.high.y + touch && a.low.z <= b.high.z + touch && b.low.z <= a.high.z + touch)
                group[find(int(i))] = find(int(j));
        }
    std::set<int> crosses;
    // Looked up again, since group[i] may hold a parent that has itself been joined to another box
    // since.
    for (std::size_t i = 0; i < boxes.size(); ++i) crosses.insert(find(int(i)));
    EXPECT_EQ(crosses.size(), 6u);

    EXPECT_LE(radius, 0.5);
    EXPECT_NEAR((low.x + high.x) / 2, 0.0, 0.02);
    EXPECT_NEAR((low.y + high.y) / 2, 0.0, 0.02);
    EXPECT_NEAR((low.z + high.z) / 2, 0.0, 0.02);
}

// What a BMP file holds, from its headers.
struct BmpKind {
    int width, height, bits;
    std::uint32_t compression;
};

// Reads the little-endian header fields at their fixed offsets without checking the size; the
// caller must first make sure that the file reaches past offset 33.
BmpKind kindOf(const FileBytes& file) {
    // The low byte comes first: 0x2C, 0x01 gives 44 + 256 = 300.
    auto u16 = [&](std::size_t at) { return int(file.data()[at] | file.data()[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return std::uint32_t(u16(at) | u16(at + 2) << 16); };
    return {int(u32(18)), int(u32(22)), u16(28), u32(30)};
}

TEST_F(ShippedModel, TexturesDecodeAndCoverTheKindsOfBmp) {
    ASSERT_FALSE(mipmap_recorder::requested.empty());
    bool palette8 = false, rle8 = false, notPowerOfTwo = false, bits24 = false;
    for (const std::string& path : mipmap_recorder::requested) {
        SCOPED_TRACE(path);
        // The recorded paths are relative to the folder that holds data/, so the source folder
        // goes in front and the test does not depend on its working folder.
        const FileBytes file((root + "/" + path).c_str(), dibMaxInputBytes);
        ASSERT_EQ(file.status(), FileBytes::Status::Ok);
        // The 14-byte file header and the 40-byte info header, which covers each field that kindOf
        // reads.
        ASSERT_GE(file.size(), 54u);
        const DibDecoded decoded = decodeDib(file.data(), file.size());
        ASSERT_NE(decoded.image, nullptr);
        const BmpKind kind = kindOf(file);
        EXPECT_EQ(decoded.image->width, kind.width);
        EXPECT_EQ(decoded.image->height, kind.height);
        bits24 = bits24 || kind.bits == 24;
        // In a BMP header compression 0 is plain pixels and 1 is 8-bit run-length coding. The
        // flags gather over all files, so one file of each kind is enough.
        palette8 = palette8 || (kind.bits == 8 && kind.compression == 0);
        rle8 = rle8 || (kind.bits == 8 && kind.compression == 1);
        // v & (v - 1) clears the lowest set bit: 64 & 63 is 0, while 48 & 47 leaves 32.
        auto power = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
        notPowerOfTwo = notPowerOfTwo || !power(kind.width) || !power(kind.height);
    }
    EXPECT_TRUE(bits24);
    EXPECT_TRUE(palette8);
    EXPECT_TRUE(rle8);
    EXPECT_TRUE(notPowerOfTwo);
}

} // namespace
