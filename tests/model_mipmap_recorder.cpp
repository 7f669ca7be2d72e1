#include "tests/model_mipmap_recorder.h"

#include "media/image_texture.h"

namespace mipmap_recorder {

std::vector<std::string> requested;
bool succeeds = true;
std::vector<unsigned> deleted;
static GLuint nextName = 1000;

void reset() {
    requested.clear();
    deleted.clear();
    succeeds = true;
    nextName = 1000;
}

} // namespace mipmap_recorder

int loadMipmappedTexture(const char* fileName, GLuint& texture) {
    mipmap_recorder::requested.push_back(fileName);
    if (!mipmap_recorder::succeeds) return 0;
    texture = mipmap_recorder::nextName++;
    return 1;
}

// Takes the place of the driver's entry point in these test programs only.
extern "C" void glDeleteTextures(GLsizei count, const GLuint* textures) {
    for (GLsizei i = 0; i < count; ++i) mipmap_recorder::deleted.push_back(textures[i]);
}
