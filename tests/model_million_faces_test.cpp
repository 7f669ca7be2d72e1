// A million faces on three layers, about 137 MB of DXF text written to a temporary folder, read
// in one pass: the reader holds the faces and nothing that grows with the file's size.
#include "model/face_model.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_mipmap_recorder.h"
#include "tests/model_scratch_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

namespace {

TEST(HostileFile, AMillionFacesLoadFromAFile) {
    platform::fake::reset();
    mipmap_recorder::reset();
    ScratchFile scratch("model_million_faces.dxf");
    ASSERT_NE(scratch.file, nullptr);
    std::fputs("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", scratch.file);
    const int faces = 1000000;
    for (int i = 0; i < faces; ++i)
        std::fprintf(
            scratch.file,
            "  0\r\n3DFACE\r\n  8\r\nL%d\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n%d\r\n 11\r\n1\r\n 21\r\n0\r\n"
            " 31\r\n%d\r\n 12\r\n1\r\n 22\r\n1\r\n 32\r\n%d\r\n 13\r\n0\r\n 23\r\n1\r\n 33\r\n%d\r\n",
            i % 3, i, i, i, i);
    std::fputs("  0\r\nENDSEC\r\n  0\r\nEOF\r\n", scratch.file);
    scratch.close();

    const FaceModel model(scratch.path.c_str(), mipmap_recorder::textures);
    EXPECT_FALSE(model.failed());
    EXPECT_TRUE(platform::fake::boxes.empty());
    std::size_t total = 0;
    for (const FaceLayer& layer : model.layers) total += layer.faceCount;
    EXPECT_EQ(total, std::size_t(faces));
    EXPECT_EQ(model.layers[0].faceCount, std::uint32_t(faces / 3 + 1));
    ASSERT_EQ(model.layers[0].faces.size(), std::size_t(faces / 3 + 1));
    EXPECT_FLOAT_EQ(model.layers[0].faces.back().corners[3][2], float(faces - 1));
    EXPECT_FLOAT_EQ(model.layers[0].faces.back().normal[2], 1.0f);
}

} // namespace
