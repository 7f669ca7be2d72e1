// The settings reader on arbitrary bytes: every line, however long, whatever bytes it holds,
// must stay inside the 100-byte buffers.
#include "shell/settings_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Settings target;
    applySettingsText(reinterpret_cast<const char*>(data), size, target);
    return 0;
}
