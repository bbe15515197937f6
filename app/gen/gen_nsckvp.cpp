// NSC and KVP purchases relative to asOf (see agency_generator.h): each one
// saved as the purchase form saves it, with its certificates entered as runs
// of one value, holders and nominees, and a few paid out at maturity.

#include "gen_context.h"

#include <nsckvp/encash.h>
#include <nsckvp/purchase.h>
#include <nsckvp/range_entry.h>
#include <nsckvp/records.h>

#include <kd/data/databases.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen {

namespace {

using namespace kd::schemes::nsckvp;

// Certificate values an agent sells most.
const int kValues[] = {1000, 1000, 5000, 5000, 10000, 500, 100};

struct SchemePlan {
    const char* key;          // ctx.done.schemes
    std::int16_t certName;
    std::int16_t term;        // NSC years; -1 for a KVP (its table gives the term)
    const char* prefix;       // of the certificate numbers
    const char* regPrefix;    // of the registration numbers
    unsigned seed;
    // Purchase dates, in days before asOf: the running ones' and the matured ones'.
    int runningDays;
    int maturedFromDays, maturedDays;
};

// One run of certificates of one value, numbered on from the last, with its receipts.
void genNkAddRun(PurchaseEntry& e, const SchemePlan& sp, std::mt19937& rng, bool byCheque,
                 std::int64_t& nextCertificate, std::int64_t& nextReceipt)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    CertificateRun run;
    run.count = static_cast<std::int16_t>(1 + pick(4));
    run.value = dao::Currency::fromWhole(kValues[pick(static_cast<int>(std::size(kValues)))]);
    run.bookNo = "BK" + std::to_string(1 + nextCertificate / 50 % 100000);
    run.prefix = sp.prefix;
    run.certFrom = static_cast<std::int32_t>(nextCertificate);
    RangeEntry range;
    range.certFrom = nextCertificate;
    range.count = run.count;
    range.receiptFrom = nextReceipt;
    range.valueEach = run.value;
    range.denomination = wholeRupees(run.value) * run.count;
    const RangeFigures fig = rangeFigures(range);
    run.receiptFrom = static_cast<std::int32_t>(nextReceipt);
    run.receiptUpto = fig.receiptUpto;
    for (const CertificateRow& c : runRows(run, byCheque)) {
        e.certificates.push_back({c.certificateNo, c.bookNo, std::to_string(c.receiptNo), c.value});
        e.amount += c.value;
    }
    nextCertificate += run.count;
    nextReceipt = fig.receiptUpto + 1;
}

// A joint or minor's certificate's second holder; half the adults name one or
// two nominees on the purchase day.
void genNkHoldersAndNominees(PurchaseEntry& e, std::int64_t i, std::mt19937& rng)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    if (e.certType == CertType::JointA)
        e.holders = HolderEntry{"Joint Holder " + std::to_string(i + 1), 2, "12, Mall Road", "", "", ""};
    else if (e.certType == CertType::Minor)
        e.holders = HolderEntry{"Guardian " + std::to_string(i + 1), 3, "7, Ward 4", "", "", ""};
    if (e.certType != CertType::Minor && i % 2 == 0) {
        std::vector<NomineeEntry> ns;
        for (int n = 0; n < 1 + (i % 4 == 0 ? 1 : 0); ++n) {
            NomineeEntry nm;
            nm.name = "Nominee " + std::to_string(i + 1) + "-" + std::to_string(n + 1);
            nm.relation = static_cast<std::int16_t>(4 + n);
            nm.dob = dao::Date::fromYmd(1960 + pick(50), 1 + pick(12), 1 + pick(28));
            nm.add1 = std::to_string(1 + pick(400)) + ", Mall Road";
            nm.from = e.date;
            ns.push_back(nm);
        }
        e.nominees = std::move(ns);
    }
}

// Checked and saved as the purchase form saves it on its own date, then read
// back into `p`; its number is returned.
std::int32_t genNkSavePurchase(const PurchaseEntry& e, const SchemePlan& sp, std::int64_t i, bool isMatured,
                               dao::Date asOf, SchemeCounts& counts, NkPurchase& p)
{
    std::int32_t transSno = 0;
    {
        dao::ClockScope at(e.date);
        if (const std::optional<Refusal> bad = validatePurchase(e))
            throw std::runtime_error(std::string(sp.key) + " purchase " + std::to_string(i + 1) + " was refused: " + bad->text);
        const SaveResult r = savePurchase(gdbPos, e);
        if (!r.saved)
            throw std::runtime_error(std::string(sp.key) + " purchase " + std::to_string(i + 1) + " was not stored: " + r.refusal);
        transSno = r.transSno;
    }
    ++counts.transactions;
    counts.accounts += static_cast<std::int64_t>(e.certificates.size());

    if (!NkPurchase::find(gdbPos, transSno, p)) throw std::runtime_error("purchase " + std::to_string(transSno) + " is gone");
    if (isMatured != (p.maturityDate <= asOf))
        throw std::runtime_error(std::string(sp.key) + " purchase of " + e.date.toDmy() + " matures on " +
                                 p.maturityDate.toDmy() + ", not as planned");
    return transSno;
}

void genPurchases(GenContext& ctx, const SchemePlan& sp)
{
    std::mt19937 rng = GenContext::rngFor(ctx.opt, sp.seed);
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    const std::int64_t total = ctx.plan.perScheme;
    const dao::Date asOf = ctx.opt.asOf;
    // In blocks of consecutive purchases: 8% paid out at maturity, 5% matured
    // and not yet paid out, the rest running.
    const std::int64_t encashed = std::max<std::int64_t>(1, total * 8 / 100);
    const std::int64_t matured = std::min(total - encashed, std::max<std::int64_t>(1, total * 5 / 100));
    SchemeCounts& counts = ctx.done.schemes[sp.key];
    std::int64_t nextCertificate = 10000001, nextReceipt = 1;
    dao::Workspace ws = gdbPos.workspace();

    auto makePurchase = [&](std::int64_t i) {
        const bool isMatured = i < encashed + matured;
        PurchaseEntry e;
        e.certName = sp.certName;
        e.term = sp.term;
        // One in six joint, one in twenty a minor's.
        e.certType = i % 20 == 3 ? CertType::Minor : i % 6 == 1 ? CertType::JointA : CertType::Single;
        e.cashLimitType = e.certType;
        e.indvSno = ctx.client(rng);
        e.brncSno = static_cast<std::int16_t>(ctx.branch(rng));
        e.regNo = sp.regPrefix + std::to_string(i + 1);
        e.narration = "";
        const int daysBack = isMatured ? sp.maturedFromDays + pick(sp.maturedDays) : 1 + pick(sp.runningDays);
        e.date = dao::dateAdd("d", -daysBack, asOf);

        // One to three runs of certificates, each of one value.
        const int runs = 1 + pick(3);
        const bool byCheque = i % 8 == 5;
        e.depositBy = byCheque ? DepositMode::Cheque : DepositMode::Cash;
        if (byCheque) {
            e.chkNumb = std::to_string(100000 + pick(900000));
            e.chkDate = e.date;
            e.bankName = kBanks[pick(4)];
            e.bankSno = -1;
        }
        for (int r = 0; r < runs; ++r) genNkAddRun(e, sp, rng, byCheque, nextCertificate, nextReceipt);
        // Cash above the post office's limit goes by cheque.
        if (e.amount > dao::Currency::fromWhole(50000) && !byCheque) {
            e.depositBy = DepositMode::Cheque;
            e.chkNumb = std::to_string(100000 + pick(900000));
            e.chkDate = e.date;
            e.bankName = kBanks[pick(4)];
            e.bankSno = -1;
        }
        genNkHoldersAndNominees(e, i, rng);
        NkPurchase p;
        const std::int32_t transSno = genNkSavePurchase(e, sp, i, isMatured, asOf, counts, p);
        if (i >= encashed) return;
        // Paid out on its maturity day or within a fortnight after.
        const dao::Date paid = std::min(asOf, dao::dateAdd("d", pick(15), p.maturityDate));
        dao::ClockScope at(paid);
        const dao::Currency amount = proposedEncashment(p, paid, gdbRates);
        const std::string refused = encashRefusal(p, paid, amount);
        if (!refused.empty())
            throw std::runtime_error(std::string(sp.key) + " purchase " + std::to_string(transSno) + " was not paid out: " + refused);
        encashPurchase(gdbPos, transSno, paid, amount);
        ++counts.closed;
    };
    // A hundred purchases to a transaction (each save joins it).
    constexpr std::int64_t kBatch = 100;
    for (std::int64_t start = 0; start < total; start += kBatch) {
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(total, start + kBatch); ++i) makePurchase(i);
        });
        ctx.say(std::string(sp.key) + " purchases " + std::to_string(std::min(total, start + kBatch)));
    }
}

}  // namespace

void GenNSCKVP(GenContext& ctx)
{
    // NSC VIII of five years: running ones bought within the last 4.9 years,
    // matured ones 5 to 6.5 years ago. KVP: its tables give 100 to 124
    // months, so running ones were bought within 8 years and matured ones
    // from its relaunch (18/11/2014) on, up to 10 years and 7 months ago.
    genPurchases(ctx, {"NSC", CertName::NSC, 5, "NS", "N", 5, 1790, 1840, 540});
    const int sinceRelaunch = static_cast<int>(dao::dateDiff("d", dao::Date::fromYmd(2014, 11, 18), ctx.opt.asOf));
    genPurchases(ctx, {"KVP", CertName::KVP, -1, "KV", "K", 6, 2900, 3870, std::max(1, sinceRelaunch - 3870)});
}

}  // namespace kd::gen
