#include <ppf/maturity_value.h>

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::ppf {

namespace {

// Rolls back, on every way out, what the valuation brought up.
class MatValueScratch {
public:
    explicit MatValueScratch(dao::Database& db) : ws_(db.workspace())
    {
        // Joining the caller's transaction keeps its files; alone, only the scheme file is taken.
        if (ws_.inTransaction())
            ws_.beginTrans();
        else
            ws_.beginTrans({db});
    }
    ~MatValueScratch()
    {
        try {
            ws_.rollback();
        } catch (...) {
        }
    }
    MatValueScratch(const MatValueScratch&) = delete;
    MatValueScratch& operator=(const MatValueScratch&) = delete;

private:
    dao::Workspace ws_;
};

}  // namespace

dao::Currency PPFMatValueOf(const PPFYear& year, dao::Currency interest, dao::Currency loanInterest,
                            const std::vector<PPFTransaction>& trans, dao::Currency nonIntBarBal, dao::Date closing)
{
    namespace tt = data::rules::PPFTranType;
    dao::Currency value = year.openBal + interest - loanInterest;
    const dao::Date from = year.finYearB.dateOnly();
    const dao::Date upTo = closing.dateOnly();
    for (const PPFTransaction& t : trans) {
        const dao::Date d = t.tranDate.dateOnly();
        if (t.isDisHonoured || d < from || d > upTo) continue;
        switch (t.tranType) {
        case tt::Deposit:
        case tt::LoanRepay: value = value + t.tranAmt; break;
        case tt::LoanTaken:
        case tt::Withdrawal: value = value - t.tranAmt; break;
        default: break;
        }
    }
    return value + nonIntBarBal;
}

std::optional<dao::Currency> GetPPFMatValue(std::int32_t ppfId, dao::Date closing, dao::Database& db,
                                            dao::Database& rates)
{
    PPFAccount account;
    PPFYear latest;
    if (!PPFAccount::find(db, ppfId, account) || !PPFYear::latest(db, ppfId, latest)) return std::nullopt;

    MatValueScratch scratch(db);
    // Years missing up to the date are added and closed as a posting would.
    if (closing.dateOnly() >= latest.finYearB.dateOnly()) {
        PPFTranRecord bringUp;
        bringUp.type = kBringUpType;
        bringUp.ppfId = ppfId;
        bringUp.date = closing.dateOnly();
        PostPPFTran(bringUp, db, rates);
    }
    PPFYear year;
    if (!PPFYear::find(db, ppfId, FinYearStart(closing), year)) return std::nullopt;
    dao::Currency interest;
    CalcFinYrInt(closing.dateOnly(), year.finYearB, ppfId, interest, db, rates);
    const dao::Currency loanInterest = LoanUnitsToRupees(GetLoanIntDue(ppfId, closing.dateOnly(), db, rates));
    PPFAccount brought;
    PPFAccount::find(db, ppfId, brought);
    return PPFMatValueOf(year, interest, loanInterest, PPFTransaction::ofAccount(db, ppfId), brought.nonIntBarBal,
                         closing);
}

}  // namespace kd::schemes::ppf
