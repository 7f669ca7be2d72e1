#include "model/text_stream.h"

TextStream::TextStream(const unsigned char* data, std::size_t length)
    : bytes(data), size(length), open(true) {}

TextStream::~TextStream() {
    if (open) close();
    delete[] block;
}

bool TextStream::openFile(const char* path) {
    if (open || !path) return false;
    // Binary mode: the carriage returns are dropped here, the same way on every platform.
    file = std::fopen(path, "rb");
    if (!file) return false;
    if (!block) block = new unsigned char[BlockSize];
    bytes = block;
    size = 0;
    position = 0;
    open = true;
    return true;
}

void TextStream::close() {
    if (!open) return;
    if (file) std::fclose(file);
    file = nullptr;
    open = false;
    ++closes;
}

bool TextStream::refill() {
    if (!file) return false;
    size = std::fread(block, 1, BlockSize, file);
    position = 0;
    return size > 0;
}

int TextStream::peekByte() {
    if (position == size && !refill()) return -1;
    return bytes[position];
}

int TextStream::nextByte() {
    const int byte = peekByte();
    if (byte < 0) return -1;
    ++position;
    if (byte == '\r' && peekByte() == '\n') {
        ++position;
        return '\n';
    }
    return byte;
}

bool TextStream::readLine(char* out, std::size_t capacity) {
    if (!open || capacity == 0) return false;
    std::size_t count = 0;
    while (count + 1 < capacity) {
        const int byte = nextByte();
        if (byte < 0) break;
        out[count++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    if (count == 0 && capacity > 1) return false;
    out[count] = '\0';
    return true;
}
