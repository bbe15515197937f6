// Shared by the benchmarks: the small size ctest runs them at, and a main
// that fails when a workload failed (a benchmark that skips with an error
// would otherwise exit 0 and a broken workload would pass CI).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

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

// A folder of this process under the temporary folder, made now and
// removed as the process ends: a full-size agency copied for a run is
// hundreds of megabytes, and runs pile up on a developer's disk.
inline std::filesystem::path scratchFolder(const std::string& prefix)
{
    struct Made {
        std::vector<std::filesystem::path> folders;
        ~Made()
        {
            for (const auto& f : folders) {
                std::error_code ec;
                std::filesystem::remove_all(f, ec);
            }
        }
    };
    static Made made;
    std::filesystem::path p = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    if (std::find(made.folders.begin(), made.folders.end(), p) == made.folders.end()) made.folders.push_back(p);
    return p;
}

// The program's side against raw SQLite's (or a larger workload against a
// smaller one): at most this many times as long.
inline constexpr double kRatioGoal = 1.2;

// A raw side much faster than the program's is what a baseline should be;
// one clearly slower measures nothing of the program's cost and is flagged.
inline constexpr double kRawSlowerBelow = 0.9;

// The verdict on `ratio` against the goal: "ok", "OVER", or "RAW SLOWER"
// when the baseline lost to the program.
inline const char* ratioVerdict(double ratio, bool againstRaw = true)
{
    if (!(ratio > 0)) return "NOT MEASURED";
    if (ratio > kRatioGoal) return "OVER";
    if (againstRaw && ratio < kRawSlowerBelow) return "RAW SLOWER";
    return "ok";
}

// "ratio 1.13x  ok (goal 1.2x)": every summary's ratio line ends with this.
inline std::string ratioText(double program, double baseline, bool againstRaw = true)
{
    const double r = program > 0 && baseline > 0 ? program / baseline : -1;
    char out[96];
    std::snprintf(out, sizeof out, "ratio %.2fx  %s (goal %.1fx)", r, ratioVerdict(r, againstRaw), kRatioGoal);
    return out;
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
            cpuTimes[r.benchmark_name()].push_back(r.GetAdjustedCPUTime());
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
    // The median of the ratios of `a`'s runs to `b`'s, taken in pairs in the
    // order they ran (see registerPairs); -1 when either has none. `cpu`
    // pairs the processor times instead of the elapsed ones.
    double pairedRatio(const std::string& a, const std::string& b, bool cpu = false) const
    {
        const std::vector<double> x = runsOf(cpu ? cpuTimes : times, a), y = runsOf(cpu ? cpuTimes : times, b);
        std::vector<double> r;
        for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
            if (x[i] > 0 && y[i] > 0) r.push_back(x[i] / y[i]);
        if (r.empty()) return -1;
        std::sort(r.begin(), r.end());
        return r.size() % 2 ? r[r.size() / 2] : (r[r.size() / 2 - 1] + r[r.size() / 2]) / 2;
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
    std::map<std::string, std::vector<double>> times, cpuTimes;
    std::map<std::string, std::map<std::string, double>> counters;

private:
    // The runs of the benchmarks named `prefix` (or `prefix/...`), in the order they ran.
    static std::vector<double> runsOf(const std::map<std::string, std::vector<double>>& m, const std::string& prefix)
    {
        std::vector<double> v;
        for (const auto& [name, ts] : m)
            if (name == prefix || name.rfind(prefix + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
        return v;
    }
};

// The program's side and raw SQLite's registered alternately, one run each
// time, `pairs` times: on a shared machine the load drifts more within a
// minute than the two sides differ, and side by side each pair meets the
// same load. Reporter::pairedRatio() then takes the median of the pairs.
// `manualTime`: each run sets the time of its own timed steps.
inline void registerPairs(const char* program, void (*programRun)(benchmark::State&), const char* raw,
                          void (*rawRun)(benchmark::State&), int pairs, bool manualTime = false)
{
    for (int i = 0; i < pairs; ++i)
        for (auto* b : {benchmark::RegisterBenchmark(program, programRun), benchmark::RegisterBenchmark(raw, rawRun)}) {
            b->Unit(benchmark::kMillisecond)->Iterations(1);
            if (manualTime) b->UseManualTime();
            else b->UseRealTime();
        }
}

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
