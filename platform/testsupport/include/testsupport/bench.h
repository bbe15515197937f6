// Shared by the benchmarks: the small size ctest runs them at, and a main
// that fails when a workload failed (a benchmark that skips with an error
// would otherwise exit 0 and a broken workload would pass CI).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace kd::bench {

// True when run by ctest (KD_BENCH_SMALL set): each benchmark takes its
// smallest workload, once, so a hang or a broken workload fails the tests.
inline bool small()
{
    const char* s = std::getenv("KD_BENCH_SMALL");
    return s && *s && std::strcmp(s, "0") != 0;
}

// `full` normally, `tiny` when run small.
template <class T>
T sized(T full, T tiny)
{
    return small() ? tiny : full;
}

// Console output plus what a ratio line needs: each run's adjusted real time
// and counters by name, and whether any run failed.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& r : runs) {
            if (r.error_occurred) {
                failed = true;
                errors.push_back(r.benchmark_name() + ": " + r.error_message);
                continue;
            }
            if (r.run_type != Run::RT_Iteration) continue;
            times[r.benchmark_name()].push_back(r.GetAdjustedRealTime());
            for (const auto& [k, c] : r.counters) counters[r.benchmark_name()][k] = c.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Median of the runs whose name is `prefix` or starts with `prefix/`; -1 when none.
    double median(const std::string& prefix) const
    {
        std::vector<double> v;
        for (const auto& [name, ts] : times)
            if (name == prefix || name.rfind(prefix + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
        if (v.empty()) return -1;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    double counter(const std::string& prefix, const std::string& key) const
    {
        for (const auto& [name, cs] : counters)
            if (name == prefix || name.rfind(prefix + "/", 0) == 0)
                if (auto it = cs.find(key); it != cs.end()) return it->second;
        return -1;
    }
    bool failed = false;
    std::vector<std::string> errors;
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::map<std::string, double>> counters;
};

// Runs the registered benchmarks through `reporter`; 1 when any failed.
inline int runAll(int& argc, char** argv, Reporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& e : reporter.errors) std::fprintf(stderr, "benchmark failed: %s\n", e.c_str());
    return reporter.failed ? 1 : 0;
}

}  // namespace kd::bench
