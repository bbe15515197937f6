// The processor time of each timed slice of work, split into the process's own work
// (user) and the kernel's on its behalf (system: the journal's files, the
// writes and the syncs of every commit). A posting commits once a row, so
// its elapsed time and its system time move with the disk's other work;
// the user time is what the program's own code costs against raw SQLite's.
#pragma once

#include <testsupport/bench.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace kd::bench::cpu {

struct Clock {
    double user = 0, sys = 0;  // ms
    static Clock now()
    {
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
        return {ms(ru.ru_utime), ms(ru.ru_stime)};
    }
};

// Each timed slice's user and system time, in the order they ran.
struct Runs {
    std::vector<double> user, sys;
    void add(const Clock& from, const Clock& to)
    {
        user.push_back(to.user - from.user);
        sys.push_back(to.sys - from.sys);
    }
    bool empty() const { return user.empty(); }
};

// The median of a's runs over b's, taken in the pairs they ran in; -1 when none.
inline double pairedRatio(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] > 0 && b[i] > 0) r.push_back(a[i] / b[i]);
    if (r.empty()) return -1;
    std::sort(r.begin(), r.end());
    return r.size() % 2 ? r[r.size() / 2] : (r[r.size() / 2 - 1] + r[r.size() / 2]) / 2;
}

inline double median(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Whole runs in pairs: "  processor, user (the code's own): 812 ms vs 640 ms  pairs' ratio 1.27x ..."
inline void print(const Runs& program, const Runs& raw)
{
    if (program.empty() || raw.empty()) return;
    std::printf("  processor, user (the code's own): %.0f ms vs %.0f ms  pairs' %s\n", median(program.user),
                median(raw.user), ratioText(pairedRatio(program.user, raw.user), 1.0).c_str());
    std::printf("  processor, system (files, writes, syncs): %.0f ms vs %.0f ms  pairs' ratio %.2fx\n",
                median(program.sys), median(raw.sys), pairedRatio(program.sys, raw.sys));
}

// The two sides timed in turns over the same work cut into slices: a slice
// by the program, the same slice by raw SQLite, the next slice raw first,
// and so on. A posting commits once a row and the shared disk's load moves
// over seconds, so whole runs a minute apart meet different loads (one pair
// 4.5x, the next 1.1x); slices of a second or so side by side meet the same
// one. Each side works on its own copy, open throughout.
struct Turns {
    std::vector<double> layerMs, rawMs;
    Runs layer, raw;
    std::size_t done = 0;  // items both sides worked

    // `layer(from, to)` and `raw(from, to)` over [0, n) in slices of `slice`.
    template <class Layer, class Raw>
    void run(std::size_t n, std::size_t slice, Layer&& layerWork, Raw&& rawWork)
    {
        for (std::size_t from = 0, k = 0; from < n; from += slice, ++k) {
            const std::size_t to = std::min(n, from + slice);
            if (k % 2 == 0) {
                timed(layerWork, from, to, layerMs, layer);
                timed(rawWork, from, to, rawMs, raw);
            } else {
                timed(rawWork, from, to, rawMs, raw);
                timed(layerWork, from, to, layerMs, layer);
            }
            done = to;
        }
    }

    static double sum(const std::vector<double>& v)
    {
        double t = 0;
        for (double x : v) t += x;
        return t;
    }

private:
    template <class Work>
    static void timed(Work& work, std::size_t from, std::size_t to, std::vector<double>& ms, Runs& cpu)
    {
        const Clock c0 = Clock::now();
        const auto t0 = std::chrono::steady_clock::now();
        work(from, to);
        const auto t1 = std::chrono::steady_clock::now();
        cpu.add(c0, Clock::now());
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
};

// "  elapsed: 20676 ms vs 20206 ms, slices' median ratio 1.08x  ok (goal 1.2x), 59 slices in turns"
// and the processor's user and system time, each as the totals' ratio:
// a slice's user time is a few ticks, the whole run's is not.
inline void print(const Turns& t)
{
    if (t.layerMs.empty() || t.rawMs.empty()) return;
    std::printf("  elapsed: %.0f ms vs %.0f ms, slices' median %s, %zu slices in turns\n", Turns::sum(t.layerMs),
                Turns::sum(t.rawMs), ratioText(pairedRatio(t.layerMs, t.rawMs), 1.0).c_str(), t.layerMs.size());
    std::printf("  processor, user (the code's own): %.0f ms vs %.0f ms  %s\n", Turns::sum(t.layer.user),
                Turns::sum(t.raw.user), ratioText(Turns::sum(t.layer.user), Turns::sum(t.raw.user)).c_str());
    std::printf("  processor, system (files, writes, syncs): %.0f ms vs %.0f ms  ratio %.2fx\n", Turns::sum(t.layer.sys),
                Turns::sum(t.raw.sys), Turns::sum(t.layer.sys) / std::max(1e-9, Turns::sum(t.raw.sys)));
}

}  // namespace kd::bench::cpu
