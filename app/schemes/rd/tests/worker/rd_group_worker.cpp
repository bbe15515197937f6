// Another workstation making ASLAAS-6 groups: opens the scheme and rates
// files given and makes one group of each deposit named, dated `day`
// (yyyy-mm-dd), for agency 1. Exit 0 when every group was made; otherwise
// the error goes to stderr and the exit code is 1.
//
//   kd_rd_group_worker <scheme file> <rates file> <day> <Tran_Idno>...
//
// With KD_RD_WORKER_GATE set to a path, it opens the files, prints "ready"
// and waits until that path exists, so that the desks start together.

#include <rd/aslaas_groups.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: kd_rd_group_worker <scheme file> <rates file> <day> <Tran_Idno>...\n";
        return 2;
    }
    try {
        dao::Engine::instance().setLockTimeout(60000);
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        dao::Database db = ws.openDatabase(argv[1]);
        kd::gdbRates = ws.openDatabase(argv[2]);
        const auto day = dao::Date::fromIso(argv[3]);
        if (!day) throw std::runtime_error(std::string("not a day: ") + argv[3]);
        kd::schemes::rd::RDAgencyRules agency;
        agency.agntSno = agency.lotAgent = 1;
        kd::schemes::rd::AslaasGroups groups(agency, db);
        if (const char* gate = std::getenv("KD_RD_WORKER_GATE")) {
            std::cout << "ready" << std::endl;
            while (!std::filesystem::exists(gate)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (int i = 4; i < argc; ++i)
            if (groups.group({std::atoi(argv[i])}, *day) <= 0)
                throw std::runtime_error(std::string("deposit ") + argv[i] + " was not grouped");
        kd::gdbRates.close();
        db.close();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
