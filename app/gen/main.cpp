// Makes a large agency in a new folder through the program's own writers:
//
//   kd_gen_agency <folder> [--scale F] [--as-of dd/mm/yyyy] [--instalments N] [--seed S]
//
// --scale 1 (the default) is 20,000 clients, 40,000 accounts of which
// 25,000 RD in every state relative to --as-of (default 15/12/2026).
// Prints the counts per state, the time taken and the peak memory.

#include "agency_generator.h"

#include <kd/data/databases.h>
#include <dao/dao.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include <sys/resource.h>

// Turns the command line into a GenOptions, has CreateGeneratedAgency make the empty agency and
// PopulateAgency fill it, then prints what came out. Both calls get the same asOf, so the account
// states fit the agency's date. The files stay open in the global databases until the figures are
// printed, and are closed before their sizes are read. Returns 2 when the arguments or the folder
// are refused and 1 when an exception stops the generating.
int main(int argc, char** argv)
{
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: kd_gen_agency <folder> [--scale F] [--as-of dd/mm/yyyy] [--instalments N] [--seed S]\n");
        return 2;
    }
    const std::string root = argv[1];
    kd::gen::GenOptions opt;
    // Options come in name and value pairs after the folder, hence the step of two.
    for (int i = 2; i + 1 < argc; i += 2) {
        // Text that isn't a number becomes 0 here and is turned down by the scale check after the
        // loop.
        if (!std::strcmp(argv[i], "--scale")) opt.scale = std::atof(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--instalments")) opt.instalments = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--as-of")) {
            int d = 0, m = 0, y = 0;
            char tail = 0;
            // The trailing %c catches anything after the year: 15/12/2026 converts three items and
            // passes, 15/12/2026x converts four and is refused.
            if (std::sscanf(argv[i + 1], "%d/%d/%d%c", &d, &m, &y, &tail) != 3 || y < 1990 || m < 1 || m > 12 || d < 1 ||
                d > 31) {
                std::fprintf(stderr, "--as-of wants a date dd/mm/yyyy, not %s\n", argv[i + 1]);
                return 2;
            }
            opt.asOf = dao::Date::fromYmd(y, m, d);
        } else if (!std::strcmp(argv[i], "--seed")) opt.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (opt.scale <= 0 || opt.instalments < 0) {
        std::fprintf(stderr, "scale must be positive and instalments not negative\n");
        return 2;
    }
    // A folder that doesn't exist yet is fine, as is an empty one; one with anything in it is
    // refused before a file is written.
    if (std::filesystem::exists(root) && !std::filesystem::is_empty(root)) {
        std::fprintf(stderr, "%s is not empty\n", root.c_str());
        return 2;
    }
    std::filesystem::create_directories(root);
    // The program's routines may touch widgets (message boxes); none is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is constructed, so QT_QPA_PLATFORM has to be
    // set above it.
    QApplication app(argc, argv);
    const auto t0 = std::chrono::steady_clock::now();
    // Flushed line by line so that progress shows at once even when the output goes to a pipe or a
    // log.
    opt.progress = [&](const std::string& line) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("[%8.1f s] %s\n", s, line.c_str());
        std::fflush(stdout);
    };
    try {
        const kd::gen::GeneratedAgency made =
            kd::gen::CreateGeneratedAgency(std::filesystem::absolute(root).string(), opt.asOf);
        const kd::gen::GenCounts c = kd::gen::PopulateAgency(opt);
        // Taken before the closing below, so the time printed at the end covers only the making
        // and filling.
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        std::printf("clients %lld, RD accounts %lld (RD_IdNo %d-%d), other accounts %lld, RD instalments %lld\n",
                    static_cast<long long>(c.clients), static_cast<long long>(c.rdAccounts), c.firstRdId, c.lastRdId,
                    static_cast<long long>(c.otherAccounts), static_cast<long long>(c.instalments));
        std::printf("as of %s: running and due %lld (RD_IdNo %d-%d), in default %lld, paid ahead %lld, matured %lld, "
                    "closed %lld\n",
                    opt.asOf.toDmy().c_str(), static_cast<long long>(c.running), c.firstDueId, c.lastDueId,
                    static_cast<long long>(c.inDefault), static_cast<long long>(c.paidAhead),
                    static_cast<long long>(c.matured), static_cast<long long>(c.closed));
        std::printf("agency %d \"%s\" in group %d: %s; sign in as root, password %s\n", made.agencySno,
                    made.agencyName.c_str(), made.groupSno, made.dataFolder.c_str(),
                    kd::gen::kAdminPassword);
        // Closed first, so every page is in the file itself.
        for (dao::Database* db : {&kd::gdbPos, &kd::gdbAgent, &kd::gdbCommon})
            if (*db && db->isOpen()) db->close();
        for (const std::string& f : {made.commonFile, made.agentFile, made.posFile})
            std::printf("%s: %.1f MB\n", f.c_str(), static_cast<double>(std::filesystem::file_size(f)) / 1e6);
        // Linux gives ru_maxrss in kilobytes, so 204800 prints as 200.0 MB; the file sizes above
        // are in millions of bytes instead.
        std::printf("time %.1f s, peak memory %.1f MB\n", s, static_cast<double>(ru.ru_maxrss) / 1024.0);
    } catch (const std::exception& e) {
        // Nothing here removes files already written, so a second run into the same folder is
        // refused while they remain.
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
