#pragma once
// Shared by the scheme benchmarks: each file's summary is called by main
// once every benchmark has run, with the medians by name.

#include <testsupport/bench.h>

namespace kd::bench::schemes {

// Each scheme file defines `int Summary<Scheme>(const Reporter&)`, declared
// in main.cpp: it prints its ratio lines; nonzero fails the program (the two
// sides did not do the same work).

}  // namespace kd::bench::schemes

#include <algorithm>
#include <string>
#include <vector>

namespace kd::bench::schemes {

// The fastest, middle and slowest of the runs named `prefix` (or `prefix/...`);
// runs 0 when none ran.
struct Spread {
    double min = -1, median = -1, max = -1;
    int runs = 0;
};

inline Spread spreadOf(const Reporter& reporter, const std::string& prefix)
{
    std::vector<double> v;
    for (const auto& [name, ts] : reporter.times)
        if (name == prefix || name.rfind(prefix + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
    Spread s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.median = v[v.size() / 2];
    s.max = v.back();
    s.runs = static_cast<int>(v.size());
    return s;
}

}  // namespace kd::bench::schemes
