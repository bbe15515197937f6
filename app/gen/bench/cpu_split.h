// The processor time of each timed run, split into the process's own work
// (user) and the kernel's on its behalf (system: the journal's files, the
// writes and the syncs of every commit). A posting commits once a row, so
// its elapsed time and its system time move with the disk's other work;
// the user time is what the program's own code costs against raw SQLite's.
#pragma once

#include <testsupport/bench.h>

#include <algorithm>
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

// Each timed run's user and system time, in the order the runs ran.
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

// "  processor time: user 812 ms vs 640 ms  pairs' ratio 1.27x ...; system 1400 ms vs 1380 ms (1.01x)"
inline void print(const Runs& program, const Runs& raw)
{
    if (program.empty() || raw.empty()) return;
    std::printf("  processor, user (the code's own): %.0f ms vs %.0f ms  pairs' %s\n", median(program.user),
                median(raw.user), ratioText(pairedRatio(program.user, raw.user), 1.0).c_str());
    std::printf("  processor, system (files, writes, syncs): %.0f ms vs %.0f ms  pairs' ratio %.2fx\n",
                median(program.sys), median(raw.sys), pairedRatio(program.sys, raw.sys));
}

}  // namespace kd::bench::cpu
