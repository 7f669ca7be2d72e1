// The unit normal of a face from its first three corners.
#pragma once

struct Face;

// n = (c1 - c0) x (c2 - c1), scaled to length 1; (0, 0, 0) when n has no usable length (zero, or
// not finite because of infinite or NaN corners). The fourth corner plays no part.
void computeNormal(Face& face);
