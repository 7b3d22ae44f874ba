// The font of the labels.
#pragma once

class QFont;

namespace runtime {

/// The labels' font: "MS Sans Serif", bold, `points` in size at 96 pixels to the inch.
/// That face is missing on Linux: the font names the metric-compatible sans serif that stands
/// in for it.
QFont labelFont(double points);

} // namespace runtime
