#pragma once

#include <QRect>

#include <cmath>

// Lengths of windows, controls and grid cells are given in twips, 1/1440 inch: 15 twips make one
// (device-independent) pixel at 96 dots per inch.
namespace Twips {
constexpr int ProPixel = 15;

inline int toPx(int twips) { return int(std::lround(double(twips) / ProPixel)); }
inline int fromPx(int px) { return px * ProPixel; }
// A control's place (left, top, width, height) given in twips, in pixels.
inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPx(left), toPx(top), toPx(width), toPx(height));
}
} // namespace Twips
