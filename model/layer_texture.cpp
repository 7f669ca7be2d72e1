// From a layer name to its texture: only names whose extension is "bmp" open a file, and that
// file is the name looked up in the data folders (media/data_folder.h).
#include "media/data_folder.h"
#include "media/image_texture.h"
#include "model/face_model.h"

#include <string>

namespace {

void deleteTexture(GLuint texture) {
    glDeleteTextures(1, &texture);
}

constexpr int ExtensionLimit = 5;

// The characters after the first full stop, at most five, with A-Z lower-cased.
std::string extensionOf(const char* name) {
    std::string extension;
    const char* dot = name;
    while (*dot && *dot != '.') ++dot;
    if (!*dot) return extension;
    for (const char* c = dot + 1; *c && int(extension.size()) < ExtensionLimit; ++c)
        extension += (*c >= 'A' && *c <= 'Z') ? char(*c - 'A' + 'a') : *c;
    return extension;
}

} // namespace

const TextureSource fileTextures = {loadMipmappedTexture, deleteTexture};

bool namesATexture(const char* name) {
    return extensionOf(name) == "bmp";
}

ImageLoad loadLayerTexture(const char* name, GLuint& texture, const TextureSource& textures,
                           std::string* fileName) {
    if (!namesATexture(name)) return ImageLoad{};
    // An extension of exactly "bmp" leaves one full stop in the name, so no ".." component can
    // lead the path out of the data folder.
    const std::string path = dataFilePath(name);
    if (fileName) *fileName = path;
    return textures.load(path.c_str(), texture);
}
