#pragma once

#include <cmath>

// Lengths of windows, controls and grid cells are given in twips, 1/1440 inch: 15 twips make one
// (device-independent) pixel at 96 dots per inch.
namespace Twips {
constexpr int ProPixel = 15;

inline int toPx(int twips) { return int(std::lround(double(twips) / ProPixel)); }
inline int fromPx(int px) { return px * ProPixel; }
} // namespace Twips
