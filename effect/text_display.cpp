// PLACEHOLDER until the text display lands: the interface only.
#include "effect/text_display.h"
void drawTextDisplay(Scene&) {}
