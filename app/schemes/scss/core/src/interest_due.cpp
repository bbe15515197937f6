/*
 * Lists the passed accounts with interest due on a date, with the months waiting and the amount.
 * An account enters the list by whole months since its pass date or last credit, while the amount
 * follows the quarterly rules of GetSCSSIntDue.
 */
#include <scss/interest_due.h>
#include <scss/records.h>

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <sorvik/libremote.h>

namespace kd::schemes::scss {

namespace {

// Whether a whole calendar month (the length of `from`'s month) lies between `from` and `to`.
bool scssDueMonthPassed(sorvik::LibRemote& lib, dao::Date from, dao::Date to)
{
    // From 10 January 31 days are needed, reached on 10 February; from 10 April 30 days, reached
    // on 10 May.
    return from.daysTo(to) >= lib.DLastMonth(from).day();
}

}  // namespace

std::optional<SCSSDueInterest> SCSSInterestDueOn(const SCSSDueAccount& a, dao::Date asOf, dao::Database& rates)
{
    sorvik::LibRemote lib;
    const dao::Date day = asOf.dateOnly();
    const dao::Date pass = a.passDate.dateOnly();
    const dao::Date upto = a.intUpto.isZero() ? dao::Date() : a.intUpto.dateOnly();
    const dao::Date maturity = a.matDate.isZero() ? dao::Date() : a.matDate.dateOnly();
    // Both the pass date and the last credit, when there is one, must lie a month back.
    if (pass.isZero() || !scssDueMonthPassed(lib, pass, day)) return std::nullopt;
    if (!upto.isZero() && !scssDueMonthPassed(lib, upto, day)) return std::nullopt;
    // Credited up to maturity: nothing more is ever due.
    if (!upto.isZero() && !maturity.isZero() && upto >= maturity) return std::nullopt;

    SCSSDueInterest due;
    due.start = upto.isZero() ? pass : upto;
    due.dueFrom = lib.NextMonth(due.start);
    // Months after maturity earn nothing and are not counted.
    const dao::Date last = !maturity.isZero() && maturity < day ? maturity : day;
    for (dao::Date step = lib.NextMonth(due.start); step <= last; step = lib.NextMonth(step)) ++due.monthsDue;
    // The day goes in uncapped because the term carries the maturity. Between quarter ends nothing
    // new may be due, so months can be counted while the amount is just the old balance.
    due.interest = a.intBal + GetSCSSIntDue(pass, a.deposit, day, upto, SCSSTerm{a.extendedFrom, maturity}, rates).value_or(dao::Currency());
    return due;
}

std::map<std::int32_t, SCSSDueInterest> SCSSAccountsWithInterestDue(dao::Date asOf, dao::Database& db)
{
    std::map<std::int32_t, SCSSDueInterest> out;
    dao::Recordset rs = db.openRecordset("SELECT * FROM SCSS_MAIN WHERE Status = ?", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly, {std::int32_t{data::rules::AcntStatus::Normal}});
    for (; !rs.eof(); rs.moveNext()) {
        SCSSAccount a;
        SCSSAccount::rowMap().read(rs, a);
        const SCSSDueAccount account{a.passDate, a.scssAmt, a.intDateUpto, a.intBal, a.matDate, a.lstExtnFrom};
        // Accounts with nothing due get no entry, so a missing number means none.
        if (auto due = SCSSInterestDueOn(account, asOf)) out.emplace(a.scssId, *due);
    }
    rs.close();
    return out;
}

}  // namespace kd::schemes::scss
