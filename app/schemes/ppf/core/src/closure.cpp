#include <ppf/closure.h>
#include <ppf/account_rules.h>

#include <ppf/ledger_rules.h>
#include <ppf/maturity_value.h>
#include <ppf/records.h>
#include <ppf/withdrawal.h>

#include <kd/data/account_closing.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

namespace kd::schemes::ppf {

ClosingDateCheck PPFClosingDateCheck(std::int32_t ppfId, std::optional<dao::Date> closing, dao::Database& db)
{
    PPFAccount a;
    if (!closing || !PPFAccount::find(db, ppfId, a)) return ClosingDateCheck::Invalid;
    const dao::Date d = closing->dateOnly();
    const dao::Date pass = a.passDate.dateOnly();
    if (d < pass) return ClosingDateCheck::Invalid;
    if (!data::paidAheadRefusal(d).empty()) return ClosingDateCheck::Ahead;
    // Closing opens with the 7th financial year, the pass date's being the 1st.
    if (FinYearStart(d).year() - FinYearStart(pass).year() < 6) return ClosingDateCheck::Invalid;
    // The year-end rows the ledger keeps on its latest year are taken off by
    // the closure itself (PPFCloseEnd): when the closing date falls in that
    // year, those of its year end do not count.
    PPFYear latest;
    const bool inLatest = PPFYear::latest(db, ppfId, latest) && FinYearStart(d) == latest.finYearB.dateOnly();
    // Outside it the range is empty.
    const dao::Date from = inLatest ? FinYearEnd(d) : d;
    const dao::Date to = inLatest ? FinYearEnd(d).addDays(1) : d;
    const bool after = data::longOf(data::firstValue(
                           db,
                           "SELECT Count(*) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Date >= ? "
                           "AND (IsDisHonoured = 0 OR IsDisHonoured IS NULL) "
                           "AND NOT (Mach_Gen <> 0 AND Tran_Date >= ? AND Tran_Date < ?)",
                           {ppfId, dao::Date::serial(d.year(), d.month(), d.day() + 1), from, to})) > 0;
    if (after) return ClosingDateCheck::TranAfter;
    return data::rules::PPFMaturedOn(pass, d) ? ClosingDateCheck::Matured : ClosingDateCheck::Premature;
}

std::string PPFCloseRefusal(std::int32_t ppfId, dao::Database& db)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) return "Invalid Account";
    namespace st = data::rules::AcntStatus;
    const std::string status = PPFStatusRefusal(a.acntStatus);
    if (a.acntStatus == st::Matured || a.acntStatus == st::Prematured)
        return status + ". Delete its closure first";
    return status;
}

std::optional<dao::Currency> ClosePPFAccount(std::int32_t ppfId, dao::Date closing, dao::Database& db,
                                             dao::Database& rates)
{
    std::optional<dao::Currency> value;
    dao::inTransaction(db.workspace(), {db}, [&] {
        data::raiseClosingRefusal(data::paidAheadRefusal(closing), "ClosePPFAccount");
        value = GetPPFMatValue(ppfId, closing.dateOnly(), db, rates);
        if (value) data::rules::PPFCloseApply(ppfId, closing.dateOnly(), *value, db);
    });
    return value;
}

}  // namespace kd::schemes::ppf
