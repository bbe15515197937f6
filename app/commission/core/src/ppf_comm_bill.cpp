/*
 * Works out a PPF commission bill and the query that feeds it. A bill's period comes from
 * PPFBillQuarterOf and is moved by PPFBillStepped; PPFBillTransactions turns it, with the chosen
 * transactions, agency and branch, into SQL and its parameters. The money path runs from
 * PPFBillShare for each deposit through PPFBillCommission to the deduction and balance, rounding
 * to whole rupees at the end of each figure. SavePPFChallans writes challan numbers and dates back
 * to the transactions once CheckPPFChallan has passed each entry.
 */
#include <commission/ppf_comm_bill.h>

#include <commission/comm_bill.h>

#include <kd/data/tds_years.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <dao/text.h>

#include <algorithm>

namespace kd::commission {

namespace {

// Day 0 of the following month is the last day of this one, so leap years need no table. It relies
// on serial carrying over: December asks for month 13, day 0, and gets 31 December.
dao::Date lastOfMonth(int year, int month) { return dao::Date::serial(year, month + 1, 0); }

// `months` on from `d`, the day kept or the month's last when shorter.
dao::Date monthsOn(dao::Date d, int months)
{
    // The target month is found from its first day, because 31/01 moved on with its day kept would
    // spill into March. With the day capped afterwards, 31/01/2021 plus one month gives
    // 28/02/2021, and month 0 carries back to December of the year before.
    const dao::Date first = dao::Date::serial(d.year(), d.month() + months, 1);
    const dao::Date last = lastOfMonth(first.year(), first.month());
    return dao::Date::fromYmd(first.year(), first.month(), std::min(d.day(), last.day()));
}

// Days are ignored, so two dates in the same month are not earlier either way.
bool earlierMonth(dao::Date a, dao::Date b) { return a.year() * 12 + a.month() < b.year() * 12 + b.month(); }

}  // namespace

// The LEFT JOIN keeps a transaction whose account has no matching INDIVIDUAL row. The closing
// space matters, as the WHERE is appended directly.
const char* const kPPFBillColumns =
        "SELECT PPF_Tran.Tran_Idno, PPF_Tran.Tran_Date, PPF_Tran.Tran_Type, PPF_Tran.Tran_Amt, PPF_Tran.Pnlt_Amt, "
        "PPF_Tran.Chln_No, PPF_Tran.Chln_Date, PPF_Main.PPF_Idno, PPF_Main.Acnt_No, PPF_Main.Acnt_Status, "
        "PPF_Main.Open_Date, PPF_Main.Pass_Date, PPF_Main.Brnc_Sno, PPF_Main.Agnt_Sno, PPF_Tran.IsDisHonoured, INDIVIDUAL.Indv_Name, "
        "CASE WHEN PPF_Tran.Tran_Type = 1 THEN PPF_Tran.Tran_Amt ELSE 0 END AS DepoAmt, "
        "CASE WHEN PPF_Tran.Tran_Type = 3 THEN PPF_Tran.Tran_Amt ELSE 0 END AS LoanRepayAmt, "
        "CASE WHEN PPF_Tran.Tran_Type = 4 THEN PPF_Tran.Tran_Amt ELSE 0 END AS LoanIntAmt "
        "FROM (PPF_Tran INNER JOIN PPF_Main ON PPF_Tran.PPF_Idno = PPF_Main.PPF_Idno) "
        "LEFT JOIN INDIVIDUAL ON PPF_Main.Indv_Idno = INDIVIDUAL.Indv_Sno ";

std::string PPFBillOrderBy(PPFBillOrder order)
{
    // The cast puts account 9 before 10, which text order would not. Acnt_No as text and then
    // Tran_Idno settle ties, so the order stays the same from run to run.
    return order == PPFBillOrder::DateAcnt
               ? "Brnc_Sno, Tran_Date, CAST(Acnt_No AS INTEGER), Acnt_No, Tran_Idno"
               : "Brnc_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, Tran_Date, Tran_Idno";
}

PPFBillPeriod PPFBillQuarterOf(dao::Date day)
{
    // Integer division finds the quarter: August gives (8 - 1) / 3 * 3 + 1 = 7, so the period is
    // 01/07 to 30/09.
    const int first = (day.month() - 1) / 3 * 3 + 1;
    return {dao::Date::fromYmd(day.year(), first, 1), lastOfMonth(day.year(), first + 2)};
}

std::optional<PPFBillPeriod> PPFBillStepped(const PPFBillPeriod& p, PPFBillStep step)
{
    PPFBillPeriod n = p;
    switch (step) {
    case PPFBillStep::FromBack:
        n.from = monthsOn(p.from, -1);
        break;
    case PPFBillStep::FromOn:
        // From may move up to the month of Upto but no further; with both in June there is no step
        // and the caller gets nullopt.
        if (!earlierMonth(p.from, p.upto)) return std::nullopt;
        n.from = monthsOn(p.from, 1);
        break;
    case PPFBillStep::UptoBack: {
        if (!earlierMonth(p.from, p.upto)) return std::nullopt;
        const dao::Date back = monthsOn(p.upto, -1);
        // Upto lands on a month's end whatever day it had: 30/06 steps back to 31/05, not 30/05.
        n.upto = lastOfMonth(back.year(), back.month());
        break;
    }
    case PPFBillStep::UptoOn: {
        const dao::Date on = monthsOn(p.upto, 1);
        n.upto = lastOfMonth(on.year(), on.month());
        break;
    }
    }
    if (n == p) return std::nullopt;
    return n;
}

dao::Currency PPFBillShare(const PPFBillDeposit& deposit)
{
    return data::rules::SchemeCommAmount(data::rules::SchemeCode::PPF, data::rules::CommRate::Commission,
                                         deposit.date, deposit.amount);
}

// A half goes to the even rupee: 12.50 becomes 12 and 13.50 becomes 14.
dao::Currency PPFBillRupees(dao::Currency amount) { return amount.roundedBankers(0); }

dao::Currency PPFBillCommission(const std::vector<PPFBillDeposit>& deposits)
{
    dao::Currency sum;
    // Shares are added before rounding. Two shares of 0.40 make 0.80 and bill 1 rupee, where
    // rounding each first would bill nothing.
    for (const PPFBillDeposit& d : deposits) sum += PPFBillShare(d);
    return PPFBillRupees(sum);
}

dao::Currency PPFBillTdsRate(dao::Date billDate)
{
    return data::rules::TdsTermsOwedOn(billDate).rateWithCess();
}

dao::Currency PPFBillTds(dao::Currency commission, dao::Currency rate)
{
    return PPFBillRupees(data::rules::PercentOf(commission, rate.toDouble()));
}

dao::Currency PPFBillBalance(dao::Currency commission, dao::Currency rate)
{
    // Taken from the unrounded deduction: 101 at 10 percent leaves 90.90, billed as 91.
    return PPFBillRupees(commission - data::rules::PercentOf(commission, rate.toDouble()));
}

std::optional<dao::Currency> PPFBillRateOf(const std::string& text) { return BillRateOf(text); }

PPFBillSql PPFBillTransactions(const PPFBillQuery& q)
{
    namespace tt = data::rules::PPFTranType;
    PPFBillSql s;
    // Parameters are bound by position, so each condition added below must push its values in the
    // same order as its question marks. The NULL test is needed because a NULL flag does not
    // compare equal to 0.
    s.sql = std::string(kPPFBillColumns) +
        "WHERE PPF_Tran.Tran_Date >= ? AND PPF_Tran.Tran_Date < ? AND PPF_Tran.Tran_Type IN (?, ?, ?) "
        "AND (PPF_Tran.IsDisHonoured = 0 OR PPF_Tran.IsDisHonoured IS NULL)";
    // The end day whole, whatever time a row carries.
    s.params = {q.period.from.dateOnly(), q.period.upto.dateOnly().addDays(1), dao::Variant(tt::Deposit),
                dao::Variant(tt::LoanRepay), dao::Variant(tt::LoanIntPay)};
    // An empty list sets no limit and takes every transaction that meets the other conditions.
    if (!q.tranIds.empty()) {
        s.sql += " AND PPF_Tran.Tran_Idno IN (";
        for (std::size_t i = 0; i < q.tranIds.size(); ++i) {
            s.sql += i ? ", ?" : "?";
            s.params.emplace_back(q.tranIds[i]);
        }
        s.sql += ")";
    }
    // An agency group shares the scheme file: only this agency's accounts.
    if (gbGroupMode) {
        s.sql += " AND PPF_Main.Agnt_Sno = ?";
        s.params.emplace_back(static_cast<std::int32_t>(gnAgntSno));
    }
    // Both 0 and -1 stand for no branch filter.
    if (q.branch != 0 && q.branch != -1) {
        s.sql += " AND PPF_Main.Brnc_Sno = ?";
        s.params.emplace_back(q.branch);
    }
    // Ordered by the output names, whatever the joined tables share.
    s.sql = "SELECT * FROM (" + s.sql + ") ORDER BY " + PPFBillOrderBy(q.order);
    return s;
}

// Returns an empty string when the entry is acceptable, otherwise the message to show with its row
// number. A blank number or date passes, since either may be left out.
std::string CheckPPFChallan(const PPFChallanEntry& e, int serial)
{
    const std::string row = " (row " + std::to_string(serial) + ")";
    if (dao::trim(e.chlnNo).size() > static_cast<std::size_t>(kChallanNoWidth))
        return "The Challan No can have at most 12 characters" + row + ".";
    const std::string day = dao::trim(e.chlnDate);
    if (day.empty()) return {};
    const auto d = dao::Date::fromDmy(day);
    if (!d) return "Enter the Challan Date as dd/mm/yyyy" + row + ".";
    if (d->year() < 1950) return "The Challan Date cannot be before 1950" + row + ".";
    return {};
}

std::string SavePPFChallans(const std::vector<PPFChallanEntry>& entries, const std::vector<int>& serials)
{
    // Every entry is checked before the first update, so one bad row leaves the table untouched.
    // An entry without a serial is named by its place in the list, from 1.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string why = CheckPPFChallan(entries[i], i < serials.size() ? serials[i] : static_cast<int>(i + 1));
        if (!why.empty()) return why;
    }
    dao::inTransaction(gdbPos.workspace(), {gdbPos}, [&] {
        for (const PPFChallanEntry& e : entries) {
            const std::string no = dao::trim(e.chlnNo);
            const std::string day = dao::trim(e.chlnDate);
            // The parsed date is used without a test because CheckPPFChallan has already accepted
            // the same trimmed text. A blank date is stored as Null, a blank number as an empty
            // string.
            const dao::Variant date = day.empty() ? dao::Variant(dao::Null) : dao::Variant(dao::Date::fromDmy(day)->dateOnly());
            // A transaction gone meanwhile matches no row and is passed over.
            gdbPos.execute("UPDATE PPF_Tran SET Chln_No = ?, Chln_Date = ? WHERE Tran_Idno = ?", dao::opt::FailOnError,
                           {no.empty() ? dao::Variant(std::string()) : dao::Variant(no), date, e.tranId});
        }
    });
    return {};
}

}  // namespace kd::commission
