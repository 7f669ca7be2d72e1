// Reading the DXF subset: the line readers, the constructor's steps and one 3DFACE entity.
#include "model/face_model.h"
#include "model/face_normal.h"
#include "model/leading_number.h"
#include "model/reader_messages.h"
#include "model/text_stream.h"
#include "state/shared_state.h"

#include <cstring>

namespace {

bool is(const char* line, const char* word) {
    return std::strcmp(line, word) == 0;
}

// Every space and line feed goes, wherever it stands; tabs and all other bytes stay.
void removeSpaces(char* text) {
    // Compacts in place: out never gets ahead of in, so no unread character is overwritten.
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != ' ' && *in != '\n') *out++ = *in;
    *out = '\0';
}

// Layer names are kept, and compared, cut to what the name field holds.
void copyName(char (&name)[32], const char* text) {
    std::size_t i = 0;
    // Stops at 31 characters, which leaves room for the terminator.
    for (; i + 1 < sizeof name && text[i]; ++i) name[i] = text[i];
    name[i] = '\0';
}

bool sameName(const char (&name)[32], const char* text) {
    // Compares 31 characters at most, so a longer name from the file still matches its stored, cut
    // form.
    return std::strncmp(name, text, sizeof name - 1) == 0;
}

} // namespace

FaceModel::FaceModel(const char* path) {
    TextStream source;
    source.openFile(path);
    read(source);
}

FaceModel::FaceModel(TextStream& source) {
    read(source);
}

bool FaceModel::ended() const {
    return !file->isOpen();
}

// Closing the stream is also the signal: it makes ended() true, which stops the callers.
void FaceModel::premature() {
    showReaderMessage(ReaderFailure::PrematureEnd);
    loadFailed = true;
    file->close();
}

bool FaceModel::readLine() {
    if (ended()) return false;
    if (!file->readLine(line, LineLimit + 1)) {
        premature();
        return false;
    }
    removeSpaces(line);
    return true;
}

bool FaceModel::readFirstCode() {
    char text[FirstCodeLimit + 1];
    if (ended()) return false;
    if (!file->readLine(text, sizeof text)) {
        premature();
        return false;
    }
    firstCode = leadingInteger(text);
    return true;
}

// A 0 may be a real coordinate or the end of the file; only ended() tells them apart, so check it
// after each call.
float FaceModel::readValue() {
    char text[ValueLimit + 1];
    if (ended()) return 0.0f;
    if (!file->readLine(text, sizeof text)) {
        premature();
        return 0.0f;
    }
    return static_cast<float>(leadingDecimal(text));
}

void FaceModel::read(TextStream& source) {
    file = &source;
    if (!source.isOpen()) {
        loadFailed = true;
        file = nullptr;
        return;
    }
    if (readFirstCode()) readLine();
    if (loadFailed) {
        // premature() has already closed the stream by now; a second close() does nothing.
        source.close();
        file = nullptr;
        return;
    }
    if (!is(line, "SECTION") || firstCode != 0) {
        showReaderMessage(ReaderFailure::BadStart);
        loadFailed = true;
        source.close();
        file = nullptr;
        return;
    }
    for (;;) {
        // After a face, line still holds its last group-code line, because readValue() reads into
        // its own buffer, so the scan goes on from there.
        if (!is(line, "3DFACE")) {
            bool more;
            do more = readLine();
            while (more && !is(line, "3DFACE") && !is(line, "EOF"));
            // A file that stops before its EOF line still reaches finish(), so textures are loaded
            // for the faces already read, though loadFailed is set.
            if (!more) break;
        }
        if (is(line, "EOF")) break;
        readFace();
        if (ended()) {
            // Cut short inside the entity, or no free slot: no textures are loaded.
            file = nullptr;
            return;
        }
    }
    finish();
    file = nullptr;
}

// A newly claimed slot keeps faceCount 0 until readFace() stores its face. A face cut short in
// between ends the whole read, so no other name can claim that slot.
FaceLayer* FaceModel::namedSlot(const char* name) {
    for (FaceLayer& layer : layers)
        if (layer.textured && sameName(layer.name, name)) return &layer;
    for (FaceLayer& layer : layers) {
        if (layer.faceCount == 0) {
            copyName(layer.name, name);
            layer.textured = true;
            return &layer;
        }
    }
    return nullptr;
}

// Unnamed faces share the first untextured slot: if a named layer took slot 0, they all go to slot
// 1, whose faceCount then keeps later names out.
FaceLayer* FaceModel::unnamedSlot() {
    for (FaceLayer& layer : layers)
        if (!layer.textured) return &layer;
    return nullptr;
}

void FaceModel::readFace() {
    bool more;
    do more = readLine();
    while (more && !is(line, "8") && !is(line, "10"));
    if (!more) return;

    FaceLayer* slot = nullptr;
    if (is(line, "8")) {
        if (!readLine()) return;
        slot = namedSlot(line);
    } else {
        slot = unnamedSlot();
    }
    if (!slot) {
        showReaderMessage(ReaderFailure::NoFreeSlot);
        file->close();
        loadFailed = true;
        return;
    }
    while (!is(line, "10"))
        if (!readLine()) return;

    // x0, y0, z0, then x, y, z of corners 1 to 3, each value after one group-code line that is
    // not looked at.
    Face face;
    for (int corner = 0; corner < 4; ++corner) {
        for (int axis = 0; axis < 3; ++axis) {
            // The code line of the first x has been read already, so twelve values need only
            // eleven more code lines.
            if (corner > 0 || axis > 0)
                if (!readLine()) return;
            face.corners[corner][axis] = readValue();
            if (ended()) return;
        }
    }
    computeNormal(face);
    // Stored only when all twelve values are in, so a face cut short leaves no trace and faceCount
    // matches faces.size().
    slot->faces.push_back(face);
    ++slot->faceCount;
}

void FaceModel::finish() {
    file->close();
    for (FaceLayer& layer : layers) {
        if (!layer.textured) continue;
        // Done only after all faces are read, since namedSlot() compares names as the file spells
        // them: "wall_bmp" becomes "wall.bmp" here.
        for (char* c = layer.name; *c; ++c)
            if (*c == '_') *c = '.';
        if (!loadLayerTexture(layer.name, layer.texture)) layer.textured = false;
    }
}
