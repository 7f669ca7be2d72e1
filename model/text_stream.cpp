#include "model/text_stream.h"

#include "platform/quit_signals.h"

#include <cstring>
#include <new>

TextStream::TextStream(const unsigned char* data, std::size_t length)
    : bytes(data), size(length), open(true) {}

TextStream::~TextStream() {
    if (open) close();
}

bool TextStream::openFile(const char* path) {
    if (open || !path) return false;
    // Bytes, not a text-mode stream: the carriage returns are dropped here, the same way on every
    // platform. Non-throwing: without memory for the file or its block the file counts as one that
    // cannot be opened.
    file.reset(new (std::nothrow) platform::RegularFile(path));
    if (!block) block.reset(new (std::nothrow) unsigned char[BlockSize]);
    if (!file || !file->isOpen() || !block) {
        file.reset();
        return false;
    }
    bytes = block.get();
    size = 0;
    position = 0;
    open = true;
    stopped = false;
    return true;
}

void TextStream::close() {
    if (!open) return;
    file.reset();
    open = false;
    ++closes;
}

// A quit signal ends the text at the next block, whatever the file's size: 64 KiB of it at most
// are read after the signal.
bool TextStream::refill() {
    if (!file || stopped) return false;
    if (platform::quitSignalled()) {
        stopped = true;
        size = 0;
        position = 0;
        return false;
    }
    const long long got = file->read(block.get(), BlockSize);
    size = got > 0 ? static_cast<std::size_t>(got) : 0; // a read error ends the text like its end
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
    lineDone = false;
    while (count + 1 < capacity) {
        const int byte = nextByte();
        lineDone = byte < 0 || byte == '\n';
        if (byte < 0) break;
        out[count++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    if (count == 0 && capacity > 1) return false;
    out[count] = '\0';
    return true;
}

void TextStream::skipLine() {
    if (!open) return;
    // A carriage return before the line feed goes with it, as nextByte() would drop it.
    while (position < size || refill()) {
        const void* feed = std::memchr(bytes + position, '\n', size - position);
        if (feed) {
            position = static_cast<std::size_t>(static_cast<const unsigned char*>(feed) - bytes) + 1;
            return;
        }
        position = size;
    }
}

void TextStream::finishLine() {
    if (!lineDone) skipLine();
    lineDone = true;
}
