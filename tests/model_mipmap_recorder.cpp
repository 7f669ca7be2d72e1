/*
 * Replaces texture loading with global lists: load logs each file name and numbers textures from
 * 1000, release logs what comes back, and reset clears both between tests.
 */
#include "tests/model_mipmap_recorder.h"

namespace mipmap_recorder {

std::vector<std::string> requested;
bool succeeds = true;
std::vector<unsigned> deleted;

namespace {

GLuint nextName = 1000;

ImageLoad load(const char* fileName, GLuint& texture) {
    requested.push_back(fileName);
    // The name is already logged; `texture` stays untouched.
    if (!succeeds) return ImageLoad{false, DibFailure::None};
    texture = nextName++;
    return ImageLoad{true, DibFailure::None};
}

void release(GLuint texture) {
    deleted.push_back(texture);
}

} // namespace

const TextureSource textures = {load, release};

void reset() {
    requested.clear();
    deleted.clear();
    succeeds = true;
    nextName = 1000;
}

} // namespace mipmap_recorder
