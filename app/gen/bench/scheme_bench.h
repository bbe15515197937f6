#pragma once
// Shared by the scheme benchmarks: each file's summary is called by main
// once every benchmark has run, with the medians by name.

#include <agency_generator.h>

#include <kd/data/databases.h>

#include <testsupport/bench.h>
#include <testsupport/bench_rows.h>

#include <dao/dao.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kd::bench::schemes {

// Each scheme file defines `int Summary<Scheme>(const Reporter&)`, declared
// in main.cpp: it prints its ratio lines; nonzero fails the program (the two
// sides did not do the same work).

// The fastest, middle and slowest run of the benchmarks named `prefix`
// (or `prefix/...`); all -1 when none ran.
struct Spread {
    double min = -1, median = -1, max = -1;
};
inline Spread spreadOf(const Reporter& r, const std::string& prefix)
{
    std::vector<double> v;
    for (const auto& [name, ts] : r.times)
        if (name == prefix || name.rfind(prefix + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// A scratch folder of this run, removed by whoever ends the program.
inline const std::filesystem::path& benchRoot()
{
    static const std::filesystem::path d = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / ("kd-schemes-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return d;
}

// The generated agency every posting benchmark starts from: KD_GEN_DIR (a
// folder made by kd_gen_agency with its default date), else one generated
// here once at KD_BENCH_SCALE (default 1; 0.002 when run small).
struct GeneratedFiles {
    std::string folder, common = "Common.QDW", agent = "AGENT03.QDW", pos = "POS03.QDW";
};
inline const GeneratedFiles& generatedAgency()
{
    static const GeneratedFiles files = [] {
        GeneratedFiles f;
        if (const char* g = std::getenv("KD_GEN_DIR")) {
            f.folder = (std::filesystem::path(g) / "data").string();
            return f;
        }
        double scale = 1.0;
        if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
        const std::string root = (benchRoot() / "agency").string();
        std::filesystem::create_directories(root);
        const gen::GeneratedAgency made = gen::CreateGeneratedAgency(root);
        gen::GenOptions opt;
        opt.scale = sized(scale, 0.002);
        gen::PopulateAgency(opt);
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos})
            if (*d && d->isOpen()) d->close();
        const auto name = [](const std::string& p) { return std::filesystem::path(p).filename().string(); };
        f.folder = made.dataFolder;
        f.common = name(made.commonFile);
        f.agent = name(made.agentFile);
        f.pos = name(made.posFile);
        return f;
    }();
    return files;
}

// A fresh copy of the generated agency's files in `name` under the scratch
// folder, on disk before a clock runs; returns the copy's folder.
inline std::string copyOfAgency(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path to = benchRoot() / name;
    fs::remove_all(to);
    fs::create_directories(to);
    const GeneratedFiles& from = generatedAgency();
    for (const std::string* f : {&from.common, &from.agent, &from.pos}) {
        fs::copy_file(fs::path(from.folder) / *f, to / *f);
        if (const int fd = ::open((to / *f).c_str(), O_RDONLY); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return to.string();
}

// The copy's files open as the program has them, in the globals.
inline void openAgencyCopy(const std::string& folder)
{
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    const GeneratedFiles& f = generatedAgency();
    gdbCommon = ws.openDatabase(folder + "/" + f.common);
    gdbAgent = ws.openDatabase(folder + "/" + f.agent);
    gdbPos = ws.openDatabase(folder + "/" + f.pos);
}

inline void closeAgencyFiles()
{
    for (dao::Database* d : {&gdbPos, &gdbAgent, &gdbCommon})
        if (*d && d->isOpen()) d->close();
}

}  // namespace kd::bench::schemes
