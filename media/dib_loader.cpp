/*
 * Reads a file under the decoder's size cap, then decodes its bytes; read failures become
 * DibFailure values.
 */
#include "media/dib_loader.h"

#include "media/file_bytes.h"

DibDecoded loadDib(const char* fileName) {
    const FileBytes file(fileName, static_cast<std::size_t>(dibMaxInputBytes));
    if (file.status() == FileBytes::Status::OutOfMemory || file.status() == FileBytes::Status::TooLarge)
        return {nullptr, DibFailure::OutOfMemory};
    if (file.status() != FileBytes::Status::Ok) return {nullptr, DibFailure::CannotOpen};
    // An empty file arrives here as Ok.
    return decodeDib(file.data(), file.size());
}
