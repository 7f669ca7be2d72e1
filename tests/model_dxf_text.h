// Small DXF texts for the model tests, written the way CAD programs write them: group codes
// right-aligned in three columns, one item per line.
#pragma once

#include "effect/load_reports.h"
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_mipmap_recorder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace dxf_text {

// The lines, each followed by a line feed.
inline std::string lines(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + "\n";
    return text;
}

// One 3DFACE entity; `layer` nullptr writes no layer group. Corners as x0, y0, z0, ... z3.
inline std::string face(const char* layer, const std::vector<float>& v) {
    static const char* const codes[12] = {" 10", " 20", " 30", " 11", " 21", " 31",
                                          " 12", " 22", " 32", " 13", " 23", " 33"};
    std::string text = "  0\n3DFACE\n";
    if (layer) text += std::string("  8\n") + layer + "\n";
    for (int i = 0; i < 12; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "%.9g", i < int(v.size()) ? v[i] : 0.0f);
        text += std::string(codes[i]) + "\n" + value + "\n";
    }
    return text;
}

// A unit square in the z = 0 plane, corners counter-clockwise: normal (0, 0, 1).
inline std::string square(const char* layer) {
    return face(layer, {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
}

// A whole file around the entities.
inline std::string file(const std::string& entities) {
    return "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// Each slot that is not free, as "slot:name/faces/T" (T: textured, -: not), space-separated.
inline std::string slots(const FaceModel& model) {
    std::string summary;
    for (int i = 0; i < FaceModel::SlotCount; ++i) {
        const FaceLayer& layer = model.layers[i];
        if (layer.faceCount == 0 && !layer.textured && !layer.name[0]) continue;
        if (!summary.empty()) summary += ' ';
        summary += std::to_string(i) + ":" + layer.name + "/" + std::to_string(layer.faceCount) + "/" +
                   (layer.textured ? "T" : "-");
    }
    return summary;
}

// The message boxes shown so far, as "caption|text".
inline std::vector<std::string> boxes() {
    std::vector<std::string> shown;
    for (const platform::fake::Box& box : platform::fake::boxes)
        shown.push_back(box.caption + "|" + box.text);
    return shown;
}

// Reads `text` from memory with the recording texture source as the Scene does: only to its
// start when `loadFailed` is set on entry (an earlier member failed), then with the boxes the
// Scene shows for what failed; `loadFailed` receives whether the model failed, `closes` how often
// the stream was closed.
inline std::unique_ptr<FaceModel> read(const std::string& text, bool& loadFailed, int* closes = nullptr) {
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    auto model = std::make_unique<FaceModel>(stream, mipmap_recorder::textures,
                                             loadFailed ? ModelRead::StartOnly : ModelRead::Whole);
    reportModelFailures(*model);
    loadFailed = model->failed();
    if (closes) *closes = stream.closeCount();
    return model;
}

} // namespace dxf_text
