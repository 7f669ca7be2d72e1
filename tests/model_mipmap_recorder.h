// Recording stand-ins for loadMipmappedTexture and glDeleteTextures, linked into the model tests
// that run without a GL context: they remember every file name asked for and every texture name
// deleted, and open nothing.
#pragma once

#include <string>
#include <vector>

namespace mipmap_recorder {

extern std::vector<std::string> requested; // file names in the order asked
extern bool succeeds;                      // true: hands out texture names 1000, 1001, ...
extern std::vector<unsigned> deleted;      // texture names in the order deleted

void reset(); // forgets the names, succeeds again

} // namespace mipmap_recorder
