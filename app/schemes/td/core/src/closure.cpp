#include <td/closure.h>
#include <td/records.h>

#include <kd/data/account_closing.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <schemes/sb_interest.h>

#include <dao/error.h>

#include <algorithm>

namespace kd::schemes::td {

namespace {

namespace rules = kd::data::rules;

// Savings-bank interest runs this long after maturity at most.
constexpr int kClAfterMaturityMonths = 24;
// Months held before an early closure pays anything, and before it earns the deposit's own rate.
constexpr int kClFirstMonths = 6;
constexpr int kClYearMonths = 12;

dao::Currency clPaise(double interest) { return dao::Currency::fromDouble(interest).roundedBankers(2); }

TDClosingAccount clReadOrRaise(std::int32_t fdId, dao::Database& db, const char* who)
{
    const std::optional<TDClosingAccount> a = readTDClosingAccount(fdId, db);
    if (!a) throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    return *a;
}

}  // namespace

std::optional<TDClosingAccount> readTDClosingAccount(std::int32_t fdId, dao::Database& db)
{
    FDAccount row;
    if (!FDAccount::find(db, fdId, row)) return std::nullopt;
    TDClosingAccount a;
    a.fdId = fdId;
    a.status = row.status;
    a.passDate = row.passDate;
    a.term = static_cast<std::uint8_t>(row.fdCode);
    a.deposit = row.fdAmt;
    a.wdrlDate = row.wdrlDate;
    a.wdrlAmt = row.wdrlAmt;
    dao::Recordset sum = db.openRecordset("SELECT SUM(Tran_Amt) AS Drawn FROM FD_Tran WHERE FD_Idno = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fdId});
    if (!sum.eof()) a.withdrawn = data::curOf(sum.value("Drawn"));
    sum.close();
    return a;
}

dao::Date TDMaturityDueDate(dao::Date passDate, std::uint8_t term)
{
    if (passDate.isZero()) return {};
    return FDMaturityDate(passDate, term);
}

TDClosingAmounts TDClosingAmount(const TDClosingAccount& a, dao::Date closing, bool death, dao::Database& rates)
{
    TDClosingAmounts out;
    closing = closing.dateOnly();
    const dao::Date maturity = TDMaturityDueDate(a.passDate, a.term);
    out.road = closing >= maturity ? TDClosingRoad::Maturity : death ? TDClosingRoad::Death : TDClosingRoad::Premature;
    if (a.passDate.isZero() || closing < a.passDate) return out;
    out.monthsHeld = rules::CountPeriods(a.passDate, closing);

    double interest = 0.0;
    switch (out.road) {
    case TDClosingRoad::Maturity:
        interest = rules::GetFDRate(a.passDate, a.term, a.deposit, closing, dao::Date(), false, rates);
        break;
    case TDClosingRoad::Death: {
        // The years completed at the term's own rate, and the whole months
        // beyond them at a year's interest pro rata.
        interest = rules::GetFDRate(a.passDate, a.term, a.deposit, closing, dao::Date(), false, rates);
        const int years = rules::FDYearsCompleted(a.passDate, closing);
        const int beyond = rules::CountPeriods(rules::AddMonths(a.passDate, kClYearMonths * years), closing);
        if (beyond > 0) {
            const double year = rules::GetFDRate(a.passDate, a.term, a.deposit,
                                                 rules::AddMonths(a.passDate, kClYearMonths), dao::Date(), false, rates);
            interest += year * beyond / kClYearMonths;
        }
        break;
    }
    case TDClosingRoad::Premature:
        if (out.monthsHeld < kClFirstMonths) return out;
        // Before a year is held an older deposit pays itself back alone.
        if (out.monthsHeld >= kClYearMonths || rules::FDPrematureByPublishedRule(a.passDate))
            interest = rules::GetFDRate(a.passDate, a.term, a.deposit, closing, dao::Date(), true, rates);
        break;
    }
    out.termInterest = clPaise(interest) - a.withdrawn;
    const dao::Currency matured = a.deposit + out.termInterest;
    if (out.road == TDClosingRoad::Maturity) {
        const dao::Date capped = std::min(closing, rules::AddMonths(maturity, kClAfterMaturityMonths));
        out.afterMaturity = sb::GetSBIntForMonths(maturity, capped, matured, rates);
    }
    out.interestBal = out.termInterest + out.afterMaturity;
    out.payable = matured + out.afterMaturity;
    return out;
}

std::string TDClosingRefusal(const TDClosingAccount& a, std::optional<dao::Date> closing, dao::Currency amount)
{
    if (std::string why = rules::ClosingRefusal(a.status); !why.empty()) return why;
    if (!closing || closing->isZero() || a.passDate.isZero() || closing->dateOnly() < a.passDate) return kTDBadClosing;
    if (std::string why = data::paidAheadRefusal(*closing); !why.empty()) return why;
    if (amount <= dao::Currency()) return kTDBadClosing;
    return {};
}

std::string TDUndoRefusal(const TDClosingAccount& a)
{
    return rules::ClosingUndoRefusal(a.status);
}

void CloseTDAccount(std::int32_t fdId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const TDClosingAccount a = clReadOrRaise(fdId, db, "CloseTDAccount");
        const dao::Currency paid = amount.roundedBankers(2);
        const std::string why = TDClosingRefusal(a, closing, paid);
        if (!why.empty()) throw dao::Error(dao::err::InvalidArgument, "CloseTDAccount", why);
        rules::FDWdrlApply(fdId, closing.dateOnly(), paid, death, db);
    });
}

void UndoTDClosure(std::int32_t fdId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const TDClosingAccount a = clReadOrRaise(fdId, db, "UndoTDClosure");
        const std::string why = TDUndoRefusal(a);
        if (!why.empty()) throw dao::Error(dao::err::InvalidArgument, "UndoTDClosure", why);
        rules::FDWdrlUndo(fdId, db);
    });
}

}  // namespace kd::schemes::td
