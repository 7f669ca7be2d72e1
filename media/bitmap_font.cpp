// PLACEHOLDER until the font lands: the interface only.
#include "media/bitmap_font.h"
BitmapFont::BitmapFont(const char*, bool& failed) { failed = false; }
BitmapFont::~BitmapFont() {}
void BitmapFont::beginText() {}
void BitmapFont::print(int, int, const char*, int) {}
void BitmapFont::printScaled(int, int, const char*, int, float, float) {}
void BitmapFont::endText() {}
