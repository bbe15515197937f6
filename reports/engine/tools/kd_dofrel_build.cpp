// Builds the shipped report-definition database from its text sources:
//   kd_dofrel_build <output file> <definition file>...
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
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output file> <definition file>...\n", argv[0]);
        return 2;
    }
    const char* pw = std::getenv("KD_REPORT_DB_PASSWORD");
    std::vector<std::string> files(argv + 2, argv + argc);
    try {
        quillon::rptBuildDefinitionDatabase(argv[1], files, pw ? pw : "");
    } catch (const dao::Error& e) {
        std::fprintf(stderr, "kd_dofrel_build: database error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kd_dofrel_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
