#pragma once

namespace kd::charts {

// The viewer's screen pixels are 15 twips.
inline constexpr double kViewerTwipsPerPixel = 15.0;

}  // namespace kd::charts
