// Screen units: twips, and their one conversion to pixels.
#pragma once

namespace runtime {

/// 1440 twips to the inch at 96 pixels to the inch.
inline constexpr int kTwipsPerPixel = 15;

constexpr int toPixels(int twips) { return twips / kTwipsPerPixel; }

/// Font points to pixels at the same fixed 96 pixels to the inch (20 twips to a point),
/// so that texts keep their size relative to the twip layout whatever the display's density.
constexpr double pointsToPixels(double points) { return points * 20.0 / kTwipsPerPixel; }

} // namespace runtime
