#pragma once
// What the engine's statement benchmark and its raw QPainter twin share: where
// each keeps its last PDF, and the comparison printed after the runs.

#include <testsupport/bench.h>

#include <QString>

namespace kd_reports_bench {

// The last PDF each side wrote (kept until the process ends).
QString enginePdfPath();
QString rawPdfPath();

// Prints min/median/max of both sides, the time and file-size ratios, and
// checks the two files hold the same number of pages and the same words on
// the first, second and last page. False when they disagree.
bool printPdfRatios(const kd::bench::Reporter& reporter);

}  // namespace kd_reports_bench
