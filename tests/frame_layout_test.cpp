// Where the Settings-sized picture stands in client areas of other sizes, and which part of it a
// screenshot can read.
#include "effect/frame_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameLayout, ThePicturesTopRowIsTheClientsTopRow) {
    struct Case {
        FrameLayout layout;
        int bottom;
        int firstRow, rows, columns;
    };
    const Case cases[] = {
        {{800, 600, 800, 600}, 0, 0, 600, 800},       // the client of the settings' size: as ever
        {{1024, 768, 1022, 743}, -25, 25, 743, 1022}, // a window as large as the Windows screen
        {{800, 600, 800, 585}, -15, 15, 585, 800},
        {{800, 600, 800, 700}, 100, 0, 600, 800}, // a taller client: a black band below
        {{800, 600, 1200, 600}, 0, 0, 600, 800},  // a wider one: a black band on the right
        {{800, 600, 640, 1}, -599, 599, 1, 640},
        {{800, 600, 800, 0}, -600, 0, 0, 0}, // minimized: nothing to read
        {{800, 600, 0, 600}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layout.clientWidth << " x " << c.layout.clientHeight);
        EXPECT_EQ(c.layout.pictureBottom(), c.bottom);
        const VisiblePart part = visiblePart(c.layout);
        EXPECT_EQ(part.firstRow, c.firstRow);
        EXPECT_EQ(part.rows, c.rows);
        EXPECT_EQ(part.columns, c.columns);
    }
}

} // namespace
