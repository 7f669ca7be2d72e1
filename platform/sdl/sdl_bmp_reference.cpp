/*
 * Decodes a BMP through an SDL surface, converts that to RGB24 if needed and copies its rows out
 * without padding. The size is written only on success.
 */
#include "platform/sdl/sdl_bmp_reference.h"

#include <SDL2/SDL.h>

#include <cstring>

bool sdlDecodeBmp(const unsigned char* bytes, std::size_t size, int& width, int& height,
                  std::vector<unsigned char>* rgb) {
    // SDL takes the length as an int, so a larger size is refused before the cast.
    if (!bytes || size == 0 || size > 0x7FFFFFFF) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!stream) return false;
    // The 1 has SDL close the stream, even when decoding fails.
    SDL_Surface* loaded = SDL_LoadBMP_RW(stream, 1);
    if (!loaded) return false;
    SDL_Surface* packed = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGB24) {
        packed = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(loaded);
        if (!packed) return false;
    }
    width = packed->w;
    height = packed->h;
    if (rgb) {
        const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
        rgb->resize(rowBytes * static_cast<std::size_t>(height));
        const auto* source = static_cast<const unsigned char*>(packed->pixels);
        // Rows are copied singly because the pitch may exceed the row: at width 3 a row is 9
        // bytes, its pitch typically 12.
        for (int row = 0; row < height; ++row)
            std::memcpy(rgb->data() + rowBytes * static_cast<std::size_t>(row),
                        source + static_cast<std::size_t>(packed->pitch) * static_cast<std::size_t>(row),
                        rowBytes);
    }
    SDL_FreeSurface(packed);
    return true;
}
