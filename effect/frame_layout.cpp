#include "effect/frame_layout.h"

VisiblePart visiblePart(const FrameLayout& layout) {
    VisiblePart part;
    if (layout.pictureWidth <= 0 || layout.pictureHeight <= 0 || layout.clientWidth <= 0 ||
        layout.clientHeight <= 0)
        return part;
    // Picture row r stands at client row pictureBottom() + r, and the top rows always coincide:
    // a lower client area cuts rows off the bottom.
    const int bottom = layout.pictureBottom();
    part.firstRow = bottom < 0 ? -bottom : 0;
    part.rows = layout.pictureHeight - part.firstRow;
    part.columns = layout.pictureWidth < layout.clientWidth ? layout.pictureWidth : layout.clientWidth;
    return part;
}
