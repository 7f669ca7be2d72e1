#include "tests/model_mipmap_recorder.h"

namespace mipmap_recorder {

std::vector<std::string> requested;
bool succeeds = true;
std::vector<unsigned> deleted;

namespace {

GLuint nextName = 1000;

int load(const char* fileName, GLuint& texture) {
    requested.push_back(fileName);
    if (!succeeds) return 0;
    texture = nextName++;
    return 1;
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
