#pragma once
// Shared by the scheme benchmarks: each file's summary is called by main
// once every benchmark has run, with the medians by name.

#include <testsupport/bench.h>

namespace kd::bench::schemes {

// Each scheme file defines `int Summary<Scheme>(const Reporter&)`, declared
// in main.cpp: it prints its ratio lines; nonzero fails the program (the two
// sides did not do the same work).

}  // namespace kd::bench::schemes
