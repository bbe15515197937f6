// Builds the shipped report-definition database from its text sources:
//   kd_dofrel_build [--version a.b.c] <output file> <definition file>...
// The version is stamped into the file; the agency opening compares it with
// the agency's own report file.
// The database password comes from the environment (KD_REPORT_DB_PASSWORD),
// the installation's setting; it is never part of the sources.
#include <quillon/rpt_defsource.h>

#include <dao/error.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string version;
    if (args.size() >= 2 && args[0] == "--version") {
        version = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s [--version a.b.c] <output file> <definition file>...\n", argv[0]);
        return 2;
    }
    const char* pw = std::getenv("KD_REPORT_DB_PASSWORD");
    std::vector<std::string> files(args.begin() + 1, args.end());
    try {
        quillon::rptBuildDefinitionDatabase(args[0], files, pw ? pw : "", version);
    } catch (const dao::Error& e) {
        std::fprintf(stderr, "kd_dofrel_build: database error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kd_dofrel_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
