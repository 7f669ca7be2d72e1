// The status rows and, while H is held, the help box; drawn between font.beginText() and
// font.endText() with the colour white and 2D texturing on, and left so.
#pragma once

class Scene;

void drawTextDisplay(Scene& scene);
