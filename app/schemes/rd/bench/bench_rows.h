// What a benchmark's side left in a file (kd::bench::rowsOf): shared with
// every scheme's benchmarks.
#pragma once

#include <bench/scheme_bench.h>
