'use strict';
// The layers of the fill page, the same as the program's fill-rate frame: n full-screen additive
// quads whose alphas rise and sum to 1.5, shifted towards the centre up to (n - 1) / n of the
// maximum shift, over a square texture like the program's copy of the model. Single-precision
// arithmetic throughout (Math.fround), as the program's.
(function (root) {
  const FillRateTexels = 100000000;
  const TotalAlpha = 1.5;
  const MaxShift = 0.4;
  const SquareSide = 128;

  // The fill-rate rule: truncating integer division.
  function layerCount(width, height) {
    return Math.trunc(FillRateTexels / (width * height));
  }

  // Each layer's alpha and texture window [s, d] on both axes (radial mode).
  function layers(count, maxShift = MaxShift, totalAlpha = TotalAlpha) {
    const f = Math.fround;
    const result = [];
    if (count <= 0) return result;
    const alphaStep = f(totalAlpha / ((count + 1) * count * 0.5));
    const shiftStep = f(f(maxShift) / f(count));
    let alpha = 0;
    let shift = 0;
    for (let i = 0; i < count; ++i) {
      alpha = f(alpha + alphaStep);
      result.push({ alpha, s: shift, d: f(1 - shift) });
      shift = f(shift + shiftStep);
    }
    return result;
  }

  // A stand-in for the copied square: a bright, smooth figure on black, each channel of its own
  // width and centre (green right of the middle, blue below it), so that every layer's window adds
  // something different and a mirrored or turned square shows. RGB bytes, bottom row first.
  function copySquare(side = SquareSide) {
    const texels = new Uint8Array(side * side * 3);
    const figures = [{ x: 0.5, y: 0.5, w: 0.30 }, { x: 0.58, y: 0.5, w: 0.22 }, { x: 0.5, y: 0.42, w: 0.15 }];
    for (let row = 0; row < side; ++row) {
      for (let column = 0; column < side; ++column) {
        figures.forEach((f, c) => {
          const x = (column + 0.5) / side - f.x;
          const y = (row + 0.5) / side - f.y;
          texels[(row * side + column) * 3 + c] = Math.round(255 * Math.exp(-(x * x + y * y) / (f.w * f.w)));
        });
      }
    }
    return texels;
  }

  const api = { FillRateTexels, TotalAlpha, MaxShift, SquareSide, layerCount, layers, copySquare };
  root.CorvelleFillLayers = api;
  if (typeof module !== 'undefined') module.exports = api;
})(typeof window !== 'undefined' ? window : globalThis);
