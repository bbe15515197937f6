// Builds the shipped rates database from its text sources:
//   kd_rates_build <output file> <source file>...
// The database password comes from the environment (KD_RATES_DB_PASSWORD),
// the installation's setting; it is never part of the sources.
#include <kd/data/rates_source.h>

#include <dao/error.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output file> <source file>...\n", argv[0]);
        return 2;
    }
    const char* pw = std::getenv("KD_RATES_DB_PASSWORD");
    std::vector<std::string> files(argv + 2, argv + argc);
    try {
        kd::data::rates::buildRatesDatabase(argv[1], files, pw ? pw : "");
    } catch (const dao::Error& e) {
        std::fprintf(stderr, "kd_rates_build: database error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kd_rates_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
