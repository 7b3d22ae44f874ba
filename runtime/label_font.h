// The font of the labels.
#pragma once

class QFont;

namespace runtime {

/// The labels' font: "MS Sans Serif", bold, `points` in size at 96 pixels to the inch.
/// Where that face is missing (as on Linux) a metric-compatible sans serif stands in.
QFont labelFont(double points);

} // namespace runtime
