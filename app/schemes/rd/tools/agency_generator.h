#pragma once
// A large agency made through the program's own writers, for benchmarks and
// for trying later work on a realistic file: clients by clsIndvUpdt, RD
// accounts by the account form's save (StoreRDAccount), their monthly
// instalments by clsRDDeposit, and plain rows in the other schemes' main
// tables. The same options always give the same files (fixed seed).

#include <cstdint>
#include <functional>
#include <string>

namespace kd::rd::gen {

struct GenOptions {
    double scale = 1.0;            // 1: 20,000 clients, 40,000 accounts, 25,000 RD, 1.5 million instalments
    int instalments = 60;          // rows of RD_Tran per RD account, the opening deposit included
    unsigned seed = 18;
    std::function<void(const std::string&)> progress;  // a line now and then; empty: quiet
};

struct GenCounts {
    std::int64_t clients = 0;
    std::int64_t rdAccounts = 0;
    std::int64_t otherAccounts = 0;
    std::int64_t instalments = 0;  // RD_Tran rows written
    std::int32_t firstRdId = 0, lastRdId = 0;
};

// The sizes the options ask for.
GenCounts PlannedCounts(const GenOptions& opt);

// A data folder under `root` made as the program makes one (common file,
// agency 01 by the creation routines, files open in the globals), with the
// agent and its first branch. `root` must exist and be empty.
void CreateGeneratedAgency(const std::string& root);

// Fills the open agency 01 (gdbAgent, gdbPos, gdbCommon) with clients,
// branches, accounts and instalments. Throws on any refusal of the writers.
GenCounts PopulateAgency(const GenOptions& opt);

}  // namespace kd::rd::gen
