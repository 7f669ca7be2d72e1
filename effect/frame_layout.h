// Where the frame's picture stands in the window's client area. The picture always has the
// Settings size (the layers, the text space and the screenshots are that size); its top row is the
// client area's top row and its left column the client's left column, so a client area smaller
// than the picture cuts its bottom and its right side, as a desktop window too small for its
// content does, and the status rows at the top stay in view. The copy pass's square stays in the
// client's lower-left corner, which is always inside the window.
#pragma once

struct FrameLayout {
    int pictureWidth = 0; // the Settings size
    int pictureHeight = 0;
    int clientWidth = 0; // the client area, as the last size change gave it
    int clientHeight = 0;

    // The picture's lower-left corner in client coordinates (origin bottom left): x 0, and this y,
    // below the client's bottom edge when the client is the lower of the two.
    int pictureBottom() const { return clientHeight - pictureHeight; }
};

// The part of the picture inside the client area, in picture rows (0 the bottom row) and columns:
// rows firstRow to pictureHeight - 1 and columns 0 to columns - 1; no rows or no columns when
// none is inside.
struct VisiblePart {
    int firstRow = 0;
    int rows = 0;
    int columns = 0;
};

VisiblePart visiblePart(const FrameLayout& layout);
