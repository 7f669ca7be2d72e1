// Reading the DXF subset: the line readers, the constructor's steps and one 3DFACE entity.
#include "model/face_model.h"
#include "model/face_normal.h"
#include "model/leading_number.h"
#include "model/text_stream.h"
#include "platform/quit_signals.h"

#include <cstring>

namespace {

bool is(const char* line, const char* word) {
    return std::strcmp(line, word) == 0;
}

// Every space and line feed goes, wherever it stands; tabs and all other bytes stay.
void removeSpaces(char* text) {
    char* out = text;
    for (const char* in = text; *in; ++in)
        if (*in != ' ' && *in != '\n') *out++ = *in;
    *out = '\0';
}

// Layer names are kept, and compared, cut to what the name field holds.
void copyName(char (&name)[32], const char* text) {
    std::size_t i = 0;
    for (; i + 1 < sizeof name && text[i]; ++i) name[i] = text[i];
    name[i] = '\0';
}

bool sameName(const char (&name)[32], const char* text) {
    return std::strncmp(name, text, sizeof name - 1) == 0;
}

// The group codes the reader looks at. A corner coordinate's code is 10 * (axis + 1) + corner:
// 10, 20, 30 for x, y, z of corner 0, up to 13, 23, 33 for corner 3.
constexpr int EntityCode = 0; // its value names the next entity, or ends the section
constexpr int LayerCode = 8;
constexpr int CommentCode = 999;
constexpr int FirstCornerCode = 10;
constexpr int LastCornerCode = 33;

// A line that holds nothing but decimal digits (its spaces already removed) is a group code. A
// code of more digits than any DXF code has is still a code, one the reader does not know.
bool groupCode(const char* line, int& code) {
    if (!*line) return false;
    code = 0;
    for (const char* c = line; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        if (code < 1000000) code = code * 10 + (*c - '0');
    }
    return true;
}

bool cornerCode(int code, int& corner, int& axis) {
    if (code < FirstCornerCode || code > LastCornerCode || code % 10 > 3) return false;
    corner = code % 10;
    axis = code / 10 - 1;
    return true;
}

} // namespace

FaceModel::FaceModel(const char* path, const TextureSource& layerTextures, ModelRead readScope)
    : textures(&layerTextures), scope(readScope) {
    TextStream source;
    source.openFile(path);
    read(source);
}

FaceModel::FaceModel(TextStream& source, const TextureSource& layerTextures, ModelRead readScope)
    : textures(&layerTextures), scope(readScope) {
    read(source);
}

bool FaceModel::ended() const {
    return !file->isOpen();
}

// Cut short by a quit signal, the file has not ended: that says no box.
void FaceModel::premature() {
    fail(file->interrupted() ? ReaderFailure::Interrupted : ReaderFailure::PrematureEnd);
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

bool FaceModel::readItem() {
    if (!readLine()) return false;
    file->finishLine();
    return true;
}

bool FaceModel::readFirstCode() {
    char text[FirstCodeLimit + 1];
    for (;;) {
        if (ended()) return false;
        if (!file->readLine(text, sizeof text)) {
            premature();
            return false;
        }
        firstCode = leadingInteger(skipWhiteSpace(text));
        if (firstCode != CommentCode) return true;
        // A comment before the first section: its code line, then its text, skipped whole.
        file->finishLine();
        file->skipLine();
    }
}

float FaceModel::readValue() {
    char text[ValueLimit + 1];
    if (ended()) return 0.0f;
    if (!file->readLine(text, sizeof text)) {
        premature();
        return 0.0f;
    }
    file->finishLine();
    return static_cast<float>(leadingDecimal(text));
}

bool FaceModel::readBetweenEntities() {
    if (!readLine()) return false;
    if (is(line, "999")) {
        // A comment's text is never an entity's start or the end, whatever it says.
        file->skipLine();
        line[0] = '\0';
    }
    return true;
}

void FaceModel::read(TextStream& source) {
    file = &source;
    readFile();
    file = nullptr;
}

void FaceModel::readFile() {
    if (!file->isOpen()) {
        fail(ReaderFailure::CannotOpen);
        return;
    }
    if (readFirstCode()) readLine();
    // A premature end in those two lines, or a model that is not to be read further.
    if (readFailure != ReaderFailure::None || scope == ModelRead::StartOnly) {
        file->close();
        return;
    }
    if (!is(line, "SECTION") || firstCode != 0) {
        fail(ReaderFailure::BadStart);
        file->close();
        return;
    }
    for (;;) {
        if (!is(line, "3DFACE") && !is(line, "EOF")) {
            bool more;
            do more = readBetweenEntities();
            while (more && !is(line, "3DFACE") && !is(line, "EOF"));
            if (!more) break;
        }
        if (is(line, "EOF")) break;
        readFace();
        // Cut short inside the entity, or no free slot: no textures are loaded.
        if (ended()) return;
    }
    finish();
}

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

FaceLayer* FaceModel::unnamedSlot() {
    for (FaceLayer& layer : layers)
        if (!layer.textured) return &layer;
    return nullptr;
}

void FaceModel::readFace() {
    // The entity's groups, code line then value line, until the next entity's code 0 or until all
    // twelve coordinates are there; a line where a code belongs that is no code means the lines
    // are out of step, and ends the entity there. Every line is read whole, so that the rest of a
    // long one is never taken for the next line.
    Face face = {};
    bool given[4][3] = {};
    int coordinates = 0;
    bool named = false;
    char name[LineLimit + 1] = {};
    for (;;) {
        if (!readItem()) return;
        int code = 0, corner = 0, axis = 0;
        if (!groupCode(line, code) || code == EntityCode) break;
        if (code == LayerCode && !named) {
            if (!readItem()) return;
            std::memcpy(name, line, sizeof name);
            named = true;
        } else if (cornerCode(code, corner, axis)) {
            face.corners[corner][axis] = readValue();
            if (ended()) return;
            if (!given[corner][axis]) ++coordinates;
            given[corner][axis] = true;
            if (coordinates == 12) break;
        } else {
            file->skipLine(); // the value of a group not needed here, a 999 comment's among them
        }
    }
    if (coordinates == 0) return; // no corner at all: nothing to draw
    // Each coordinate left out is 0, as in DXF; a face without any fourth-corner group is a
    // triangle, its fourth corner the third.
    if (!given[3][0] && !given[3][1] && !given[3][2])
        std::memcpy(face.corners[3], face.corners[2], sizeof face.corners[3]);

    FaceLayer* slot = named ? namedSlot(name) : unnamedSlot();
    if (!slot) {
        file->close();
        fail(ReaderFailure::NoFreeSlot);
        return;
    }
    computeNormal(face);
    slot->faces.push_back(face);
    ++slot->faceCount;
}

void FaceModel::finish() {
    file->close();
    // A quit signal during the textures, or between two of them, leaves the model unused: the
    // textures after it are not loaded, and none of those that failed says so.
    for (FaceLayer& layer : layers) {
        if (platform::quitSignalled()) break;
        if (!layer.textured) continue;
        for (char* c = layer.name; *c; ++c)
            if (*c == '_') *c = '.';
        std::string fileName;
        const ImageLoad load = loadLayerTexture(layer.name, layer.texture, *textures, &fileName);
        if (load) continue;
        layer.textured = false;
        if (namesATexture(layer.name)) failedTextures.push_back(TextureFailure{fileName, load.decoder});
    }
    if (platform::quitSignalled()) {
        fail(ReaderFailure::Interrupted);
        failedTextures.clear();
    }
}
