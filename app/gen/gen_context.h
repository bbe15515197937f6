#pragma once
// What every scheme's part of the generator is given: the options, the
// stored clients to own accounts, the agency's branch count and a random
// source of the scheme's own (each scheme draws from its own seed, so one
// scheme's changes leave the others' rows as they were).

#include "agency_generator.h"

#include <dao/dao.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace kd::gen {

inline constexpr int kBranches = 20;
inline constexpr const char* const kBanks[] = {"State Bank of India", "Punjab National Bank", "Bank of Baroda",
                                              "Canara Bank"};

class GenContext {
public:
    // Reads the branches on file (gdbCommon).
    GenContext(const GenOptions& o, const GenCounts& p, const std::vector<std::int32_t>& c, GenCounts& d,
               std::mt19937& r);
    const GenOptions& opt;
    const GenCounts& plan;
    const std::vector<std::int32_t>& clients;  // Indv_Sno of every generated client, in order
    GenCounts& done;
    std::mt19937& mainRng;  // the clients' and the RD accounts' source
    // The first kBranches branches on file, by number: the common file comes
    // with branches of its own, not numbered from 1.
    std::vector<int> branches;

    // A source for one scheme: the same seed and scheme always draw the same numbers.
    static std::mt19937 rngFor(const GenOptions& opt, unsigned scheme) { return std::mt19937(opt.seed * 7919u + scheme); }
    // 0..n-1 from `rng`.
    static int pick(std::mt19937& rng, int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    std::int32_t client(std::mt19937& rng) const { return clients[static_cast<std::size_t>(pick(rng, static_cast<int>(clients.size())))]; }
    int branch(std::mt19937& rng) const
    {
        return branches[static_cast<std::size_t>(pick(rng, kBranches)) % branches.size()];
    }
    void say(const std::string& line) const
    {
        if (opt.progress) opt.progress(line);
    }
};

// Each scheme's accounts, written through the scheme's own writers with
// the program's clock at opt.asOf. Each adds its counts to ctx.done.
void GenRD(GenContext& ctx);
void GenSB(GenContext& ctx);
// After GenRD and GenSB: its instructions run between their accounts.
void GenSIS(GenContext& ctx);
void GenMIS(GenContext& ctx);
void GenSCSS(GenContext& ctx);
void GenPPF(GenContext& ctx);

// The PPF accounts of each state (agency_generator.h) among `accounts`.
struct PPFPlan {
    std::int64_t running = 0, loan = 0, withdrawal = 0, revived = 0, extended = 0, closed = 0;
};
PPFPlan PlannedPPF(std::int64_t accounts);
void GenDailyRD(GenContext& ctx);
void GenNSCKVP(GenContext& ctx);
void GenTD(GenContext& ctx);

}  // namespace kd::gen
