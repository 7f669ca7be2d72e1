// A recording texture source for the model tests that run without a GL context: it remembers
// every file name asked for and every texture name released, and opens nothing. Passed to the
// model in place of fileTextures.
#pragma once

#include "model/face_model.h"

#include <string>
#include <vector>

namespace mipmap_recorder {

extern const TextureSource textures;
extern std::vector<std::string> requested; // file names in the order asked
extern bool succeeds;                      // true: hands out texture names 1000, 1001, ...
extern std::vector<unsigned> deleted;      // texture names in the order released

void reset(); // forgets the names, succeeds again

} // namespace mipmap_recorder
