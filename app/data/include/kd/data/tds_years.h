#pragma once
// Which financial years bear tax deducted at source on an agent's commission,
// and the commission and incentive income each year is measured by. Two
// readings, one place: the TDS summary counts what was received (what was
// deducted); a window that states TDS on commission due counts what the post
// office will deduct, the year's income received and still due.

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

#include <dao/dao.h>

#include <functional>
#include <map>
#include <set>

namespace kd::data::rules {

struct FinYear {
    int begin = 0;  // the calendar year of its April
    int end = 0;
};

// April to December belong to the year that starts that April; January to
// March to the one that started the April before.
FinYear finYearOf(dao::Date date);

// The receipts of commission (Comm_Recv) and incentive (Incv_Recv) per
// receipt day, time of day dropped; receipts without a date apart. In an
// agency group only this agency's receipts count, and those of no known
// agency (0, left so by an upgrade), which count for every agency.
struct TdsIncome {
    dao::Currency comm, incv;
    dao::Currency income() const { return comm + incv; }
};
struct TdsReceipts {
    std::map<dao::Date, TdsIncome> days;
    TdsIncome undated;
    bool anyUndated = false;
};
TdsReceipts readTdsReceipts(dao::Database& pos);

class TdsYears {
public:
    // As the summary decides it: the year's income received, above the
    // yearly amount in force on its last receipt day. A year without
    // receipts bears none.
    static TdsYears of(dao::Database& pos, dao::Database& rates = kd::gdbRates);
    // As the post office will deduct it: the year's receipts, the commission
    // due on every deposit of the year no commission receipt is recorded
    // against, and the incentive due on each calendar quarter no incentive
    // receipt is recorded for (at the rate of the quarter's last day). A day
    // is taxed when that income is above the yearly amount in force on it.
    // Only the financial years holding `from` to `upto` are read (a zero
    // date leaves that end open).
    static TdsYears owed(dao::Database& pos, dao::Date from, dao::Date upto, dao::Database& rates = kd::gdbRates);

    // The terms in force on `day` when its year is taxed; all zero otherwise
    // and for a day without a date.
    data::rules::TdsTerms termsOn(dao::Date day, dao::Database& rates = kd::gdbRates) const;
    bool taxed(dao::Date day, dao::Database& rates = kd::gdbRates) const { return termsOn(day, rates).inForce(); }
    // The summary's yearly amount of a year (0 for a year without receipts).
    dao::Currency threshold(const FinYear& year) const;
    dao::Currency income(const FinYear& year) const;

private:
    friend TdsTerms TdsTermsOwedOn(dao::Date, dao::Database&, dao::Database&);
    // owed, stopping at the first scheme after which `enough` holds.
    static TdsYears owedUntil(dao::Database& pos, dao::Date from, dao::Date upto, dao::Database& rates,
                              const std::function<bool(const TdsYears&)>& enough);

    struct Year {
        dao::Currency income, threshold;
    };
    std::map<int, Year> years_;
    bool eachDay_ = false;  // each day against the amount in force on it
};

// What is deducted from commission paid on `day` (a bill's, a slip's, a
// certificate's date): the terms in force then when its year is taxed as
// TdsYears::owed decides it, all zero otherwise.
TdsTerms TdsTermsOwedOn(dao::Date day, dao::Database& pos = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::data::rules
