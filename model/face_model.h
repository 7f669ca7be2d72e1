// The model: quadrilateral faces read from the 3DFACE entities of an ASCII DXF file, grouped into
// at most 150 layers whose names select their textures.
#pragma once

#include "media/image_texture.h"
#include "model/reader_failure.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class TextStream;

// Where the model's layer textures come from and where they go back to. The program's are GL
// textures made from the BMP files (fileTextures); tests without a GL context pass recorders.
struct TextureSource {
    // A new texture name in `texture` when the file made a mipmapped texture; otherwise
    // `texture` untouched and why.
    ImageLoad (*load)(const char* fileName, GLuint& texture);
    void (*release)(GLuint texture);
};

// How far to read: the whole file, or only its first two lines, when the Scene already knows
// it cannot be used (its font failed): a file that ends there still says so, and nothing else
// is read or loaded.
enum class ModelRead { Whole, StartOnly };

// A layer's texture file that gave no texture, and why.
struct TextureFailure {
    std::string fileName;
    DibFailure decoder; // None: the file could not be opened
};

// loadMipmappedTexture (media/image_texture.h) and glDeleteTextures.
extern const TextureSource fileTextures;

struct Face {
    float corners[4][3];
    float normal[3]; // unit length, or (0, 0, 0) for a degenerate face
};

struct FaceLayer {
    std::vector<Face> faces;
    std::uint32_t faceCount = 0;
    char name[32] = {}; // a longer name in the file is cut to 31 characters
    GLuint texture = 0;
    bool textured = false;
};

class FaceModel {
  public:
    static constexpr int SlotCount = 150;

    // Reads the model file and loads the named layers' textures (the GL context must be current);
    // keeps the faces read before a failure, and says what failed (readFailure, textureFailures).
    // The textures come from `textures`, which must outlive the model.
    explicit FaceModel(const char* path, const TextureSource& textures = fileTextures,
                       ModelRead scope = ModelRead::Whole);
    // The same reading from a stream that is already open (or not: then nothing is read); the
    // stream is closed exactly once, whatever happens.
    explicit FaceModel(TextStream& source, const TextureSource& textures = fileTextures,
                       ModelRead scope = ModelRead::Whole);
    ~FaceModel(); // releases the layer textures: for GL ones the context must still be current

    // Every layer that holds faces, textured where the layer has a texture; 2D texturing is on
    // afterwards. drawEdges draws the faces' edges as lines: the wire frame.
    void draw() const;
    void drawEdges() const;

    // The model is unusable after any reading failure, and also when only its start was read.
    bool failed() const { return readFailure != ReaderFailure::None || scope == ModelRead::StartOnly; }
    ReaderFailure readerFailure() const { return readFailure; }
    // In slot order: the layers whose texture file gave none (the layer is drawn untextured).
    const std::vector<TextureFailure>& textureFailures() const { return failedTextures; }

    FaceLayer layers[SlotCount];

    FaceModel(const FaceModel&) = delete;
    FaceModel& operator=(const FaceModel&) = delete;

  private:
    void drawLayers(bool edges) const;

    // Line limits, the line feed included; the rest of a longer line is what the next read gets.
    static constexpr int FirstCodeLimit = 9;
    static constexpr int LineLimit = 99;
    static constexpr int ValueLimit = 29;

    void read(TextStream& source);
    void readFile();            // the steps of read, on `file`
    bool readLine();            // false at the end of the file (reported, file closed)
    bool readItem();            // readLine, and the rest of a longer line is skipped
    bool readFirstCode();       // likewise; skips 999 comments before it
    bool readBetweenEntities(); // readLine, and a 999 comment's text is skipped
    float readValue();          // 0 at the end of the file; the rest of a longer line is skipped
    void readFace();
    void finish();
    bool ended() const;
    void premature();
    FaceLayer* namedSlot(const char* name);
    FaceLayer* unnamedSlot();

    void fail(ReaderFailure failure) { readFailure = failure; }

    const TextureSource* textures;
    ModelRead scope;
    ReaderFailure readFailure = ReaderFailure::None;
    std::vector<TextureFailure> failedTextures;
    TextStream* file = nullptr;    // only while a constructor runs
    char line[LineLimit + 1] = {}; // the current line without spaces and line feeds
    std::int32_t firstCode = 0;
};

// Whether a layer name (underscores already turned into full stops) names a texture file: only
// a name whose extension is "bmp" does.
bool namesATexture(const char* name);
// The texture from `textures` for the layer name, looked up in the data folders
// (media/data_folder.h), when it names one; `fileName` receives the path asked for.
ImageLoad loadLayerTexture(const char* name, GLuint& texture, const TextureSource& textures = fileTextures,
                           std::string* fileName = nullptr);
