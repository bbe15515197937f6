#pragma once
// The generated agency a benchmark's sides start from, copied fresh for each
// run, and its files opened as the program has them. Header only, so that a
// scheme's own benchmark linking the generator can take it too.

#include <agency_generator.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>

#include <dao/dao.h>

#include <testsupport/bench.h>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace kd::bench::schemes {

// This run's agency and copies, removed when the program ends (a run copies
// the agency for every side: hundreds of megabytes left behind otherwise).
inline const std::filesystem::path& schemeBenchDir()
{
    static const std::filesystem::path d = kd::bench::scratchFolder("kd-schemes-bench-");
    return d;
}

// The generated agency every posting run copies: KD_GEN_DIR's (a folder made
// by kd_gen_agency with the default date), else one generated once here at
// KD_BENCH_SCALE (default 1; 0.002 run small). Its files are closed after.
struct AgencyFiles {
    std::string folder, common = "Common.QDW", agent = "AGENT03.QDW", pos = "POS03.QDW";
    // The program's globals as the agency left them: other benchmarks of
    // this program (the interest schedules) open agencies of their own and
    // move them, so each copy opened puts them back.
    std::string dataFolder, commonFile, ratesFile, agntNo;
    std::int16_t agntSno = 0, dataAgntSno = 0, selAgntSno = 0;
    bool groupMode = false;
};

inline void keepAgencyGlobals(AgencyFiles& f)
{
    f.dataFolder = kd::gsDataFolder;
    f.commonFile = kd::gsCommonFile;
    f.ratesFile = kd::gsRatesFile;
    f.agntNo = kd::gsAgntNo;
    f.agntSno = kd::gnAgntSno;
    f.dataAgntSno = kd::gnDataAgntSno;
    f.selAgntSno = kd::gnSelAgntSno;
    f.groupMode = kd::gbGroupMode;
}

// The one file of `folder` named prefix*.QDW ("" when none or several).
inline std::string onlyAgencyFile(const std::filesystem::path& folder, const std::string& prefix)
{
    std::string found;
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && e.path().extension() == ".QDW") {
            found = name;
            ++n;
        }
    }
    return n == 1 ? found : std::string();
}
inline const AgencyFiles& generatedAgency()
{
    static AgencyFiles files = [] {
        namespace fs = std::filesystem;
        AgencyFiles f;
        if (const char* g = std::getenv("KD_GEN_DIR"); g && *g) {
            // Its agency and rates as the generator left them (agency 4 of group 3).
            const fs::path root(g);
            f.folder = (root / "data").string();
            f.agent = onlyAgencyFile(f.folder, "AGENT");
            f.pos = onlyAgencyFile(f.folder, "POS");
            if (f.agent.empty() || f.pos.empty() || !fs::exists(fs::path(f.folder) / f.common))
                throw std::runtime_error("KD_GEN_DIR " + root.string() +
                                         " is not a folder made by kd_gen_agency (data/ with one agency's files)");
            kd::gsDataFolder = f.folder;
            kd::gsCommonFile = (fs::path(f.folder) / f.common).string();
            kd::gsRatesFile = (root / "prog" / "VELTRARD.MDB").string();
            kd::gsAgntNo = f.pos.substr(3, f.pos.size() - 3 - 4);
            kd::gbGroupMode = true;
            kd::gnAgntSno = kd::gnSelAgntSno = 4;
            kd::gnDataAgntSno = 3;
            keepAgencyGlobals(f);
            return f;
        }
        double scale = 1.0;
        if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
        const std::string root = (schemeBenchDir() / "agency").string();
        fs::create_directories(root);
        const gen::GeneratedAgency made = gen::CreateGeneratedAgency(root);
        gen::GenOptions opt;
        opt.scale = sized(scale, 0.002);
        gen::PopulateAgency(opt);
        for (dao::Database* d : {&kd::gdbCommon, &kd::gdbAgent, &kd::gdbPos})
            if (*d && d->isOpen()) d->close();
        const auto name = [](const std::string& p) { return fs::path(p).filename().string(); };
        f.folder = made.dataFolder;
        f.common = name(made.commonFile);
        f.agent = name(made.agentFile);
        f.pos = name(made.posFile);
        keepAgencyGlobals(f);
        return f;
    }();
    return files;
}

// A copy of the generated data folder under `name`, on disk before the
// clock runs (else a side's first commit pays for writing the copy back);
// returns the copy's folder.
inline std::string freshAgencyCopy(const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path to = schemeBenchDir() / name;
    fs::remove_all(to);
    fs::create_directories(to);
    const AgencyFiles& from = generatedAgency();
    for (const std::string* f : {&from.common, &from.agent, &from.pos}) {
        fs::copy_file(fs::path(from.folder) / *f, to / *f);
        if (const int fd = ::open((to / *f).c_str(), O_RDONLY); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    return to.string();
}

// The copy's files open as the program has them, writable, in the default workspace and the globals.
inline void openAgencyCopy(const std::string& folder)
{
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    const AgencyFiles& f = generatedAgency();
    // The copy's own folder: what the program opens by path (the scheme
    // file's links, the report file) is then the copy too, never the original.
    kd::gsDataFolder = folder;
    kd::gsCommonFile = folder + "/" + f.common;
    kd::gsAgntNo = f.agntNo;
    kd::gnAgntSno = f.agntSno;
    kd::gnDataAgntSno = f.dataAgntSno;
    kd::gnSelAgntSno = f.selAgntSno;
    kd::gbGroupMode = f.groupMode;
    // The agency's own rates, whichever another benchmark left open.
    if (!(kd::gdbRates && kd::gdbRates.isOpen()) || kd::gsRatesFile != f.ratesFile) {
        if (kd::gdbRates && kd::gdbRates.isOpen()) kd::gdbRates.close();
        kd::gsRatesFile = f.ratesFile;
        kd::data::ComnConvZenw::OpenRatesDatabase();
        if (!(kd::gdbRates && kd::gdbRates.isOpen()))
            throw std::runtime_error("the rates file " + f.ratesFile + " could not be opened");
    }
    kd::gdbCommon = ws.openDatabase(folder + "/" + f.common);
    kd::gdbAgent = ws.openDatabase(folder + "/" + f.agent);
    kd::gdbPos = ws.openDatabase(folder + "/" + f.pos);
}

inline void closeAgencyFiles()
{
    for (dao::Database* d : {&kd::gdbPos, &kd::gdbAgent, &kd::gdbCommon})
        if (*d && d->isOpen()) d->close();
}

}  // namespace kd::bench::schemes
