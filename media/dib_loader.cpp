#include "media/dib_loader.h"

#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "platform/platform.h"

std::unique_ptr<RgbImage> loadDib(const char* fileName) {
    DibDecoded decoded{nullptr, DibFailure::CannotOpen};
    {
        const FileBytes file(fileName, static_cast<std::size_t>(dibMaxInputBytes));
        if (file.status() == FileBytes::Status::OutOfMemory || file.status() == FileBytes::Status::TooLarge)
            decoded.failure = DibFailure::OutOfMemory;
        else if (file.status() == FileBytes::Status::Ok)
            decoded = decodeDib(file.data(), file.size());
    } // the file's bytes are released before the box waits for the user
    if (decoded.image) return std::move(decoded.image);
    const std::string text = dibFailureText(decoded.failure, fileName);
    platform::messageBox(text.c_str(), "Error", platform::BoxIcon::None, platform::BoxButtons::Ok,
                         platform::focusWindow());
    return nullptr;
}
