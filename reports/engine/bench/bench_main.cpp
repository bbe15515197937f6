// The one main of kd_reports_bench; the benchmarks live in the other files.
// After the runs it sets the engine's PDF beside raw QPainter drawing the same
// pages, and fails when the two files do not hold the same pages and texts.
// On a busy machine, --benchmark_enable_random_interleaving=true spreads the
// load over both sides.
#include "pdf_compare.h"

#include <testsupport/bench.h>

#include <cstdio>

int main(int argc, char** argv)
{
    kd::bench::Reporter reporter;
    int rc = kd::bench::runAll(argc, argv, reporter);
    if (!kd_reports_bench::printPdfRatios(reporter))
        rc = 1;
    return rc;
}
