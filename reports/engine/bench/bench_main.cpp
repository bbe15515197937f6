// The one main of kd_reports_bench; the benchmarks live in the other files.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
