// Another workstation taking deposits: opens the scheme file given and posts
// `count` monthly deposits (each against the account's due date) on each
// account named, round by round. Exit 0 when all were posted; otherwise the
// error goes to stderr and the exit code is 1.
//
//   kd_rd_deposit_worker <scheme file> <count> <RD_IdNo>...
//
// With KD_RD_WORKER_GATE set to a path, it opens the file, prints "ready"
// and waits until that path exists, so that two workers start together.

#include <rd/deposit.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: kd_rd_deposit_worker <scheme file> <count> <RD_IdNo>...\n";
        return 2;
    }
    try {
        // Every round's due day has come, whatever today is.
        const dao::ClockScope clock(dao::Date::fromYmdHms(2040, 1, 1, 10, 0, 0));
        dao::Engine::instance().setLockTimeout(60000);
        dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(argv[1]);
        if (const char* gate = std::getenv("KD_RD_WORKER_GATE")) {
            std::cout << "ready" << std::endl;
            while (!std::filesystem::exists(gate)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const int count = std::atoi(argv[2]);
        std::vector<std::int32_t> accounts;
        for (int i = 3; i < argc; ++i) accounts.push_back(std::atoi(argv[i]));
        for (int round = 0; round < count; ++round)
            for (std::int32_t rdId : accounts) {
                kd::schemes::rd::clsRDDeposit d({}, db);
                d.init(rdId, 0);
                kd::schemes::rd::RDDepositArgs a;
                a.dueDate = d.account("FUP_Date").toDate().dateOnly();
                a.depoDate = a.dueDate;
                a.amount = dao::Currency::fromWhole(d.account("Deno_Amt").toLong());
                a.months = 1;
                d.RDDeposit(a);
            }
        db.close();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
