// A DXF model of many faces for the reader benchmark: an ENTITIES section of 3DFACE entities
// on a handful of layers, written the way DXF writers do (group codes right-aligned in three
// columns, values with six decimals). The layer names carry no .bmp extension, so reading loads
// no texture and needs no GL context.
#pragma once

#include <cstddef>
#include <string>

// The file's text for `faces` faces.
std::string makeDxf(std::size_t faces);

// Writes makeDxf(faces) to `path`, block by block; false when the file cannot be written.
bool writeDxfFile(const char* path, std::size_t faces);

// The layers the faces are spread over, in turn.
constexpr int DxfFixtureLayers = 6;
