/*
 * Works out what an account is worth at maturity under several savings schemes, and which year
 * last bore interest for a PPF account. The three value functions share one pattern: a principal,
 * plus the interest balance, plus the interest still due according to the scheme's rate routine.
 * Dates go through mvDay first, so a time of day does not reach the routines.
 */
#include <letters/maturity_values.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_rates.h>
#include <ppf/ledger_rules.h>
#include <scss/scss_rules.h>

#include <dao/format.h>

#include <vector>

namespace kd::letters {

namespace {
// The zero date stands for "nothing paid yet" in the rate routines.
dao::Date mvDay(dao::Date d) { return d.isZero() ? dao::Date() : d.dateOnly(); }
}  // namespace

dao::Currency tdMaturityValue(const TDMaturing& a, dao::Database& rates)
{
    // Interest is asked for up to the day after maturity, as in the other two value functions.
    const double interest = data::rules::GetFDRate(mvDay(a.pass), a.term, a.deposit, mvDay(a.maturity).addDays(1),
                                                   mvDay(a.intUpto), false, rates);
    // Straight to paise: through four decimals first would round twice.
    return a.deposit + a.interestBal + dao::Currency::fromDouble(dao::roundHalfEven(interest, 2));
}

dao::Currency misMaturityValue(const MISMaturing& a)
{
    // The principal here is the maturity amount; the deposit serves only to work out the interest.
    return a.maturityAmount + a.interestBal +
           data::rules::GetMISRate(mvDay(a.pass), a.deposit, mvDay(a.maturity).addDays(1), mvDay(a.intUpto));
}

dao::Currency scssMaturityValue(const SCSSMaturing& a, dao::Database& rates)
{
    // The routine moves its own copy of the paid-up date on; the account keeps its own.
    const std::optional<dao::Currency> due =
        schemes::scss::GetSCSSIntDue(mvDay(a.pass), a.deposit, mvDay(a.maturity).addDays(1), mvDay(a.intUpto),
                                     schemes::scss::SCSSTerm{mvDay(a.extendedFrom), mvDay(a.maturity)}, rates);
    // When the routine gives no amount, nothing is added for interest due.
    return a.deposit + a.interestBal + due.value_or(dao::Currency());
}

std::string ppfLastInterestYear(std::int32_t ppfId, dao::Database& db)
{
    struct MvYear {
        dao::Date begins;
        dao::Currency interest;
    };
    std::vector<MvYear> years;
    // The order matters: the code below takes the last entry as the latest year.
    dao::Recordset rs = db.openRecordset("SELECT FinYearB, Depo_Int FROM PPF_FinYr WHERE PPF_IdNo = ? ORDER BY FinYearB",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {ppfId});
    for (; !rs.eof(); rs.moveNext())
        years.push_back({data::dateOf(rs.value("FinYearB")), data::curOf(rs.value("Depo_Int"))});
    rs.close();
    if (years.empty()) return {};
    const MvYear* used = &years.back();
    // When the latest year has no interest above zero, the year before it is used, whatever its
    // own interest. With rows for 2021, 2022 and 2023 and nothing in 2023, the answer is 2022. A
    // single year without interest gives the dash, and an account without rows an empty text.
    if (!(used->interest > dao::Currency())) {
        if (years.size() == 1) return "    -    ";
        used = &years[years.size() - 2];
    }
    return schemes::ppf::FinYearText(used->begins);
}

}  // namespace kd::letters
